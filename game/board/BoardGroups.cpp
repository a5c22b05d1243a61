// Groups: merges, moves and turns of groups and of the selection,
// the stacking discipline of `order`, the alignment pass and the fast collector.
#include "game/board/Board.h"

#include <algorithm>

#include "game/board/BoardEnv.h"
#include "engine/gui/DiscEmitter.h"
#include "engine/core/Diag.h"
#include "engine/gui/ParticleEmitter.h"
#include "engine/gui/Sprite.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace jigsaw {

namespace {
// Where pieces are compared for a join: on the table, the pocket's pieces where they show.
int Tx(const Board& b, const Piece* p) { return static_cast<int>(b.TablePos(p).x); }
int Ty(const Board& b, const Piece* p) { return static_cast<int>(b.TablePos(p).y); }
}  // namespace

// Every piece in `order` carrying oldGroup takes newGroup, so two groups merge by renaming one
// into the other.
void Board::RenumberGroup(int oldGroup, int newGroup) {
    for (Piece* p : order)
        if (p->groupNumber == oldGroup) p->groupNumber = newGroup;
}

int Board::NewGroupNumber() const {
    // Numbers count up from the last; a count that has reached the pieces (only a save's could)
    // starts again at the lowest number no group uses, so it never runs over and every save of
    // the puzzle stays within the pieces. With n pieces at most n / 2 groups exist.
    const int pieces = static_cast<int>(grid.size());
    auto used = [this](int g) {
        return std::any_of(grid.begin(), grid.end(), [g](const Piece* p) { return p->groupNumber == g; });
    };
    // Example: lastGroupNumber 5 with 100 pieces returns 6 when no piece holds 6; if 6 is taken,
    // or the count has reached 100, the scan below returns the lowest free number from 1. Each
    // test walks the whole grid.
    if (lastGroupNumber < pieces && !used(lastGroupNumber + 1)) return lastGroupNumber + 1;
    int g = 1;
    while (used(g)) ++g;
    return g;
}

// i and j are places in `order`. A join made within two seconds of holding the button counts as
// quick. The score is reckoned before both pieces leave the pocket; the effect then shows at the
// midpoint of their table positions, with a glitter radius of two-thirds of a's cell width (cell
// 60 gives 40).
void Board::JoinPieces(int i, int j) {
    Piece *a = order[i], *b = order[j];
    if (grabTime < 2.0f) ++stats.quickJoins;
    const int points = ScoreJoin(i, j);
    SetPocketed(a, 0);
    SetPocketed(b, 0);
    if (glueSparks) glueSparks->zoneRadius = static_cast<int>(a->cellW / 1.5f);
    ShowJoinEffect((Tx(*this, a) + Tx(*this, b)) / 2, (Ty(*this, a) + Ty(*this, b)) / 2,
                   ("+" + std::to_string(points)).c_str());
    // The new number is chosen while both old groups still hold theirs, so it differs from both.
    // Example: a loose (0) and b in group 3, new number 4: a takes 4 and every member of group 3
    // is renamed 4.
    lastGroupNumber = NewGroupNumber();
    const int na = a->groupNumber, nb = b->groupNumber;
    if (na == 0) a->groupNumber = lastGroupNumber;
    else RenumberGroup(na, lastGroupNumber);
    if (nb == 0) b->groupNumber = lastGroupNumber;
    else RenumberGroup(nb, lastGroupNumber);
    a->lift = 0.0f;
    // The merged group rises to the top and is snapped fully lifted, then set to sink (liftDir -1
    // with lift left at 1). sinkGroup lets AdvanceAnimations send it to the bottom once a member
    // lands, and glowGroup makes it glow while glowPhase runs from 0 to pi.
    BringGroupToTop(lastGroupNumber, 0, true);
    LiftGroup(1, lastGroupNumber, true);
    LiftGroup(-1, lastGroupNumber, false);
    sinkGroup = lastGroupNumber;
    glowGroup = lastGroupNumber;
    glowPhase = 0.0f;
    ClearHint();
}

