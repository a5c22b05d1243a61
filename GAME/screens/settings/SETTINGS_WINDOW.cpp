/*
 * Builds and drives the controls both settings windows share. The constructor copies the volumes
 * and the cursor flag from the profile into working fields and seeds the sliders and the box from
 * them. Place lays everything out around the game's middle point, and RenderShared draws it.
 * UpdateShared turns the first control that changed this frame into a code and updates the
 * matching working field. WriteShared copies the working fields back into the profile, so the
 * record changes only when a derived window calls it.
 */
#include "GAME/screens/settings/SETTINGS_WINDOW.h"

#include "GAME/data/Config.h"
#include "GAME/data/PUZZLE_PLAYER_PROFILE.h"
#include "GAME/screens/SharedGlobals.h"
#include "ST/core/Diag.h"
#include "ST/core/ST_GAME.h"
#include "ST/gui/JBUTTONCHK.h"
#include "ST/gui/JBUTTONMAP4.h"
#include "ST/gui/JFONT.h"
#include "ST/gui/JSLIDER.h"

namespace GAME {

namespace {

// Counts as pressed only when the input reports exactly 1 for the key; any other value is not a
// press.
bool KeyPressed(int vk) { return ZEL::GetGame()->GetInput()->Key(vk) == 1; }

// Truncates toward zero, so 0.755 gives 75 and 1.0 gives 100.
int Percent(float volume) { return static_cast<int>(volume * 100.0f); }

} // namespace

SETTINGS_WINDOW::SETTINGS_WINDOW(PUZZLE_PLAYER_PROFILE* record, ZEL::JFONT* labelFont, const char* checkBox,
                                 const char* what)
    : SETTINGS_SLOT(chSTBACK), profile(record), font(labelFont) {
    // A missing record is only logged: the window is still built, with both volumes at 0 and the
    // cursor off.
    if (!profile) ZEL::Diag(std::string("Uncorrect profile") + what);
    musicVolume = profile ? profile->musicVolume : 0.0f;
    soundVolume = profile ? profile->soundVolume : 0.0f;
    cursor = profile && profile->cursor;
    musicSlider = new ZEL::JSLIDER_E(chPTNS_GM_SLIDER, chBUTTONMINUS, chBUTTONPLUS);
    // Sliders hold whole percents, and UpdateShared divides by 100 again, so 0.5 goes in as 50 and
    // comes back as 0.5.
    musicSlider->SetValue(Percent(musicVolume));
    soundSlider = new ZEL::JSLIDER_E(chPTNS_GM_SLIDER, chBUTTONMINUS, chBUTTONPLUS);
    soundSlider->SetValue(Percent(soundVolume));
    cursorBox = new JBUTTONCHK(checkBox);
    cursorBox->checked = cursor;
    okButton = new JBUTTONMAP4(chBUTTON_OK);
    cancelButton = new JBUTTONMAP4(chBUTTON_CANCEL);
    gear = new JSPRITE(chGEAR);
    piano = new JSPRITE(chFORTEPIANO);
    violin = new JSPRITE(chVIOLIN);
    for (JSPRITE* s : {gear, piano, violin}) s->CalculateHotSpot(0);
    CalculateHotSpot(0);
}

// Only the controls made in the constructor are deleted; the profile and the font belong to the
// caller.
SETTINGS_WINDOW::~SETTINGS_WINDOW() {
    delete musicSlider;
    delete soundSlider;
    delete cursorBox;
    delete okButton;
    delete cancelButton;
    delete gear;
    delete piano;
    delete violin;
}

// The window is centred first, and every control is then placed from its position and texture
// size. With H = 400 the music slider sits 80 above the centre and the sound slider 20 above it;
// with W = 500 each slider is 200 wide. The gear goes right of the centre by half its own width,
// plus half the title's length, plus gearGap; that title half is 0 without a big font or a title.
void SETTINGS_WINDOW::Place(const char* title, int gearGap) {
    const JST::iPOINT m = ZEL::GetGame()->middle;
    SetPos(m.x, m.y);
    const float x = pos.x, y = pos.y;
    const float W = static_cast<float>(GetMyTexWidth(1)), H = static_cast<float>(GetMyTexHeight(1));
    for (ZEL::JSLIDER_E* s : {musicSlider, soundSlider}) s->SetTotalSize(W / 2.5f);
    musicSlider->SetPos(x - 50, y - 0.2f * H);
    soundSlider->SetPos(x - 50, y - 0.05f * H);
    cursorBox->SetPosF(x - 50, y + 46);
    const int titleHalf = big && title ? big->GetStringLenght(title) / 2 : 0;
    gear->SetPosF(x + gear->GetMyTexWidth(1) / 2 + titleHalf + gearGap, y - 0.37f * H);
    piano->SetPosF(x - 130, y - 0.05f * H);
    violin->SetPosF(x - 130, y - 0.2f * H);
}

int SETTINGS_WINDOW::UpdateShared() {
    // Checked in the order music, sound, cursor, and the first change returns at once, so the
    // later controls get no Update call in that frame.
    if (musicSlider->Update(0, 0.0f)) {
        musicVolume = musicSlider->GetValue() / 100.0f;
        return kMusic;
    }
    if (soundSlider->Update(0, 0.0f)) {
        soundVolume = soundSlider->GetValue() / 100.0f;
        PlaySound(ePuzzleSelection);  // a sample at the new volume
        return kSound;
    }
    if (cursorBox->Update(0, 0.0f)) {
        cursor = cursorBox->GetState() != 0;
        return kCursor;
    }
    return 0;
}

// Calls the button's Update on every call, so it should be asked once per frame; the Return key
// counts as OK too.
bool SETTINGS_WINDOW::OkPressed() { return okButton->Update(0, 0.0f) == 1 || KeyPressed(ZEL::VK::RETURN); }

bool SETTINGS_WINDOW::CancelPressed() {
    return cancelButton->Update(0, 0.0f) == 1 || KeyPressed(ZEL::VK::ESCAPE);
}

// Without a record nothing is written, and the working values stay as they are.
void SETTINGS_WINDOW::WriteShared() const {
    if (!profile) return;
    profile->cursor = cursor;
    profile->musicVolume = musicVolume;
    profile->soundVolume = soundVolume;
}

// Sets the label font's colour and alignment and leaves them set for later users of the font.
void SETTINGS_WINDOW::Label(const char* text, float x, float y, int align) {
    if (!font || !text) return;
    font->SetColor(C_FONT_MAIN_COLOR);
    font->align = align;
    font->Rende(static_cast<int>(x), static_cast<int>(y), text);
}

// The overlay is drawn first so that it lies under the window. The labels share a left edge at
// 0.45 W left of the centre: with W = 500 that is x - 225, level with each slider's track and the
// box.
void SETTINGS_WINDOW::RenderShared(const char* title, int titleX) {
    if (blackTranslucent) blackTranslucent->Render(0);
    JSPRITE::Render(0);
    gear->Render(0);
    violin->Render(0);
    piano->Render(0);
    const float W = static_cast<float>(GetMyTexWidth(1)), H = static_cast<float>(GetMyTexHeight(1));
    if (big && title) {
        big->SetColor(C_FONT_MAIN_COLOR);
        big->align = 0;
        big->Rende(titleX, static_cast<int>(pos.y - 0.37f * H), title);
    }
    const float lx = pos.x - 0.45f * W;
    Label(chTEXT_SETTINGS_GAME_MUSIC, lx, musicSlider->trackY, 7);
    musicSlider->Render(0);
    Label(chTEXT_SETTINGS_GAME_SOUND, lx, soundSlider->trackY, 7);
    soundSlider->Render(0);
    Label(chTEXT_SETTINGS_GAME_CURSOR, lx, cursorBox->pos.y, 7);
    cursorBox->Render(0);
}

} // namespace GAME
