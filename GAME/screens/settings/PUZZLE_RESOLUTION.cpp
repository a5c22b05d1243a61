/*
 * Runs two windows for changing the screen mode. PUZZLE_RESOLUTION keeps a working copy of the
 * size code and the full-screen flag beside the values it opened with, and shows them as radio
 * boxes. On OK with a change, it opens an APPLY_RESOLUTION whose countdown runs while the caller
 * shows the pending mode. Keep writes the working copy into the profile and closes the window on
 * the next Update. Cancel, Escape or the timeout put back the opened values.
 */
#include "GAME/screens/settings/PUZZLE_RESOLUTION.h"

#include "GAME/data/Config.h"
#include "GAME/data/PUZZLE_PLAYER_PROFILE.h"
#include "GAME/data/TextFormat.h"
#include "GAME/screens/SharedGlobals.h"
#include "GAME/screens/widgets/CHEBOX_TEXT.h"
#include "ST/core/Clock.h"
#include "ST/core/PackSelection.h"
#include "ST/core/ST_GAME.h"
#include "ST/gui/JBUTTONCHK.h"
#include "ST/gui/JBUTTONMAP4.h"
#include "ST/gui/JFONT.h"

#include <string>

namespace GAME {

namespace {

bool KeyPressed(int vk) { return ZEL::GetGame()->GetInput()->Key(vk) == 1; }

// Both offsets use OK's width: with width 120 and x 400, OK goes to 340 and Cancel to 460.
void PlaceButtons(JBUTTONMAP4* ok, JBUTTONMAP4* cancel, int x, int y) {
    ok->SetPos(x - ok->GetW() / 2, y);
    cancel->SetPos(x + ok->GetW() / 2, y);
}

} // namespace

// --- APPLY_RESOLUTION ---------------------------------------------------------------------------

APPLY_RESOLUTION::APPLY_RESOLUTION() : JSPRITE(chWINDOWMINI) {
    okButton = new JBUTTONMAP4(chBUTTON_OK);
    cancelButton = new JBUTTONMAP4(chBUTTON_CANCEL);
    // Taken at construction, so the countdown starts when OK opens the dialog.
    started = ZEL::ClockMs();
    Reset();
}

APPLY_RESOLUTION::~APPLY_RESOLUTION() {
    delete okButton;
    delete cancelButton;
}

void APPLY_RESOLUTION::Reset() {
    const JST::iPOINT m = ZEL::GetGame()->middle;
    CalculateHotSpot(0);
    SetPos(m.x, m.y);
    PlaceButtons(okButton, cancelButton, m.x, m.y + GetMyTexHeight(1) / 2 - okButton->GetHeight() / 4);
}

float APPLY_RESOLUTION::Remaining() const {
    // The elapsed milliseconds become seconds, so 2500 ms takes off 2.5; the clamp keeps the
    // result from going below 0.
    const float left = C_TIME_FOR_RESET_VIDEO_MODE - static_cast<float>(ZEL::ClockMs() - started) / 1000.0f;
    return left > 0.0f ? left : 0.0f;
}

int APPLY_RESOLUTION::Update(int, float) {
    // The timeout is checked first, so an expired countdown reverts even if OK is pressed in that
    // frame.
    if (Remaining() <= 0.0f) return kRevert;
    if (okButton->Update(0, 0.0f) == 1 || KeyPressed(ZEL::VK::RETURN)) return kKeep;
    if (cancelButton->Update(0, 0.0f) == 1 || KeyPressed(ZEL::VK::ESCAPE)) return kRevert;
    return 0;
}

int APPLY_RESOLUTION::Render(int) {
    JSPRITE::Render(0);
    if (comix) {
        comix->SetColor(C_FONT_MAIN_COLOR);
        comix->align = 0;
        if (chTEXT_DIALOG_APPLY_RESOLUTION) comix->Rende(static_cast<int>(pos.x), static_cast<int>(pos.y), chTEXT_DIALOG_APPLY_RESOLUTION);
        // The seconds are drawn 1.2 line heights below the message; +0.5 rounds, so 4.6 shows 5.
        const int below = static_cast<int>(1.2f * comix->GetStringHeight("0"));
        comix->Rende(static_cast<int>(pos.x), static_cast<int>(pos.y) + below,
                     std::to_string(static_cast<int>(Remaining() + 0.5f)).c_str());
    }
    okButton->Render(0);
    cancelButton->Render(0);
    return 1;
}

// --- PUZZLE_RESOLUTION --------------------------------------------------------------------------

PUZZLE_RESOLUTION::PUZZLE_RESOLUTION(ZEL::JFONT* font_, PUZZLE_PLAYER_PROFILE* record)
    : JSPRITE(chSTBACK), profile(record), font(font_) {
    // Both the working copy and the opened copy start from the record; without a profile that is
    // code 0 and windowed.
    openedScreen = screen = profile ? profile->screen : 0;
    openedFullScreen = fullScreen = profile && profile->fullScreen;
    backPicture = new JSPRITE(chRESOLUTION_FON);
    const JST::iPOINT d = ZEL::GetGame()->desktop;
    // A size is offered only when the desktop is larger in both dimensions. A 1920x1080 desktop
    // gets the 1024 and 1440 boxes but no 1920 box, whose pointer stays null and is skipped
    // everywhere.
    auto offer = [&](int w, int h, const char* label) {
        return d.x > w && d.y > h ? new CHEBOX_TEXT(label ? label : "", font) : nullptr;
    };
    box1024 = offer(1024, 768, chTEXT_DIALOG_SELECT_RESOLUTION_XGA);
    box1440 = offer(1440, 900, chTEXT_DIALOG_SELECT_RESOLUTION_MAC_AIR);
    box1920 = offer(1920, 1080, chTEXT_DIALOG_SELECT_RESOLUTION_FULL_HD);
    // The system box shows the desktop size on a second line.
    boxSystem = new CHEBOX_TEXT(std::string(chTEXT_DIALOG_SELECT_RESOLUTION_SYSTEM ? chTEXT_DIALOG_SELECT_RESOLUTION_SYSTEM : "") +
                                    "\n(" + std::to_string(d.x) + "x" + std::to_string(d.y) + ")",
                                font);
    boxFullScreen = new CHEBOX_TEXT(chTEXT_DIALOG_SELECT_RESOLUTION_FULL_SCREEN ? chTEXT_DIALOG_SELECT_RESOLUTION_FULL_SCREEN : "", font);
    okButton = new JBUTTONMAP4(chBUTTON_OK);
    cancelButton = new JBUTTONMAP4(chBUTTON_CANCEL);
    // If the saved code's box was not offered, the system box is ticked instead.
    ChangeResolution(screen);
    Reset();
}

PUZZLE_RESOLUTION::~PUZZLE_RESOLUTION() {
    delete apply;
    delete backPicture;
    // Deleting a null pointer does nothing, so boxes that were not offered need no check.
    for (CHEBOX_TEXT* b : {box1024, box1440, box1920, boxSystem, boxFullScreen}) delete b;
    delete okButton;
    delete cancelButton;
}

void PUZZLE_RESOLUTION::Reset() {
    const JST::iPOINT m = ZEL::GetGame()->middle;
    CalculateHotSpot(0);
    SetPos(m.x, m.y);
    const int x = m.x, y = m.y, H = GetMyTexHeight(1);
    backPicture->CalculateHotSpot(0);
    backPicture->SetPos(x - 140, y - 70);
    boxFullScreen->SetPos(x - 250, y + 90);
    if (box1024) box1024->SetPos(x + 100, y + 20);
    if (box1440) box1440->SetPos(x + 100, y - 50);
    if (box1920) box1920->SetPos(x + 100, y - 120);
    boxSystem->SetPos(x + 100, y + 90);
    PlaceButtons(okButton, cancelButton, x, y + static_cast<int>(BUTTONSOKANDCANCELINDENTY * H));
    // The confirmation dialog may be open during a mode change, so it is re-laid too.
    if (apply) apply->Reset();
}

// The full-screen box is left out: it is not part of the size group.
void PUZZLE_RESOLUTION::DeselectAllResolution() {
    for (CHEBOX_TEXT* b : {box1024, box1440, box1920, boxSystem})
        if (b) b->box->checked = 0;
}

void PUZZLE_RESOLUTION::Select(CHEBOX_TEXT* box) {
    DeselectAllResolution();
    box->box->checked = 1;
}

// The system size is always full screen; the box shows it.
void PUZZLE_RESOLUTION::ShowFullScreen() { boxFullScreen->box->checked = boxSystem->box->checked || fullScreen; }

void PUZZLE_RESOLUTION::ChangeResolution(int code) {
    DeselectAllResolution();
    // Any code other than the three sizes, kSystem included, selects the system box.
    CHEBOX_TEXT* box = code == kMacAir ? box1440 : code == kFullHd ? box1920 : code == kXga ? box1024 : nullptr;
    if (box) {
        box->box->checked = 1;
    } else {
        boxSystem->box->checked = 1;
    }
    ShowFullScreen();
}

// code and full are written only when true is returned.
bool PUZZLE_RESOLUTION::PendingMode(int& code, bool& full) const {
    if (!apply) return false;
    code = screen;
    full = fullScreen;
    return true;
}

int PUZZLE_RESOLUTION::Update(int code, float) {
    // A code of 15 only re-lays the window and reads no input.
    if (code == 15) {
        Reset();
        return 0;
    }
    if (confirmed) return kClosed;
    // While confirmation is pending, the boxes and buttons are not updated.
    if (apply) {
        const int r = apply->Update(0, 0.0f);
        if (r == 0) return 0;
        // Either answer ends the dialog, so PendingMode reports false from here on.
        delete apply;
        apply = nullptr;
        if (r == APPLY_RESOLUTION::kKeep) {
            // Only now does the record learn the mode; the controller applies and saves it.
            if (profile) {
                profile->screen = screen;
                profile->fullScreen = fullScreen;
            }
            confirmed = true;
            return kApply;
        }
        // On revert, kApply is still returned. Nothing is pending, so the caller applies the
        // record, which still holds the opened mode.
        screen = openedScreen;
        fullScreen = openedFullScreen;
        ChangeResolution(screen);
        return kApply;
    }
    // None of these boxes returns, so if two boxes report in one frame, the later one in this list
    // wins.
    const std::pair<CHEBOX_TEXT*, int> sizes[] = {{box1024, kXga}, {box1440, kMacAir}, {box1920, kFullHd}};
    for (const auto& [box, value] : sizes)
        if (box && box->Update()) {
            Select(box);
            screen = value;
            ShowFullScreen();
        }
    // Choosing the system size also forces full screen.
    if (boxSystem->Update()) {
        Select(boxSystem);
        screen = kSystem;
        fullScreen = true;
        ShowFullScreen();
    }
    // While the system size is ticked, the full-screen box is not updated and stays shown checked.
    if (!boxSystem->box->checked && boxFullScreen->Update()) {
        fullScreen = boxFullScreen->box->checked != 0;
        return kFullScreenToggled;
    }
    if (okButton->Update(0, 0.0f) == 1 || KeyPressed(ZEL::VK::RETURN)) {
        PlaySound(eButton);
        // Nothing changed, so no dialog opens.
        if (screen == openedScreen && fullScreen == openedFullScreen) return kUnchanged;
        // The GUI pack is current only while the dialog is built.
        ZEL::PackSelection pack(C_NAME_PACK_GUI, C_PAS_GUI);
        apply = new APPLY_RESOLUTION;
        return kApply;
    }
    // The profile was not touched, because only Keep writes it; the working copy is simply reset.
    if (cancelButton->Update(0, 0.0f) == 1 || KeyPressed(ZEL::VK::ESCAPE)) {
        PlaySound(eButton);
        screen = openedScreen;
        fullScreen = openedFullScreen;
        return kClosed;
    }
    return 0;
}

int PUZZLE_RESOLUTION::Render(int) {
    JSPRITE::Render(0);
    backPicture->Render(0);
    if (big && chTEXT_DIALOG_SELECT_RESOLUTION_HEADER) {
        big->SetColor(C_FONT_MAIN_COLOR);
        big->align = 0;
        big->Rende(static_cast<int>(pos.x), static_cast<int>(pos.y) - 230, chTEXT_DIALOG_SELECT_RESOLUTION_HEADER);
    }
    // The colour is set once for all the boxes drawn below.
    if (font) font->SetColor(C_FONT_MAIN_COLOR);
    for (CHEBOX_TEXT* b : {box1024, box1440, box1920, boxSystem, boxFullScreen})
        if (b) b->Render();
    okButton->Render(0);
    cancelButton->Render(0);
    // Drawn last so the dialog covers the window.
    if (apply) apply->Render(0);
    return 1;
}

} // namespace GAME
