#include "GAME/screens/settings/PUZZLE_AUTHORS.h"

#include "GAME/data/CommandLine.h"
#include "GAME/data/Config.h"
#include "GAME/screens/SharedGlobals.h"
#include "ST/core/ST_GAME.h"
#include "ST/gui/JBUTTONMAP4.h"
#include "ST/gui/JFONT.h"

namespace GAME {

PUZZLE_AUTHORS::PUZZLE_AUTHORS() : JSPRITE(chSTBACK) {
    picture = new JSPRITE(chAUTOR_PIC);
    okButton = new JBUTTONMAP4(chBUTTON_OK);
    Reset();
}

PUZZLE_AUTHORS::~PUZZLE_AUTHORS() {
    delete picture;
    delete okButton;
}

void PUZZLE_AUTHORS::Reset() {
    const JST::iPOINT m = ZEL::GetGame()->middle;
    CalculateHotSpot(0);
    SetPos(m.x, m.y);
    picture->CalculateHotSpot(0);
    // The picture sits a quarter of the window width left of centre, and the text column x1 sits a
    // fifth right of centre.
    picture->SetPos(m.x - GetMyTexWidth(1) / 4, m.y);
    okButton->SetPos(m.x, m.y + static_cast<int>(BUTTONSOKANDCANCELINDENTY * GetMyTexHeight(1)));
}

int PUZZLE_AUTHORS::Update(int, float) {
    if (okButton->Update(0, 0.0f) == 1 || ZEL::GetGame()->GetInput()->Key(ZEL::VK::RETURN) == 1) {
        PlaySound(eButton);
        return 1;
    }
    return 0;
}

int PUZZLE_AUTHORS::Render(int) {
    JSPRITE::Render(0);
    picture->Render(0);
    const int x = static_cast<int>(pos.x), y = static_cast<int>(pos.y);
    const int x1 = x + GetMyTexWidth(1) / 5;
    // Draws nothing when the font or the text is null, so an unset font or a missing string only
    // drops that line.
    auto line = [](ZEL::JFONT* f, int tx, int ty, const char* text) {
        if (!f || !text) return;
        f->SetColor(C_FONT_MAIN_COLOR);
        f->align = 0;
        f->Rende(tx, ty, text);
    };
    // Vertical offsets are counted from the window centre; with y 384 the header lands at 384-255
    // = 129.
    line(big, x, y - startText, chTEXT_AUTHORS_HEADER);
    line(big, x1, y - firstBlock, chTEXT_AUTHORS_COMPANY_1);
    line(comix, x1, y - 160, chTEXT_AUTHORS_ARTIST);
    line(comix, x1, y - 135, chTEXT_AUTHORS_ARTIST_NAME);
    line(big, x1, y - secondBlock, chTEXT_AUTHORS_COMPANY_2);
    line(comix, x1, y - 40, chTEXT_AUTHORS_PROGRAMMER);
    line(comix, x1, y - 15, chTEXT_AUTHORS_PROGRAMMER_NAME);
    line(comix, x1, y + 80, chTEXT_AUTHORS_MANAGER);
    line(comix, x1, y + 105, chTEXT_AUTHORS_MANAGER_NAME);
    // Which release this is, as --version says it, for a player reporting a problem.
    line(comix, x1, y + 185, GAME::VersionText().c_str());
    if (chTEXT_COPYRIGHT1) line(comix, x + COPYRIGHT_POS_X, y + COPYRIGHT_POS_Y, chTEXT_COPYRIGHT1);
    okButton->Render(0);
    return 1;
}

} // namespace GAME
