// Groups and snapping: the snap test, merges, moves and turns of groups and of the selection,
// the stacking discipline of `order`, the alignment pass and the fast collector.
#include "GAME/board/PUZZLE_PIECES_SYSTEM.h"

#include <algorithm>

#include "GAME/board/BoardEnv.h"
#include "ST/core/Diag.h"
#include "ST/gui/PARTIC.h"
#include "ST/gui/JSPRITE.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace GAME {

namespace {
// Where pieces are compared for a join: on the table, the pocket's pieces where they show.
int Tx(const PUZZLE_PIECES_SYSTEM& b, const PUZZLE_PIECES* p) { return static_cast<int>(b.TablePos(p).x); }
int Ty(const PUZZLE_PIECES_SYSTEM& b, const PUZZLE_PIECES* p) { return static_cast<int>(b.TablePos(p).y); }
} // namespace


// Linear scan of the stacking order that returns p's position, or -1 when p is not in it.
// Positions change whenever pieces are restacked, so callers look a piece up again after any call
// that may reorder `order`.
int PUZZLE_PIECES_SYSTEM::Index(const PUZZLE_PIECES* p) const {
    for (size_t i = 0; i < order.size(); ++i)
        if (order[i] == p) return static_cast<int>(i);
    return -1;
}

// Removes the piece at from and reinserts it at to, so the pieces in between shift by one. For
// example, [A,B,C,D] with from 3 and to 0 gives [D,A,B,C], and from 0 to 2 gives [B,C,A,D]. Equal
// or negative indices leave the order untouched.
void PUZZLE_PIECES_SYSTEM::MoveToIndex(int from, int to) {
    if (from == to || from < 0 || to < 0) return;
    PUZZLE_PIECES* p = order[from];
    order.erase(order.begin() + from);
    order.insert(order.begin() + to, p);
}


// The distance between the two table positions is truncated to an int and must come within
// SnapTolerance of b's cell height or width. With 60-pixel cells and a tolerance of 5, centres 62
// apart pass and centres 70 apart fail. This only checks distance; direction is left to GlueTest.
bool PUZZLE_PIECES_SYSTEM::RadiusTest(int i, int j) const {
    const int kTolerance = SnapTolerance();
    const PUZZLE_PIECES *a = order[i], *b = order[j];
    const float dx = static_cast<float>(Tx(*this, b) - Tx(*this, a)), dy = static_cast<float>(Ty(*this, b) - Ty(*this, a));
    const int d = static_cast<int>(std::sqrt(dx * dx + dy * dy));
    return std::abs(d - b->cellH) <= kTolerance || std::abs(d - b->cellW) <= kTolerance;
}

// Returns 1 for neighbours in the same row and 2 for neighbours in the same column. Returns 0 when
// the rotations differ, when both are already in the same nonzero group, or when either piece is
// not fully opaque.
int PUZZLE_PIECES_SYSTEM::TestTwo(int i, int j) const {
    const PUZZLE_PIECES *a = order[i], *b = order[j];
    if (a->rot != b->rot) return 0;
    if (a->nstr != 0 && a->nstr == b->nstr) return 0;
    if (a->alpha != 1.0f || b->alpha != 1.0f) return 0;
    if (a->row == b->row && std::abs(a->col - b->col) == 1) return 1;
    if (a->col == b->col && std::abs(a->row - b->row) == 1) return 2;
    return 0;
}

