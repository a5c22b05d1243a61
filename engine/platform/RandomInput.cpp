/*
 * Drives the game with made-up input for soak tests: each call of Feed pushes synthetic SDL mouse,
 * key and text events onto SDL's queue, where the window reads them back like real ones. A gesture
 * spans calls: the call that presses a button records it in held, later calls step a drag toward
 * toX and toY one move each, and a further call releases it. Nothing new starts while held is 0 or
 * more. Points come at random within the window's size, or from the game's own AimPoint turned
 * from pixels into points.
 */
#include "engine/platform/RandomInput.h"

#include "engine/platform/WindowPixels.h"

#include "engine/core/Diag.h"
#include "engine/core/TestHooks.h"
#include "engine/platform/MainWindow.h"

#include <SDL.h>

#include <cstdlib>
#include <string>

namespace engine {

namespace {

// The index stored in held picks from here: 0 is the left button, 1 and 2 the right and middle.
constexpr Uint8 kButtons[3] = {SDL_BUTTON_LEFT, SDL_BUTTON_RIGHT, SDL_BUTTON_MIDDLE};

struct RandomKey {
    SDL_Keycode sym;
    const char* text;  // the text the key types, or null
};

// Letters and digits type themselves; the Cyrillic ones stand for a Russian layout.
constexpr RandomKey kKeys[] = {
    {SDLK_ESCAPE, nullptr},
    {SDLK_ESCAPE, nullptr},
    {SDLK_RETURN, nullptr},
    {SDLK_RETURN, nullptr},
    {SDLK_KP_ENTER, nullptr},
    {SDLK_BACKSPACE, nullptr},
    {SDLK_DELETE, nullptr},
    {SDLK_TAB, nullptr},
    {SDLK_SPACE, " "},
    {SDLK_LEFT, nullptr},
    {SDLK_RIGHT, nullptr},
    {SDLK_UP, nullptr},
    {SDLK_DOWN, nullptr},
    {SDLK_HOME, nullptr},
    {SDLK_END, nullptr},
    {SDLK_PAGEUP, nullptr},
    {SDLK_PAGEDOWN, nullptr},
    {SDLK_F1, nullptr},
    {SDLK_LSHIFT, nullptr},
    {SDLK_a, "a"},
    {SDLK_k, "k"},
    {SDLK_z, "Z"},
    {SDLK_1, "1"},
    {SDLK_0, "0"},
    {SDLK_f, "а"},
    {SDLK_q, "й"},
    {SDLK_MINUS, "-"},
    {SDLK_PERIOD, "."},
    {SDLK_SLASH, "/"},
    {SDLK_BACKSLASH, "\\"},
};

}  // namespace

std::unique_ptr<RandomInput> RandomInput::FromEnvironment() {
    // An absent or empty value leaves random input off. A value strtoul cannot read gives seed 0
    // and still turns it on.
    const char* seed = TestHookValue("JIGSAW_TABLE_TEST_RANDOM_INPUT", "ZEL_RANDOM_INPUT");
    if (!seed || !*seed) return nullptr;
    const auto value = static_cast<std::uint32_t>(std::strtoul(seed, nullptr, 10));
    Diag("random input on, seed " + std::to_string(value));
    return std::make_unique<RandomInput>(value);
}

void RandomInput::Push(SDL_Event& e) {
    // Only events SDL actually queued are counted; a filtered or failed push is not.
    if (SDL_PushEvent(&e) == 1) ++events;
}

void RandomInput::Move(int nx, int ny) {
    x = nx;
    y = ny;
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = windowId;
    e.motion.x = x;
    e.motion.y = y;
    // The held button's mask goes into the motion state, so the game sees a drag rather than a
    // plain move.
    e.motion.state = held >= 0 ? SDL_BUTTON(kButtons[held]) : 0;
    Push(e);
}

void RandomInput::Button(int button, bool down, int clicks) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = windowId;
    e.button.button = kButtons[button];
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = static_cast<Uint8>(clicks);
    e.button.x = x;
    e.button.y = y;
    Push(e);
}

