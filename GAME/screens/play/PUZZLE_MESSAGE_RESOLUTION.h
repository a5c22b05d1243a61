#pragma once
// The notice the board shows when a saved puzzle was saved at another screen resolution:
// continue with it (1) or leave it (-1). Only its buttons answer; keys are not read.
#include "GAME/board/BoardWindow.h"
#include "ST/gui/JSPRITE.h"

class BUTTONACT;

class PUZZLE_MESSAGE_RESOLUTION : public JSPRITE, public GAME::BoardWindow {
public:
    // The owner selects the GUI pack first: the window and both buttons come from it.
    PUZZLE_MESSAGE_RESOLUTION();
    ~PUZZLE_MESSAGE_RESOLUTION() override;
    PUZZLE_MESSAGE_RESOLUTION(const PUZZLE_MESSAGE_RESOLUTION&) = delete;
    PUZZLE_MESSAGE_RESOLUTION& operator=(const PUZZLE_MESSAGE_RESOLUTION&) = delete;

    // Centred on the screen, the buttons side by side near the bottom edge.
    void Reset();
    // 1 continue, -1 leave, 0 open.
    int Update() override;
    void Render() override;
    using JSPRITE::Render;
    using JSPRITE::Update;

    BUTTONACT* okButton = nullptr;
    BUTTONACT* cancelButton = nullptr;
};