// A selected piece moves the whole selection; otherwise its group moves, or the piece alone when
// loose. Out-of-range indexes are ignored.
void Board::MovePieceOrGroup(int i, float dx, float dy) {
    if (i < 0 || i >= static_cast<int>(order.size())) return;
    Piece* p = order[i];
    if (p->selected) MoveSelection(dx, dy);
    else if (p->groupNumber == 0) p->Move(dx, dy);
    else MoveGroup(p->groupNumber, dx, dy);
}

// Once the frame group is placed it cannot be moved by this path.
void Board::MoveGroup(int group, float dx, float dy) {
    const bool locked = EdgeGroupPlaced() && group == EdgeGroup();
    if (locked) return;
    for (Piece* p : order)
        if (p->groupNumber == group) p->Move(dx, dy);
}

void Board::MoveSelection(float dx, float dy) {
    const int frameGroup = EdgeGroup();
    for (Piece* p : order) {
        if (!p->selected) continue;
        if (EdgeGroupPlaced() && p->groupNumber != 0 && p->groupNumber == frameGroup) continue;
        float mx = dx, my = dy;
        // Only loose pieces resting on the table and not turning are kept inside the clip
        // rectangle, each axis on its own, centre at least half a cell width from every edge;
        // groups and lifted pieces move freely. Example: clipRight 1000, cellW 80: a step from x
        // 950 to 970 passes 960, so that axis's step is dropped entirely rather than shortened.
        if (p->groupNumber == 0 && p->lift == 0.0f && !p->Turning()) {
            const float x = p->GetPosX(), y = p->GetPosY(), half = static_cast<float>(p->cellW / 2);
            if (mx > 0 && x + mx > clipRight - half) mx = 0;
            if (mx < 0 && x + mx < clipLeft + half) mx = 0;
            if (my > 0 && y + my > clipBottom - half) my = 0;
            if (my < 0 && y + my < clipTop + half) my = 0;
        }
        p->Move(mx, my);
    }
}

// g is a grid index, col + row * countX; anything outside the grid is ignored.
void Board::MoveGridPiece(int g, float dx, float dy) {
    if (g >= 0 && g < static_cast<int>(grid.size())) grid[g]->Move(dx, dy);
}

// Members already mid-turn are skipped, so a repeated call starts no extra turns; the rest turn
// about the same pivot.
void Board::TurnGroup(int group, float px, float py) {
    for (Piece* p : order)
        if (p->groupNumber == group && !p->Turning()) p->StartQuarterTurn(px, py);
}

// Index 0 of `order` is the top of the stack (PieceAt tests from it first). With rise each raised
// member gets liftDir 1; otherwise its lift drops to 0 at once.
void Board::BringGroupToTop(int group, int, bool rise) {
    order.Raise([group](const Piece* p) { return p->groupNumber == group; },
                [rise](Piece* p) {
                    if (rise) p->liftDir = 1;
                    else p->lift = 0.0f;
                });
}

void Board::SendGroupToBottom(int group, bool sink) {
    // The last index is the bottom. While edgeJoinsLeft is under 2 and at least two fragments
    // remain, the bottom edgeGroupPieces places are kept for the frame, so any other group sinks
    // only to just above it.
    int target = static_cast<int>(order.size()) - 1;
    if (stats.edgeJoinsLeft < 2 && stats.fragmentsLeft >= 2 && group != EdgeGroup()) target -= stats.edgeGroupPieces;
    // Members are gathered from the bottom up and each laid one place above the last, which keeps
    // their stacking order; IndexOf is asked afresh because every Move shifts indexes.
    std::vector<Piece*> members;
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        if ((*it)->groupNumber == group) members.push_back(*it);
    for (Piece* p : members) {
        if (target < 0) break;
        order.Move(order.IndexOf(p), target);
        if (sink) p->liftDir = -1;
        --target;
    }
}

