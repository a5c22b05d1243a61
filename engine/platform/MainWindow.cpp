/*
 * Puts the game in an SDL window with an OpenGL 3.3 core context and turns SDL's events into calls
 * on a WindowEvents sink, with keys given as the game's virtual key numbers. Open must succeed
 * before CreateDevice gives a device; Pump is called each frame and drains the queue. A mouse
 * button or key released in the same pass that pressed it has its release kept in `held`. Pump
 * then stops early and delivers that release first on its next call. The window's size and place
 * outside full screen are tracked in `place`, and Place reports them.
 */
#include "engine/platform/MainWindow.h"

#include "engine/core/Diag.h"
#include "engine/core/Input.h"
#include "engine/core/Utf.h"
#include "engine/platform/Display.h"
#include "engine/platform/GLDevice.h"
#include "engine/platform/ImageCodec.h"
#include "engine/platform/RandomInput.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <bitset>
#include <signal.h>
#include <vector>

namespace engine {

// The key's symbol under the current layout, as the game numbers keys; 0 when the table has no
// entry. Ranges are offsets: SDLK_c gives 0x41 + 2 = 0x43, and SDLK_F3 gives 0x72. Keypad 0 is
// listed on its own because SDL does not number it just before keypad 1.
int VirtualKeyOf(int k) {
    if (k >= SDLK_a && k <= SDLK_z) return 0x41 + (k - SDLK_a);
    if (k >= SDLK_0 && k <= SDLK_9) return 0x30 + (k - SDLK_0);
    if (k >= SDLK_F1 && k <= SDLK_F12) return 0x70 + (k - SDLK_F1);
    if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return 0x61 + (k - SDLK_KP_1);
    switch (k) {
        case SDLK_BACKSPACE: return 0x08;
        case SDLK_TAB: return 0x09;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return 0x0D;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT: return 0x10;
        case SDLK_LCTRL:
        case SDLK_RCTRL: return 0x11;
        case SDLK_LALT:
        case SDLK_RALT: return 0x12;
        case SDLK_PAUSE: return 0x13;
        case SDLK_CAPSLOCK: return 0x14;
        case SDLK_ESCAPE: return 0x1B;
        case SDLK_SPACE: return 0x20;
        case SDLK_PAGEUP: return 0x21;
        case SDLK_PAGEDOWN: return 0x22;
        case SDLK_END: return 0x23;
        case SDLK_HOME: return 0x24;
        case SDLK_LEFT: return 0x25;
        case SDLK_UP: return 0x26;
        case SDLK_RIGHT: return 0x27;
        case SDLK_DOWN: return 0x28;
        case SDLK_INSERT: return 0x2D;
        case SDLK_DELETE: return 0x2E;
        case SDLK_KP_0: return 0x60;
        case SDLK_KP_MULTIPLY: return 0x6A;
        case SDLK_KP_PLUS: return 0x6B;
        case SDLK_KP_MINUS: return 0x6D;
        case SDLK_KP_PERIOD: return 0x6E;
        case SDLK_KP_DIVIDE: return 0x6F;
        case SDLK_SEMICOLON: return 0xBA;
        case SDLK_EQUALS: return 0xBB;
        case SDLK_COMMA: return 0xBC;
        case SDLK_MINUS: return 0xBD;
        case SDLK_PERIOD: return 0xBE;
        case SDLK_SLASH: return 0xBF;
        case SDLK_BACKQUOTE: return 0xC0;
        case SDLK_LEFTBRACKET: return 0xDB;
        case SDLK_BACKSLASH: return 0xDC;
        case SDLK_RIGHTBRACKET: return 0xDD;
        case SDLK_QUOTE: return 0xDE;
        default: return 0;
    }
}

// A fallback by physical place. On a layout whose letter key types a character outside the table,
// the key where US 'Q' sits still gives 0x51. SDL numbers scancode 0 after 9, so 1 to 9 map to
// 0x31 up and 0 maps to 0x30 on its own.
int VirtualKeyOfPlace(int scancode) {
    // Where the US layout has its letters, digits and punctuation; other layouts keep the place.
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) return 0x41 + (scancode - SDL_SCANCODE_A);
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) return 0x31 + (scancode - SDL_SCANCODE_1);
    switch (scancode) {
        case SDL_SCANCODE_0: return 0x30;
        case SDL_SCANCODE_SEMICOLON: return 0xBA;
        case SDL_SCANCODE_EQUALS: return 0xBB;
        case SDL_SCANCODE_COMMA: return 0xBC;
        case SDL_SCANCODE_MINUS: return 0xBD;
        case SDL_SCANCODE_PERIOD: return 0xBE;
        case SDL_SCANCODE_SLASH: return 0xBF;
        case SDL_SCANCODE_GRAVE: return 0xC0;
        case SDL_SCANCODE_LEFTBRACKET: return 0xDB;
        case SDL_SCANCODE_BACKSLASH: return 0xDC;
        case SDL_SCANCODE_RIGHTBRACKET: return 0xDD;
        case SDL_SCANCODE_APOSTROPHE: return 0xDE;
        default: return 0;
    }
}

