/*
 * Draws one quarter of a four-strip picture chosen by state, and turns the mouse position and
 * left-button value into hover, press and click each frame. Update starts again from NORMAL on
 * every call, so a state given with SetState lasts only until the next Update. Activate sets both
 * the look and the active flag, and the flag forces INACTIVE at the end of every Update.
 */
#include "engine/gui/FourStateButton.h"
#include "engine/core/PackReader.h"

#include "engine/core/Application.h"

#include <cmath>

namespace engine {

FourStateButton::FourStateButton(PackReader& pack, const char* picture)
    : Sprite(pack, picture), input(engine::CurrentApplication()->GetInput()) {
    // The hit area is one strip wide and the full picture height.
    hitSize = engine::Point(imageSize.x / 4, imageSize.y);
    scale = engine::PointF(0.25f, 1.0f);
    SelectStrip();
}

void FourStateButton::SelectStrip() {
    // Strip index times a quarter gives the left texel edge; PRESSED (2) covers u 0.5 to 0.75.
    const float left = static_cast<float>(state) / 4.0f;
    SetTexelCoord(left, 0.0f, left + 0.25f, 1.0f);
}

void FourStateButton::SetState(int s) {
    state = s;
    SelectStrip();
}

void FourStateButton::Activate(bool on) {
    active = on;
    SetState(on ? NORMAL : INACTIVE);
}

int FourStateButton::GetW() const { return static_cast<int>(std::lround(QuadWidth() / 4.0f)); }
int FourStateButton::GetHeight() const { return static_cast<int>(std::lround(QuadHeight())); }

int FourStateButton::Update() {
    state = NORMAL;
    // The hit frame is centred on pos: hitSize.x 50 and pos.x 100 give left 75, with hitSize
    // halved by integer division.
    const int left = static_cast<int>(std::lround(pos.x - static_cast<float>(hitSize.x / 2)));
    const int top = static_cast<int>(std::lround(pos.y - static_cast<float>(hitSize.y / 2)));
    const int leftButton = input->LeftButton();
    // Leaving the frame drops a pending press, so a release outside never clicks; on a click,
    // pressed stays set until a later frame reads a button value of 0.
    if (!input->IsMouseInFrame(left, top, hitSize.x, hitSize.y)) {
        pressed = false;
    } else {
        // The click frame keeps the strip that was shown.
        if (pressed && leftButton == -1) return 1;
        state = OVER;
        if (leftButton == 1) {
            state = PRESSED;
            pressed = true;
        } else if (pressed && leftButton != 0) {
            state = PRESSED;
        } else {
            pressed = false;
        }
    }
    if (!active) state = INACTIVE;
    SelectStrip();
    return 0;
}

}  // namespace engine
