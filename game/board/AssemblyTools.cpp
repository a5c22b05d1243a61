/*
 * Carries out the assembly tools on a Board held by reference. Sort spreads the loose table pieces
 * over four quarters of the part in view. ShowHint draws random pieces until one has a joinable
 * grid neighbour. The guide and floating pictures draw the board's own picture sprite. Hint state
 * lasts between frames: ShowHint sets hintOn and the pair's (row, column), ClearHint drops the
 * flag and every piece's mark, and AdvanceHintClock with EmitHintSparks gives one burst each time
 * the clock reaches the period. The floating window is owned here; SetFloatingWindow deletes the
 * previous one.
 */
#include "game/board/AssemblyTools.h"

#include "game/board/Board.h"
#include "game/board/BoardEnv.h"
#include "game/board/FloatingPictureWindow.h"
#include "game/board/Pocket.h"
#include "game/data/Config.h"
#include "engine/gui/DiscEmitter.h"
#include "engine/gui/Sprite.h"

#include <algorithm>
#include <array>
#include <vector>

namespace jigsaw {

namespace {
// Sparks emitted at each hinted piece in one burst.
constexpr int kHintSparks = 12;
// Tries for a free spot in a quarter before the sort takes one anywhere on the table.
constexpr int kSpreadTries = 64;

// A piece may be moved by a tool only while it lies loose, on the table and visible.
bool LooseOnTable(const Piece* p) {
    // A piece that is joined (nonzero group), pocketed, in a tray, fixed or fully transparent is
    // left where it is.
    return p->groupNumber == 0 && p->inPocket == 0 && !p->inTray && p->alpha != 0.0f && !p->fixed;
}

// Grid neighbours share a row or a column and differ by exactly one in the other. (2,3) and (2,4)
// qualify; (2,3) and (3,4) do not.
bool Neighbours(const Piece* a, const Piece* b) {
    return (a->col == b->col && (a->row - b->row == 1 || b->row - a->row == 1)) ||
           (a->row == b->row && (a->col - b->col == 1 || b->col - a->col == 1));
}
}  // namespace

// The window is owned here: SetFloatingWindow hands it over and it is deleted here.
AssemblyTools::~AssemblyTools() { delete floatingWindow; }

// Only the flag and the marks are cleared. hintPair stays, so the next ShowHint still avoids the
// last pair's rows and columns.
void AssemblyTools::ClearHint() {
    hintOn = false;
    for (Piece* p : board.order) p->hinted = false;
}

// The previous window is deleted before the new one and its fit are taken.
void AssemblyTools::SetFloatingWindow(FloatingPictureWindow* window, float fit) {
    delete floatingWindow;
    floatingWindow = window;
    previewFit = fit;
}

// Fires only while a hint is on and the clock has reached the period. AdvanceHintClock restarts
// the clock on its next call, so that is one reading per period. Each hinted piece still found on
// the grid gets its own burst.
void AssemblyTools::EmitHintSparks(engine::DiscEmitter* sparks, float period) const {
    // A big table rings its pair instead: sparkles would cover both pieces close up, and be
    // lost seen from afar.
    if (!hintOn || hintTimer < period || !sparks || board.bigTable) return;
    const engine::PointF off = board.pocket ? board.pocket->ScrollOffset() : engine::PointF();
    const float s = board.view.Scale();
    for (const engine::Point& h : hintPair) {
        const Piece* p = board.GridAt(h);
        if (!p) continue;
        // The sparks fly on the table: a pocketed piece's are put where it shows.
        const engine::PointF t = board.TablePos(p);
        // Only a pocketed piece gets the pocket's scroll, turned into table units by the view
        // scale: a scroll of 40 at scale 2 adds 20.
        const float x = t.x + (p->inPocket ? off.x / s : 0.0f), y = t.y + (p->inPocket ? off.y / s : 0.0f);
        // The zone radius is 70% of the smaller cell side: a 100 by 80 cell gives min(70, 56) =
        // 56.
        sparks->SetZone(static_cast<int>(x), static_cast<int>(y),
                        std::min(static_cast<int>(p->cellW * 0.7f), static_cast<int>(p->cellH * 0.7f)));
        sparks->EmitAt(kHintSparks, static_cast<int>(x), static_cast<int>(y));
    }
}

void AssemblyTools::AdvanceHintClock(float dt, float period) {
    if (hintTimer >= period) hintTimer = 0.0f;
    hintTimer += dt;
}

// Plays the sound and marks sortUsed even when the grid is empty. Pieces outside the pocket and
// trays are split in grid order into four runs of q = n/4 + 1, and run k goes to quarter k. With n
// = 10, q = 3: indices 0–2, 3–5, 6–8 and 9 go to the four quarters. A piece that is not loose
// keeps its slot but is skipped.
void AssemblyTools::Sort() {
    board.Play(board.sounds.toolSort);
    board.stats.sortUsed = true;
    if (board.grid.empty()) return;
    std::vector<Piece*> table;
    for (Piece* p : board.grid)
        if (p->inPocket == 0 && !p->inTray) table.push_back(p);
    const int n = static_cast<int>(table.size());
    const int q = n / 4 + 1;
    // The first grid piece's width serves as the cell size c for every margin below.
    const float c = static_cast<float>(board.grid[0]->cellW);
    // Over the part of the table in view, so the sorted pieces are where the player looks.
    const TableRect shown = board.view.Visible();
    int clipLeft = board.clipLeft, clipTop = board.clipTop, clipRight = board.clipRight, clipBottom = board.clipBottom;
    engine::Point m = board.TableMiddle();
    // The area is narrowed only when the view falls inside the clip rectangle on some side. It is
    // then cut to half a cell inside the view, and its centre becomes the middle. Otherwise the
    // whole clip rectangle and TableMiddle are used.
    if (shown.left > clipLeft || shown.top > clipTop || shown.right < clipRight || shown.bottom < clipBottom) {
        clipLeft = std::max(clipLeft, static_cast<int>(shown.left + c / 2.0f));
        clipTop = std::max(clipTop, static_cast<int>(shown.top + c / 2.0f));
        clipRight = std::min(clipRight, static_cast<int>(shown.right - c / 2.0f));
        clipBottom = std::min(clipBottom, static_cast<int>(shown.bottom - c / 2.0f));
        m = engine::Point((clipLeft + clipRight) / 2, (clipTop + clipBottom) / 2);
    }
    const float mx = static_cast<float>(m.x), my = static_cast<float>(m.y);
    engine::Random& rng = env::Random();
    // A big table keeps the spread off the build outline and from under the panel, the score plate
    // and the pocket, as its scatter does; where the part in view has no room, the scatter's spot.
    const int cellW = board.grid[0]->cellW, cellH = board.grid[0]->cellH;
    // Empty on an ordinary table, so every spot counts as clear there.
    const std::vector<TableRect> keepClear =
        board.bigTable ? board.ScatterKeepClear(cellW, cellH) : std::vector<TableRect>();
    auto clear = [&keepClear](engine::Point at) {
        const engine::PointF p(static_cast<float>(at.x), static_cast<float>(at.y));
        return std::none_of(keepClear.begin(), keepClear.end(), [p](const TableRect& r) { return r.Contains(p); });
    };
    // Quarters 0–3 are upper-left, upper-right, lower-left and lower-right, each a cell away from
    // the clip edges and the middle lines. After kSpreadTries random spots that all land in a
    // keep-clear rectangle, ScatterSpot chooses one anywhere.
    auto spotIn = [&](int quarter) {
        const bool upper = quarter < 2, left = quarter % 2 == 0;
        for (int k = 0; k < kSpreadTries; ++k) {
            const int y =
                static_cast<int>(upper ? rng.Float(clipTop + c, my - c, 0) : rng.Float(my + c, clipBottom - c, 0));
            const int x =
                static_cast<int>(left ? rng.Float(clipLeft + c, mx - c, 0) : rng.Float(mx + c, clipRight - c, 0));
            if (clear({x, y})) return engine::Point(x, y);
        }
        return board.ScatterSpot(rng, keepClear, cellW, cellH);
    };
    for (int i = 0; i < q; ++i) {
        for (int quarter = 0; quarter < 4; ++quarter) {
            const int k = quarter * q + i;
            if (k >= n || !LooseOnTable(table[k])) continue;
            table[k]->FlyTo(spotIn(quarter));
        }
    }
    // The four corner slots in row-major order with countX per row. With countX 5 and 20 pieces
    // they are 0, 4, 15 and 19. Each goes a cell in from its clip corner, or into its quarter when
    // that corner is kept clear. This runs after the spread, so it overrides the spread for those
    // pieces; the bounds check drops slots outside a small grid.
    const int ci = static_cast<int>(c);
    const int last = static_cast<int>(board.grid.size()) - 1;
    const std::array<std::pair<int, engine::Point>, 4> corners{{
        {0, {clipLeft + ci, clipTop + ci}},
        {board.countX - 1, {clipRight - ci, clipTop + ci}},
        {last + 1 - board.countX, {clipLeft + ci, clipBottom - ci}},
        {last, {clipRight - ci, clipBottom - ci}},
    }};
    for (int quarter = 0; quarter < 4; ++quarter) {
        const auto& [slot, spot] = corners[static_cast<std::size_t>(quarter)];
        if (slot >= 0 && slot <= last && LooseOnTable(board.grid[slot]))
            board.grid[slot]->FlyTo(clear(spot) ? spot : spotIn(quarter));
    }
}

void AssemblyTools::BringToTop(Piece* p) {
    // Index 0 of order is drawn last by RenderPieces, so a loose piece moved there shows on top. A
    // grouped edge piece, or one of the placed edge group, is not moved.
    if (p->groupNumber == 0) {
        board.order.Move(board.order.IndexOf(p), 0);
    } else if (!p->edge && !(board.EdgeGroupPlaced() && p->groupNumber == board.EdgeGroup())) {
        // The locked frame keeps its place at the bottom of the stack.
        board.BringGroupToTop(p->groupNumber, 0, true);
    }
}

bool AssemblyTools::ShowHint() {
    // Needs at least two fragments. Makes countX*countY random draws from order. A draw is skipped
    // when it is in a closed pocket or tray, when edge-only play wants an edge and it is not one,
    // or when it shares a row or a column with the last pair. With a last pair at (2,3) and (2,4),
    // any piece in row 2 or in column 3 or 4 is skipped.
    if (board.stats.fragmentsLeft <= 1 || board.order.empty()) return false;
    board.Play(board.sounds.toolHint);
    const engine::Point before[2] = {hintPair[0], hintPair[1]};
    // In edge-only play, loose inner pieces count as not shown; edge pieces and grouped ones still
    // count.
    auto visible = [this](const Piece* p) { return p->edge || !board.edgeOnly || p->groupNumber != 0; };
    const int attempts = board.countX * board.countY;
    for (int a = 0; a < attempts; ++a) {
        Piece* p = board.order[env::Random().Int(0, static_cast<int>(board.order.size()) - 1, 0)];
        if (board.edgeOnly && !p->edge) continue;
        if (board.InClosedPocket(p) || p->inTray) continue;
        bool shared = false;
        for (const engine::Point& h : before) shared |= p->row == h.x || p->col == h.y;
        if (shared) continue;
        // The candidate is raised and marked before a partner is sought. If none turns up, its
        // mark is taken off and the draw is spent, but it stays raised.
        BringToTop(p);
        ClearHint();
        p->hinted = true;
        for (Piece* q : board.order) {
            if (q == p || !visible(q) || board.InClosedPocket(q) || q->inTray || !Neighbours(p, q)) continue;
            // Pieces of one group are already joined. Group 0 means loose, so two loose pieces
            // still make a pair.
            if (!(q->groupNumber == 0 && p->groupNumber == 0) && q->groupNumber == p->groupNumber) continue;
            q->hinted = true;
            BringToTop(q);
            ShowPair(p, q);
            hintPair[0] = engine::Point(p->row, p->col);
            hintPair[1] = engine::Point(q->row, q->col);
            hintOn = true;
            // The count stops at kMaxHints.
            if (board.stats.hints < JoinStats::kMaxHints) ++board.stats.hints;
            return true;
        }
        p->hinted = false;
    }
    // When every draw fails, no piece stays marked and hintOn is false, while hintPair keeps the
    // last pair.
    ClearHint();
    return false;
}

void AssemblyTools::ShowPair(const Piece* a, const Piece* b) {
    // Pieces in the pocket show where they are already.
    if (a->inPocket != 0 || b->inPocket != 0) return;
    const float r = static_cast<float>(std::max(a->cellW, a->cellH));
    const float l = std::min(a->GetPosX(), b->GetPosX()) - r, t = std::min(a->GetPosY(), b->GetPosY()) - r;
    const float rr = std::max(a->GetPosX(), b->GetPosX()) + r, bb = std::max(a->GetPosY(), b->GetPosY()) + r;
    if (!board.bigTable) {
        board.view.Show({l, t, rr, bb});
        return;
    }
    // Framed between the score plate and the panel, no closer than the close-up: both pieces and
    // the way between them in view, whatever the zoom was.
    const float plateH = board.scorePanel ? static_cast<float>(board.scorePanel->imageSize.y) : 0.0f;
    const float panelH =
        board.panelArea.bottom > board.panelArea.top ? static_cast<float>(board.screenH) - board.panelArea.top : 0.0f;
    // The taller of plate and panel is removed at both top and bottom, keeping the frame centred.
    // The floor of 1 keeps the height positive.
    const float freeH = std::max(1.0f, static_cast<float>(board.screenH) - 2.0f * std::max(plateH, panelH));
    // Fits the rectangle with 20% spare across and 10% spare down. Example: screen 1920x1080,
    // plate or panel 100 high (freeH 880), rectangle 400 by 300 gives min(1920/480 = 4, 880/330 ≈
    // 2.67) = 2.67. It is then capped at CloseUpScale.
    const float fit = std::min(static_cast<float>(board.screenW) / ((rr - l) * 1.2f), freeH / ((bb - t) * 1.1f));
    board.view.Set(std::min(fit, board.CloseUpScale()), {(l + rr) / 2.0f, (t + bb) / 2.0f});
}

bool AssemblyTools::ToggleGuidePicture() {
    // Each switch resets the picture to unit size, a translucent tint and the table middle,
    // whether turning on or off.
    guidePicture = !guidePicture;
    if (board.picture) {
        board.picture->SetSize(1.0f, 1.0f);
        board.picture->SetColorU(0xAAFFFFFF);
        board.picture->SetPos(board.TableMiddle().x, board.TableMiddle().y);
    }
    board.Play(guidePicture ? board.sounds.toolOn : board.sounds.toolOff);
    return guidePicture;
}

bool AssemblyTools::ToggleFloatingPicture() {
    floatingPicture = !floatingPicture;
    board.Play(floatingPicture ? board.sounds.toolOn : board.sounds.toolOff);
    return floatingPicture;
}

// The plate is extra pixels larger than the scaled picture, with its hot spot at half of extra, so
// an even margin surrounds the picture at the window's position.
void AssemblyTools::DrawFloatingPicture() {
    if (!floatingPicture || !floatingWindow || !board.picture) return;
    const engine::Point size(static_cast<int>(board.picture->imageSize.x * previewFit),
                             static_cast<int>(board.picture->imageSize.y * previewFit));
    const float s = floatingWindow->scale.x;
    if (board.plate) {
        const int extra = Tuning().whitePlateMargin;
        board.plate->SetSizePix(size.x + extra, size.y + extra);
        board.plate->SetHotSpot(extra / 2, extra / 2);
        env::Gfx()->SetAnisotropic(true);
        board.plate->DrawAt(floatingWindow->pos.x, floatingWindow->pos.y, s, s, 0.0f, extra / 2, extra / 2);
    }
    floatingWindow->Repos();
    // The shared picture sprite's colour is saved and restored around this opaque draw, because
    // the guide picture tints the same sprite.
    const std::uint32_t colour = static_cast<std::uint32_t>(board.picture->GetColor());
    board.picture->SetColorU(0xFFFFFFFFu);
    board.picture->DrawAt(floatingWindow->pos.x, floatingWindow->pos.y, s * previewFit, s * previewFit, 0.0f, 0, 0);
    board.picture->SetColorU(colour);
    floatingWindow->Render();
}

}  // namespace jigsaw
