/*
 * A small notice centred on the screen with OK and Cancel side by side below its centre. Reset
 * lays the window and buttons out around the game's middle point, Update turns a button click into
 * 1 or -1 and plays the button sound, and Render draws the window, the buttons and the notice
 * text.
 */
#include "GAME/screens/play/PUZZLE_MESSAGE_RESOLUTION.h"

#include "GAME/data/Config.h"
#include "GAME/screens/SharedGlobals.h"
#include "ST/core/ST_GAME.h"
#include "ST/gui/BUTTONACT.h"
#include "ST/gui/JFONT.h"

PUZZLE_MESSAGE_RESOLUTION::PUZZLE_MESSAGE_RESOLUTION()
    : JSPRITE(chWINDOWMINI),
      okButton(new BUTTONACT(chBUTTON_OK, static_cast<void (*)()>(nullptr))),
      cancelButton(new BUTTONACT(chBUTTON_CANCEL, static_cast<void (*)()>(nullptr))) {
    Reset();
}

PUZZLE_MESSAGE_RESOLUTION::~PUZZLE_MESSAGE_RESOLUTION() {
    delete okButton;
    delete cancelButton;
}

void PUZZLE_MESSAGE_RESOLUTION::Reset() {
    // Without a game object the layout is done around (0, 0).
    const JST::iPOINT centre = ZEL::GetGame() ? ZEL::GetGame()->middle : JST::iPOINT(0, 0);
    CalculateHotSpot(0);
    SetPos(centre.x, centre.y);
    const float H = static_cast<float>(GetMyTexHeight(1));
    // The button row sits below the centre by a fraction of the window's height.
    const int y = static_cast<int>(static_cast<float>(centre.y) + BUTTONSOKANDCANCELINDENTY * H);
    for (BUTTONACT* b : {okButton, cancelButton}) b->CalculateHotSpot(0);
    // The two buttons lie half a button width to either side of the centre.
    okButton->SetPos(centre.x - okButton->GetW() / 2, y);
    cancelButton->SetPos(centre.x + cancelButton->GetW() / 2, y);
}

int PUZZLE_MESSAGE_RESOLUTION::Update() {
    int answer = 0;
    // Cancel is polled first; if it answers, OK is not updated in that frame.
    if (cancelButton->Update(0, 0.0f) != 0) answer = -1;
    else if (okButton->Update(0, 0.0f) != 0) answer = 1;
    if (answer != 0) GAME::PlaySound(eButton);
    return answer;
}

void PUZZLE_MESSAGE_RESOLUTION::Render() {
    JSPRITE::Render(0);
    okButton->Render(0);
    cancelButton->Render(0);
    if (!comix) return;
    // Drawn in the main colour: whatever another text left in the shared font could be unreadable.
    comix->SetColor(C_FONT_MAIN_COLOR);
    comix->align = 0;
    comix->Rende(static_cast<int>(pos.x), static_cast<int>(pos.y), chTEXT_PUUZLE_WAS_ASSEMBLY_OTHER_RES);
}
