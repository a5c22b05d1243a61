/*
 * Runs the floating picture's window: three size buttons and a close button along its top edge,
 * and a drag area the size of the scaled picture. SetPos, Move and SetSize each end in Repos,
 * which keeps the place on screen, recomputes the size from the scale and lays the buttons out
 * again. Update reports one code a frame and checks the buttons first, so a click a button reports
 * is never also a drag.
 */
#include "GAME/board/FLUING_FRAME.h"

#include "GAME/data/Config.h"
#include "GAME/board/BoardEnv.h"
#include "ST/gui/JBUTTONMAP4.h"

#include <algorithm>

namespace GAME {

// The frame starts at scale 0.6, the same scale SetSize(2) gives; width and height stay 0 until
// the first Repos.
FLUING_FRAME::FLUING_FRAME(int baseW, int baseH) : baseWidth(baseW), baseHeight(baseH) {
    input = &env::Input();
    x1Button = new JBUTTONMAP4(chX1);
    x2Button = new JBUTTONMAP4(chX2);
    x3Button = new JBUTTONMAP4(chX3);
    closeButton = new JBUTTONMAP4(chX);
    scale = JST::fPOINT(0.6f, 0.6f);
}

FLUING_FRAME::~FLUING_FRAME() {
    delete x1Button;
    delete x2Button;
    delete x3Button;
    delete closeButton;
}

// The first button whose Update returns true decides the code. Inside the frame, a mouse value of
// 1 starts a drag once, values of 2 or more continue it only while one is under way, and anything
// else ends it; leaving the frame ends it too.
int FLUING_FRAME::Update(int, float) {
    if (x1Button->Update(0, 0.0f)) return SIZE1;
    if (x2Button->Update(0, 0.0f)) return SIZE2;
    if (x3Button->Update(0, 0.0f)) return SIZE3;
    if (closeButton->Update(0, 0.0f)) return CLOSE;
    if (closeButton->GetState() != 0) return OVER;
    if (input->IsMouseInFrame(static_cast<int>(pos.x), static_cast<int>(pos.y), width, height)) {
        const int l = input->Lkm(), r = input->Rkm();
        if ((l == 1 || r == 1) && !dragging) {
            dragging = true;
            return DRAG;
        }
        if ((l >= 2 || r >= 2) && dragging) return DRAG;
        dragging = false;
        return OVER;
    }
    dragging = false;
    return 0;
}

int FLUING_FRAME::Render(int) {
    x1Button->Render(0);
    x2Button->Render(0);
    x3Button->Render(0);
    closeButton->Render(0);
    return 1;
}

void FLUING_FRAME::SetPos(int x, int y) {
    pos = JST::fPOINT(static_cast<float>(x), static_cast<float>(y));
    Repos();
}

void FLUING_FRAME::Move(int dx, int dy) {
    pos.x += static_cast<float>(dx);
    pos.y += static_cast<float>(dy);
    Repos();
}

void FLUING_FRAME::SetSize(int n) {
    n = std::clamp(n, 1, 3);
    JBUTTONMAP4* buttons[] = {x1Button, x2Button, x3Button};
    for (JBUTTONMAP4* b : buttons) b->Activate(true);
    buttons[n - 1]->Activate(false);
    const float s = static_cast<float>(n) * 0.3f;
    scale = JST::fPOINT(s, s);
    Repos();
}

void FLUING_FRAME::Repos() {
    
    // The bound is taken with the size from before this call. The far edges are applied first so
    // that a window larger than the screen keeps its top-left corner (and its size buttons) visible.
    pos.x = std::max(0.0f, std::min(pos.x, static_cast<float>(env::ScreenW() - width)));
    pos.y = std::max(0.0f, std::min(pos.y, static_cast<float>(env::ScreenH() - height)));
    height = static_cast<int>(scale.x * static_cast<float>(baseHeight));
    width = static_cast<int>(scale.x * static_cast<float>(baseWidth));

    const float x = pos.x, y = pos.y;
    // Each button takes a quarter of its texture's width. The three sit end to end from the left
    // corner, each centred in its quarter and half a texture height down; with quarters of 20 px
    // they centre at x+10, x+30 and x+50.
    const float q1 = static_cast<float>(x1Button->GetMyTexWidth(1)) / 4.0f;
    const float q2 = static_cast<float>(x2Button->GetMyTexWidth(1)) / 4.0f;
    const float q3 = static_cast<float>(x3Button->GetMyTexWidth(1)) / 4.0f;
    auto half = [](JBUTTONMAP4* b) { return static_cast<float>(b->GetMyTexHeight(1)) / 2.0f; };
    x1Button->SetPos(static_cast<int>(x + q1 / 2.0f), static_cast<int>(y + half(x1Button)));
    x2Button->SetPos(static_cast<int>(x + q1 + q2 / 2.0f), static_cast<int>(y + half(x2Button)));
    x3Button->SetPos(static_cast<int>(x + q1 + q2 + q3 / 2.0f), static_cast<int>(y + half(x3Button)));
    closeButton->SetPos(static_cast<int>(x) + width, static_cast<int>(y));
}

} // namespace GAME
