/*
 * Replaces the game's hooks and its clock for as long as it lives. Input is pushed as SDL events,
 * and Frame pumps the window, moves the fake clock 12 ms, then runs update and render. The game's
 * calls come back through Update, Render and RenderOverlay to the user's callbacks, and Update
 * records the result that Frame returns.
 */
#include "support/InputDriver.h"

#include "engine/core/Clock.h"

#include <stdexcept>

namespace testsupport {

// The game's current hooks are saved here so the destructor can restore them.
InputDriver::InputDriver(engine::Application& g) : game(g), before(g.Hooks()) {
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) throw std::runtime_error(SDL_GetError());
    // Events left over from earlier use are discarded, so the first frame sees only what the test
    // queues.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    // From here on, time comes only from `now`, which moves only in Frame; the timer is started
    // afterwards, so it begins at that value.
    engine::SetClock([this] { return now; });
    game.GetTimer().Init();
    game.SetHooks(this);
}

InputDriver::~InputDriver() {
    game.SetHooks(&before);
    engine::SetClock({});
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

// Returns 0 when no update callback is set; the result is kept so Frame can report it.
int InputDriver::Update() { return lastUpdate = update ? update() : 0; }

void InputDriver::Render() {
    if (render) render();
}

void InputDriver::RenderOverlay() {
    if (post) post();
}

void InputDriver::Move(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    SDL_PushEvent(&e);
}

void InputDriver::Wheel(int steps) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = steps;
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    SDL_PushEvent(&e);
}

void InputDriver::Press(int x, int y, int button, int clicks) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = static_cast<Uint8>(button);
    e.button.state = SDL_PRESSED;
    e.button.clicks = static_cast<Uint8>(clicks);
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}

void InputDriver::Release(int x, int y, int button) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONUP;
    e.button.button = static_cast<Uint8>(button);
    e.button.state = SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}

void InputDriver::KeyDown(SDL_Keycode key, const std::string& text, SDL_Scancode place) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = key;
    e.key.keysym.scancode = place;
    SDL_PushEvent(&e);
    if (!text.empty()) TextOnly(text);
}

void InputDriver::KeyUp(SDL_Keycode key, SDL_Scancode place) {
    SDL_Event e{};
    e.type = SDL_KEYUP;
    e.key.state = SDL_RELEASED;
    e.key.keysym.sym = key;
    e.key.keysym.scancode = place;
    SDL_PushEvent(&e);
}

void InputDriver::TextOnly(const std::string& text) {
    SDL_Event t{};
    t.type = SDL_TEXTINPUT;
    // Text longer than SDL's text event buffer is cut to fit.
    SDL_strlcpy(t.text.text, text.c_str(), sizeof t.text.text);
    SDL_PushEvent(&t);
}

int InputDriver::Frame() {
    // The loop pumps after rendering; pumping first gives the same order across frames.
    game.GetWindow().Pump(game);
    now += 12;
    // Cleared first, so a frame in which the game never calls Update returns 0.
    lastUpdate = 0;
    game.Update();
    game.Render();
    return lastUpdate;
}

int InputDriver::Tap(SDL_Keycode key, const std::string& text) {
    KeyDown(key, text);
    const int down = Frame();
    KeyUp(key);
    const int up = Frame();
    // The down frame's code wins when it is non-zero.
    return down ? down : up;
}

int InputDriver::Click(int x, int y, int button) {
    Move(x, y);
    Press(x, y, button);
    const int down = Frame();
    Release(x, y, button);
    const int up = Frame();
    return down ? down : up;
}

void InputDriver::Drag(int x0, int y0, int x1, int y1, int steps) {
    Move(x0, y0);
    Press(x0, y0);
    Frame();
    for (int k = 1; k <= steps; ++k) {
        // Integer steps that land exactly on the end point at k = steps; from 0 to 10 in 3 steps
        // gives 3, 6 and 10.
        Move(x0 + (x1 - x0) * k / steps, y0 + (y1 - y0) * k / steps);
        Frame();
    }
    Release(x1, y1);
    Frame();
}

}  // namespace testsupport
