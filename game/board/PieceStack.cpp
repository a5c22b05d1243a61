/*
 * Linear lookup and reordering of the stack's piece pointers, which Raise builds on.
 */
#include "game/board/PieceStack.h"

namespace jigsaw {

int PieceStack::IndexOf(const Piece* p) const {
    for (std::size_t i = 0; i < pieces.size(); ++i)
        if (pieces[i] == p) return static_cast<int>(i);
    return -1;
}

void PieceStack::Move(int from, int to) {
    if (from == to || from < 0 || to < 0) return;
    Piece* p = pieces[static_cast<std::size_t>(from)];
    pieces.erase(pieces.begin() + from);
    // The insert index counts after the erase: Move(0, 2) on A B C D gives B C A D.
    pieces.insert(pieces.begin() + to, p);
}

}  // namespace jigsaw