// The symbol wins; the place is asked only when the symbol is unknown.
int VirtualKeyOfEvent(int sdlKeycode, int scancode) {
    const int vk = VirtualKeyOf(sdlKeycode);
    return vk ? vk : VirtualKeyOfPlace(scancode);
}

MainWindow::MainWindow() {
    const engine::Point d = DesktopSize();
    desktopWidth = d.x;
    desktopHeight = d.y;
}

// The context goes first, then the window it was made for.
MainWindow::~MainWindow() {
    if (context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context));
    if (window) SDL_DestroyWindow(window);
}

// Sets up video and the window, and returns false on any failure with `window` left null. The
// window is created hidden and shown only after Resize and MeasurePixels, so it first appears at
// its final size and mode.
bool MainWindow::Open(const std::string& title) {
    Diag("WindowInit");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Diag(std::string(" Window create error ") + SDL_GetError());
        return false;
    }
    // A hang-up (the terminal or session going away) closes the window as SIGTERM does: SDL turns
    // that one into a quit event, so the same handler serves both.
    struct sigaction term {};
    // The SIGTERM handler is copied to SIGHUP only when one is installed; with the default or an
    // ignore in place, SIGHUP is left as it is.
    if (sigaction(SIGTERM, nullptr, &term) == 0 && term.sa_handler != SIG_DFL && term.sa_handler != SIG_IGN)
        sigaction(SIGHUP, &term, nullptr);
    // These attributes must be set before the window and its context are created, which read them.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                              SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        Diag(std::string(" Window create error ") + SDL_GetError());
        return false;
    }
    // The window icon ships beside the game as a plain picture; without it the desktop's default.
    // Read like every picture file, so nothing but a picture's bytes is ever read for it.
    int iw = 0, ih = 0;
    std::vector<std::uint32_t> iconPixels;
    // The surface only points into iconPixels, which outlives it; it is freed once SetWindowIcon
    // has returned.
    if (!DecodeImageFile("icon.png", iw, ih, iconPixels, nullptr)) {
        Diag("icon.png not used");
    } else if (SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(iconPixels.data(), iw, ih, 32, iw * 4,
                                                                      SDL_PIXELFORMAT_ARGB8888)) {
        SDL_SetWindowIcon(window, icon);
        SDL_FreeSurface(icon);
    }
    context = SDL_GL_CreateContext(window);
    if (!context) {
        Diag(std::string(" Window create error ") + SDL_GetError());
        // The window is dropped too, so every later `if (!window)` guard sees a window that was
        // never opened.
        SDL_DestroyWindow(window);
        window = nullptr;
        return false;
    }
    // Vsync may be refused (it is under Xvfb and offscreen); pacing never depends on it.
    SDL_GL_SetSwapInterval(1);
    Diag("Window created\n===========================");
    // Applies the size and mode stored by any Resize call made before Open.
    Resize(width, height, fullScreen, stretch);
    MeasurePixels();
    SDL_ShowWindow(window);
    SDL_StartTextInput();
    randomInput = RandomInput::FromEnvironment();
    return true;
}

