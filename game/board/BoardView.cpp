// The table as a view: its size for the cut, zooming and panning, and the two coordinate spaces
// the pieces live in (the table's and the pocket's).
#include "game/board/Board.h"

#include "game/board/BoardEnv.h"
#include "game/board/Pocket.h"
#include "game/data/CutResolution.h"
#include "engine/core/Clock.h"
#include "engine/gui/Sprite.h"

#include <algorithm>
#include <cmath>

namespace jigsaw {

namespace {
constexpr int kClipMargin = 50;
// Pieces spread over a big table with room to sort them: the table is this many times the picture
// along each side.
constexpr float kBigTableRoom = 1.9f;
// Arrow keys move the view this many screen pixels a second.
constexpr float kKeyPanSpeed = 900.0f;
// The snap's reach on the screen, in screen pixels, as at the view's natural scale.
constexpr int kSnapOnScreen = 9;
// A zoom rests once no notch or key has changed it for this long (milliseconds).
constexpr std::uint32_t kZoomRest = 150;
}  // namespace

engine::Point Board::TableMiddle() const {
    if (laidFor.x == 0) return env::Middle();
    return {static_cast<int>(view.TableW() / 2.0f), static_cast<int>(view.TableH() / 2.0f)};
}

void Board::LayTable() {
    bigTable = shortSidePieces >= kFineCutFrom && picture;
    laidFor = {screenW, screenH};
    if (!bigTable) {
        SetTableSize(static_cast<float>(screenW), static_cast<float>(screenH));
        view.ShowAll();
        return;
    }
    const float sw = static_cast<float>(std::max(1, screenW)), sh = static_cast<float>(std::max(1, screenH));
    const float pw = static_cast<float>(picture->imageSize.x), ph = static_cast<float>(picture->imageSize.y);
    const float w = std::max({sw, pw * kBigTableRoom, ph * kBigTableRoom * sw / sh});
    const float h = w * sh / sw;
    SetTableSize(std::round(w), std::round(h));
    view.ShowAll();
}

void Board::SetTableSize(float w, float h) {
    view.SetTable(w, h);
    clipLeft = kClipMargin;
    clipTop = kClipMargin;
    clipRight = static_cast<int>(view.TableW()) - kClipMargin;
    clipBottom = static_cast<int>(view.TableH()) - kClipMargin;
}

bool Board::TableCoversScreen() const {
    if (!bigTable || state != BoardPhase::Playing || !table || (table->GetColor() >> 24 & 0xFF) != 0xFF) return false;
    // A pixel inside the cloth's edges all round: filtering may soften them.
    const TableRect v = view.Visible();
    const float px = 1.0f / std::max(view.Scale(), 0.001f);
    if (v.left < static_cast<float>(clipLeft) + px || v.top < static_cast<float>(clipTop) + px ||
        v.right > static_cast<float>(clipRight) - px || v.bottom > static_cast<float>(clipBottom) - px)
        return false;
    if (tableOpaque < 0) tableOpaque = env::Gfx()->TextureOpaque(table->GetTexture()) ? 1 : 0;
    return tableOpaque == 1;
}

engine::PointF Board::TablePos(const Piece* p) const {
    const engine::PointF at(p->GetPosX(), p->GetPosY());
    if (p->inPocket == 0) return at;
    const float s = view.Scale();
    return view.ToTable({at.x * s, at.y * s});
}

engine::PointF Board::MouseAt(engine::Point screen, bool inPocket) const {
    const engine::PointF m(static_cast<float>(screen.x), static_cast<float>(screen.y));
    if (!inPocket) return view.ToTable(m);
    const float s = view.Scale();
    return {m.x / s, m.y / s};
}

void Board::SetPocketed(Piece* p, int bk) {
    bk = bk != 0 ? 1 : 0;
    if (p->inPocket == bk) return;
    // The pocket's coordinates are the open pocket's screen pixels at the table's scale, so a
    // piece changing places stays where it shows.
    const float s = view.Scale();
    const engine::PointF at(p->GetPosX(), p->GetPosY());
    engine::PointF to;
    if (bk) {
        const engine::PointF sc = view.ToScreen(at);
        to = engine::PointF(sc.x / s, sc.y / s);
    } else {
        to = view.ToTable({at.x * s, at.y * s});
    }
    p->Move(to.x - at.x, to.y - at.y);
    p->inPocket = bk;
}

int Board::SnapTolerance() const {
    const float s = view.Scale();
    if (s >= 1.0f) return std::max(1, static_cast<int>(kSnapOnScreen / s));
    // Zoomed out the reach grows, but never so far that a piece joins one a cell away.
    const int cell = grid.empty() ? kSnapOnScreen : std::min(grid[0]->cellW, grid[0]->cellH);
    return std::min(static_cast<int>(kSnapOnScreen / s), std::max(kSnapOnScreen, cell / 4));
}

void Board::ShowWholePicture() {
    if (!picture) return;
    const engine::Point m = TableMiddle();
    const float w = static_cast<float>(picture->imageSize.x), h = static_cast<float>(picture->imageSize.y);
    const float sw = static_cast<float>(screenW), sh = static_cast<float>(screenH);
    const float fit = std::min(sw / (w * 1.1f), sh / (h * 1.1f));
    view.Set(std::min(fit, 1.0f), {static_cast<float>(m.x), static_cast<float>(m.y)});
}

bool Board::UpdateView() {
    engine::Input& in = env::Input();
    const engine::Point mouse(in.GetMouseX(), in.GetMouseY());
    const engine::PointF mouseF(static_cast<float>(mouse.x), static_cast<float>(mouse.y));
    const engine::PointF before = view.ToTable(mouseF);
    const float oldScale = view.Scale();
    const engine::PointF oldShift = view.Shift();
    const engine::PointF centre(static_cast<float>(screenW) / 2.0f, static_cast<float>(screenH) / 2.0f);

    // A drag pans when it starts with the middle button, or with the left one while Space is held
    // and nothing is carried. It takes hold of the table where the button went down and keeps
    // that point under the hand, however many moves came since the last frame.
    const bool middleStart = in.MiddleButton() == 1;
    if (middleStart ||
        (in.LeftButton() == 1 && in.Key(engine::key::SPACE) > 0 && !input.Held() && !input.Selecting())) {
        panning = true;
        panFrom = in.PressedAt(middleStart ? 2 : 0);
        panFromShift = view.Shift();
    }
    // Released: the moves that came before the release still count, then the pan ends.
    const bool released = panning && in.MiddleButton() <= 0 && in.LeftButton() <= 0;

    // Every notch turned since the last frame, however many came at once.
    if (const int notches = in.Wheel(); notches != 0)
        view.ZoomAt(std::pow(TableView::kZoomStep, static_cast<float>(std::clamp(notches, -100, 100))), mouseF);
    if (in.Key(engine::key::ADD) == 1 || in.Key(engine::key::OEM_PLUS) == 1) view.ZoomAt(TableView::kZoomStep, centre);
    if (in.Key(engine::key::SUBTRACT) == 1 || in.Key(engine::key::OEM_MINUS) == 1)
        view.ZoomAt(1.0f / TableView::kZoomStep, centre);
    if (in.Key(engine::key::HOME) == 1) view.ShowAll();
    // The close-up and back, by its key or by a middle click.
    if (in.Key('Z') == 1) ToggleCloseUp({static_cast<float>(mouse.x), static_cast<float>(mouse.y)});
    FollowMiddleClick(mouse);
    const float step = kKeyPanSpeed * env::Dt();
    const float kx = (in.Key(engine::key::LEFT) > 0 ? step : 0.0f) - (in.Key(engine::key::RIGHT) > 0 ? step : 0.0f);
    const float ky = (in.Key(engine::key::UP) > 0 ? step : 0.0f) - (in.Key(engine::key::DOWN) > 0 ? step : 0.0f);
    if (kx != 0.0f || ky != 0.0f) view.Pan(kx, ky);

    const bool zoomed = view.Scale() != oldScale;
    if (panning && zoomed) {
        // A zoom in the middle of a pan: the hand holds the table where it now is.
        panFrom = mouse;
        panFromShift = view.Shift();
    } else if (panning) {
        // Whole pixels from where the pan began, so the kept picture of the table only moves.
        view.SetShift({panFromShift.x + static_cast<float>(mouse.x - panFrom.x),
                       panFromShift.y + static_cast<float>(mouse.y - panFrom.y)});
    }
    if (released) panning = false;
    if (zoomed) lastZoom = engine::ClockMs();

    const bool moved = view.Scale() != oldScale || view.Shift().x != oldShift.x || view.Shift().y != oldShift.y;
    const std::optional<int> held = input.Held();
    if (moved && held && *held < static_cast<int>(order.size()) && order[*held]->inPocket == 0) {
        // What is carried stays under the hand while the table moves beneath it.
        const engine::PointF after = view.ToTable(mouseF);
        MovePieceOrGroup(*held, after.x - before.x, after.y - before.y);
    }
    return panning;
}

bool Board::ZoomSettling() const { return lastZoom && engine::ClockMs() - *lastZoom < kZoomRest; }

void Board::DrawOnTable() const { env::Gfx()->SetSceneView(view.Scale(), view.Shift().x, view.Shift().y); }

void Board::DrawInPocket() const { env::Gfx()->SetSceneView(view.Scale(), 0.0f, 0.0f); }

void Board::DrawOnScreen() const { env::Gfx()->ClearSceneView(); }

void Board::PrepareCulling(bool cull) {
    culling = cull && !view.Whole();
    if (culling) shown = view.Visible();
}

bool Board::InView(const Piece* p) const {
    if (!culling) return true;
    // A piece reaches past its cell by its knobs and its shadow.
    const float r = static_cast<float>(std::max(p->cellW, p->cellH));
    const float x = p->GetPosX(), y = p->GetPosY();
    return TableRect{x - r, y - r, x + r, y + r}.Overlaps(shown);
}

}  // namespace jigsaw
