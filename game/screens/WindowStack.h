#pragma once
// The windows open over the menu or the puzzle, as one stack: the top window takes the frame's
// input and the others are drawn beneath it, bottom first. Each kind of window has its place in
// the stack (the quit question is always over the scores, the settings over everything), so a
// window opened later may still land under one already open; windows of one kind stack in the
// order they were opened.
//
// The stack owns its windows: it alone closes and deletes one, and nothing else keeps a pointer
// to it (the controller finds its windows by their kind). A window never closes itself: the
// handler it was opened with reads each frame's answer and closes it.
#include "engine/gui/SceneObject.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace jigsaw {

// The kinds of window, from the bottom of the stack to its top.
enum class WindowKind {
    InGameOptions,    // over the puzzle
    SaveQuestion,     // "save the puzzle?", after leaving one with points
    Trophies,         // the bottom bar's three ranking windows, never two at once
    Scores,           //
    Leaderboard,      //
    QuitQuestion,     // "leave?", the game or the puzzle
    HelpTip,          // over the play panel and the board's own windows
    ResumeQuestion,   // "continue the unfinished puzzle?"
    PlayerSelection,  // the player store's selection
    Settings,         // the menu's settings, over everything
};

// What the frame does after a window's turn: it ends there, or the window below (and in the end
// the screen itself) takes the input.
enum class WindowTurn { Hold, Pass };

class WindowStack {
public:
    // Given the window and its Update's result, every frame the window has its turn.
    using Handler = std::function<WindowTurn(engine::SceneObject& window, int answer)>;

    WindowStack() = default;
    ~WindowStack();
    WindowStack(const WindowStack&) = delete;
    WindowStack& operator=(const WindowStack&) = delete;

    // Opens the window over every window of its kind and of the kinds below; returns it.
    engine::SceneObject* Push(WindowKind kind, std::unique_ptr<engine::SceneObject> window, Handler onAnswer);
    template <class W>
    W* Push(WindowKind kind, std::unique_ptr<W> window, Handler onAnswer) {
        W* w = window.get();
        Push(kind, std::unique_ptr<engine::SceneObject>(std::move(window)), std::move(onAnswer));
        return w;
    }

    // Deletes the window; nothing when it is not in the stack.
    void Close(const engine::SceneObject* window);
    // Deletes the top window of the kind; nothing when none is open.
    void Close(WindowKind kind);
    // Deletes every window, top first.
    void CloseAll();
    // Every open window, bottom first.
    void ForEach(const std::function<void(engine::SceneObject&)>& f) const;

    // The top window of the kind, null when none is open.
    engine::SceneObject* Find(WindowKind kind) const;
    template <class W>
    W* Find(WindowKind kind) const {
        return dynamic_cast<W*>(Find(kind));
    }
    bool Empty() const { return entries.empty(); }
    std::size_t Size() const { return entries.size(); }

    // One frame, from the top down: each window updates and its handler decides (a window opened
    // without a handler holds every frame); true when one held the frame. A window opened during the frame has its
    // first turn on the next; one closed during the frame has no more turns.
    bool Update();
    // The windows of the kinds from `lowest` to `highest`, bottom first.
    void Render(WindowKind lowest = WindowKind::InGameOptions, WindowKind highest = WindowKind::Settings) const;

private:
    struct Entry {
        WindowKind kind;
        std::uint64_t id;  // tells the entries apart while handlers open and close others
        std::unique_ptr<engine::SceneObject> window;
        Handler onAnswer;
    };
    std::vector<Entry> entries;  // bottom first
    std::uint64_t nextId = 0;
};

}  // namespace jigsaw
