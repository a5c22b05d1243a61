#pragma once
// The tool buttons at the bottom of the table while a puzzle is played. The button under the mouse
// grows, rises and pushes its neighbours aside; a click is handed to the controller, which switches
// the tool and tells the panel to show the button pushed (ShowPressed) or released (ShowReleased).
#include "engine/gui/Sprite.h"

#include <array>

namespace engine {
class ActionButton;
}
namespace engine {
class Input;
}
namespace engine {
class BitmapFont;
}

namespace jigsaw {

// The panel's tools.
enum class Tool { GuidePicture = 1, Leave, EdgeOnly, Hint, FloatingPicture, Sort, Magnifier, Settings };

class ToolPanel : public engine::Sprite {
public:
    static constexpr int kHeld = -3;  // a button is held down: the board keeps still this frame
    // What Update returns for a click on the tool.
    static constexpr int ClickOf(Tool tool) { return static_cast<int>(tool); }

    // Its pictures come from `pack`; tips are drawn with tipFont.
    ToolPanel(engine::PackReader& pack, const char* picture, engine::BitmapFont* tipFont);
    ~ToolPanel() override;

    // ClickOf a clicked tool (of Leave also for Esc), kHeld while a button is held down, else 0.
    int Update() override;
    int Render() override;
    // The buttons' tips, above everything else of the frame.
    void PostRender();

    void SetPos(int x, int y);
    void Repos();
    // The tool's button shown pushed in or released; the settings button never stays pushed.
    void ShowPressed(Tool tool);
    void ShowReleased(Tool tool);
    void ReleaseAll();
    // Every button back at rest, no tip: a window that opens over the panel takes the input, so
    // the panel stops following the mouse, and must not stay magnified beneath it.
    void Rest();
    void Activate() { active = true; }
    void Deactivate() { active = false; }
    bool Active() const { return active; }

    // The tool's button; null for a value outside the list.
    engine::ActionButton* GetButton(Tool tool) const;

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
    int Magnify(Tool tool, int mx, int my);
};

}  // namespace jigsaw
