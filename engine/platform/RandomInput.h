#pragma once
// Test-only input source for soaking the real game: with JIGSAW_TABLE_TEST_RANDOM_INPUT=<seed> in the
// environment, every pass of the event pump first queues a little random mouse and keyboard
// input for the window: moves, clicks of all three buttons, drags, double clicks and keys
// (Esc, Enter, editing keys, letters with their text), never with Ctrl held. The same seed
// gives the same input. Every 250 passes it writes a line with its counts, which tells a
// watcher that the loop is alive.
#include <cstdint>
#include <memory>
#include <random>

struct SDL_Window;
union SDL_Event;

namespace engine {

class WindowEvents;
struct WindowPixels;

class RandomInput {
public:
    // The source named by the environment; null when JIGSAW_TABLE_TEST_RANDOM_INPUT is not set.
    static std::unique_ptr<RandomInput> FromEnvironment();
    explicit RandomInput(std::uint32_t seed) : rng(seed) {}
    RandomInput(const RandomInput&) = delete;
    RandomInput& operator=(const RandomInput&) = delete;

    // Queues the next events for `window`; about a third of the gestures start on a place
    // `aim` offers (a button, a tile, a slider), the rest anywhere.
    void Feed(SDL_Window* window, const WindowPixels& pixels, WindowEvents& aim);
    std::uint64_t Events() const { return events; }

private:
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
    void Push(SDL_Event& e);
    void Move(int x, int y);
    void Button(int button, bool down, int clicks);
    void Key();

    std::mt19937 rng;
    std::uint32_t windowId = 0;
    int w = 1, h = 1;
    int x = 0, y = 0;
    // A gesture under way: the held button (-1 none) and the drag's remaining steps towards
    // (toX, toY).
    int held = -1, heldClicks = 1, steps = 0, toX = 0, toY = 0;
    std::uint64_t events = 0, passes = 0;
};

}  // namespace engine
