#pragma once
// The settings window of the main menu: volumes, the own cursor, the fast collector, and the
// doors to the resolution screen and the credits.
#include "GAME/screens/settings/SETTINGS_WINDOW.h"

namespace GAME {

class PUZZLE_AUTHORS;
class PUZZLE_RESOLUTION;

class PUZZLE_SETTINGS : public SETTINGS_WINDOW {
public:
    // With the GUI pack current. Of the pictures only the check box is used.
    PUZZLE_SETTINGS(const char*, const char*, const char*, const char* checkBox, const char*, const char*,
                    ZEL::JFONT* font, PUZZLE_PLAYER_PROFILE* profile);
    ~PUZZLE_SETTINGS() override;

    // 0, 1 OK, -1 Cancel, 5 music, 6 sound, 7 cursor, 8 fast collector, and from the resolution
    // screen 3 and -15. Code 15 only lays the window out again.
    int Update(int code, float) override;
    int Render(int) override;
    void Reset();
    bool PendingMode(int& screen, bool& full) const override;

    JBUTTONCHK* fastBox = nullptr;
    JBUTTONMAP4* resolutionButton = nullptr;
    JBUTTONMAP4* creditsButton = nullptr;
    PUZZLE_AUTHORS* credits = nullptr;
    PUZZLE_RESOLUTION* resolution = nullptr;
    bool fastCollector = false;
};

} // namespace GAME
