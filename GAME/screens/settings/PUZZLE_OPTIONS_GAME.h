#pragma once
// The in-game options: volumes, the own cursor and the table colour.
#include "GAME/screens/settings/SETTINGS_WINDOW.h"

#include <cstdint>

namespace GAME {

class CHOICE_COLOR;

class PUZZLE_OPTIONS_GAME : public SETTINGS_WINDOW {
public:
    // With the GUI pack current.
    explicit PUZZLE_OPTIONS_GAME(PUZZLE_PLAYER_PROFILE* profile);
    ~PUZZLE_OPTIONS_GAME() override;

    // 0, 1 OK, -1 Cancel, 5 music, 6 sound, 7 cursor, 8 a swatch was chosen.
    int Update(int, float) override;
    int Render(int) override;
    void Reset();
    std::uint32_t GetColor() const { return color; }

    CHOICE_COLOR* chooser = nullptr;
    std::uint32_t color = 0;
};

} // namespace GAME
