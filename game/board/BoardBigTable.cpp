// What makes a table larger than the screen playable: the outline the picture is built in, the
// pieces scattered around it and clear of what covers the screen, the close-up, the hint's rings
// and the count of pieces placed on the score plate.
#include "game/board/Board.h"

#include "game/board/BoardEnv.h"
#include "game/board/Pocket.h"
#include "game/data/Config.h"
#include "game/data/TextFormat.h"
#include "engine/core/Random.h"
#include "engine/gui/BitmapFont.h"
#include "engine/gui/FourStateButton.h"
#include "engine/gui/Sprite.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace jigsaw {

namespace {
// Tries for a free spot before a piece lands where the last try fell.
constexpr int kScatterTries = 64;
// A middle press that moves no farther than this many screen pixels before its release is a click.
constexpr int kClickSlop = 4;
// The outline is two lines side by side, a dark one for a light table and a light one for a dark.
constexpr std::uint32_t kOutlineDark = 0xB0202020u;
constexpr std::uint32_t kOutlineLight = 0xC0F4F4F4u;
// The hint's rings: a bright band between two dark edges, so that any table and any picture
// shows them.
constexpr std::uint32_t kRingBright = 0xFFFF8C00u;
constexpr std::uint32_t kRingEdge = 0xF0181818u;
// Seen from the whole table a piece is a few pixels: its ring is never smaller than this.
constexpr float kLeastRing = 22.0f;
constexpr int kRingSegments = 48;

TableRect Grown(const TableRect& r, float by) { return {r.left - by, r.top - by, r.right + by, r.bottom + by}; }

void DrawFrame(const TableRect& r, std::uint32_t argb) {
    engine::Renderer* gfx = env::Gfx();
    gfx->DrawLine(r.left, r.top, r.right, r.top, argb);
    gfx->DrawLine(r.right, r.top, r.right, r.bottom, argb);
    gfx->DrawLine(r.right, r.bottom, r.left, r.bottom, argb);
    gfx->DrawLine(r.left, r.bottom, r.left, r.top, argb);
}

void DrawRing(engine::PointF c, float r, std::uint32_t argb) {
    engine::Renderer* gfx = env::Gfx();
    constexpr float kStep = 6.2831855f / kRingSegments;
    for (int i = 0; i < kRingSegments; ++i) {
        const float a = kStep * static_cast<float>(i), b = a + kStep;
        gfx->DrawLine(c.x + r * std::cos(a), c.y + r * std::sin(a), c.x + r * std::cos(b), c.y + r * std::sin(b), argb);
    }
}
}  // namespace

TableRect Board::BuildOutline() const {
    const engine::Point m = TableMiddle();
    const float w = picture ? static_cast<float>(picture->imageSize.x) : 0.0f;
    const float h = picture ? static_cast<float>(picture->imageSize.y) : 0.0f;
    const float left = static_cast<float>(m.x) - w / 2.0f, top = static_cast<float>(m.y) - h / 2.0f;
    return {left, top, left + w, top + h};
}

std::vector<TableRect> Board::ScatterKeepClear(int cellW, int cellH) const {
    // A piece reaches past its cell by its knobs: about this far from its centre.
    const float reach = 0.75f * static_cast<float>(std::max(cellW, cellH));
    std::vector<TableRect> keep{Grown(BuildOutline(), reach)};
    // What covers the screen, taken to the table as the whole view a new table opens with shows it.
    auto onTable = [this, reach](const TableRect& s) {
        const engine::PointF a = view.ToTable({s.left, s.top}), b = view.ToTable({s.right, s.bottom});
        return Grown({a.x, a.y, b.x, b.y}, reach);
    };
    if (panelArea.right > panelArea.left) keep.push_back(onTable(panelArea));
    if (scorePanel) {
        const float w = static_cast<float>(scorePanel->imageSize.x) * scorePanel->scale.x;
        const float h = static_cast<float>(scorePanel->imageSize.y) * scorePanel->scale.y;
        const float mx = static_cast<float>(screenW) / 2.0f;
        keep.push_back(onTable({mx - w / 2.0f, 0.0f, mx + w / 2.0f, h}));
    }
    if (pocket && pocket->button) {
        // The closed pocket: its button and the sliver of the panel round it.
        const float w = std::max(static_cast<float>(pocket->button->GetW()), pocket->pos.x * 2.0f);
        const float h = std::max(static_cast<float>(pocket->button->GetHeight()), pocket->pos.y * 2.0f);
        keep.push_back(onTable({0.0f, 0.0f, w, h}));
    }
    return keep;
}

