#pragma once
// The game's window on SDL: creation with its GL context, windowed or desktop-sized full
// screen, the title, the cursor, and the event pump that feeds the game.
#include "engine/gfx/RenderDevice.h"

#include <cstdint>
#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

class RandomInput;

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
    // The wheel turned by `steps` notches, positive away from the player.
    virtual void OnWheel(int steps) { (void)steps; }
    // A file was dropped on the window.
    virtual void OnDropFile(const std::string& path) { (void)path; }
    // For random input aimed at the interface: a window point inside one of the places the last
    // frame offered to the mouse, chosen by `pick`; false when there is none.
    virtual bool AimPoint(std::uint32_t pick, int& x, int& y) { (void)pick, (void)x, (void)y; return false; }
};

// The virtual-key number of an SDL key code; 0 for keys the game does not know.
int VirtualKeyOf(int sdlKeycode);
// The virtual-key number of a key's place on the keyboard (an SDL scancode), as the US layout
// has it: letters, digits and punctuation; 0 for other places.
int VirtualKeyOfPlace(int scancode);
// A key event's virtual key: by its key code, else by its place, so a letter of a Cyrillic or
// Greek layout is the key at that place. 0 for keys the game does not know.
int VirtualKeyOfEvent(int sdlKeycode, int scancode);

class MainWindow {
public:
    MainWindow();
    ~MainWindow();
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    // Opens the window with a GL 3.3 core context; false when that is impossible.
    bool Open(const std::string& title);
    void Resize(int w, int h, bool full, bool stretch);
    void SetTitle(const char* utf8);
    void ShowSystemCursor(bool show);
    void fMouseShow(bool show) { mouseShown = show; }
    bool fGetMouseState() const { return mouseShown; }
    static std::uint32_t fGetSystemTime();
    static void fSleep(int ms);
    bool Exists() const { return window != nullptr; }
    bool RandomInputOn() const { return randomInput != nullptr; }
    SDL_Window* fGetWindow() const { return window; }

    // The OpenGL device on this window's context.
    std::unique_ptr<RenderDevice> CreateDevice();
    // The pending events; returns how many were delivered. A release whose press came in the
    // same pass ends the pass: the game sees a held button or key for one frame at least.
    int Pump(WindowEvents& sink);
    // Sleeps until an event arrives or `ms` pass (ms < 0: until an event).
    static void WaitEvent(int ms);

    int width = 1024, height = 768;
    bool fullScreen = false;
    int desktopWidth = 0, desktopHeight = 0;
    bool border = true, resize = false, minimize = true, maximize = false;
    bool mouseShown = true;
    float stretchScale = 1.0f;
    bool stretch = false;

private:
    SDL_Window* window = nullptr;
    void* context = nullptr;
    std::unique_ptr<RandomInput> randomInput;  // soak testing only
    // A release kept back for the next pass (type 0: none). Stored raw so SDL stays out of here.
    struct Held { std::uint32_t type = 0; int code = 0, x = 0, y = 0; };
    Held held;
    void Deliver(WindowEvents& sink, const Held& e);
};

} // namespace engine
