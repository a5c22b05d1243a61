/*
 * Follows the mouse and, when drawn, first fills the buffer outside the scaled design area with
 * black bars cut from one 2×2 texture, then draws the cursor picture at the mouse. Render switches
 * to the default view for the bars and sets the design size back before drawing the cursor itself.
 */
#include "engine/gui/GameCursor.h"
#include "engine/core/PackReader.h"

#include "engine/core/Application.h"

#include <algorithm>

namespace engine {

GameCursor::GameCursor(PackReader& pack, const char* picture)
    : Sprite(pack, picture), input(engine::CurrentApplication()->GetInput()) {
    if (!gfx) return;
    // A 2×2 texture of opaque black pixels (ARGB) is stretched to each bar's size.
    const std::uint32_t tex = gfx->TextureCreate(2, 2);
    if (auto* px = static_cast<std::uint32_t*>(gfx->TextureLock(tex))) {
        std::fill(px, px + 4, 0xFF000000u);
        gfx->TextureUnlock(tex);
    }
    bars = new Sprite(tex);
    // A top-left hot spot makes Render(x, y) put a bar's corner at (x, y).
    bars->SetHotSpot(0, 0);
}

GameCursor::~GameCursor() { delete bars; }

int GameCursor::Update() {
    input->GetMousePos(&pos.x, &pos.y);
    return 0;
}

int GameCursor::Render() {
    // Without a renderer nothing is drawn, yet 1 is still returned.
    if (!gfx) return 1;
    if (bars && gfx->designWidth > 0 && gfx->designHeight > 0) {
        gfx->SetDefaultView();
        const int W = gfx->BufferWidth(), H = gfx->BufferHeight();
        // right and bottom are the design picture's far edges in buffer pixels: W 1000, shiftX 100
        // and widthNew 801 give right 901 and a right bar 99 wide.
        const int right = gfx->shiftX + gfx->widthNew, bottom = gfx->shiftY + gfx->heightNew;
        // The far bars reach the buffer's edge: with an odd border the two halves differ by one.
        const struct {
            int x, y, w, h;
        } rects[] = {
            {0, 0, gfx->shiftX, H},
            {right, 0, W - right, H},
            {0, 0, W, gfx->shiftY},
            {0, bottom, W, H - bottom},
        };
        for (const auto& r : rects) {
            // A bar of zero size, where the picture meets the buffer edge, is skipped.
            if (r.w <= 0 || r.h <= 0) continue;
            bars->SetSizePix(r.w, r.h);
            bars->Render(static_cast<float>(r.x), static_cast<float>(r.y));
        }
        // Restores design coordinates so the cursor is placed in the same units as the mouse.
        gfx->SetDesignSize(gfx->designWidth, gfx->designHeight);
    }
    Sprite::Render(static_cast<float>(input->GetMouseX()), static_cast<float>(input->GetMouseY()));
    return 1;
}

}  // namespace engine