void RandomInput::Key() {
    // Escape and Return appear twice in the table, giving each two chances to be chosen to every
    // other key's one.
    const RandomKey& k = kKeys[Pick(static_cast<int>(sizeof kKeys / sizeof kKeys[0]))];
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.windowID = windowId;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = k.sym;
    // The scancode is filled in too, so a key can be resolved by its place when its key code alone
    // is not known.
    e.key.keysym.scancode = SDL_GetScancodeFromKey(k.sym);
    Push(e);
    if (k.text) {
        SDL_Event t{};
        t.type = SDL_TEXTINPUT;
        t.text.windowID = windowId;
        SDL_strlcpy(t.text.text, k.text, sizeof t.text.text);
        Push(t);
    }
    // Down and up are pushed in the same call; the window's Pump keeps such a release back to its
    // next pass, so the key is seen held for a frame.
    e.type = SDL_KEYUP;
    e.key.state = SDL_RELEASED;
    Push(e);
}

void RandomInput::Feed(SDL_Window* window, const WindowPixels& pixels, WindowEvents& aim) {
    if (!window) return;
    windowId = SDL_GetWindowID(window);
    SDL_GetWindowSize(window, &w, &h);
    // A window with no size, such as a minimised one, gets no events this call.
    if (w < 1 || h < 1) return;
    if (++passes % 250 == 0)
        Diag("random input: pass " + std::to_string(passes) + ", events " + std::to_string(events));

    if (held >= 0) {
        // A gesture goes on: the drag moves one step, then the button comes up.
        if (steps > 0) {
            // Integer steps that always land on the target: from x 0 to toX 10 in 3 steps the
            // moves reach 3, then 6, then 10.
            Move(x + (toX - x) / steps, y + (toY - y) / steps);
            --steps;
            return;
        }
        // The release repeats the press's click count, so the second release of a double click
        // also carries 2.
        Button(held, false, heldClicks);
        held = -1;
        return;
    }
    // Most passes start something; a few leave the game a frame to itself.
    const int what = Pick(16);
    if (what >= 12) {
        int ax = 0, ay = 0;
        // When the game offers no point, this call starts nothing.
        if (!aim.AimPoint(static_cast<std::uint32_t>(rng()), ax, ay)) return;
        // The game aims in pixels; the window's events speak in points.
        const Point at = pixels.ToPoints(ax, ay);
        Move(at.x, at.y);
        switch (what) {
            case 12:
            case 13:
            case 14:  // mostly a left click
                held = 0, heldClicks = 1, steps = 0;
                Button(held, true, 1);
                break;
            default:  // or a drag from there, say a slider's knob
                held = 0, heldClicks = 1;
                steps = 2 + Pick(10), toX = ax + Pick(201) - 100, toY = ay + Pick(41) - 20;
                Button(held, true, 1);
                break;
        }
        return;
    }
    switch (what) {
        case 0:
        case 1:
        case 2: Move(Pick(w), Pick(h)); break;
        case 3:
        case 4:  // a click of the left button
            Move(Pick(w), Pick(h));
            held = 0, heldClicks = 1, steps = 0;
            Button(held, true, 1);
            break;
        case 5:  // right or middle
            Move(Pick(w), Pick(h));
            held = 1 + Pick(2), heldClicks = 1, steps = 0;
            Button(held, true, 1);
            break;
        case 6:
        case 7:  // a drag, mostly with the left button
            Move(Pick(w), Pick(h));
            held = Pick(4) == 0 ? 1 : 0, heldClicks = 1;
            steps = 2 + Pick(20), toX = Pick(w), toY = Pick(h);
            Button(held, true, 1);
            break;
        case 8:  // a double click: the second press carries the count
            Move(Pick(w), Pick(h));
            // The first press and release go out together, and the second press follows in the
            // same call.
            Button(0, true, 1);
            Button(0, false, 1);
            held = 0, heldClicks = 2, steps = 0;
            Button(0, true, 2);
            break;
        case 9: Key(); break;
        default: break;
    }
}

}  // namespace engine