bool PUZZLE_PIECES_SYSTEM::GlueTest(int i, int j) const {
    const int kTolerance = SnapTolerance();
    const PUZZLE_PIECES *a = order[i], *b = order[j];
    const int ax = Tx(*this, a), ay = Ty(*this, a), bx = Tx(*this, b), by = Ty(*this, b);
    const bool alignedX = std::abs(ax - bx) <= kTolerance;  // one above the other
    const bool alignedY = std::abs(ay - by) <= kTolerance;  // side by side
    const int dr = a->row - b->row, dc = a->col - b->col;
    // For each screen side, which grid offset of A shows there at this rotation:
    // below, left, above, right; as (row offset, column offset).
    struct Off { int dr, dc; };
    // Row r gives, for rotation r, the offsets expected when B lies below, left of, above and
    // right of A on the screen. `rot & 3` keeps the index within 0..3.
    static constexpr Off kSides[4][4] = {
        {{1, 0}, {0, -1}, {-1, 0}, {0, 1}},  // rot 0
        {{0, 1}, {1, 0}, {0, -1}, {-1, 0}},  // rot 1
        {{-1, 0}, {0, 1}, {1, 0}, {0, -1}},  // rot 2
        {{0, -1}, {-1, 0}, {0, 1}, {1, 0}},  // rot 3
    };
    const Off* s = kSides[a->rot & 3];
    // Example at rotation 0: A shows below B (ay > by), and A's row is B's row plus one in the
    // same column, so dr=1 and dc=0 match s[0]. If the x positions are within tolerance the pair
    // joins.
    if (ay > by && dr == s[0].dr && dc == s[0].dc && alignedX) return true;
    if (ax < bx && dr == s[1].dr && dc == s[1].dc && alignedY) return true;
    if (ay < by && dr == s[2].dr && dc == s[2].dc && alignedX) return true;
    if (ax > bx && dr == s[3].dr && dc == s[3].dc && alignedY) return true;
    return false;
}

// Moves piece i (through PieceMove, so its whole group or the selection) until it lies exactly one
// rotated cell from b along the axis where they already line up. Example: a at (100,200), b at
// (102,140), h=60 gives dx=2 and dy=-60; since by<ay it moves by (2,0) and ends 60 below b. If
// neither axis lines up, nothing moves.
void PUZZLE_PIECES_SYSTEM::GlueTwo(int i, int j, int) {
    if (!RadiusTest(i, j)) return;
    const int kTolerance = SnapTolerance();
    const PUZZLE_PIECES *a = order[i], *b = order[j];
    const int ax = Tx(*this, a), ay = Ty(*this, a), bx = Tx(*this, b), by = Ty(*this, b);
    const float dx = static_cast<float>(bx - ax), dy = static_cast<float>(by - ay);
    const float w = static_cast<float>(a->RotW()), h = static_cast<float>(a->RotH());
    if (std::abs(ax - bx) <= kTolerance) {
        if (by < ay) PieceMove(i, dx, dy + h);
        else PieceMove(i, dx, dy - h);
    } else if (std::abs(ay - by) <= kTolerance) {
        if (bx < ax) PieceMove(i, dx + w, dy);
        else PieceMove(i, dx - w, dy);
    }
}

// Renumbers every piece of oldGroup. Called with 0 it would take in every loose piece, which is
// why Campai gives a loose piece the number directly.
void PUZZLE_PIECES_SYSTEM::SetNewStrTo(int oldGroup, int newGroup) {
    for (PUZZLE_PIECES* p : order)
        if (p->nstr == oldGroup) p->nstr = newGroup;
}

int PUZZLE_PIECES_SYSTEM::NewGroupNumber() const {
    // Numbers count up from the last; a count that has reached the pieces (only a save's could)
    // starts again at the lowest number no group uses, so it never runs over and every save of
    // the puzzle stays within the pieces. With n pieces at most n / 2 groups exist.
    const int pieces = static_cast<int>(grid.size());
    auto used = [this](int g) {
        return std::any_of(grid.begin(), grid.end(), [g](const PUZZLE_PIECES* p) { return p->nstr == g; });
    };
    // Example: with 100 pieces, cstr 7 and group 8 unused, the result is 8. If 8 is taken or cstr
    // has reached 100, the scan starts again from 1.
    if (cstr < pieces && !used(cstr + 1)) return cstr + 1;
    int g = 1;
    while (used(g)) ++g;
    return g;
}

