/*
 * A picture button that reports, once per frame, which mouse action happened over a hit rectangle
 * centred on its position. The rectangle is hitWidth by hitHeight scaled by the sprite's scale.
 * The picture constructors take it from the loaded image, and SetSizePix keeps it equal to the
 * drawn quad.
 */
#include "ST/gui/JBUTTON.h"

#include "ST/core/ST_GAME.h"

#include <cmath>

namespace {
int Round(float v) { return static_cast<int>(std::lround(v)); }
} // namespace

JBUTTON::JBUTTON(const char* picture) : JSPRITE(picture), input(ZEL::GetGame()->GetInput()) {
    hitWidth = imageSize.x;
    hitHeight = imageSize.y;
}

JBUTTON::JBUTTON(std::uint32_t texture) : JSPRITE(texture), input(ZEL::GetGame()->GetInput()) {
    hitWidth = imageSize.x;
    hitHeight = imageSize.y;
}

JBUTTON::JBUTTON(std::nullptr_t) : JSPRITE(nullptr), input(ZEL::GetGame()->GetInput()) {}

bool JBUTTON::IsMouseInButton() const {
    // The half size is halved as an integer before scaling: hitWidth 101, scale 2 and pos.x 300
    // give left 200 and width 202.
    const int left = Round(pos.x - scale.x * static_cast<float>(hitWidth / 2));
    const int top = Round(pos.y - scale.y * static_cast<float>(hitHeight / 2));
    return input->IsMouseInFrame(left, top, Round(scale.x * hitWidth), Round(scale.y * hitHeight));
}

int JBUTTON::Update(int, float) {
    if (!IsMouseInButton()) return 0;
    // Checked before the left press, so a frame that is both a double click and a press reports 3.
    if (input->DoubleClick()) return 3;
    if (input->Lkm() == 1) return 1;
    if (input->Rkm() == 1) return 2;
    return 0;
}

float JBUTTON::HowFar(int x, int y) const {
    const float dx = static_cast<float>(x) - pos.x, dy = static_cast<float>(y) - pos.y;
    return std::sqrt(dx * dx + dy * dy);
}

float JBUTTON::HowFarPsnt(int x, int y) const {
    return HowFar(x, y) / static_cast<float>(hitHeight != 0 ? hitHeight : 1);
}

void JBUTTON::SetSizePix(int w, int h) {
    hitWidth = w;
    hitHeight = h;
    JSPRITE::SetSizePix(w, h);
}
