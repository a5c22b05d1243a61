/*
 * Shows the table palette as a row of clickable plates, each tinted with its palette colour, and
 * tracks which plate is selected. The constructor matches the current colour to a palette index.
 * SetPos lays out the row, Update reports clicks, and Render draws a shadow under the selected
 * plate.
 */
#include "game/screens/settings/TableColorPicker.h"

#include "game/data/Config.h"
#include "engine/core/PackReader.h"
#include "engine/gui/PlainButton.h"
#include "engine/gui/Sprite.h"

namespace jigsaw {

TableColorPicker::TableColorPicker(int currentColor) {
    engine::PackReader pack(Resources().menuPack, kMenuPackPassword);
    selected = 0;
    bool found = false;
    for (int i = 0; i < kTableColorCount; ++i) {
        colors[i] = TablePaletteColor(i);
        // The first palette entry equal to the current colour wins. With no match, the selection
        // stays at index 0.
        if (!found && colors[i] == static_cast<std::uint32_t>(currentColor)) {
            selected = i;
            found = true;
        }
        swatches[i] = new engine::PlainButton(pack, Resources().whitePlate);
        swatches[i]->SetSizePix(kSwatchSide, kSwatchSide);
        swatches[i]->SetAnchor(engine::Anchor::Centre);
    }
    overlay = new engine::Sprite(pack, Resources().colorPickerShadow);
    // The tinted overlay is smaller than the plate: with 60-pixel swatches it is 60*51/75 = 40 by
    // 60*55/75 = 44 pixels.
    overlay->SetSizePix(kSwatchSide * 51 / 75, kSwatchSide * 55 / 75);
    overlay->SetAnchor(engine::Anchor::Centre);
    shadow = new engine::Sprite(pack, Resources().tileShadow);
    shadow->SetSizePix(kSwatchSide, kSwatchSide);
    shadow->SetAnchor(engine::Anchor::Centre);
}

TableColorPicker::~TableColorPicker() {
    for (engine::PlainButton* b : swatches) delete b;
    delete overlay;
    delete shadow;
}

void TableColorPicker::SetPos(int x_, int y_) {
    x = x_;
    y = y_;
    // Swatches are 72 pixels apart, leaving 12 pixels between 60-pixel plates; x, y places the
    // first swatch.
    for (int i = 0; i < kTableColorCount; ++i) swatches[i]->SetPos(x + kStep * i, y);
}

int TableColorPicker::Update() {
    for (int i = 0; i < kTableColorCount; ++i)
        if (swatches[i]->Update() == 1) {
            selected = i;
            return i;
        }
    return -1;
}

void TableColorPicker::Render() {
    for (int i = 0; i < kTableColorCount; ++i) {
        const engine::PointF p = swatches[i]->pos;
        // The shadow is drawn before its plate and offset 6 pixels right and down, so it shows
        // beneath the plate's lower right.
        if (i == selected) shadow->Render(p.x + 6, p.y + 6);
        swatches[i]->Render();
        overlay->SetColorU(colors[i]);
        overlay->Render(p.x, p.y);
    }
}

}  // namespace jigsaw