// Performs a join of pieces i and j. The points are computed first, while i and j still index the
// pair, and both pieces are taken out of the pocket. The effect is set off at their midpoint, then
// both sides are merged under a fresh number. The new group is stacked at the top with its lift
// forced to 1 and set to sink. sinkGroup then lets Routin move it down once it lands, and
// glowGroup starts its one-second glow.
void PUZZLE_PIECES_SYSTEM::Campai(int i, int j) {
    PUZZLE_PIECES *a = order[i], *b = order[j];
    // A join made less than two seconds after the grab began counts as a quick join.
    if (grabTime < 2.0f) ++regFastGlue;
    const int points = CalculateRegistr(i, j);
    SetPocketed(a, 0);
    SetPocketed(b, 0);
    if (glueSparks) glueSparks->zoneRadius = static_cast<int>(a->cellW / 1.5f);
    eCreateGlue((Tx(*this, a) + Tx(*this, b)) / 2, (Ty(*this, a) + Ty(*this, b)) / 2, ("+" + std::to_string(points)).c_str());
    cstr = NewGroupNumber();
    const int na = a->nstr, nb = b->nstr;
    if (na == 0) a->nstr = cstr;
    else SetNewStrTo(na, cstr);
    if (nb == 0) b->nstr = cstr;
    else SetNewStrTo(nb, cstr);
    a->lift = 0.0f;
    SwapStrDown(cstr, 0, true);
    ChangeShadow(1, cstr, true);
    ChangeShadow(-1, cstr, false);
    sinkGroup = cstr;
    glowGroup = cstr;
    glowPhase = 0.0f;
    HelpOff();
}

// Tries to join the piece at i with every other piece and returns true if at least one join
// happened. Callers repeat it until it returns false, because a join can bring new neighbours into
// range.
bool PUZZLE_PIECES_SYSTEM::Banzai(int i) {
    if (i < 0 || i >= static_cast<int>(order.size())) return false;
    PUZZLE_PIECES* self = order[i];
    // Joins restack `order`, so walk the pieces as they lay when the test began, bottom first.
    const std::vector<PUZZLE_PIECES*> others(order.rbegin(), order.rend());
    bool joined = false;
    for (PUZZLE_PIECES* other : others) {
        if (other == self) continue;
        // Both positions are looked up again on every pass, because GlueTwo and Campai restack
        // `order`.
        const int me = Index(self), j = Index(other);
        if (!RadiusTest(me, j)) continue;
        ZEL::Diag("Radius ok");
        if (!TestTwo(me, j)) continue;
        ZEL::Diag("Test complete");
        if (!GlueTest(me, j)) continue;
        // The snap happens before Campai, so the effect and merge use the snapped positions.
        GlueTwo(me, j);
        Campai(Index(self), Index(other));
        joined = true;
    }
    if (!joined) ZEL::Diag("BANZAI NO NO NO ");
    return joined;
}

// For a loose piece, joins are retried until none succeed. For a group, the members are fixed
// first and each is retried in turn, so pieces that join partway through do not change which
// pieces get tested.
void PUZZLE_PIECES_SYSTEM::GlueNstr(int i) {
    if (i < 0 || i >= static_cast<int>(order.size())) return;
    const PUZZLE_PIECES* start = order[i];
    int group = start->nstr;
    if (group == 0) {
        while (Banzai(Index(start))) {}
        return;
    }
    // Every member of the group, as it stands now; joins renumber it, so follow the number.
    std::vector<PUZZLE_PIECES*> members;
    for (PUZZLE_PIECES* p : order)
        if (p->nstr == group) members.push_back(p);
    for (PUZZLE_PIECES* m : members)
        while (Banzai(Index(m))) {}
}

// A selected piece moves the whole selection; otherwise a grouped piece moves its group, and a
// loose piece moves alone.
void PUZZLE_PIECES_SYSTEM::PieceMove(int i, float dx, float dy) {
    if (i < 0 || i >= static_cast<int>(order.size())) return;
    PUZZLE_PIECES* p = order[i];
    if (p->selected) MoveVstr(dx, dy);
    else if (p->nstr == 0) p->Move(dx, dy);
    else MoveStr(p->nstr, dx, dy);
}

