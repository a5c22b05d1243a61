#pragma once
// The settings window of the main menu: volumes, the own cursor, the fast collector, the
// language, and the doors to the resolution screen and the credits.
#include "game/data/Language.h"
#include "game/screens/settings/SettingsWindowBase.h"

namespace jigsaw {

struct SharedAssets;

class LabelledCheckBox;
class CreditsWindow;
class ResolutionWindow;

class MenuSettingsWindow : public SettingsWindowBase {
public:
    // With the GUI pack current. Of the pictures only the check box is used.
    MenuSettingsWindow(const char*, const char*, const char*, const char* checkBox, const char*, const char*,
                       const SharedAssets& assets, PlayerRecord* profile);
    ~MenuSettingsWindow() override;

    // 0, 1 OK, -1 Cancel, 5 music, 6 sound, 7 cursor, 8 fast collector, 9 language (already in
    // use: the owner refreshes the texts it keeps), and from the resolution screen 3 and -15.
    // Code 15 only lays the window out again. The language applies at once; OK writes it into
    // game.xml and Cancel puts back the one the window opened with.
    int Update() override;
    // Lays the window out again after a change of screen mode; reads no input, that frame's
    // click was handled.
    void Relayout() override { Reset(); }
    int Render() override;
    void Reset();
    bool PendingMode(int& screen, bool& full) const override;

    engine::CheckBox* fastBox = nullptr;
    engine::FourStateButton* resolutionButton = nullptr;
    engine::FourStateButton* creditsButton = nullptr;
    CreditsWindow* credits = nullptr;
    ResolutionWindow* resolution = nullptr;
    LabelledCheckBox* russianBox = nullptr;
    LabelledCheckBox* englishBox = nullptr;
    bool fastCollector = false;
    Language openedLanguage = Language::Russian;

private:
    void ShowLanguage(Language language);
};

}  // namespace jigsaw
