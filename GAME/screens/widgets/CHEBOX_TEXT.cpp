/*
 * A check box it owns, with its text drawn 30 pixels to the right of the box's position; SetPos
 * moves both, and Update passes on the box's own result.
 */
#include "GAME/screens/widgets/CHEBOX_TEXT.h"

#include "GAME/data/Config.h"
#include "ST/gui/JBUTTONCHK.h"
#include "ST/gui/JFONT.h"

namespace GAME {

CHEBOX_TEXT::CHEBOX_TEXT(std::string label, ZEL::JFONT* f)
    : font(f), box(new JBUTTONCHK(chPTNS_GM_CHBOX)), text(std::move(label)) {}

CHEBOX_TEXT::~CHEBOX_TEXT() { delete box; }

void CHEBOX_TEXT::SetPos(int x, int y) {
    pos = JST::iPOINT(x, y);
    box->SetPos(x, y);
}

int CHEBOX_TEXT::Update() { return box->Update(0, 0.0f); }

int CHEBOX_TEXT::Render() {
    box->Render(0);
    if (font) {
        font->align = 7;
        font->Rende(pos.x + 30, pos.y, text.c_str());
    }
    return 0;
}

} // namespace GAME