void PUZZLE_PIECES_SYSTEM::MoveStr(int group, float dx, float dy) {
    // The group held by a locked frame never moves.
    const bool locked = FrameLocked() && group == FrameGroup();
    if (locked) return;
    for (PUZZLE_PIECES* p : order)
        if (p->nstr == group) p->Move(dx, dy);
}

// Moves every selected piece except members of a locked frame group.
void PUZZLE_PIECES_SYSTEM::MoveVstr(float dx, float dy) {
    const int frameGroup = FrameGroup();
    for (PUZZLE_PIECES* p : order) {
        if (!p->selected) continue;
        if (FrameLocked() && p->nstr != 0 && p->nstr == frameGroup) continue;
        float mx = dx, my = dy;
        // Only loose pieces that are resting and not turning are clamped, one axis at a time, to
        // the clip rectangle inset by half a cell. Example: clipRight 800, half 30, x 765 and mx
        // 10 give 775 > 770, so mx becomes 0. Grouped pieces move unclamped so the group keeps its
        // shape.
        if (p->nstr == 0 && p->lift == 0.0f && !p->Turning()) {
            const float x = p->GetPosX(), y = p->GetPosY(), half = static_cast<float>(p->cellW / 2);
            if (mx > 0 && x + mx > clipRight - half) mx = 0;
            if (mx < 0 && x + mx < clipLeft + half) mx = 0;
            if (my > 0 && y + my > clipBottom - half) my = 0;
            if (my < 0 && y + my < clipTop + half) my = 0;
        }
        p->Move(mx, my);
    }
}

// Indexed by grid position, not stacking position, and moves only that single piece, never its
// group.
void PUZZLE_PIECES_SYSTEM::PieceMoveRot(int g, float dx, float dy) {
    if (g >= 0 && g < static_cast<int>(grid.size())) grid[g]->Move(dx, dy);
}

void PUZZLE_PIECES_SYSTEM::RotStr(int group, float px, float py) {
    for (PUZZLE_PIECES* p : order)
        if (p->nstr == group && !p->Turning()) p->ChangeRot(px, py);
}

// Gathers the group at the front of `order`, keeping the members' relative order. Example:
// [A,B,C,D] with B and D in the group becomes [B,D,A,C]. Because each move only shifts pieces
// before k, the scan stays valid. With rise set the members start lifting; otherwise their lift is
// cleared.
void PUZZLE_PIECES_SYSTEM::SwapStrDown(int group, int, bool rise) {
    int target = 0;
    for (int k = 0; k < static_cast<int>(order.size()); ++k) {
        PUZZLE_PIECES* p = order[k];
        if (p->nstr != group) continue;
        MoveToIndex(k, target);
        if (rise) p->liftDir = 1;
        else p->lift = 0.0f;
        ++target;
    }
}

void PUZZLE_PIECES_SYSTEM::SwapStrUp(int group, bool sink) {
    int target = static_cast<int>(order.size()) - 1;
    // While regBr < 2 and regF >= 2, the last regFinishP slots are skipped for every group except
    // the frame group.
    if (regBr < 2 && regF >= 2 && group != FrameGroup()) target -= regFinishP;
    // Members are collected from the end backwards and placed from the end backwards, so they keep
    // their relative order at the end of `order`.
    std::vector<PUZZLE_PIECES*> members;
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        if ((*it)->nstr == group) members.push_back(*it);
    for (PUZZLE_PIECES* p : members) {
        if (target < 0) break;
        MoveToIndex(Index(p), target);
        if (sink) p->liftDir = -1;
        --target;
    }
}

