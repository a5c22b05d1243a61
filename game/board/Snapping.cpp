/*
 * Decides which pieces join and joins them. For the piece and each other piece, JoinNeighbours
 * runs three tests in turn: AtJoinDistance on the distance between centres, GridNeighbourSide on
 * grid place, turn, group and visibility, and SidesMeet on which screen side faces which. A pair
 * that passes all three is moved flush by SnapOnto and then joined by the table. Every place, move
 * and join goes through the Table interface, and indices are positions in the stacking order, so
 * they are looked up again from the piece pointers after each step.
 */
#include "game/board/Snapping.h"

#include "game/board/Piece.h"
#include "game/board/PieceStack.h"
#include "engine/core/Diag.h"

#include <cmath>
#include <cstdlib>
#include <vector>

namespace jigsaw {

bool Snapping::PictureNeighbours(const Piece* a, const Piece* b) {
    if (a->quarterTurns != b->quarterTurns) return false;
    if (a->groupNumber != 0 && a->groupNumber == b->groupNumber) return false;
    return (a->row == b->row && std::abs(a->col - b->col) == 1) || (a->col == b->col && std::abs(a->row - b->row) == 1);
}

bool Snapping::AtJoinDistance(int i, int j) const {
    const int kTolerance = table.SnapTolerance();
    const Piece *a = order[i], *b = order[j];
    const float dx = static_cast<float>(Tx(b) - Tx(a)), dy = static_cast<float>(Ty(b) - Ty(a));
    // The distance is cut to whole pixels and compared with b's cell size: with cells of 60 by 40
    // and a tolerance of 5, centres 35 to 45 or 55 to 65 apart pass.
    const int d = static_cast<int>(std::sqrt(dx * dx + dy * dy));
    return std::abs(d - b->cellH) <= kTolerance || std::abs(d - b->cellW) <= kTolerance;
}

int Snapping::GridNeighbourSide(int i, int j) const {
    const Piece *a = order[i], *b = order[j];
    if (a->quarterTurns != b->quarterTurns) return 0;
    if (a->groupNumber != 0 && a->groupNumber == b->groupNumber) return 0;
    // A piece that is not fully opaque, or that lies in a tray, never joins here.
    if (a->alpha != 1.0f || b->alpha != 1.0f || a->inTray || b->inTray) return 0;
    if (a->row == b->row && std::abs(a->col - b->col) == 1) return 1;
    if (a->col == b->col && std::abs(a->row - b->row) == 1) return 2;
    return 0;
}

bool Snapping::SidesMeet(int i, int j) const {
    const int kTolerance = table.SnapTolerance();
    const Piece *a = order[i], *b = order[j];
    const int ax = Tx(a), ay = Ty(a), bx = Tx(b), by = Ty(b);
    const bool alignedX = std::abs(ax - bx) <= kTolerance;  // one above the other
    const bool alignedY = std::abs(ay - by) <= kTolerance;  // side by side
    const int dr = a->row - b->row, dc = a->col - b->col;
    // For each screen side, which grid offset of A shows there at this rotation:
    // below, left, above, right; as (row offset, column offset).
    struct Off {
        int dr, dc;
    };
    // kSides[q][k] is the offset (a's row and column minus b's) that puts A on screen side k of B
    // after q quarter turns; unturned, A one row below B (dr 1) must lie below it on screen (ay >
    // by).
    static constexpr Off kSides[4][4] = {
        {{1, 0}, {0, -1}, {-1, 0}, {0, 1}},  // quarterTurns 0
        {{0, 1}, {1, 0}, {0, -1}, {-1, 0}},  // quarterTurns 1
        {{-1, 0}, {0, 1}, {1, 0}, {0, -1}},  // quarterTurns 2
        {{0, -1}, {-1, 0}, {0, 1}, {1, 0}},  // quarterTurns 3
    };
    // The & 3 keeps any turn count inside the four rows of the table.
    const Off* s = kSides[a->quarterTurns & 3];
    if (ay > by && dr == s[0].dr && dc == s[0].dc && alignedX) return true;
    if (ax < bx && dr == s[1].dr && dc == s[1].dc && alignedY) return true;
    if (ay < by && dr == s[2].dr && dc == s[2].dc && alignedX) return true;
    if (ax > bx && dr == s[3].dr && dc == s[3].dc && alignedY) return true;
    return false;
}

void Snapping::SnapOnto(int i, int j) {
    // Nothing moves unless the centres already lie at join distance.
    if (!AtJoinDistance(i, j)) return;
    const int kTolerance = table.SnapTolerance();
    const Piece *a = order[i], *b = order[j];
    const int ax = Tx(a), ay = Ty(a), bx = Tx(b), by = Ty(b);
    const float dx = static_cast<float>(bx - ax), dy = static_cast<float>(by - ay);
    const float w = static_cast<float>(a->RotW()), h = static_cast<float>(a->RotH());
    // Pieces lined up in x sit one above the other, so the gap between them becomes exactly a's
    // turned height; if b lies 70 above a and h is 64, a moves by dy + h = -70 + 64 = -6.
    if (std::abs(ax - bx) <= kTolerance) {
        if (by < ay) table.MovePieceOrGroup(i, dx, dy + h);
        else table.MovePieceOrGroup(i, dx, dy - h);
    } else if (std::abs(ay - by) <= kTolerance) {
        if (bx < ax) table.MovePieceOrGroup(i, dx + w, dy);
        else table.MovePieceOrGroup(i, dx - w, dy);
    }
}

bool Snapping::JoinNeighbours(int i) {
    if (i < 0 || i >= static_cast<int>(order.size())) return false;
    Piece* self = order[i];
    // Joins restack `order`, so walk the pieces as they lay when the test began, bottom first.
    const std::vector<Piece*> others(order.rbegin(), order.rend());
    bool joined = false;
    for (Piece* other : others) {
        if (other == self) continue;
        // Positions are looked up again on every pass, because an earlier join may have moved both
        // pieces in the order.
        const int me = order.IndexOf(self), j = order.IndexOf(other);
        if (!AtJoinDistance(me, j)) continue;
        engine::Diag("Radius ok");
        if (!GridNeighbourSide(me, j)) continue;
        engine::Diag("Test complete");
        if (!SidesMeet(me, j)) continue;
        SnapOnto(me, j);
        table.JoinPieces(order.IndexOf(self), order.IndexOf(other));
        joined = true;
    }
    if (!joined) engine::Diag("BANZAI NO NO NO ");
    return joined;
}

void Snapping::JoinGroupNeighbours(int i) {
    if (i < 0 || i >= static_cast<int>(order.size())) return;
    const Piece* start = order[i];
    int group = start->groupNumber;
    if (group == 0) {
        // An ungrouped piece is retried until a pass joins nothing; even after it gains a group,
        // only this piece itself is retried.
        while (JoinNeighbours(order.IndexOf(start))) {}
        return;
    }
    // Every member of the group, as it stands now; joins renumber it, so follow the number.
    std::vector<Piece*> members;
    for (Piece* p : order)
        if (p->groupNumber == group) members.push_back(p);
    // Each member collected above is retried until a pass over it joins nothing.
    for (Piece* m : members)
        while (JoinNeighbours(order.IndexOf(m))) {}
}

}  // namespace jigsaw
