#pragma once
// The help tips of a new player: how to handle pieces with the mouse (with or without turning),
// then what the pocket is for. A tip shows after its delay and answers only once it is drawn.
#include "ST/gui/JSPRITE.h"

class JBUTTONMAP4;

namespace GAME {

class FAQ_SCREEN : public JSPRITE {
public:
    enum Kind { kMouseRotation = 0, kMouse = 1, kPocket = 2 };
    static constexpr float kShowAfter = 3.0f;

    // With the GUI pack current.
    explicit FAQ_SCREEN(int kind);
    ~FAQ_SCREEN() override;
    FAQ_SCREEN(const FAQ_SCREEN&) = delete;
    FAQ_SCREEN& operator=(const FAQ_SCREEN&) = delete;

    // True (1) when the tip is to be closed.
    int Update(int, float) override;
    int Render(int) override;
    int Message(int) override { return 1; }
    void Reset();

    bool shown = false;
    float timer = 0.0f;
    int kind = kMouse;
    JSPRITE* picture1 = nullptr;
    JSPRITE* picture2 = nullptr;
    JBUTTONMAP4* okButton = nullptr;
};

} // namespace GAME