// Sends a loose piece to the last slot still held by a loose piece (honouring the same reserved
// tail), and returns the index just after where it landed. Grouped pieces and out-of-range indices
// are left alone and return i + 1.
int PUZZLE_PIECES_SYSTEM::SwapDown(int i) {
    if (i < 0 || i >= static_cast<int>(order.size())) return i + 1;
    PUZZLE_PIECES* p = order[i];
    if (p->nstr != 0) return i + 1;
    int target = static_cast<int>(order.size()) - 1;
    if (regBr < 2 && regF >= 2) target -= regFinishP;
    while (target > 0 && order[target]->nstr != 0) --target;
    if (target < 0) {
        ZEL::Diag("pipiec  == NULL");
        return i + 1;
    }
    if (target < i) target = i;  // it already lies below every other loose piece
    MoveToIndex(i, target);
    p->liftDir = -1;
    return target + 1;
}

// Brings the selected pieces to the front of `order`, in their current relative order, and starts
// them lifting.
void PUZZLE_PIECES_SYSTEM::SwapVstr() {
    int target = 0;
    for (int k = 0; k < static_cast<int>(order.size()); ++k) {
        PUZZLE_PIECES* p = order[k];
        if (!p->selected) continue;
        MoveToIndex(k, target);
        p->liftDir = 1;
        ++target;
    }
}

// Marks the run of pieces next to position i in `order` that share its group, and returns the
// index just after the run, so CheckTheSelection can jump past it. Members of the group that are
// not adjacent to this run are not marked.
int PUZZLE_PIECES_SYSTEM::VidelStr(int i) {
    const int group = order[i]->nstr;
    int k = i;
    while (k > 0 && order[k - 1]->nstr == group) --k;
    for (; k < static_cast<int>(order.size()) && order[k]->nstr == group; ++k) order[k]->selected = true;
    return k;
}

void PUZZLE_PIECES_SYSTEM::ChangeShadow(int dir, int group, bool now) {
    for (PUZZLE_PIECES* p : order) {
        if (p->nstr != group) continue;
        // Any negative dir counts as -1. With now set, lift jumps straight to its end value
        // instead of easing there.
        p->liftDir = dir >= 0 ? 1 : -1;
        if (now) p->lift = dir >= 0 ? 1.0f : 0.0f;
    }
}

void PUZZLE_PIECES_SYSTEM::ChangeShadowVstr(int dir) {
    for (PUZZLE_PIECES* p : order)
        if (p->selected) p->liftDir = dir;
}

void PUZZLE_PIECES_SYSTEM::GlowNstr(int group) {
    for (PUZZLE_PIECES* p : order)
        if (p->nstr == group) p->highlight = true;
}

// Walks from i toward index 0 while the group matches. It draws every shadow of the run first and
// then every piece, so no member's shadow covers another member. It returns the lowest index of
// the run.
int PUZZLE_PIECES_SYSTEM::DrawPieceShadowNstr(int i) {
    const int group = order[i]->nstr;
    int end = i;
    while (end >= 0 && order[end]->nstr == group) --end;  // first index outside the run
    for (int k = i; k > end; --k)
        if (InView(order[k])) order[k]->RenderShadow();
    const PUZZLE_PIECES* ringPiece = ringStep >= 0 && ringStep < static_cast<int>(ring.size()) ? ring[ringStep] : nullptr;
    const PUZZLE_PIECES* winPiece = winStep >= 0 && winStep < static_cast<int>(grid.size()) ? grid[winStep] : nullptr;
    for (int k = i; k > end; --k) {
        PUZZLE_PIECES* p = order[k];
        if (!InView(p)) continue;
        p->Render();
        if (glowGroup > 0 && group == glowGroup) p->RenderHelp(std::sin(glowPhase));
        // sin(t*6.2) gives about one pulse per second for the piece of the ring step and for the
        // flashing piece of the win.
        if (p == ringPiece) p->RenderHelp(std::sin(ringTimer * 6.2f));
        if (p == winPiece) p->RenderHelp(std::sin(winTimer * 6.2f));
    }
    return end < 0 ? 0 : end + 1;
}

