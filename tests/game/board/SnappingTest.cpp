// The join test on two or three bare pieces, with a table that only records places, moves and
// joins: what it decides and asks for, without a board around it.
#include "game/board/Snapping.h"
#include "game/board/Piece.h"
#include "game/board/PieceStack.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace {

using jigsaw::Piece;

constexpr int kCell = 100;
constexpr int kTolerance = 9;

// Pieces on a plain table: a move shifts the piece's group, a join gives both one new number.
class Table : public jigsaw::Snapping::Table {
public:
    explicit Table(const jigsaw::PieceStack& order) : order(order) {}
    engine::PointF TablePos(const Piece* p) const override { return at.at(p); }
    int SnapTolerance() const override { return kTolerance; }
    void MovePieceOrGroup(int i, float dx, float dy) override {
        const Piece* moved = order[i];
        for (Piece* p : order) {
            if (p != moved && (moved->groupNumber == 0 || p->groupNumber != moved->groupNumber)) continue;
            at[p].x += dx;
            at[p].y += dy;
        }
    }
    void JoinPieces(int i, int j) override {
        joins.emplace_back(order[i], order[j]);
        const int na = order[i]->groupNumber, nb = order[j]->groupNumber, group = ++lastGroup;
        for (Piece* p : order)
            if ((na != 0 && p->groupNumber == na) || (nb != 0 && p->groupNumber == nb)) p->groupNumber = group;
        order[i]->groupNumber = order[j]->groupNumber = group;
    }

    std::map<const Piece*, engine::PointF> at;
    std::vector<std::pair<const Piece*, const Piece*>> joins;

private:
    const jigsaw::PieceStack& order;
    int lastGroup = 0;
};

// Pieces at (col, row) of the picture, stacked in the order given, the first on top.
struct Few {
    explicit Few(std::vector<engine::Point> places) {
        for (const engine::Point rc : places) {
            pieces.push_back(std::make_unique<Piece>());
            Piece* p = pieces.back().get();
            p->col = rc.x;
            p->row = rc.y;
            p->cellW = p->cellH = kCell;
            order.push_back(p);
            table.at[p] = {0.0f, 0.0f};
        }
    }
    Piece* operator[](int n) const { return pieces[static_cast<std::size_t>(n)].get(); }
    std::vector<std::unique_ptr<Piece>> pieces;
    jigsaw::PieceStack order;
    Table table{order};
    jigsaw::Snapping snap{order, table};
};

TEST(SnappingOnAFewPieces, TwoPiecesJoinOnlyWhenAllThreeTestsPass) {
    // Piece 0 is (0, 0) and lies at the origin; piece 1 is (1, 0), its right neighbour.
    struct Case {
        const char* what;
        engine::PointF b;
        int turnsA, turnsB, groupA, groupB;
        float alphaB;
        bool joins;
    } cases[] = {
        {"at its place", {100, 0}, 0, 0, 0, 0, 1.0f, true},
        {"off by the tolerance", {109, 9}, 0, 0, 0, 0, 1.0f, true},
        {"off by one more", {110, 0}, 0, 0, 0, 0, 1.0f, false},
        {"on the wrong side", {-100, 0}, 0, 0, 0, 0, 1.0f, false},
        {"below instead", {0, 100}, 0, 0, 0, 0, 1.0f, false},
        {"both turned a quarter, below", {0, 100}, 1, 1, 0, 0, 1.0f, true},
        {"turned differently", {100, 0}, 0, 1, 0, 0, 1.0f, false},
        {"already one group", {100, 0}, 0, 0, 3, 3, 1.0f, false},
        {"in different groups", {100, 0}, 0, 0, 3, 4, 1.0f, true},
        {"still fading in", {100, 0}, 0, 0, 0, 0, 0.5f, false},
    };
    for (const Case& c : cases) {
        Few few({{0, 0}, {1, 0}});
        few[0]->quarterTurns = c.turnsA;
        few[1]->quarterTurns = c.turnsB;
        few[0]->groupNumber = c.groupA;
        few[1]->groupNumber = c.groupB;
        few[1]->alpha = c.alphaB;
        few.table.at[few[1]] = c.b;
        EXPECT_EQ(few.snap.JoinNeighbours(1), c.joins) << c.what;
        EXPECT_EQ(few.table.joins.size(), c.joins ? 1u : 0u) << c.what;
        if (!c.joins) continue;
        // The dropped piece moves against the one it joins, which stays where it was.
        const engine::PointF b = few.table.at[few[1]], a = few.table.at[few[0]];
        EXPECT_FLOAT_EQ(a.x, 0.0f) << c.what;
        EXPECT_FLOAT_EQ(a.y, 0.0f) << c.what;
        EXPECT_FLOAT_EQ(b.x, c.turnsA == 1 ? 0.0f : 100.0f) << c.what;
        EXPECT_FLOAT_EQ(b.y, c.turnsA == 1 ? 100.0f : 0.0f) << c.what;
    }
}

TEST(SnappingOnAFewPieces, AGroupJoinsWhatAnyOfItsMembersMeets) {
    // (0, 0) and (1, 0) are a group; (2, 0) lies against (1, 0), not against the piece dropped.
    Few few({{0, 0}, {1, 0}, {2, 0}});
    few[0]->groupNumber = few[1]->groupNumber = 7;
    few.table.at[few[1]] = {100, 0};
    few.table.at[few[2]] = {205, 4};
    few.snap.JoinGroupNeighbours(0);
    ASSERT_EQ(few.table.joins.size(), 1u);
    EXPECT_EQ(few.table.joins[0].first, few[1]);
    EXPECT_EQ(few.table.joins[0].second, few[2]);
    // The group was moved onto the third piece, not the other way round.
    EXPECT_FLOAT_EQ(few.table.at[few[2]].x, 205.0f);
    EXPECT_FLOAT_EQ(few.table.at[few[1]].x, 105.0f);
    EXPECT_FLOAT_EQ(few.table.at[few[0]].x, 5.0f);
    EXPECT_FLOAT_EQ(few.table.at[few[0]].y, 4.0f);
    EXPECT_EQ(few[0]->groupNumber, few[2]->groupNumber);
}

TEST(SnappingOnAFewPieces, AnIndexOffTheStackJoinsNothing) {
    Few few({{0, 0}, {1, 0}});
    few.table.at[few[1]] = {100, 0};
    EXPECT_FALSE(few.snap.JoinNeighbours(-1));
    EXPECT_FALSE(few.snap.JoinNeighbours(2));
    few.snap.JoinGroupNeighbours(5);
    EXPECT_TRUE(few.table.joins.empty());
}

}  // namespace
