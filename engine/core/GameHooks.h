#pragma once
// What the game object asks of the game: loading, the frame's update and drawing, and the window's
// news. One object set on the game object instead of a callback per event; every hook does nothing
// by default, so a test implements only the ones it watches.
#include <string>

namespace engine {

class GameHooks {
public:
    virtual ~GameHooks() = default;

    // The loading thread: everything the game loads before its first frame. The game ends the
    // loading phase itself (`Application::loading`); returning ends it too.
    virtual void LoadAssets() {}
    // Main thread, once a loop iteration after loading, before the input ages.
    virtual int Update() { return 0; }
    // The frame's scene, and what is drawn over it at screen scale (the cursor, tips).
    virtual void Render() {}
    virtual void RenderOverlay() {}
    // The window lost or got back the focus.
    virtual void OnFocus(bool gained) { (void)gained; }
    // The renderer had to rebuild its targets: the game lays itself out again.
    virtual void OnRendererReset() {}
    // The screen changed size or left or entered full screen with the window: the game lays
    // itself out for the new size.
    virtual void OnScreenResized() {}
    // The window is about to close (close button, window manager, a quit signal).
    virtual void OnClose() {}
    // game.xml has been read, before the loading thread starts (also when no renderer could be
    // made: the game tells that in the language the file chose).
    virtual void OnConfigLoaded() {}
    // A file was dropped on the window, its path as the desktop gave it.
    virtual void OnFileDropped(const std::string& path) { (void)path; }
};

}  // namespace engine
