/*
 * Runs the main settings window: SETTINGS_WINDOW's shared volume and cursor controls, a
 * fast-collector box, a two-box language choice, and buttons that open the resolution and credits
 * windows as children. While a child exists it takes all input and drawing. This window deletes a
 * child when it reports closing, and passes its kFullScreenToggled and kApply codes upward. The
 * fast-collector flag reaches the profile only on OK, while a language change takes effect at once
 * and is undone on Cancel.
 */
#include "GAME/screens/settings/PUZZLE_SETTINGS.h"

#include "GAME/data/Config.h"
#include "GAME/data/PUZZLE_PLAYER_PROFILE.h"
#include "GAME/screens/SharedGlobals.h"
#include "GAME/screens/settings/PUZZLE_AUTHORS.h"
#include "GAME/screens/settings/PUZZLE_RESOLUTION.h"
#include "GAME/screens/widgets/CHEBOX_TEXT.h"
#include "ST/core/MachineSettings.h"
#include "ST/core/PackSelection.h"
#include "ST/core/ST_GAME.h"
#include "ST/gui/JBUTTONCHK.h"
#include "ST/gui/JBUTTONMAP4.h"
#include "ST/gui/JFONT.h"

namespace GAME {

// Only the check-box picture, the font and the record are used; the other strings are ignored.
PUZZLE_SETTINGS::PUZZLE_SETTINGS(const char*, const char*, const char*, const char* checkBox, const char*, const char*,
                                 ZEL::JFONT* labelFont, PUZZLE_PLAYER_PROFILE* record)
    : SETTINGS_WINDOW(record, labelFont, checkBox, "") {
    fastCollector = record && record->fastCollector;
    fastBox = new JBUTTONCHK(checkBox);
    // Starts from the profile's flag, or false without a profile.
    fastBox->checked = fastCollector;
    resolutionButton = new JBUTTONMAP4(chBUTTONFLAT);
    creditsButton = new JBUTTONMAP4(chBUTTONFLAT);
    // Each language is offered by its own name, so a player lost in the other one finds theirs.
    russianBox = new CHEBOX_TEXT(LanguageName(Language::Russian), labelFont);
    englishBox = new CHEBOX_TEXT(LanguageName(Language::English), labelFont);
    // Kept so that Cancel can restore it and OK writes the language only if it changed.
    openedLanguage = CurrentLanguage();
    russianBox->box->checked = openedLanguage == Language::Russian;
    englishBox->box->checked = openedLanguage == Language::English;
    Reset();
}

PUZZLE_SETTINGS::~PUZZLE_SETTINGS() {
    // Either child may still be open when the window is destroyed.
    delete credits;
    delete resolution;
    delete fastBox;
    delete resolutionButton;
    delete creditsButton;
    delete russianBox;
    delete englishBox;
}

void PUZZLE_SETTINGS::Reset() {
    Place(chTEXT_SETTINGS_GAME_HEADER, 40);
    const JST::iPOINT m = ZEL::GetGame()->middle;
    const float W = static_cast<float>(GetMyTexWidth(1)), H = static_cast<float>(GetMyTexHeight(1));
    fastBox->SetPosF(pos.x + W / 2 - 115, pos.y + 46);
    russianBox->SetPos(static_cast<int>(pos.x) - 50, static_cast<int>(pos.y) + 96);
    englishBox->SetPos(static_cast<int>(pos.x) + 110, static_cast<int>(pos.y) + 96);
    const int fw = resolutionButton->GetW();
    resolutionButton->SetPos(m.x - fw / 2, m.y + static_cast<int>(H / 4));
    creditsButton->SetPos(m.x + fw / 2, m.y + static_cast<int>(H / 4));
    const int bw = okButton->GetW(), by = m.y + static_cast<int>(BUTTONSOKANDCANCELINDENTY * H);
    okButton->SetPos(m.x - bw / 2, by);
    cancelButton->SetPos(m.x + bw / 2, by);
    if (credits) credits->Reset();
    // Open children are re-laid too, so a mode change moves them as well.
    if (resolution) resolution->Reset();
}

void PUZZLE_SETTINGS::ShowLanguage(Language language) {
    // Applied at once, so the texts switch before OK.
    SetLanguage(language);
    russianBox->box->checked = language == Language::Russian;
    englishBox->box->checked = language == Language::English;
    Reset();  // the title's width places the gear
}

bool PUZZLE_SETTINGS::PendingMode(int& screen, bool& full) const {
    return resolution && resolution->PendingMode(screen, full);
}

int PUZZLE_SETTINGS::Update(int code, float) {
    // A re-layout after a change of screen mode reads no input: that frame's click was handled.
    if (code == kReLayout) {
        Reset();
        return 0;
    }
    // Credits take every frame while open; any nonzero return closes them.
    if (credits) {
        if (credits->Update(0, 0.0f)) {
            delete credits;
            credits = nullptr;
        }
        return 0;
    }
    if (resolution) {
        const int r = resolution->Update(0, 0.0f);
        // These two codes close the resolution window and stop here.
        if (r == PUZZLE_RESOLUTION::kUnchanged || r == PUZZLE_RESOLUTION::kClosed) {
            delete resolution;
            resolution = nullptr;
            return 0;
        }
        // Other codes, such as 0, give 0. The window stays open on kApply, so its PendingMode can
        // be read through this one.
        return r == PUZZLE_RESOLUTION::kFullScreenToggled || r == PUZZLE_RESOLUTION::kApply ? r : 0;
    }
    // A nonzero result from the shared controls ends this frame.
    if (const int r = UpdateShared()) return r;
    if (fastBox->Update(0, 0.0f)) {
        fastCollector = fastBox->GetState() != 0;
        return kEighth;
    }
    // Two boxes that act as one choice: a press on the ticked one keeps it ticked.
    for (auto [box, language] : {std::pair{russianBox, Language::Russian}, std::pair{englishBox, Language::English}}) {
        if (!box->Update()) continue;
        // Pressing the ticked box unticks it, so it is ticked again.
        if (language == CurrentLanguage()) {
            box->box->checked = 1;
            return 0;
        }
        ShowLanguage(language);
        return kLanguage;
    }
    if (resolutionButton->Update(0, 0.0f) == 1) {
        PlaySound(eButtonDisabled);
        // The GUI pack is current only while the child is built.
        ZEL::PackSelection pack(C_NAME_PACK_GUI, C_PAS_GUI);
        resolution = new PUZZLE_RESOLUTION(font, profile);
        return 0;
    }
    if (creditsButton->Update(0, 0.0f) == 1) {
        PlaySound(eButtonDisabled);
        ZEL::PackSelection pack(C_NAME_PACK_GUI, C_PAS_GUI);
        credits = new PUZZLE_AUTHORS;
        return 0;
    }
    if (OkPressed()) {
        WriteShared();
        if (profile) profile->fastCollector = fastCollector;
        // Remembered only once changed: until then game.xml stays as it was and the locale rules.
        if (CurrentLanguage() != openedLanguage) ZEL::WriteMachineLanguage(LanguageCode(CurrentLanguage()));
        return 1;
    }
    if (CancelPressed()) {
        // The language is put back; the fast-collector flag and the profile stay untouched.
        if (CurrentLanguage() != openedLanguage) ShowLanguage(openedLanguage);
        return -1;
    }
    return 0;
}

int PUZZLE_SETTINGS::Render(int) {
    // Behind an open child, only the dimming layer and the child are drawn.
    if (credits || resolution) {
        if (blackTranslucent) blackTranslucent->Render(0);
        if (credits) credits->Render(0);
        if (resolution) resolution->Render(0);
        return 1;
    }
    RenderShared(chTEXT_SETTINGS_MENU_HEADER, ZEL::GetGame()->middle.x);
    Label(chTEXT_SETTINGS_GAME_FAST_COLLECTOR, fastBox->pos.x - 50, fastBox->pos.y - 10, 8);
    fastBox->Render(0);
    Label(chTEXT_SETTINGS_LANGUAGE, pos.x - 0.45f * GetMyTexWidth(1), russianBox->pos.y, 7);
    if (font) font->SetColor(C_FONT_MAIN_COLOR);
    russianBox->Render();
    englishBox->Render();
    // A flat button's text is drawn at the button's own position.
    auto flat = [this](JBUTTONMAP4* b, const char* text) {
        b->Render(0);
        Label(text, b->pos.x, b->pos.y, 0);
    };
    flat(resolutionButton, chTEXT_SETTINGS_MENU_RESOLUTION);
    flat(creditsButton, chTEXT_SETTINGS_MENU_AUTOR);
    okButton->Render(0);
    cancelButton->Render(0);
    return 1;
}

} // namespace GAME
