#include "game/board/PieceStack.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using jigsaw::Piece;
using jigsaw::PieceStack;

// The stack holds only pointers: fake ones name the pieces well enough.
Piece* P(int n) { return reinterpret_cast<Piece*>(static_cast<std::uintptr_t>(16 * (n + 1))); }

std::string Order(const PieceStack& s) {
    std::string out;
    for (Piece* p : s) out += static_cast<char>('a' + reinterpret_cast<std::uintptr_t>(p) / 16 - 1);
    return out;
}

PieceStack Abcde() {
    PieceStack s;
    for (int n = 0; n < 5; ++n) s.push_back(P(n));
    return s;
}

TEST(PieceStack, MoveTakesAPieceOutAndPutsItAtItsNewPlace) {
    struct Case {
        int from, to;
        const char* after;
    } cases[] = {
        {3, 0, "dabce"},   // to the top
        {0, 4, "bcdea"},   // to the bottom
        {1, 3, "acdbe"},   // down past two
        {2, 2, "abcde"},   // nowhere
        {-1, 0, "abcde"},  // a piece that is not there
    };
    for (const Case& c : cases) {
        PieceStack s = Abcde();
        s.Move(c.from, c.to);
        EXPECT_EQ(Order(s), c.after) << c.from << " to " << c.to;
    }
}

TEST(PieceStack, RaiseBringsThePickedToTheTopInTheirOrder) {
    PieceStack s = Abcde();
    std::string moved;
    s.Raise([](const Piece* p) { return p == P(1) || p == P(3); },
            [&](Piece* p) { moved += static_cast<char>('a' + reinterpret_cast<std::uintptr_t>(p) / 16 - 1); });
    EXPECT_EQ(Order(s), "bdace");
    EXPECT_EQ(moved, "bd");
    EXPECT_EQ(s.IndexOf(P(3)), 1);
    EXPECT_EQ(s.IndexOf(P(9)), -1);
}

}  // namespace