// Values are stored even without a window, so a call before Open takes effect when Open runs. Only
// the windowed branch applies the border, the resize flag and the size, and it centres the window.
void MainWindow::Resize(int w, int h, bool full, bool str) {
    width = w;
    height = h;
    fullScreen = full;
    stretch = str;
    if (!window) return;
    if (full) {
        SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    } else {
        SDL_SetWindowFullscreen(window, 0);
        SDL_SetWindowBordered(window, border ? SDL_TRUE : SDL_FALSE);
        SDL_SetWindowResizable(window, resize ? SDL_TRUE : SDL_FALSE);
        SDL_SetWindowSize(window, w, h);
        SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
    stretchScale = 1.0f;
}

// The minimums are zero while resizing is off, so PlaceWindow then clamps nothing. SDL takes only
// positive minimums, hence the 1.
void MainWindow::AllowResize(bool on, int minW, int minH) {
    resize = on;
    minWidth = on ? minW : 0;
    minHeight = on ? minH : 0;
    if (!window) return;
    SDL_SetWindowMinimumSize(window, std::max(1, minWidth), std::max(1, minHeight));
    SDL_SetWindowResizable(window, on ? SDL_TRUE : SDL_FALSE);
}

// Only the mode changes; width, height and the border are left as they were.
void MainWindow::SetFullScreen(bool full) {
    fullScreen = full;
    if (window) SDL_SetWindowFullscreen(window, full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

// The size is clamped to the minimum: with minWidth 800, a kept width of 640 becomes 800. A
// maximised window is restored before the size is set, so the size lands on the normal window, and
// it is maximised again afterwards if the kept place says so.
void MainWindow::PlaceWindow(const WindowPlace& p) {
    place = p;
    place.w = std::max(p.w, minWidth);
    place.h = std::max(p.h, minHeight);
    fullScreen = false;
    width = place.w;
    height = place.h;
    if (!window) return;
    SDL_SetWindowFullscreen(window, 0);
    SDL_SetWindowBordered(window, SDL_TRUE);
    SDL_SetWindowResizable(window, resize ? SDL_TRUE : SDL_FALSE);
    if (SDL_GetWindowFlags(window) & SDL_WINDOW_MAXIMIZED) SDL_RestoreWindow(window);
    SDL_SetWindowSize(window, place.w, place.h);
    if (place.placed) SDL_SetWindowPosition(window, place.x, place.y);
    else SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    if (place.maximised) SDL_MaximizeWindow(window);
}

// The live geometry is read only for a resizable window that is neither full screen nor maximised.
// Otherwise the kept copy is returned, which for a maximised window holds its size from before.
WindowPlace MainWindow::Place() const {
    WindowPlace p = place;
    // Not every window manager says where it put the window: asked, when the answer is the one kept.
    if (window && resize && !fullScreen && !p.maximised && !(SDL_GetWindowFlags(window) & SDL_WINDOW_MAXIMIZED)) {
        SDL_GetWindowPosition(window, &p.x, &p.y);
        SDL_GetWindowSize(window, &p.w, &p.h);
        p.placed = true;
    }
    return p;
}

// Called before PassWindowEvent for each window event, so OnResized reaches the sink before
// OnRepaint. Whether the window is maximised comes from the kept flag or from SDL's live one,
// whichever says so.
void MainWindow::NoteWindowEvent(WindowEvents& sink, int event, int data1, int data2) {
    // Out of full screen the window's own size and place are the player's: kept for game.xml,
    // the size unless maximised, so a restore goes back to it.
    const bool maximised = place.maximised || (window && (SDL_GetWindowFlags(window) & SDL_WINDOW_MAXIMIZED) != 0);
    switch (event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            if (fullScreen) break;
            width = data1;
            height = data2;
            if (!maximised && resize) {
                place.w = data1;
                place.h = data2;
            }
            MeasurePixels();
            {
                // The sink is given the drawable size in pixels, which on a high-density display
                // differs from the event's size in points.
                const Point drawn = pixels.SizeInPixels(data1, data2);
                sink.OnResized(drawn.x, drawn.y);
            }
            break;
        case SDL_WINDOWEVENT_MOVED:
            if (fullScreen || maximised || !resize) break;
            place.x = data1;
            place.y = data2;
            place.placed = true;
            break;
        case SDL_WINDOWEVENT_MAXIMIZED:
            if (!fullScreen) place.maximised = true;
            break;
        case SDL_WINDOWEVENT_RESTORED:
            if (!fullScreen) place.maximised = false;
            break;
        default: break;
    }
}

// Points and drawable pixels are both kept so that pixels can convert mouse positions; Pump calls
// this every frame.
void MainWindow::MeasurePixels() {
    if (!window) return;
    SDL_GetWindowSize(window, &pixels.pointsW, &pixels.pointsH);
    SDL_GL_GetDrawableSize(window, &pixels.pixelsW, &pixels.pixelsH);
}

// SDL reports the mouse in points; the sink gets pixels.
void MainWindow::MoveMouse(WindowEvents& sink, int x, int y) const {
    const Point p = pixels.ToPixels(x, y);
    sink.OnMouseMove(p.x, p.y);
}

void MainWindow::SetTitle(const char* utf8) {
    if (window) SDL_SetWindowTitle(window, utf8 ? utf8 : "");
}

void MainWindow::ShowSystemCursor(bool show) { SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE); }

std::unique_ptr<RenderDevice> MainWindow::CreateDevice() {
    if (!window || !context) return nullptr;
    auto dev = std::make_unique<GLDevice>(window);
    if (!dev->Ok()) return nullptr;
    // The strings come from the context Open made current.
    Diag(std::string("About hardware:\n===========================\nD3D Driver:    ") +
         reinterpret_cast<const char*>(glGetString(GL_RENDERER)) + "\nDescription:   " +
         reinterpret_cast<const char*>(glGetString(GL_VERSION)) + "\n===========================");
    return dev;
}

void MainWindow::WaitEvent(int ms) {
    // Waits without taking the event, which stays queued for the next Pump; a negative time waits
    // for as long as it takes.
    if (ms < 0) SDL_WaitEvent(nullptr);
    else SDL_WaitEventTimeout(nullptr, ms);
}

// Only the two kinds of event that are ever held are replayed; a held button release moves the
// mouse to where it was released first.
void MainWindow::Deliver(WindowEvents& sink, const Held& e) {
    if (e.type == SDL_MOUSEBUTTONUP) {
        MoveMouse(sink, e.x, e.y);
        sink.OnButton(e.code, false, 1);
    } else if (e.type == SDL_KEYUP) {
        sink.OnKeyUp(e.code);
    }
}

namespace {

// SDL's button number as the game counts them; -1 for buttons it does not use.
int GameButton(int sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return -1;
    }
}

// Gaining focus and restoring both repaint and report focus; minimising reports focus lost with
// the second flag set.
void PassWindowEvent(WindowEvents& sink, const SDL_WindowEvent& w) {
    switch (w.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
            sink.OnRepaint();
            sink.OnFocus(true, false);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST: sink.OnFocus(false, false); break;
        case SDL_WINDOWEVENT_MINIMIZED: sink.OnFocus(false, true); break;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_MAXIMIZED: sink.OnRepaint(); break;
        case SDL_WINDOWEVENT_CLOSE: sink.OnClose(); break;
        default: break;
    }
}

void PassDrop(WindowEvents& sink, const SDL_DropEvent& d) {
    if (!d.file) return;
    // SDL hands the path (or dropped text, which is no picture) over to us to free.
    const std::string path = d.file;
    SDL_free(d.file);
    if (d.type == SDL_DROPFILE) sink.OnDropFile(path);
}

}  // namespace

// What went down in this pass: its release waits for the next one, or a quick click or tap would
// come and go between two frames and the game would never see it.
struct MainWindow::Pass {
    // One bit for each game button 0 to 2.
    unsigned buttonsDown = 0;
    // Indexed by the key number's low byte.
    std::bitset<256> keysDown;
};

// Returns false when it holds a release back. Pump then stops, and the rest of the queue waits for
// the next pass. Buttons the game does not use are skipped and the pass goes on. The mouse is
// moved to the event's point before OnButton, so the sink sees the click where it happened.
bool MainWindow::PassButton(WindowEvents& sink, Pass& pass, const SDL_MouseButtonEvent& e) {
    const int b = GameButton(e.button);
    if (b < 0) return true;
    const bool down = e.type == SDL_MOUSEBUTTONDOWN;
    if (!down && (pass.buttonsDown & (1u << b))) {
        held = {SDL_MOUSEBUTTONUP, b, e.x, e.y};
        return false;
    }
    if (down) pass.buttonsDown |= 1u << b;
    MoveMouse(sink, e.x, e.y);
    sink.OnButton(b, down, e.clicks);
    return true;
}

void MainWindow::PassKeyDown(WindowEvents& sink, Pass& pass, const SDL_KeyboardEvent& e) {
    int vk = VirtualKeyOfEvent(e.keysym.sym, e.keysym.scancode);
    // The text of a key arrives as its own event right behind it: attach it to the key.
    std::u16string text;
    SDL_Event t;
    // Only the very next event is looked at, and it is taken from the queue only when it is text,
    // so the loop in Pump never sees that text twice.
    if (SDL_PeepEvents(&t, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1 && t.type == SDL_TEXTINPUT) {
        SDL_PeepEvents(&t, 1, SDL_GETEVENT, SDL_TEXTINPUT, SDL_TEXTINPUT);
        text = Utf8ToUtf16(t.text.text);
    }
    const int sym = e.keysym.sym;
    // The symbol itself when it is printable ASCII, whatever the modifiers.
    const char16_t unshifted = (sym >= 0x20 && sym < 0x7F) ? static_cast<char16_t>(sym) : 0;
    // A key the table does not know still brings the text it typed.
    if (!vk && !text.empty()) vk = key::PACKET;
    if (!vk) return;
    // A key press never ends the pass; only its release within the same pass is held.
    pass.keysDown.set(static_cast<std::size_t>(vk) & 0xFF);
    sink.OnKeyDown(vk, text, unshifted);
}

bool MainWindow::PassKeyUp(WindowEvents& sink, Pass& pass, const SDL_KeyboardEvent& e) {
    int vk = VirtualKeyOfEvent(e.keysym.sym, e.keysym.scancode);
    if (!vk) vk = key::PACKET;  // released like any key; a no-op unless it typed text
    // A key pressed earlier in this pass releases in the next one.
    if (pass.keysDown.test(static_cast<std::size_t>(vk) & 0xFF)) {
        held = {SDL_KEYUP, vk, 0, 0};
        return false;
    }
    sink.OnKeyUp(vk);
    return true;
}

// Always holds the release and ends the pass. Pump returns n rather than n - 1 here because this
// text event has already been handled.
bool MainWindow::PassText(WindowEvents& sink, const SDL_TextInputEvent& e) {
    // Text with no key in front of it (an input method, a composed character): a press of the
    // text key now, its release in the next pass.
    const std::u16string text = Utf8ToUtf16(e.text);
    if (text.empty()) return true;
    sink.OnKeyDown(key::PACKET, text, 0);
    held = {SDL_KEYUP, key::PACKET, 0, 0};
    return false;
}

// Returns how many events it handled, the held one included. The random input is fed first, then
// the release held from the last pass, then the queue. When a button or key release is held, the
// count leaves it out, because it is counted when it is delivered next time.
int MainWindow::Pump(WindowEvents& sink) {
    MeasurePixels();
    if (randomInput) randomInput->Feed(window, pixels, sink);
    int n = 0;
    if (held.type != 0) {
        Deliver(sink, held);
        held = {};
        ++n;
    }
    Pass pass;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        ++n;
        switch (e.type) {
            case SDL_MOUSEMOTION: {
                // A run of moves is one: only where the mouse ended up matters to the frame.
                SDL_Event next;
                // Only motions queued right behind one another merge. Each one taken replaces `e`,
                // so the last position is the one sent; a motion after a click stays separate.
                while (SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1 &&
                       next.type == SDL_MOUSEMOTION) {
                    SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_MOUSEMOTION, SDL_MOUSEMOTION);
                    ++n;
                }
                MoveMouse(sink, e.motion.x, e.motion.y);
                break;
            }
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (!PassButton(sink, pass, e.button)) return n - 1;
                break;
            case SDL_MOUSEWHEEL: {
                // SDL reports some wheels with their direction flipped; turned back here, a
                // positive step always means the same way to the game.
                const int steps = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
                if (steps != 0) sink.OnWheel(steps);
                break;
            }
            case SDL_KEYDOWN: PassKeyDown(sink, pass, e.key); break;
            case SDL_KEYUP:
                if (!PassKeyUp(sink, pass, e.key)) return n - 1;
                break;
            case SDL_TEXTINPUT:
                if (!PassText(sink, e.text)) return n;
                break;
            case SDL_WINDOWEVENT:
                NoteWindowEvent(sink, e.window.event, e.window.data1, e.window.data2);
                PassWindowEvent(sink, e.window);
                break;
            case SDL_DROPFILE:
            case SDL_DROPTEXT: PassDrop(sink, e.drop); break;
            case SDL_QUIT: sink.OnClose(); break;
            default: break;
        }
    }
    return n;
}

}  // namespace engine
