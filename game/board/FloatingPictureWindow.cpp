/*
 * A floating window with three size buttons and a close button, owned from construction to
 * destruction. Update reports one code per call: the first button that fires, OVER while the close
 * button's state is not 0, DRAG during a press-and-hold inside the frame, OVER while hovering,
 * else 0. SetPos, Move and SetSize each end in Repos, which bounds the place to the screen, takes
 * the size from scale and base size and lays the buttons.
 */
#include "game/board/FloatingPictureWindow.h"

#include "game/data/Config.h"
#include "game/board/BoardEnv.h"
#include "engine/gui/FourStateButton.h"

#include <algorithm>

namespace jigsaw {

FloatingPictureWindow::FloatingPictureWindow(engine::PackReader& pack, int baseW, int baseH)
    : baseWidth(baseW), baseHeight(baseH) {
    input = &env::Input();
    x1Button = new engine::FourStateButton(pack, Resources().floatingSize1Button);
    x2Button = new engine::FourStateButton(pack, Resources().floatingSize2Button);
    x3Button = new engine::FourStateButton(pack, Resources().floatingSize3Button);
    closeButton = new engine::FourStateButton(pack, Resources().floatingCloseButton);
    // The same scale SetSize(2) gives; width and height stay 0 until a call runs Repos.
    scale = engine::PointF(0.6f, 0.6f);
}

FloatingPictureWindow::~FloatingPictureWindow() {
    delete x1Button;
    delete x2Button;
    delete x3Button;
    delete closeButton;
}

int FloatingPictureWindow::Update() {
    if (x1Button->Update()) return SIZE1;
    if (x2Button->Update()) return SIZE2;
    if (x3Button->Update()) return SIZE3;
    if (closeButton->Update()) return CLOSE;
    if (closeButton->GetState() != 0) return OVER;
    if (input->IsMouseInFrame(static_cast<int>(pos.x), static_cast<int>(pos.y), width, height)) {
        const int l = input->LeftButton(), r = input->RightButton();
        // A drag starts only on a press (value 1) inside the frame and goes on while a button
        // reads 2 or more there; leaving the frame or letting go ends it.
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

int FloatingPictureWindow::Render() {
    x1Button->Render();
    x2Button->Render();
    x3Button->Render();
    closeButton->Render();
    return 1;
}

void FloatingPictureWindow::SetPos(int x, int y) {
    pos = engine::PointF(static_cast<float>(x), static_cast<float>(y));
    Repos();
}

void FloatingPictureWindow::Move(int dx, int dy) {
    pos.x += static_cast<float>(dx);
    pos.y += static_cast<float>(dy);
    Repos();
}

void FloatingPictureWindow::SetSize(int n) {
    // For example, n = 3 gives a scale of 0.9 and n = 7 is taken as 3.
    n = std::clamp(n, 1, 3);
    engine::FourStateButton* buttons[] = {x1Button, x2Button, x3Button};
    for (engine::FourStateButton* b : buttons) b->Activate(true);
    buttons[n - 1]->Activate(false);
    const float s = static_cast<float>(n) * 0.3f;
    scale = engine::PointF(s, s);
    Repos();
}

void FloatingPictureWindow::Repos() {
    // The bound is taken with the size from before this call. The far edges are applied first so
    // that a window larger than the screen keeps its top-left corner (and its size buttons) visible.
    pos.x = std::max(0.0f, std::min(pos.x, static_cast<float>(env::ScreenW() - width)));
    pos.y = std::max(0.0f, std::min(pos.y, static_cast<float>(env::ScreenH() - height)));
    // Both sides use scale.x; SetSize always sets both parts of scale alike.
    height = static_cast<int>(scale.x * static_cast<float>(baseHeight));
    width = static_cast<int>(scale.x * static_cast<float>(baseWidth));

    const float x = pos.x, y = pos.y;
    // The size buttons sit side by side from the left edge, each centred in a slot a quarter of
    // its picture's width, half its picture's height below the top; with widths of 80 the centres
    // are x + 10, x + 30 and x + 50.
    const float q1 = static_cast<float>(x1Button->PictureWidth()) / 4.0f;
    const float q2 = static_cast<float>(x2Button->PictureWidth()) / 4.0f;
    const float q3 = static_cast<float>(x3Button->PictureWidth()) / 4.0f;
    auto half = [](engine::FourStateButton* b) { return static_cast<float>(b->PictureHeight()) / 2.0f; };
    x1Button->SetPos(static_cast<int>(x + q1 / 2.0f), static_cast<int>(y + half(x1Button)));
    x2Button->SetPos(static_cast<int>(x + q1 + q2 / 2.0f), static_cast<int>(y + half(x2Button)));
    x3Button->SetPos(static_cast<int>(x + q1 + q2 + q3 / 2.0f), static_cast<int>(y + half(x3Button)));
    // The close button goes at the top-right corner.
    closeButton->SetPos(static_cast<int>(x) + width, static_cast<int>(y));
}

}  // namespace jigsaw
