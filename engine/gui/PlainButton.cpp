/*
 * Makes a sprite clickable. The constructors copy the picture's size into a hit area, and
 * SetSizePix keeps that area equal to the quad. ContainsMouse tests the scaled hit area, centred
 * on the position, against the input's mouse, and Update turns that into a code each frame.
 */
#include "engine/gui/PlainButton.h"
#include "engine/core/PackReader.h"

#include "engine/core/Application.h"

#include <cmath>

namespace engine {

namespace {
int Round(float v) { return static_cast<int>(std::lround(v)); }
}  // namespace

PlainButton::PlainButton(PackReader& pack, const char* picture)
    : Sprite(pack, picture), input(engine::CurrentApplication()->GetInput()) {
    hitWidth = imageSize.x;
    hitHeight = imageSize.y;
}

PlainButton::PlainButton(std::uint32_t texture) : Sprite(texture), input(engine::CurrentApplication()->GetInput()) {
    hitWidth = imageSize.x;
    hitHeight = imageSize.y;
}

PlainButton::PlainButton(std::nullptr_t) : Sprite(nullptr), input(engine::CurrentApplication()->GetInput()) {}

bool PlainButton::ContainsMouse() const {
    // The hit size is halved in whole pixels before scaling; e.g. pos.x 200, hitWidth 40 and scale
    // 1.5 give left 170 and width 60.
    const int left = Round(pos.x - scale.x * static_cast<float>(hitWidth / 2));
    const int top = Round(pos.y - scale.y * static_cast<float>(hitHeight / 2));
    return input->IsMouseInFrame(left, top, Round(scale.x * hitWidth), Round(scale.y * hitHeight));
}

int PlainButton::Update() {
    if (!ContainsMouse()) return 0;
    // This is checked before the presses, so a double click reports 3 even on a frame that also
    // has a left press.
    if (input->DoubleClick()) return 3;
    if (input->LeftButton() == 1) return 1;
    if (input->RightButton() == 1) return 2;
    return 0;
}

float PlainButton::DistanceTo(int x, int y) const {
    const float dx = static_cast<float>(x) - pos.x, dy = static_cast<float>(y) - pos.y;
    return std::sqrt(dx * dx + dy * dy);
}

float PlainButton::DistanceInHeights(int x, int y) const {
    return DistanceTo(x, y) / static_cast<float>(hitHeight != 0 ? hitHeight : 1);
}

void PlainButton::SetSizePix(int w, int h) {
    hitWidth = w;
    hitHeight = h;
    Sprite::SetSizePix(w, h);
}

}  // namespace engine
