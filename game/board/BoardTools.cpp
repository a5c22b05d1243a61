// The assistance tools: sorting, the hint, the guide picture, the floating picture, and the
// board's own care for the finished frame and for groups after loading.
#include "game/board/Board.h"

#include "game/board/BoardEnv.h"
#include "game/board/FloatingPictureWindow.h"
#include "game/data/Config.h"
#include "engine/gui/Sprite.h"

#include <algorithm>
#include <array>

namespace jigsaw {

namespace {
// A piece may be moved by a tool only while it lies loose, on the table and visible.
bool LooseOnTable(const Piece* p) { return p->groupNumber == 0 && p->inPocket == 0 && p->alpha != 0.0f && !p->fixed; }

// True only for cells next to each other across one side in the picture grid, from row and col
// alone, not from table positions; diagonal cells and a piece paired with itself give false.
bool Neighbours(const Piece* a, const Piece* b) {
    return (a->col == b->col && (a->row - b->row == 1 || b->row - a->row == 1)) ||
           (a->row == b->row && (a->col - b->col == 1 || b->col - a->col == 1));
}
}  // namespace

// The index is rowCol.y + rowCol.x * countX, so x holds the row and y the column; with countX 10,
// {2, 3} gives 23. An index outside the grid gives nullptr.
Piece* Board::GridAt(engine::Point rowCol) const {
    const int k = rowCol.y + rowCol.x * countX;
    return k >= 0 && k < static_cast<int>(grid.size()) ? grid[k] : nullptr;
}

// Plays the sound and records the use even when there are no pieces. Pieces in the pocket are left
// out of the spread; among the rest, only loose, visible, unfixed ones move.
void Board::Sort() {
    Play(sounds.toolSort);
    stats.sortUsed = true;
    if (grid.empty()) return;
    std::vector<Piece*> table;
    for (Piece* p : grid)
        if (p->inPocket == 0) table.push_back(p);
    const int n = static_cast<int>(table.size());
    // q is one more than a quarter of n, so 4 * q always exceeds n and every index is reached:
    // with n 10 and q 3, the quarters take 0-2, 3-5, 6-8 and 9.
    const int q = n / 4 + 1;
    const float c = static_cast<float>(grid[0]->cellW);
    // Over the part of the table in view, so the sorted pieces are where the player looks.
    const TableRect shown = view.Visible();
    int clipLeft = this->clipLeft, clipTop = this->clipTop, clipRight = this->clipRight, clipBottom = this->clipBottom;
    engine::Point m = TableMiddle();
    // The clip is narrowed only when the view hides part of it. It is pulled in half a cell from
    // the visible edges, and the middle is taken from the narrowed clip.
    if (shown.left > clipLeft || shown.top > clipTop || shown.right < clipRight || shown.bottom < clipBottom) {
        clipLeft = std::max(clipLeft, static_cast<int>(shown.left + c / 2.0f));
        clipTop = std::max(clipTop, static_cast<int>(shown.top + c / 2.0f));
        clipRight = std::min(clipRight, static_cast<int>(shown.right - c / 2.0f));
        clipBottom = std::min(clipBottom, static_cast<int>(shown.bottom - c / 2.0f));
        m = engine::Point((clipLeft + clipRight) / 2, (clipTop + clipBottom) / 2);
    }
    const float mx = static_cast<float>(m.x), my = static_cast<float>(m.y);
    engine::Random& rng = env::Random();
    for (int i = 0; i < q; ++i) {
        // The quarter loop is inside the loop over i, so pieces go out to the four quarters in
        // turn.
        for (int quarter = 0; quarter < 4; ++quarter) {
            const int k = quarter * q + i;
            if (k >= n || !LooseOnTable(table[k])) continue;
            const bool upper = quarter < 2, left = quarter % 2 == 0;
            // Each quarter keeps one cell clear of the middle and of the clip: with clipTop 50, my
            // 500 and c 80, an upper piece lands with y between 130 and 420.
            const int y =
                static_cast<int>(upper ? rng.Float(clipTop + c, my - c, 0) : rng.Float(my + c, clipBottom - c, 0));
            const int x =
                static_cast<int>(left ? rng.Float(clipLeft + c, mx - c, 0) : rng.Float(mx + c, clipRight - c, 0));
            table[k]->FlyTo({x, y});
        }
    }
    const int ci = static_cast<int>(c);
    const int last = static_cast<int>(grid.size()) - 1;
    // The four corner slots of the picture in row-major order: for countX 6 and 24 pieces they are
    // 0, 5, 18 and 23. Each goes one cell in from its clip corner, after the spread, so a corner
    // piece that was spread also gets this second FlyTo.
    const std::array<std::pair<int, engine::Point>, 4> corners{{
        {0, {clipLeft + ci, clipTop + ci}},
        {countX - 1, {clipRight - ci, clipTop + ci}},
        {last + 1 - countX, {clipLeft + ci, clipBottom - ci}},
        {last, {clipRight - ci, clipBottom - ci}},
    }};
    for (const auto& [slot, spot] : corners)
        if (slot >= 0 && slot <= last && LooseOnTable(grid[slot])) grid[slot]->FlyTo(spot);
}

// A loose piece goes to index 0 of order. A grouped piece raises its whole group, unless the piece
// is an edge piece or belongs to the placed frame group.
void Board::BringToTop(Piece* p) {
    if (p->groupNumber == 0) {
        order.Move(order.IndexOf(p), 0);
    } else if (!p->edge && !(EdgeGroupPlaced() && p->groupNumber == EdgeGroup())) {
        // The locked frame keeps its place at the bottom of the stack.
        BringGroupToTop(p->groupNumber, 0, true);
    }
}

bool Board::ShowHint() {
    // Gives no hint once at most one fragment is left or no piece is in order.
    if (stats.fragmentsLeft <= 1 || order.empty()) return false;
    Play(sounds.toolHint);
    const engine::Point before[2] = {hintPair[0], hintPair[1]};
    // In edge-only mode, interior loose pieces are hidden and cannot be a partner; grouped pieces
    // always count.
    auto visible = [this](const Piece* p) { return p->edge || !edgeOnly || p->groupNumber != 0; };
    // Makes at most one random pick per cell. A pick is skipped if it shares a row or column with
    // either piece of the previous hint, so hints in a row point to different places.
    const int attempts = countX * countY;
    for (int a = 0; a < attempts; ++a) {
        Piece* p = order[env::Random().Int(0, static_cast<int>(order.size()) - 1, 0)];
        if (edgeOnly && !p->edge) continue;
        if (InClosedPocket(p)) continue;
        bool shared = false;
        for (const engine::Point& h : before) shared |= p->row == h.x || p->col == h.y;
        if (shared) continue;
        BringToTop(p);
        ClearHint();
        p->hinted = true;
        for (Piece* q : order) {
            if (q == p || !visible(q) || InClosedPocket(q) || !Neighbours(p, q)) continue;
            // Loose pieces all have groupNumber 0 without being joined, so only two pieces of the
            // same real group are skipped.
            if (!(q->groupNumber == 0 && p->groupNumber == 0) && q->groupNumber == p->groupNumber) continue;
            q->hinted = true;
            BringToTop(q);
            ShowPair(p, q);
            hintPair[0] = engine::Point(p->row, p->col);
            hintPair[1] = engine::Point(q->row, q->col);
            hintOn = true;
            if (stats.hints < JoinStats::kMaxHints) ++stats.hints;
            return true;
        }
        // No partner fits this pick: its mark is taken off before the next try, and after the last
        // try the hint is cleared and false returned.
        p->hinted = false;
    }
    ClearHint();
    return false;
}

void Board::ShowPair(const Piece* a, const Piece* b) {
    // Pieces in the pocket show where they are already.
    if (a->inPocket != 0 || b->inPocket != 0) return;
    // The box spans both centres, padded by the larger cell side: centres (100,200) and (180,200)
    // with r 60 give {40,140,240,260}.
    const float r = static_cast<float>(std::max(a->cellW, a->cellH));
    const float l = std::min(a->GetPosX(), b->GetPosX()) - r, t = std::min(a->GetPosY(), b->GetPosY()) - r;
    const float rr = std::max(a->GetPosX(), b->GetPosX()) + r, bb = std::max(a->GetPosY(), b->GetPosY()) + r;
    view.Show({l, t, rr, bb});
}

bool Board::ToggleGuidePicture() {
    // The picture is reset to natural size, a partly transparent tint and the table middle whether
    // the guide turns on or off.
    guidePicture = !guidePicture;
    if (picture) {
        picture->SetSize(1.0f, 1.0f);
        picture->SetColorU(0xAAFFFFFF);
        picture->SetPos(TableMiddle().x, TableMiddle().y);
    }
    Play(guidePicture ? sounds.toolOn : sounds.toolOff);
    return guidePicture;
}

bool Board::ToggleFloatingPicture() {
    floatingPicture = !floatingPicture;
    Play(floatingPicture ? sounds.toolOn : sounds.toolOff);
    return floatingPicture;
}

void Board::DrawFloatingPicture() {
    if (!floatingPicture || !floatingWindow || !picture) return;
    // The picture's size is scaled by previewFit. The plate is larger by whitePlateMargin, and its
    // hot spot at half the margin lets it stand out by half the margin on each side.
    const engine::Point size(static_cast<int>(picture->imageSize.x * previewFit),
                             static_cast<int>(picture->imageSize.y * previewFit));
    const float s = floatingWindow->scale.x;
    if (plate) {
        const int extra = Tuning().whitePlateMargin;
        plate->SetSizePix(size.x + extra, size.y + extra);
        plate->SetHotSpot(extra / 2, extra / 2);
        env::Gfx()->SetAnisotropic(true);
        plate->DrawAt(floatingWindow->pos.x, floatingWindow->pos.y, s, s, 0.0f, extra / 2, extra / 2);
    }
    floatingWindow->Repos();
    // The picture's own colour, such as the guide's tint, is saved, replaced with opaque white for
    // this draw, then restored.
    const std::uint32_t colour = static_cast<std::uint32_t>(picture->GetColor());
    picture->SetColorU(0xFFFFFFFFu);
    picture->DrawAt(floatingWindow->pos.x, floatingWindow->pos.y, s * previewFit, s * previewFit, 0.0f, 0, 0);
    picture->SetColorU(colour);
    floatingWindow->Render();
}

void Board::PlaceEdgeGroupHome() {
    if (grid.empty() || !picture) return;
    picture->SetPos(TableMiddle().x, TableMiddle().y);
    // The frame group is taken from grid[0], the top-left piece; if that piece is loose, nothing
    // moves except the picture.
    Piece* corner = grid[0];
    const int frameGroup = corner->groupNumber;
    if (frameGroup == 0) return;
    // The group is turned about the corner before its offset is measured, because the offset uses
    // the corner's position after the turn.
    if (corner->quarterTurns > 0) TurnGroup(frameGroup, corner->GetPosX(), corner->GetPosY());
    const engine::Point m = TableMiddle();
    // The corner's centre goes half a cell in from the top-left of the picture centred on the
    // table. With middle (1000,600), picture 800x600 and cell 50, tx is 625 and ty is 325.
    const int tx = static_cast<int>(corner->cellW / 2.0f + m.x - picture->imageSize.x / 2.0f);
    const int ty = static_cast<int>(corner->cellH / 2.0f + m.y - picture->imageSize.y / 2.0f);
    stats.edgeJoinsLeft = 2;  // the frame lock would hold the group still
    MoveGroup(frameGroup, static_cast<float>(tx) - corner->GetPosX(), static_cast<float>(ty) - corner->GetPosY());
    stats.edgeJoinsLeft = 1;
}

void Board::SendGroupsToBottom() {
    // Walks pieces, not groups, so a group of k pieces is sent down and lifted k times.
    for (size_t g = 0; g < grid.size(); ++g) {
        const int group = grid[g]->groupNumber;
        if (group == 0) continue;
        SendGroupToBottom(group, true);
        LiftGroup(-1, group, false);
    }
}

}  // namespace jigsaw