// Returns the next index a top-down pass should visit. The loose piece goes to the lowest place
// not held by a group, above any reserved frame places. Example: ten pieces, no reservation,
// places 8 and 9 grouped: target 7, so piece 3 moves to 7 and 8 is returned. A grouped or
// out-of-range piece just returns i + 1.
int Board::SinkLoosePiece(int i) {
    if (i < 0 || i >= static_cast<int>(order.size())) return i + 1;
    Piece* p = order[i];
    if (p->groupNumber != 0) return i + 1;
    int target = static_cast<int>(order.size()) - 1;
    if (stats.edgeJoinsLeft < 2 && stats.fragmentsLeft >= 2) target -= stats.edgeGroupPieces;
    while (target > 0 && order[target]->groupNumber != 0) --target;
    if (target < 0) {
        engine::Diag("pipiec  == NULL");
        return i + 1;
    }
    if (target < i) target = i;  // it already lies below every other loose piece
    order.Move(i, target);
    p->liftDir = -1;
    return target + 1;
}

void Board::BringSelectionToTop() {
    order.Raise([](const Piece* p) { return p->selected; }, [](Piece* p) { p->liftDir = 1; });
}

// Selects the unbroken run of i's group around place i and returns the index just past it, letting
// a caller skip the run; members lying elsewhere in `order` are not selected.
int Board::SelectGroupAt(int i) {
    const int group = order[i]->groupNumber;
    int k = i;
    while (k > 0 && order[k - 1]->groupNumber == group) --k;
    for (; k < static_cast<int>(order.size()) && order[k]->groupNumber == group; ++k) order[k]->selected = true;
    return k;
}

// dir of 0 or more lifts, below 0 lowers; with now the lift value jumps straight to 1 or 0.
void Board::LiftGroup(int dir, int group, bool now) {
    for (Piece* p : order) {
        if (p->groupNumber != group) continue;
        p->liftDir = dir >= 0 ? 1 : -1;
        if (now) p->lift = dir >= 0 ? 1.0f : 0.0f;
    }
}

void Board::LiftSelection(int dir) {
    for (Piece* p : order)
        if (p->selected) p->liftDir = dir;
}

// AdvanceAnimations clears every highlight each frame, so this must be called each frame the group
// should show lit.
void Board::HighlightGroup(int group) {
    for (Piece* p : order)
        if (p->groupNumber == group) p->highlight = true;
}

// Draws the run of i's group lying at i and above it in the stack (lower indexes), bottom member
// first, all shadows before any piece so no member's shadow falls over another. Returns the index
// of the run's top member.
int Board::DrawGroupRun(int i) {
    const int group = order[i]->groupNumber;
    int end = i;
    while (end >= 0 && order[end]->groupNumber == group) --end;  // first index outside the run
    for (int k = i; k > end; --k)
        if (InView(order[k])) order[k]->RenderShadow();
    // The ring glow marks the ring piece now stepped to, the win glow the random piece of the
    // current flash, each only while its run is going.
    const Piece* ringGlow =
        ringRun == GlowRun::Running && ringPiece < static_cast<int>(ring.size()) ? ring[ringPiece] : nullptr;
    const Piece* winGlow =
        winRun == GlowRun::Running && winPiece < static_cast<int>(grid.size()) ? grid[winPiece] : nullptr;
    for (int k = i; k > end; --k) {
        Piece* p = order[k];
        if (!InView(p)) continue;
        p->Render();
        if (glowGroup > 0 && group == glowGroup) p->DrawGlow(std::sin(glowPhase));
        if (p == ringGlow) p->DrawGlow(std::sin(ringTimer * 6.2f));
        if (p == winGlow) p->DrawGlow(std::sin(winTimer * 6.2f));
    }
    return end < 0 ? 0 : end + 1;
}

