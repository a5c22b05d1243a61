#pragma once
// The floating picture's window: its place, its size (three steps) and its controls. The board
// draws the picture itself and answers the codes of Update (sizes, drag, close).
#include "engine/gui/PlacedObject.h"

namespace engine {
class FourStateButton;
class PackReader;
}

namespace engine {
class Input;
}

namespace jigsaw {

class FloatingPictureWindow : public engine::PlacedObject {
public:
    // What Update reports.
    enum Code { SIZE1 = 1, SIZE2 = 2, SIZE3 = 3, DRAG = 4, CLOSE = 5, OVER = -3 };

    // Its buttons come from `pack`.
    FloatingPictureWindow(engine::PackReader& pack, int baseWidth, int baseHeight);
    ~FloatingPictureWindow() override;
    FloatingPictureWindow(const FloatingPictureWindow&) = delete;
    FloatingPictureWindow& operator=(const FloatingPictureWindow&) = delete;

    int Update() override;
    // The four buttons only; the picture is the board's.
    int Render() override;
    using engine::PlacedObject::SetSize;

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

    engine::Input* input = nullptr;
    engine::FourStateButton* x1Button = nullptr;
    engine::FourStateButton* x2Button = nullptr;
    engine::FourStateButton* x3Button = nullptr;
    engine::FourStateButton* closeButton = nullptr;
    int baseWidth = 0, baseHeight = 0;
    int width = 0, height = 0;
    bool dragging = false;
};

}  // namespace jigsaw
