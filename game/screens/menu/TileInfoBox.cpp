#include "game/screens/menu/TileInfoBox.h"

#include "game/data/Config.h"
#include "game/data/PictureList.h"
#include "game/screens/SharedGlobals.h"
#include "engine/core/Application.h"
#include "engine/gui/BitmapFont.h"

namespace jigsaw {

namespace {

float DrawnWidth(const engine::Sprite* s) { return s->QuadWidth() * s->scale.x; }
float DrawnHeight(const engine::Sprite* s) { return s->QuadHeight() * s->scale.y; }

}  // namespace

TileInfoBox::TileInfoBox(int count_, int percent_, bool rot) : percent(percent_), count(count_), rotation(rot) {
    if (!comix) return;
    boxHeight = comix->TextHeight("9990") + 8;
    boxWidth = comix->TextWidth("9990") + 25;
    if (percent >= 0) percentWidth = comix->TextWidth(std::to_string(percent).c_str()) + 10;
}

void TileInfoBox::SetPercent(int p) {
    percent = p;
    if (percent >= 0 && comix) percentWidth = comix->TextWidth("99%%") + 10;
}

void TileInfoBox::Render(const engine::PlainButton* tile) const {
    if (!comix || !sprInfoBack) return;
    const float fx = tile->pos.x + DrawnWidth(tile) / 2.0f + 10.0f;
    const float fy = tile->pos.y + DrawnHeight(tile) / 2.0f + 48.0f;
    sprInfoBack->SetSizePix(boxWidth, boxHeight);
    sprInfoBack->SetAnchor(engine::Anchor::BottomRight);
    sprInfoBack->Render(fx, fy);
    if (engine::Sprite* mark = rotation ? sprRotPzl : sprNotRotPzl) {
        mark->SetSizePix(boxHeight, boxHeight);
        mark->SetAnchor(engine::Anchor::BottomRight);
        mark->Render(fx, fy);
    }
    comix->SetColor(Tuning().mainTextColor);
    comix->align = engine::Anchor::BottomRight;
    comix->DrawFormatted(int(fx) - boxHeight - 5, int(fy) - 5, "%i", count);
    if (percent >= 0) {
        const float top = tile->pos.y - DrawnHeight(tile) / 2.0f;
        sprInfoBack->SetSizePix(percentWidth, boxHeight);
        sprInfoBack->SetAnchor(engine::Anchor::TopRight);
        sprInfoBack->Render(fx, top);
        comix->align = engine::Anchor::TopRight;
        comix->DrawFormatted(int(fx) - 5, int(top) + 5, "%i %%", percent);
    }
}

}  // namespace jigsaw
