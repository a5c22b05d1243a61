#pragma once
// What the main window tells its owner: focus, closing, a changed size or picture, a dropped file.
#include "engine/gfx/RenderDevice.h"
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

// Where the pump delivers what happened; positions are window pixels.
class WindowEvents {
public:
    virtual ~WindowEvents() = default;
    virtual void OnMouseMove(int x, int y) = 0;
    virtual void OnButton(int button, bool down, int clicks) = 0;  // 0 left, 1 right, 2 middle
    virtual void OnKeyDown(int vk, const std::u16string& text, char16_t unshifted) = 0;
    virtual void OnKeyUp(int vk) = 0;
    virtual void OnFocus(bool gained, bool minimise) = 0;
    virtual void OnClose() = 0;
    // The window's picture was lost or no longer fits (shown, exposed, resized, restored, focus
    // back): the next frame must be drawn and presented even if nothing in it changed.
    virtual void OnRepaint() {}
    // The window's inside is now w x h window pixels (dragged, maximised, restored, full screen
    // on or off).
    virtual void OnResized(int w, int h) { (void)w, (void)h; }
    // The wheel turned by `steps` notches, positive away from the player.
    virtual void OnWheel(int steps) { (void)steps; }
    // A file was dropped on the window.
    virtual void OnDropFile(const std::string& path) { (void)path; }
    // For random input aimed at the interface: a window point inside one of the places the last
    // frame offered to the mouse, chosen by `pick`; false when there is none.
    virtual bool AimPoint(std::uint32_t pick, int& x, int& y) {
        (void)pick, (void)x, (void)y;
        return false;
    }
};

}  // namespace engine
