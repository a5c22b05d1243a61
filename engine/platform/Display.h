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
void ShowMessageBox(const std::string& text, const std::string& caption);
// Replaces the message box (nullptr restores it). Returns the previous handler.
MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler);

}  // namespace engine
