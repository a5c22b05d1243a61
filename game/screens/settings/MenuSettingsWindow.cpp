/*
 * Extends the shared settings controls with the fast collector box, two language boxes, and
 * buttons that open the resolution and credits windows as children. While a child is open, only
 * the child gets Update, and Render draws it over the veil instead of this window. The fast
 * collector and the language take effect in the window at once. They reach the record and the
 * machine settings only on OK, and Cancel puts the opening language back.
 */
#include "game/screens/settings/MenuSettingsWindow.h"

#include "game/data/Config.h"
#include "game/data/PlayerRecord.h"
#include "game/screens/SharedGlobals.h"
#include "game/screens/settings/CreditsWindow.h"
#include "game/screens/settings/ResolutionWindow.h"
#include "game/screens/widgets/LabelledCheckBox.h"
#include "game/screens/SharedAssets.h"
#include "engine/core/MachineSettings.h"
#include "engine/core/PackReader.h"
#include "engine/core/Application.h"
#include "engine/gui/CheckBox.h"
#include "engine/gui/FourStateButton.h"
#include "engine/gui/BitmapFont.h"

namespace jigsaw {

// Five of the picture names are ignored.
MenuSettingsWindow::MenuSettingsWindow(const char*, const char*, const char*, const char* checkBox, const char*,
                                       const char*, const SharedAssets& shared, PlayerRecord* record)
    : SettingsWindowBase(record, shared, checkBox, "") {
    engine::PackReader& gui = assets.InterfacePack();
    // Without a record, the fast collector starts off.
    fastCollector = record && record->fastCollector;
    fastBox = new engine::CheckBox(gui, checkBox);
    fastBox->checked = fastCollector;
    resolutionButton = new engine::FourStateButton(gui, Resources().flatButton);
    creditsButton = new engine::FourStateButton(gui, Resources().flatButton);
    // Each language is offered by its own name, so a player lost in the other one finds theirs.
    russianBox = new LabelledCheckBox(gui, LanguageName(Language::Russian), font);
    englishBox = new LabelledCheckBox(gui, LanguageName(Language::English), font);
    // The language at opening is what Cancel restores and what OK compares against before writing.
    openedLanguage = CurrentLanguage();
    russianBox->box->checked = openedLanguage == Language::Russian;
    englishBox->box->checked = openedLanguage == Language::English;
    Reset();
}

MenuSettingsWindow::~MenuSettingsWindow() {
    delete credits;
    delete resolution;
    delete fastBox;
    delete resolutionButton;
    delete creditsButton;
    delete russianBox;
    delete englishBox;
}

void MenuSettingsWindow::Reset() {
    Place(Texts().inGameOptionsTitle, 40);
    const engine::Point m = engine::CurrentApplication()->middle;
    const float W = static_cast<float>(PictureWidth()), H = static_cast<float>(PictureHeight());
    fastBox->SetPosF(pos.x + W / 2 - 115, pos.y + 46);
    russianBox->SetPos(static_cast<int>(pos.x) - 50, static_cast<int>(pos.y) + 96);
    englishBox->SetPos(static_cast<int>(pos.x) + 110, static_cast<int>(pos.y) + 96);
    const int fw = resolutionButton->GetW();
    resolutionButton->SetPos(m.x - fw / 2, m.y + static_cast<int>(H / 4));
    creditsButton->SetPos(m.x + fw / 2, m.y + static_cast<int>(H / 4));
    PlaceButtons(m.x, DroppedButtonsY());
    // Open children are laid out again too, so a change of screen mode reaches them.
    if (credits) credits->Reset();
    if (resolution) resolution->Reset();
}

void MenuSettingsWindow::ShowLanguage(Language language) {
    SetLanguage(language);
    russianBox->box->checked = language == Language::Russian;
    englishBox->box->checked = language == Language::English;
    Reset();  // the title's width places the gear
}

bool MenuSettingsWindow::PendingMode(int& screen, bool& full) const {
    return resolution && resolution->PendingMode(screen, full);
}

int MenuSettingsWindow::Update() {
    if (credits) {
        // Any answer other than open closes the credits, and nothing is passed on to the owner.
        if (credits->Update() != engine::kDialogOpen) {
            delete credits;
            credits = nullptr;
        }
        return 0;
    }
    if (resolution) {
        const int r = resolution->Update();
        // The resolution window is deleted on kUnchanged or kClosed. kFullScreenToggled and kApply
        // go up to the owner, and every other code is swallowed.
        if (r == ResolutionWindow::kUnchanged || r == ResolutionWindow::kClosed) {
            delete resolution;
            resolution = nullptr;
            return 0;
        }
        return r == ResolutionWindow::kFullScreenToggled || r == ResolutionWindow::kApply ? r : 0;
    }
    // The shared volume and cursor controls come first; a nonzero code from them ends the update.
    if (const int r = UpdateShared()) return r;
    if (fastBox->Update()) {
        // Only the window's copy changes here; the record is written on OK.
        fastCollector = fastBox->GetState() != 0;
        return kFastCollectorChanged;
    }
    // Two boxes that act as one choice: a press on the ticked one keeps it ticked.
    for (auto [box, language] : {std::pair{russianBox, Language::Russian}, std::pair{englishBox, Language::English}}) {
        if (!box->Update()) continue;
        // Pressing the language already in use puts its tick back and reports nothing.
        if (language == CurrentLanguage()) {
            box->box->checked = 1;
            return 0;
        }
        // Another language is applied at once and reported as kLanguage.
        ShowLanguage(language);
        return kLanguage;
    }
    if (resolutionButton->Update() == 1) {
        PlaySound(assets.sounds.buttonDisabled.get());
        // Opening a child returns 0, and the child takes the input from the next frame on.
        resolution = new ResolutionWindow(assets, profile);
        return 0;
    }
    if (creditsButton->Update() == 1) {
        PlaySound(assets.sounds.buttonDisabled.get());
        credits = new CreditsWindow(assets);
        return 0;
    }
    switch (Answer()) {
        case engine::kDialogOk:
            WriteShared();
            if (profile) profile->fastCollector = fastCollector;
            // Remembered only once changed: until then game.xml stays as it was and the locale rules.
            if (CurrentLanguage() != openedLanguage) engine::WriteMachineLanguage(LanguageCode(CurrentLanguage()));
            return kOk;
        case engine::kDialogCancel:
            // Cancel undoes a language change made while the window was open. The fast collector
            // never reached the record, so it needs nothing.
            if (CurrentLanguage() != openedLanguage) ShowLanguage(openedLanguage);
            return kCancel;
        default: return kOpen;
    }
}

int MenuSettingsWindow::Render() {
    if (credits || resolution) {
        // A child is drawn alone over the veil, and this window's own controls are not drawn
        // behind it.
        if (assets.sprites.veil) assets.sprites.veil->Render();
        if (credits) credits->Render();
        if (resolution) resolution->Render();
        return 1;
    }
    RenderShared(Texts().settingsTitle, engine::CurrentApplication()->middle.x);
    Label(Texts().fastCollector, fastBox->pos.x - 50, fastBox->pos.y - 10, engine::Anchor::RightCentre);
    fastBox->Render();
    Label(Texts().languageLabel, pos.x - 0.45f * PictureWidth(), russianBox->pos.y, engine::Anchor::LeftCentre);
    if (font) font->SetColor(Tuning().mainTextColor);
    russianBox->Render();
    englishBox->Render();
    auto flat = [this](engine::FourStateButton* b, const char* text) {
        b->Render();
        Label(text, b->pos.x, b->pos.y, engine::Anchor::Centre);
    };
    flat(resolutionButton, Texts().resolutionButton);
    flat(creditsButton, Texts().creditsButton);
    RenderButtons();
    return 1;
}

}  // namespace jigsaw
