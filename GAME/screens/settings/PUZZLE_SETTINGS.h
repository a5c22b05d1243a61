#pragma once
// The settings window of the main menu: volumes, the own cursor, the fast collector, the
// language, and the doors to the resolution screen and the credits.
#include "GAME/data/Language.h"
#include "GAME/screens/settings/SETTINGS_WINDOW.h"

namespace GAME {

class CHEBOX_TEXT;
class PUZZLE_AUTHORS;
class PUZZLE_RESOLUTION;

class PUZZLE_SETTINGS : public SETTINGS_WINDOW {
public:
    // With the GUI pack current. Of the pictures only the check box is used.
    PUZZLE_SETTINGS(const char*, const char*, const char*, const char* checkBox, const char*, const char*,
                    ZEL::JFONT* font, PUZZLE_PLAYER_PROFILE* profile);
    ~PUZZLE_SETTINGS() override;

    // 0, 1 OK, -1 Cancel, 5 music, 6 sound, 7 cursor, 8 fast collector, 9 language (already in
    // use: the owner refreshes the texts it keeps), and from the resolution screen 3 and -15.
    // Code 15 only lays the window out again. The language applies at once; OK writes it into
    // game.xml and Cancel puts back the one the window opened with.
    enum { kLanguage = 9 };
    int Update(int code, float) override;
    int Render(int) override;
    void Reset();
    bool PendingMode(int& screen, bool& full) const override;

    JBUTTONCHK* fastBox = nullptr;
    JBUTTONMAP4* resolutionButton = nullptr;
    JBUTTONMAP4* creditsButton = nullptr;
    PUZZLE_AUTHORS* credits = nullptr;
    PUZZLE_RESOLUTION* resolution = nullptr;
    CHEBOX_TEXT* russianBox = nullptr;
    CHEBOX_TEXT* englishBox = nullptr;
    bool fastCollector = false;
    Language openedLanguage = Language::Russian;

private:
    void ShowLanguage(Language language);
};

} // namespace GAME
