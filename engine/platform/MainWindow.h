#pragma once
// The game's window on SDL: creation with its GL context, windowed or desktop-sized full
// screen, the title, the cursor, and the event pump that feeds the game.
#include "engine/gfx/RenderDevice.h"

#include <cstdint>
#include <memory>
#include <string>
#include "engine/platform/WindowEvents.h"
#include "engine/platform/WindowPixels.h"

struct SDL_Window;
struct SDL_MouseButtonEvent;
struct SDL_KeyboardEvent;
struct SDL_TextInputEvent;

namespace engine {

class RandomInput;

// The virtual-key number of an SDL key code; 0 for keys the game does not know.
int VirtualKeyOf(int sdlKeycode);
// The virtual-key number of a key's place on the keyboard (an SDL scancode), as the US layout
// has it: letters, digits and punctuation; 0 for other places.
int VirtualKeyOfPlace(int scancode);
// A key event's virtual key: by its key code, else by its place, so a letter of a Cyrillic or
// Greek layout is the key at that place. 0 for keys the game does not know.
int VirtualKeyOfEvent(int sdlKeycode, int scancode);

// Where the window sits on the desktop and its size, as it is when not full screen.
struct WindowPlace {
    int x = 0, y = 0, w = 0, h = 0;
    bool placed = false;  // false: centred on the desktop, x and y unknown
    bool maximised = false;
};

class MainWindow {
public:
    MainWindow();
    ~MainWindow();
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    // Opens the window with a GL 3.3 core context; false when that is impossible.
    bool Open(const std::string& title);
    void Resize(int w, int h, bool full, bool stretch);
    // A window the player resizes and maximises, down to minW x minH; off: its size is the game's.
    void AllowResize(bool on, int minW, int minH);
    // Desktop-sized full screen, or back to the window as it was before.
    void SetFullScreen(bool full);
    // The window out of full screen at `place` (its size no smaller than the least allowed).
    void PlaceWindow(const WindowPlace& place);
    // The window's place when not full screen: as it is now, or as it was before full screen or
    // maximising.
    WindowPlace Place() const;
    void SetTitle(const char* utf8);
    void ShowSystemCursor(bool show);
    bool Exists() const { return window != nullptr; }
    bool RandomInputOn() const { return randomInput != nullptr; }

    // A size of the window's points in its drawable's pixels, as the game lays out and draws.
    Point InPixels(int w, int h) const { return pixels.SizeInPixels(w, h); }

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
    WindowPlace place;
    int minWidth = 0, minHeight = 0;
    void NoteWindowEvent(WindowEvents& sink, int event, int data1, int data2);
    // The window's points and its drawable's pixels, as they are now.
    void MeasurePixels();
    // The mouse at a window point, told in pixels.
    void MoveMouse(WindowEvents& sink, int x, int y) const;
    WindowPixels pixels;
    void* context = nullptr;
    std::unique_ptr<RandomInput> randomInput;  // soak testing only
    // A release kept back for the next pass (type 0: none). Stored raw so SDL stays out of here.
    struct Held {
        std::uint32_t type = 0;
        int code = 0, x = 0, y = 0;
    };
    Held held;
    void Deliver(WindowEvents& sink, const Held& e);
    // One pass of Pump, by kind of event; false: the event was kept back and the pass ends.
    struct Pass;
    bool PassButton(WindowEvents& sink, Pass& pass, const SDL_MouseButtonEvent& e);
    void PassKeyDown(WindowEvents& sink, Pass& pass, const SDL_KeyboardEvent& e);
    bool PassKeyUp(WindowEvents& sink, Pass& pass, const SDL_KeyboardEvent& e);
    bool PassText(WindowEvents& sink, const SDL_TextInputEvent& e);
};

}  // namespace engine
