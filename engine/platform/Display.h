#pragma once
// The display and the message box, behind a seam: tests set the desktop and never see a box.
#include "engine/core/Point.h"
#include "engine/gfx/DisplayModeSource.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

engine::Point DesktopSize();
std::vector<DisplayMode> DisplayModes();
void SetDisplayOverride(engine::Point desktop, std::vector<DisplayMode> modes);
void ClearDisplayOverride();

// The modes above, for the renderer.
class Display : public DisplayModeSource {
public:
    std::vector<DisplayMode> Modes() const override { return DisplayModes(); }
};

using MessageBoxHandler = std::function<void(const std::string& text, const std::string& caption)>;
// The system's message box: for what goes wrong before the game can draw a window of its own
// (no desktop room, no OpenGL, no game data); later messages show in the game's own look.
void ShowMessageBox(const std::string& text, const std::string& caption);
// Replaces the message box (nullptr restores it). Returns the previous handler.
MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler);
// What shows the box and returns once it is answered: SDL's own box unless replaced (nullptr
// restores it). It runs on a thread of its own, so the window's close button and TERM still end
// the game while it is open. Returns the previous one.
using MessageBoxRunner = std::function<void(const std::string& text, const std::string& caption)>;
MessageBoxRunner SetMessageBoxRunner(MessageBoxRunner runner);

}  // namespace engine
