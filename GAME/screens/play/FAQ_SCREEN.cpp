/*
 * Shows one help tip as a window centred on the screen: a background picture, one or two pictures
 * with text beside them, a header and an OK button. The constructor maps any unknown kind to
 * kMouse and starts the pocket tip's timer at 5, already past kShowAfter, so that tip appears at
 * once, while the others wait three seconds. Update advances the timer but answers OK or Return
 * only after Render has drawn the tip once and set shown.
 */
#include "GAME/screens/play/FAQ_SCREEN.h"

#include "GAME/data/Config.h"
#include "GAME/screens/SharedGlobals.h"
#include "ST/core/ST_GAME.h"
#include "ST/gui/JBUTTONMAP4.h"
#include "ST/gui/JFONT.h"

namespace GAME {

FAQ_SCREEN::FAQ_SCREEN(int kind_)
    : JSPRITE(kind_ == kMouseRotation ? chSTBACK : chWINDOWMINI), timer(kind_ == kPocket ? 5.0f : 0.0f),
      kind(kind_ == kMouseRotation || kind_ == kPocket ? kind_ : kMouse) {
    picture1 = new JSPRITE(kind == kPocket ? chFAQ_POCKET : chFAQ_MOUSE);
    if (kind == kMouseRotation) picture2 = new JSPRITE(chFAQ_MOUSE_2);
    okButton = new JBUTTONMAP4(chBUTTON_OK);
    Reset();
}

FAQ_SCREEN::~FAQ_SCREEN() {
    delete picture1;
    delete picture2;
    delete okButton;
}

void FAQ_SCREEN::Reset() {
    const JST::iPOINT m = ZEL::GetGame()->middle;
    CalculateHotSpot(0);
    SetPos(m.x, m.y);
    const int W = GetMyTexWidth(1), H = GetMyTexHeight(1);
    picture1->CalculateHotSpot(0);
    if (picture2) {
        // With two pictures, both sit a quarter texture width left of centre, one a sixth of the
        // height above the middle and one a sixth below.
        picture1->SetPos(m.x - W / 4, m.y - H / 6);
        picture2->CalculateHotSpot(0);
        picture2->SetPos(m.x - W / 4, m.y + H / 6);
    } else {
        picture1->SetPos(m.x - W / 4, m.y);
    }
    // The button's vertical offset is a fraction of the window texture's height.
    okButton->SetPos(m.x, m.y + static_cast<int>(BUTTONSOKANDCANCELINDENTY * H));
}

int FAQ_SCREEN::Update(int, float) {
    timer += ZEL::GetGame()->GetDt();
    // Nothing the player does can close a tip they have not seen yet.
    if (!shown) return 0;
    const bool ok = okButton->Update(0, 0.0f) == 1;
    if (ok || ZEL::GetGame()->GetInput()->Key(ZEL::VK::RETURN) == 1) {
        PlaySound(eButton);
        return 1;
    }
    return 0;
}

int FAQ_SCREEN::Render(int) {
    if (timer <= kShowAfter) return 0;
    shown = true;
    // Reset runs on every drawn frame, so the tip follows the screen's middle whenever it moves.
    Reset();
    JSPRITE::Render(0);
    picture1->Render(0);
    if (picture2) picture2->Render(0);
    okButton->Render(0);
    const int H = GetMyTexHeight(1), W = GetMyTexWidth(1);
    const int x = static_cast<int>(pos.x), y = static_cast<int>(pos.y);
    if (big && chTEXT_FAQ_HEADER) {
        big->SetColor(C_FONT_MAIN_COLOR);
        big->align = 0;
        big->Rende(x, static_cast<int>(y - (kind == kMouseRotation ? 0.4f : 0.25f) * H), chTEXT_FAQ_HEADER);
    }
    if (!comix) return 1;
    comix->SetColor(C_FONT_MAIN_COLOR);
    comix->align = 7;
    // The texts start an eighth of the window's width left of centre.
    const int tx = x - W / 8;
    auto text = [&](int ty, const char* t) {
        if (t) comix->Rende(tx, ty, t);
    };
    switch (kind) {
    case kMouseRotation:
        text(static_cast<int>(picture1->pos.y), chTEXT_FAQ_MOUSE);
        text(static_cast<int>(picture2->pos.y), chTEXT_FAQ_MOUSE_ROTATION);
        break;
    case kMouse: text(y, chTEXT_FAQ_MOUSE_ROTATION); break;  // moving only: pieces do not turn
    // The constructor limits every other kind to kPocket, whose text sits 20 pixels above the
    // middle.
    default: text(y - 20, chTEXT_FAQ_POCKET); break;
    }
    return 1;
}

} // namespace GAME
