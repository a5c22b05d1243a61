#pragma once
// The credits window: the game and its team by role, the pictures and fonts it ships.
#include "ST/gui/JSPRITE.h"

class JBUTTONMAP4;

namespace GAME {

class PUZZLE_AUTHORS : public JSPRITE {
public:
    static constexpr int startText = 255, firstBlock = 200, secondBlock = 80;

    // With the GUI pack current.
    PUZZLE_AUTHORS();
    ~PUZZLE_AUTHORS() override;
    PUZZLE_AUTHORS(const PUZZLE_AUTHORS&) = delete;
    PUZZLE_AUTHORS& operator=(const PUZZLE_AUTHORS&) = delete;

    // True (1) when it is to be closed.
    int Update(int, float) override;
    int Render(int) override;
    int Message(int) override { return 1; }
    void Reset();

    JSPRITE* picture = nullptr;
    JBUTTONMAP4* okButton = nullptr;
};

} // namespace GAME