// Snaps an unrotated piece to its own slot in the finished picture and fixes it there. Example:
// table middle (500,400), picture 600x400, cells 60: col 2 and row 1 give tx = 30+500-300+120 =
// 350 and ty = 30+400-200+60 = 290. The snap happens when the piece is within a third of a cell
// (20 here). Every slot is measured with grid[0]'s cell size.
bool PUZZLE_PIECES_SYSTEM::TestFastCollector(int i) {
    if (i < 0 || i >= static_cast<int>(order.size()) || grid.empty() || !picture) return false;
    PUZZLE_PIECES* p = order[i];
    if (p->rot != 0) return false;
    const int cw0 = grid[0]->cellW, ch0 = grid[0]->cellH;
    const JST::iPOINT middle = TableMiddle();
    const int tx = static_cast<int>(cw0 / 2.0f + middle.x - picture->imageSize.x / 2.0f) + p->col * cw0;
    const int ty = static_cast<int>(ch0 / 2.0f + middle.y - picture->imageSize.y / 2.0f) + p->row * ch0;
    const float dx = static_cast<float>(tx) - p->GetPosX(), dy = static_cast<float>(ty) - p->GetPosY();
    const float d = std::sqrt(dx * dx + dy * dy);
    if (d < static_cast<float>(p->cellW / 3) || d < static_cast<float>(p->cellH / 3)) {
        PieceMove(i, dx, dy);
        DisablePieces(i);
        return true;
    }
    return false;
}

// Fixes one loose piece, or every member of its group. CheckTheSelection and PlayerActivity refuse
// fixed pieces.
void PUZZLE_PIECES_SYSTEM::DisablePieces(int i) {
    PUZZLE_PIECES* p = order[i];
    if (p->nstr == 0) {
        p->fixed = true;
        return;
    }
    for (PUZZLE_PIECES* q : order)
        if (q->nstr == p->nstr) q->fixed = true;
}

// Works on grid indices and raw positions. A horizontal gap of at least two thirds of h counts as
// side by side, unless the vertical gap is also at least two thirds of w. The moved piece alone is
// then set exactly one w or h from the other.
void PUZZLE_PIECES_SYSTEM::GlueTwoRot(int moved, int other) {
    PUZZLE_PIECES *m = grid[moved], *o = grid[other];
    const float dx = o->GetPosX() - m->GetPosX(), dy = o->GetPosY() - m->GetPosY();
    const float w = static_cast<float>(m->RotW()), h = static_cast<float>(m->RotH());
    float nx, ny;
    if (std::abs(dx) >= h / 1.5f) {
        if (std::abs(dy) >= w / 1.5f) return;  // neither side by side nor one above the other
        nx = m->GetPosX() > o->GetPosX() ? o->GetPosX() + w : o->GetPosX() - w;
        ny = o->GetPosY();
    } else {
        nx = o->GetPosX();
        ny = m->GetPosY() > o->GetPosY() ? o->GetPosY() + h : o->GetPosY() - h;
    }
    PieceMoveRot(moved, nx - m->GetPosX(), ny - m->GetPosY());
}

// Treats grid as rows of countX. For each grouped, non-turning piece, it pulls the right and lower
// neighbours into exact spacing when they are in the same group and not turning.
void PUZZLE_PIECES_SYSTEM::Debug() {
    for (int g = 0; g < static_cast<int>(grid.size()); ++g) {
        PUZZLE_PIECES* p = grid[g];
        if (p->nstr == 0 || p->Turning()) continue;
        const int c = p->col, r = p->row;
        auto same = [&](int n) { return grid[n]->nstr == p->nstr && !grid[n]->Turning(); };
        if (c + 1 < countX && same(g + 1)) GlueTwoRot(g + 1, g);
        if (r + 1 < countY && same(g + countX)) GlueTwoRot(g + countX, g);
    }
}

} // namespace GAME
