#pragma once
// The tool buttons at the bottom of the table while a puzzle is played. The button under the mouse
// grows, rises and pushes its neighbours aside; a click is handed to the controller, which switches
// the tool and tells the panel to show the button pushed (PushButton) or released (DropButton).
#include "engine/gui/Sprite.h"

#include <array>

namespace engine { class ActionButton; }

namespace engine {
class Input;
class BitmapFont;
} // namespace engine

class ToolPanel : public engine::Sprite {
public:
    // Button numbers: what Update returns and what PushButton/DropButton take.
    enum Button { GUIDE_PICTURE = 1, EXIT = 2, BORDER = 3, HINT = 4, PICTURE = 5, SORT = 6, MAGNIFIER = 7, SETTINGS = 8 };
    static constexpr int kHeld = -3;  // a button is held down: the board keeps still this frame

    // The buttons' pictures come from the pack selected by the caller; tips are drawn with tipFont.
    ToolPanel(const char* picture, engine::BitmapFont* tipFont);
    ~ToolPanel() override;

    // 1 ... 8 for a clicked button (2 also for Esc), kHeld while one is held down, else 0.
    int Update(int, float) override;
    int Render(int) override;
    int Message(int) override { return 0; }
    // The buttons' tips, above everything else of the frame.
    void PostRender();

    void SetPos(int x, int y);
    void Repos();
    void PushButton(int n);
    void DropButton(int n);
    void DropButtons();
    // Every button back at rest, no tip: a window that opens over the panel takes the input, so
    // the panel stops following the mouse, and must not stay magnified beneath it.
    void Rest();
    void Activate() { active = true; }
    void Deactivate() { active = false; }
    bool Active() const { return active; }

    // The button with number n (1 ... 8), null for any other n.
    engine::ActionButton* GetButton(int n) const;

    engine::ActionButton* exitButton = nullptr;
    engine::ActionButton* borderButton = nullptr;
    engine::ActionButton* frameButton = nullptr;
    engine::ActionButton* hintButton = nullptr;
    engine::ActionButton* pictureButton = nullptr;
    engine::ActionButton* sortButton = nullptr;
    engine::ActionButton* magnifierButton = nullptr;
    engine::ActionButton* settingsButton = nullptr;
    engine::Input* input = nullptr;
    bool active = true;

private:
    // Grows the button under the mouse and pushes its neighbours; returns its click or hold code.
    int Magnify(int n, int mx, int my);
};