engine::Point Board::ScatterSpot(engine::Random& rng, const std::vector<TableRect>& keepClear, int cellW,
                                 int cellH) const {
    const int left = clipLeft + cellW / 2, right = clipRight - cellW / 2;
    const int top = clipTop + cellH / 2, bottom = clipBottom - cellH / 2;
    engine::Point at;
    for (int k = 0; k < kScatterTries; ++k) {
        at = engine::Point(rng.Int(left, right, 0), rng.Int(top, bottom, 0));
        const engine::PointF p(static_cast<float>(at.x), static_cast<float>(at.y));
        if (std::none_of(keepClear.begin(), keepClear.end(), [p](const TableRect& r) { return r.Contains(p); }))
            return at;
    }
    return at;
}

float Board::CloseUpScale() const {
    if (grid.empty()) return view.MinScale();
    const int cell = std::max(1, std::min(grid[0]->cellW, grid[0]->cellH));
    return std::clamp(kCloseUpPiece / static_cast<float>(cell), view.MinScale(), view.MaxScale());
}

void Board::ToggleCloseUp(engine::PointF screenPoint) {
    const float near = CloseUpScale();
    // A hair short of the close-up counts as there, so the next press always goes back.
    if (view.Scale() >= near * 0.98f) view.ShowAll();
    else view.ZoomAt(near / view.Scale(), screenPoint);
}

void Board::FollowMiddleClick(engine::Point mouse) {
    const int button = env::Input().MiddleButton();
    if (button == 1) {
        middlePressAt = mouse;
        middleStill = true;
        return;
    }
    if (!middleStill) return;
    if (button == 0 || std::abs(mouse.x - middlePressAt.x) > kClickSlop ||
        std::abs(mouse.y - middlePressAt.y) > kClickSlop) {
        middleStill = false;
    } else if (button < 0) {
        middleStill = false;
        ToggleCloseUp({static_cast<float>(mouse.x), static_cast<float>(mouse.y)});
    }
}

int Board::PlacedPieces() const {
    return static_cast<int>(
        std::count_if(grid.begin(), grid.end(), [](const Piece* p) { return p->groupNumber != 0; }));
}

std::string Board::ProgressText() const {
    return FormatChecked(Texts().piecesPlaced, "%i / %i", PlacedPieces(), static_cast<int>(grid.size()));
}

void Board::DrawBuildOutline() const {
    if (!bigTable || !picture) return;
    env::Gfx()->SetBlendMode(engine::BlendMode::Alpha);
    // In the table's own coordinates, so that the kept picture of the table holds it and a pan
    // only moves it; a screen pixel is 1 / scale of the table there.
    const TableRect r = BuildOutline();
    const float px = 1.0f / std::max(view.Scale(), 0.001f);
    DrawFrame({r.left - px, r.top - px, r.right + px, r.bottom + px}, kOutlineDark);
    DrawFrame(r, kOutlineLight);
}

void Board::DrawHintRings() const {
    if (!bigTable || !tools.HintOn()) return;
    // Lines take the blend of what was drawn last, and the pieces end with the hint's additive sparks.
    env::Gfx()->SetBlendMode(engine::BlendMode::Alpha);
    const float s = view.Scale();
    const engine::PointF off = pocket ? pocket->ScrollOffset() : engine::PointF();
    for (int k = 0; k < 2; ++k) {
        const Piece* p = GridAt(tools.HintPiece(k));
        if (!p || !p->hinted) continue;
        const engine::PointF c = p->inPocket != 0 ? engine::PointF(p->GetPosX() * s + off.x, p->GetPosY() * s + off.y)
                                                  : view.ToScreen({p->GetPosX(), p->GetPosY()});
        // Round the piece with its knobs in any turn, a little clear of them: the ring never covers it.
        const float r = std::max(
            kLeastRing, 0.75f * std::hypot(static_cast<float>(p->cellW), static_cast<float>(p->cellH)) * s + 4.0f);
        DrawRing(c, r, kRingEdge);
        for (float band = 1.0f; band <= 3.0f; band += 0.5f) DrawRing(c, r + band, kRingBright);
        DrawRing(c, r + 4.0f, kRingEdge);
    }
}

void Board::DrawProgress() const {
    engine::BitmapFont* font = fonts.progress;
    if (!bigTable || !font || grid.empty()) return;
    const std::string text = ProgressText();
    const engine::Anchor align = font->align;
    font->SetColor(Tuning().mainTextColor);
    font->align = engine::Anchor::Centre;
    const int plateH = scorePanel ? static_cast<int>(static_cast<float>(scorePanel->imageSize.y) * 0.69f) : 50;
    font->Draw(screenW / 2, plateH, text.c_str());
    font->align = align;
}

}  // namespace jigsaw
