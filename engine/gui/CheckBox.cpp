/*
 * Toggles a two-state box when the left button reads 1 with the mouse within radius of its
 * position, and draws it from the two halves of one picture.
 */
#include "engine/gui/CheckBox.h"
#include "engine/core/PackReader.h"

#include "engine/core/Application.h"

namespace engine {

CheckBox::CheckBox(PackReader& pack, const char* picture)
    : Sprite(pack, picture), input(engine::CurrentApplication()->GetInput()) {
    // The hit radius is half the picture height, and the 0.5 x scale draws one half-width cell at
    // a time.
    radius = imageSize.y / 2;
    scale = engine::PointF(0.5f, 1.0f);
}

int CheckBox::Update() {
    if (input->IsMouseNear(pos.x, pos.y, static_cast<float>(radius)) && input->LeftButton() == 1) {
        checked = checked ? 0 : 1;
        return 1;
    }
    return 0;
}

int CheckBox::Render() {
    // With showBox off, the empty box is drawn only while unchecked, so a checked box shows the
    // mark alone.
    if (showBox || !checked) {
        SetTexelCoord(0.0f, 0.0f, 0.5f, 1.0f);
        Sprite::Render();
    }
    if (checked) {
        SetTexelCoord(0.5f, 0.0f, 1.0f, 1.0f);
        Sprite::Render();
    }
    return 0;
}

}  // namespace engine
