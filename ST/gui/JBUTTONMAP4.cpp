/*
 * A button drawn from four equal strips side by side, with the state value picking the strip.
 * Update rebuilds the state every frame from the mouse and the left button. It returns 1 when a
 * press that began inside is released inside.
 */
#include "ST/gui/JBUTTONMAP4.h"

#include "ST/core/ST_GAME.h"

#include <cmath>

JBUTTONMAP4::JBUTTONMAP4(const char* picture) : JSPRITE(picture), input(ZEL::GetGame()->GetInput()) {
    hitSize = JST::iPOINT(imageSize.x / 4, imageSize.y);
    scale = JST::fPOINT(0.25f, 1.0f);
    SelectStrip();
}

void JBUTTONMAP4::SelectStrip() {
    // State 2, for example, shows u from 0.5 to 0.75.
    const float left = static_cast<float>(state) / 4.0f;
    SetTexelCoord(left, 0.0f, left + 0.25f, 1.0f);
}

void JBUTTONMAP4::SetState(int s) {
    state = s;
    SelectStrip();
}

void JBUTTONMAP4::Activate(bool on) {
    active = on;
    SetState(on ? NORMAL : INACTIVE);
}

int JBUTTONMAP4::GetW() const { return static_cast<int>(std::lround(QuadWidth() / 4.0f)); }
int JBUTTONMAP4::GetHeight() const { return static_cast<int>(std::lround(QuadHeight())); }

int JBUTTONMAP4::Update(int, float) {
    state = NORMAL;
    const int left = static_cast<int>(std::lround(pos.x - static_cast<float>(hitSize.x / 2)));
    const int top = static_cast<int>(std::lround(pos.y - static_cast<float>(hitSize.y / 2)));
    const int lkm = input->Lkm();
    if (!input->IsMouseInFrame(left, top, hitSize.x, hitSize.y)) {
        // Leaving the area forgets the press, so a release after coming back does not count.
        pressed = false;
    } else {
        // The click frame keeps the strip that was shown.
        if (pressed && lkm == -1) return 1;
        state = OVER;
        if (lkm == 1) {
            state = PRESSED;
            pressed = true;
        } else if (pressed && lkm != 0) {
            state = PRESSED;
        } else {
            pressed = false;
        }
    }
    // Applied after the mouse logic, so an inactive button shows its inactive strip whatever the
    // mouse does.
    if (!active) state = INACTIVE;
    SelectStrip();
    return 0;
}
