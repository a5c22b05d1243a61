/*
 * Draws a small box of figures beside a picture tile: the piece count with a turning or
 * non-turning mark at the lower right, and, when a percentage is set, a second box at the upper
 * right. The box sizes are measured from the text font once, when the box is built or its
 * percentage set, and Render reuses them each frame.
 */
#include "game/screens/menu/TileInfoBox.h"

#include "game/data/Config.h"
#include "game/data/PictureList.h"
#include "game/screens/SharedAssets.h"
#include "engine/core/Application.h"
#include "engine/gui/BitmapFont.h"

namespace jigsaw {

namespace {

// Size on screen: the sprite's quad scaled by its own scale.
float DrawnWidth(const engine::Sprite* s) { return s->QuadWidth() * s->scale.x; }
float DrawnHeight(const engine::Sprite* s) { return s->QuadHeight() * s->scale.y; }

}  // namespace

TileInfoBox::TileInfoBox(const SharedAssets& assets_, int count_, int percent_, bool rot)
    : assets(assets_), percent(percent_), count(count_), rotation(rot) {
    engine::BitmapFont* font = assets.fonts.text.get();
    if (!font) return;
    // Sized to fit a four-digit count, so box widths stay the same whatever the count. Without a
    // text font, every size stays 0 and Render draws nothing.
    boxHeight = font->TextHeight("9990") + 8;
    boxWidth = font->TextWidth("9990") + 25;
    // A negative percent means no percentage box, and its width is left at 0.
    if (percent >= 0) percentWidth = font->TextWidth(std::to_string(percent).c_str()) + 10;
}

void TileInfoBox::SetPercent(int p) {
    engine::BitmapFont* font = assets.fonts.text.get();
    percent = p;
    // The width is measured from a fixed sample string rather than from the new value.
    if (percent >= 0 && font) percentWidth = font->TextWidth("99%%") + 10;
}

void TileInfoBox::Render(const engine::PlainButton* tile) const {
    engine::BitmapFont* font = assets.fonts.text.get();
    if (!font || !assets.sprites.infoBack) return;
    // The corner is the tile's pos plus half its drawn size, pushed out by the two offsets.
    const float fx = tile->pos.x + DrawnWidth(tile) / 2.0f + static_cast<float>(kPastTheRight);
    const float fy = tile->pos.y + DrawnHeight(tile) / 2.0f + static_cast<float>(kBelowTheTile);
    assets.sprites.infoBack->SetSizePix(boxWidth, boxHeight);
    assets.sprites.infoBack->SetAnchor(engine::Anchor::BottomRight);
    assets.sprites.infoBack->Render(fx, fy);
    // The mark is a square of the box's height, drawn at the box's right end; the count is written
    // to its left, 5 px inside.
    if (engine::Sprite* mark = (rotation ? assets.sprites.turnsMark : assets.sprites.noTurnsMark).get()) {
        mark->SetSizePix(boxHeight, boxHeight);
        mark->SetAnchor(engine::Anchor::BottomRight);
        mark->Render(fx, fy);
    }
    font->SetColor(Tuning().mainTextColor);
    font->align = engine::Anchor::BottomRight;
    font->DrawFormatted(int(fx) - boxHeight - 5, int(fy) - 5, "%i", count);
    if (percent >= 0) {
        // The percentage box hangs from the tile's top edge, aligned on the same right edge as the
        // lower box.
        const float top = tile->pos.y - DrawnHeight(tile) / 2.0f;
        assets.sprites.infoBack->SetSizePix(percentWidth, boxHeight);
        assets.sprites.infoBack->SetAnchor(engine::Anchor::TopRight);
        assets.sprites.infoBack->Render(fx, top);
        font->align = engine::Anchor::TopRight;
        font->DrawFormatted(int(fx) - 5, int(top) + 5, "%i %%", percent);
    }
}

}  // namespace jigsaw