// Only unturned pieces snap. Home is the cell's centre with the picture centred on the table,
// using grid[0]'s cell size. Example: middle (1000, 800), picture 800x600, cell 80x60, col 2 row
// 1: tx = 40 + 1000 - 400 + 160 = 800, ty = 30 + 800 - 300 + 60 = 590. Within a third of a cell
// width or height the piece, group or selection is moved by the offset and fixed.
bool Board::SnapHomeIfClose(int i) {
    if (i < 0 || i >= static_cast<int>(order.size()) || grid.empty() || !picture) return false;
    Piece* p = order[i];
    if (p->quarterTurns != 0) return false;
    const int cw0 = grid[0]->cellW, ch0 = grid[0]->cellH;
    const engine::Point middle = TableMiddle();
    const int tx = static_cast<int>(cw0 / 2.0f + middle.x - picture->imageSize.x / 2.0f) + p->col * cw0;
    const int ty = static_cast<int>(ch0 / 2.0f + middle.y - picture->imageSize.y / 2.0f) + p->row * ch0;
    const float dx = static_cast<float>(tx) - p->GetPosX(), dy = static_cast<float>(ty) - p->GetPosY();
    const float d = std::sqrt(dx * dx + dy * dy);
    if (d < static_cast<float>(p->cellW / 3) || d < static_cast<float>(p->cellH / 3)) {
        MovePieceOrGroup(i, dx, dy);
        FixInPlace(i);
        return true;
    }
    return false;
}

// A grouped piece fixes every member of its group; fixed pieces can no longer be picked up or
// band-selected.
void Board::FixInPlace(int i) {
    Piece* p = order[i];
    if (p->groupNumber == 0) {
        p->fixed = true;
        return;
    }
    for (Piece* q : order)
        if (q->groupNumber == p->groupNumber) q->fixed = true;
}

// moved and other are grid indexes. The moved piece is set flush against the other, one rotated
// width to its left or right when side by side, or one rotated height above or below, and is left
// alone when offset both ways.
void Board::AlignToNeighbour(int moved, int other) {
    Piece *m = grid[moved], *o = grid[other];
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
    MoveGridPiece(moved, nx - m->GetPosX(), ny - m->GetPosY());
}

// Sweeping from grid index 0, each grouped piece not turning pulls its right and lower partners of
// the same group flush against it. A piece with both a left and an upper partner is reached from
// its left one last, so that alignment wins.
void Board::AlignGroupMembers() {
    for (int g = 0; g < static_cast<int>(grid.size()); ++g) {
        Piece* p = grid[g];
        if (p->groupNumber == 0 || p->Turning()) continue;
        const int c = p->col, r = p->row;
        auto same = [&](int n) { return grid[n]->groupNumber == p->groupNumber && !grid[n]->Turning(); };
        if (c + 1 < countX && same(g + 1)) AlignToNeighbour(g + 1, g);
        if (r + 1 < countY && same(g + countX)) AlignToNeighbour(g + countX, g);
    }
}

// Runs every frame while edgeJoinsLeft is under 2. The frame group, found through the corner
// grid[0], is turned back when turned (TurnGroup skips pieces mid-turn, so repeated frames start
// no extra turns) and moved so the corner's centre sits half a cell in from the picture's
// top-left; the picture is recentred first.
void Board::PlaceEdgeGroupHome() {
    if (grid.empty() || !picture) return;
    picture->SetPos(TableMiddle().x, TableMiddle().y);
    Piece* corner = grid[0];
    const int frameGroup = corner->groupNumber;
    if (frameGroup == 0) return;
    if (corner->quarterTurns > 0) TurnGroup(frameGroup, corner->GetPosX(), corner->GetPosY());
    const engine::Point m = TableMiddle();
    const int tx = static_cast<int>(corner->cellW / 2.0f + m.x - picture->imageSize.x / 2.0f);
    const int ty = static_cast<int>(corner->cellH / 2.0f + m.y - picture->imageSize.y / 2.0f);
    stats.edgeJoinsLeft = 2;  // the frame lock would hold the group still
    MoveGroup(frameGroup, static_cast<float>(tx) - corner->GetPosX(), static_cast<float>(ty) - corner->GetPosY());
    stats.edgeJoinsLeft = 1;
}

// Each grouped piece sends its group down and lowers it, so a group is handled once per member.
void Board::SendGroupsToBottom() {
    for (size_t g = 0; g < grid.size(); ++g) {
        const int group = grid[g]->groupNumber;
        if (group == 0) continue;
        SendGroupToBottom(group, true);
        LiftGroup(-1, group, false);
    }
}

}  // namespace jigsaw
