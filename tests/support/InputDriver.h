#pragma once
// Drives a game object frame by frame through the real input path: mouse and key events are
// queued as SDL events, the window pump hands them to the game object, and the game's update
// runs the update callback and ages the input, as one iteration of the main loop does. The
// clock moves 12 ms per frame, so every frame also renders.
#include "engine/core/Application.h"

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <string>

namespace testsupport {

class InputDriver : engine::GameHooks {
public:
    explicit InputDriver(engine::Application& game);
    ~InputDriver();
    InputDriver(const InputDriver&) = delete;
    InputDriver& operator=(const InputDriver&) = delete;

    // Queued for the next frame.
    void Move(int x, int y);
    void Press(int x, int y, int button = SDL_BUTTON_LEFT, int clicks = 1);
    void Release(int x, int y, int button = SDL_BUTTON_LEFT);
    // The wheel turned `steps` notches, positive away from the player.
    void Wheel(int steps);
    // A key going down, with the text the keyboard layout made of it (UTF-8, may be empty);
    // `place` is the key's place on the keyboard (none given: unknown).
    void KeyDown(SDL_Keycode key, const std::string& text = "", SDL_Scancode place = SDL_SCANCODE_UNKNOWN);
    void KeyUp(SDL_Keycode key, SDL_Scancode place = SDL_SCANCODE_UNKNOWN);
    // Text with no key, as an input method sends it.
    void TextOnly(const std::string& text);

    // One loop iteration; returns what the update callback returned.
    int Frame();
    // A key down on one frame and up on the next; the first non-zero code of the two frames.
    int Tap(SDL_Keycode key, const std::string& text = "");
    // A press on one frame and its release on the next, both at (x, y); as Tap.
    int Click(int x, int y, int button = SDL_BUTTON_LEFT);
    // A left press at (x0, y0), the mouse carried to (x1, y1) over `steps` frames, the release
    // there: each on its own frame.
    void Drag(int x0, int y0, int x1, int y1, int steps = 5);

    // Called from the game's update, render and post-render hooks, in place of the game's own.
    std::function<int()> update;
    std::function<void()> render;
    std::function<void()> post;

    engine::Application& game;
    std::uint32_t now = 100000;

private:
    int Update() override;
    void Render() override;
    void RenderOverlay() override;

    engine::GameHooks& before;  // the game's own hooks, put back when the driver goes
    int lastUpdate = 0;
};

}  // namespace testsupport
