/*
 * A check box that flips checked on a left press within radius of its position. Scale x 0.5 draws
 * the whole-picture quad at half width, and Render re-cuts it to the box half or the mark half.
 */
#include "ST/gui/JBUTTONCHK.h"

#include "ST/core/ST_GAME.h"

JBUTTONCHK::JBUTTONCHK(const char* picture) : JSPRITE(picture), input(ZEL::GetGame()->GetInput()) {
    radius = imageSize.y / 2;
    scale = JST::fPOINT(0.5f, 1.0f);
}

int JBUTTONCHK::Update(int, float) {
    if (input->IsMouseNear(pos.x, pos.y, static_cast<float>(radius)) && input->Lkm() == 1) {
        checked = checked ? 0 : 1;
        return 1;
    }
    return 0;
}

int JBUTTONCHK::Render(int) {
    if (showBox || !checked) {
        SetTexelCoord(0.0f, 0.0f, 0.5f, 1.0f);
        JSPRITE::Render(0);
    }
    if (checked) {
        SetTexelCoord(0.5f, 0.0f, 1.0f, 1.0f);
        JSPRITE::Render(0);
    }
    return 0;
}
