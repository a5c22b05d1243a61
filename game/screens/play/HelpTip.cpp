#include "game/screens/play/HelpTip.h"

#include "game/data/Config.h"
#include "game/screens/SharedGlobals.h"
#include "engine/core/Application.h"
#include "engine/gui/FourStateButton.h"
#include "engine/gui/BitmapFont.h"

namespace jigsaw {

HelpTip::HelpTip(int kind_)
    : engine::Sprite(kind_ == kMouseRotation ? chSTBACK : chWINDOWMINI), timer(kind_ == kPocket ? 5.0f : 0.0f),
      kind(kind_ == kMouseRotation || kind_ == kPocket ? kind_ : kMouse) {
    picture1 = new engine::Sprite(kind == kPocket ? chFAQ_POCKET : chFAQ_MOUSE);
    if (kind == kMouseRotation) picture2 = new engine::Sprite(chFAQ_MOUSE_2);
    okButton = new engine::FourStateButton(chBUTTON_OK);
    Reset();
}

HelpTip::~HelpTip() {
    delete picture1;
    delete picture2;
    delete okButton;
}

void HelpTip::Reset() {
    const engine::Point m = engine::CurrentApplication()->middle;
    CalculateHotSpot(0);
    SetPos(m.x, m.y);
    const int W = GetMyTexWidth(1), H = GetMyTexHeight(1);
    picture1->CalculateHotSpot(0);
    if (picture2) {
        picture1->SetPos(m.x - W / 4, m.y - H / 6);
        picture2->CalculateHotSpot(0);
        picture2->SetPos(m.x - W / 4, m.y + H / 6);
    } else {
        picture1->SetPos(m.x - W / 4, m.y);
    }
    okButton->SetPos(m.x, m.y + static_cast<int>(BUTTONSOKANDCANCELINDENTY * H));
}

int HelpTip::Update(int, float) {
    timer += engine::CurrentApplication()->GetDt();
    // Nothing the player does can close a tip they have not seen yet.
    if (!shown) return 0;
    const bool ok = okButton->Update(0, 0.0f) == 1;
    if (ok || engine::CurrentApplication()->GetInput()->Key(engine::key::RETURN) == 1) {
        PlaySound(eButton);
        return 1;
    }
    return 0;
}

int HelpTip::Render(int) {
    if (timer <= kShowAfter) return 0;
    shown = true;
    Reset();
    engine::Sprite::Render(0);
    picture1->Render(0);
    if (picture2) picture2->Render(0);
    okButton->Render(0);
    const int H = GetMyTexHeight(1), W = GetMyTexWidth(1);
    const int x = static_cast<int>(pos.x), y = static_cast<int>(pos.y);
    if (big && chTEXT_FAQ_HEADER) {
        big->SetColor(C_FONT_MAIN_COLOR);
        big->align = 0;
        big->Draw(x, static_cast<int>(y - (kind == kMouseRotation ? 0.4f : 0.25f) * H), chTEXT_FAQ_HEADER);
    }
    if (!comix) return 1;
    comix->SetColor(C_FONT_MAIN_COLOR);
    comix->align = 7;
    const int tx = x - W / 8;
    auto text = [&](int ty, const char* t) {
        if (t) comix->Draw(tx, ty, t);
    };
    switch (kind) {
    case kMouseRotation:
        text(static_cast<int>(picture1->pos.y), chTEXT_FAQ_MOUSE);
        text(static_cast<int>(picture2->pos.y), chTEXT_FAQ_MOUSE_ROTATION);
        break;
    case kMouse: text(y, chTEXT_FAQ_MOUSE_ROTATION); break;  // moving only: pieces do not turn
    default: text(y - 20, chTEXT_FAQ_POCKET); break;
    }
    return 1;
}

} // namespace jigsaw
