#pragma once
// The floating picture's window: its place, its size (three steps) and its controls. The board
// draws the picture itself and answers the codes of Update (sizes, drag, close).
#include "ST/gui/JST.h"

class JBUTTONMAP4;

namespace ZEL {
class ST_INPUT;
}

namespace GAME {

class FLUING_FRAME : public JST::STO {
public:
    // What Update reports.
    enum Code { SIZE1 = 1, SIZE2 = 2, SIZE3 = 3, DRAG = 4, CLOSE = 5, OVER = -3 };

    FLUING_FRAME(int baseWidth, int baseHeight);
    ~FLUING_FRAME() override;
    FLUING_FRAME(const FLUING_FRAME&) = delete;
    FLUING_FRAME& operator=(const FLUING_FRAME&) = delete;

    int Update(int, float) override;
    // The four buttons only; the picture is the board's.
    int Render(int) override;
    int Message(int) override { return 1; }
    using JST::STO::SetSize;

    void SetPos(int x, int y);
    void Move(int dx, int dy);
    // n = 1, 2 or 3: the size factor n x 0.3; the button of the current size shows as inactive.
    void SetSize(int n);
    // Keeps the window on screen, takes the new size and lays the buttons along its top edge.
    void Repos();

    float GetScale() const { return scale.x; }
    int GetWidth() const { return width; }
    int GetHeight() const { return height; }
    bool Dragging() const { return dragging; }

    ZEL::ST_INPUT* input = nullptr;
    JBUTTONMAP4* x1Button = nullptr;
    JBUTTONMAP4* x2Button = nullptr;
    JBUTTONMAP4* x3Button = nullptr;
    JBUTTONMAP4* closeButton = nullptr;
    int baseWidth = 0, baseHeight = 0;
    int width = 0, height = 0;
    bool dragging = false;
};

} // namespace GAME
