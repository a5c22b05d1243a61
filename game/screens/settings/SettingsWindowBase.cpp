/*
 * Builds and drives the controls that both settings windows share. The constructor takes working
 * copies of the music volume, sound volume and cursor flag from the player record, or zero and off
 * when there is no record. It then makes the sliders, the cursor box and the three decorations
 * from the GUI pack. A derived window calls Place when laying out, UpdateShared once per frame to
 * turn a control's change into an event code, RenderShared to draw, and WriteShared to copy the
 * working values back. WriteShared is the only code here that writes the record.
 */
#include "game/screens/settings/SettingsWindowBase.h"

#include "game/screens/SharedAssets.h"

#include "game/data/Config.h"
#include "game/data/PlayerRecord.h"
#include "game/screens/SharedGlobals.h"
#include "engine/core/Diag.h"
#include "engine/gui/CheckBox.h"
#include "engine/gui/BitmapFont.h"
#include "engine/gui/Slider.h"

namespace jigsaw {

namespace {

// Truncates rather than rounds: 0.5 gives 50 and 0.257 gives 25.
int Percent(float volume) { return static_cast<int>(volume * 100.0f); }

}  // namespace

SettingsWindowBase::SettingsWindowBase(PlayerRecord* record, const SharedAssets& shared, const char* checkBox,
                                       const char* what)
    : SettingsSlot(shared, Resources().standardWindow, Buttons::OkAndCancel, Veil::Screen),
      profile(record),
      fonts(shared.fonts),
      font(shared.fonts.text.get()),
      titleFont(shared.fonts.heading.get()) {
    engine::PackReader& gui = assets.InterfacePack();
    // A missing record is only logged. Construction goes on with both volumes at zero and the
    // cursor off, and WriteShared later does nothing.
    if (!profile) engine::Diag(std::string("no player record") + what);
    musicVolume = profile ? profile->musicVolume : 0.0f;
    soundVolume = profile ? profile->soundVolume : 0.0f;
    cursor = profile && profile->cursor;
    // The sliders hold whole percents, so volumes are converted to percents here and back in
    // UpdateShared. A volume of 0.257 becomes 25, and reads back as 0.25 once the slider moves.
    musicSlider = new engine::SliderWithArrows(gui, Resources().slider, Resources().sliderMinusButton,
                                               Resources().sliderPlusButton);
    musicSlider->SetValue(Percent(musicVolume));
    soundSlider = new engine::SliderWithArrows(gui, Resources().slider, Resources().sliderMinusButton,
                                               Resources().sliderPlusButton);
    soundSlider->SetValue(Percent(soundVolume));
    cursorBox = new engine::CheckBox(gui, checkBox);
    cursorBox->checked = cursor;
    gear = new engine::Sprite(gui, Resources().settingsGear);
    piano = new engine::Sprite(gui, Resources().settingsPiano);
    violin = new engine::Sprite(gui, Resources().settingsViolin);
    // A centre anchor makes the positions that Place gives the middles of the decorations.
    for (engine::Sprite* s : {gear, piano, violin}) s->SetAnchor(engine::Anchor::Centre);
}

SettingsWindowBase::~SettingsWindowBase() {
    delete musicSlider;
    delete soundSlider;
    delete cursorBox;
    delete gear;
    delete piano;
    delete violin;
}

// Must come after Centre, because every position is taken from pos, the window's centre. The
// sliders get 40 percent of the window width (W / 2.5). With a 200-pixel title centred at x, a
// 40-pixel gear and gearGap 10, the gear's centre lands at x + 20 + 100 + 10 = x + 130.
void SettingsWindowBase::Place(const char* title, int gearGap) {
    Centre();
    const float x = pos.x, y = pos.y;
    const float W = static_cast<float>(PictureWidth()), H = static_cast<float>(PictureHeight());
    for (engine::SliderWithArrows* s : {musicSlider, soundSlider}) s->SetTotalSize(W / 2.5f);
    musicSlider->SetPos(x - 50, y - 0.2f * H);
    soundSlider->SetPos(x - 50, y - 0.05f * H);
    cursorBox->SetPosF(x - 50, y + 46);
    // Without a heading font or a title, the gear sits beside the window centre.
    const int titleHalf = titleFont && title ? titleFont->TextWidth(title) / 2 : 0;
    gear->SetPosF(x + gear->PictureWidth() / 2 + titleHalf + gearGap, y - 0.37f * H);
    piano->SetPosF(x - 130, y - 0.05f * H);
    violin->SetPosF(x - 130, y - 0.2f * H);
}

// Checks the controls in a fixed order and returns at the first one that reports a change. The
// controls after it are not updated in that frame.
int SettingsWindowBase::UpdateShared() {
    if (musicSlider->Update()) {
        musicVolume = musicSlider->GetValue() / 100.0f;
        return kMusic;
    }
    if (soundSlider->Update()) {
        soundVolume = soundSlider->GetValue() / 100.0f;
        PlaySound(assets.sounds.pictureSelected.get());  // a sample at the new volume
        return kSound;
    }
    if (cursorBox->Update()) {
        cursor = cursorBox->GetState() != 0;
        return kCursor;
    }
    return 0;
}

// Copies the working values into the record. The caller chooses when, so a window that is never
// confirmed leaves the record as it was.
void SettingsWindowBase::WriteShared() const {
    if (!profile) return;
    profile->cursor = cursor;
    profile->musicVolume = musicVolume;
    profile->soundVolume = soundVolume;
}

// Colour and alignment are set on every call because the font object keeps them between draws.
void SettingsWindowBase::Label(const char* text, float x, float y, engine::Anchor align) {
    if (!font || !text) return;
    font->SetColor(Tuning().mainTextColor);
    font->align = align;
    font->Draw(static_cast<int>(x), static_cast<int>(y), text);
}

// Draws the window first so the decorations, text and controls lie over it. The labels are
// left-aligned 5 percent of the width in from the left edge (pos.x - 0.45 W), each vertically
// centred on its slider track or on the box.
void SettingsWindowBase::RenderShared(const char* title, int titleX) {
    RenderWindow();
    gear->Render();
    violin->Render();
    piano->Render();
    const float W = static_cast<float>(PictureWidth()), H = static_cast<float>(PictureHeight());
    DrawCentred(titleFont, titleX, static_cast<int>(pos.y - 0.37f * H), title);
    const float lx = pos.x - 0.45f * W;
    Label(Texts().musicVolume, lx, musicSlider->trackY, engine::Anchor::LeftCentre);
    musicSlider->Render();
    Label(Texts().soundVolume, lx, soundSlider->trackY, engine::Anchor::LeftCentre);
    soundSlider->Render();
    Label(Texts().ownCursor, lx, cursorBox->pos.y, engine::Anchor::LeftCentre);
    cursorBox->Render();
}

}  // namespace jigsaw
