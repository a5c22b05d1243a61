#include "game/screens/WindowStack.h"

#include <algorithm>
#include <utility>

namespace jigsaw {

WindowStack::~WindowStack() { CloseAll(); }

engine::SceneObject* WindowStack::Push(WindowKind kind, std::unique_ptr<engine::SceneObject> window, Handler onAnswer) {
    engine::SceneObject* w = window.get();
    if (!w) return nullptr;
    // Over its own kind and those below, under every kind above.
    const auto at = std::find_if(entries.begin(), entries.end(), [kind](const Entry& e) { return e.kind > kind; });
    entries.insert(at, Entry{kind, nextId++, std::move(window), std::move(onAnswer)});
    return w;
}

void WindowStack::Close(const engine::SceneObject* window) {
    const auto it =
        std::find_if(entries.begin(), entries.end(), [window](const Entry& e) { return e.window.get() == window; });
    if (it == entries.end()) return;
    // Out of the stack before it is deleted: a destructor that asks the stack finds it gone.
    std::unique_ptr<engine::SceneObject> gone = std::move(it->window);
    entries.erase(it);
}

void WindowStack::Close(WindowKind kind) { Close(Find(kind)); }

void WindowStack::ForEach(const std::function<void(engine::SceneObject&)>& f) const {
    for (const Entry& e : entries) f(*e.window);
}

void WindowStack::CloseAll() {
    while (!entries.empty()) Close(entries.back().window.get());
}

engine::SceneObject* WindowStack::Find(WindowKind kind) const {
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
        if (it->kind == kind) return it->window.get();
    return nullptr;
}

bool WindowStack::Update() {
    // Handlers open and close windows as they answer: the frame goes through the windows open
    // when it began, each found again by its id.
    std::vector<std::uint64_t> turns;
    turns.reserve(entries.size());
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) turns.push_back(it->id);
    for (const std::uint64_t id : turns) {
        const auto it = std::find_if(entries.begin(), entries.end(), [id](const Entry& e) { return e.id == id; });
        if (it == entries.end()) continue;  // closed by a handler above it
        engine::SceneObject* window = it->window.get();
        // A copy: the handler may close its own window, and its entry with the handler in it.
        const Handler onAnswer = it->onAnswer;
        const int answer = window->Update();
        if (!onAnswer || onAnswer(*window, answer) == WindowTurn::Hold) return true;
    }
    return false;
}

void WindowStack::Render(WindowKind lowest, WindowKind highest) const {
    for (const Entry& e : entries)
        if (e.kind >= lowest && e.kind <= highest) e.window->Render();
}

}  // namespace jigsaw
