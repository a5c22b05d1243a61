#include "engine/platform/Display.h"

#include "engine/core/Diag.h"

#include <SDL.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace engine {

namespace {
struct Override {
    engine::Point desktop;
    std::vector<DisplayMode> modes;
};
std::optional<Override> gOverride;
MessageBoxHandler gMessageBox;
MessageBoxRunner gRunner;

// One box on its own thread; shared with the thread, which may outlive the wait for it.
struct OpenBox {
    std::mutex m;
    std::condition_variable closed;
    bool done = false;
};

// A quit waiting in the queue: TERM or a hang-up (SDL turns them into a quit once the queue is
// pumped), the window's close button or the window manager. Only looked at, never taken: the
// loop's own pump handles it once the box's caller returns.
bool QuitWaiting() {
    SDL_PumpEvents();
    if (SDL_HasEvent(SDL_QUIT)) return true;
    SDL_Event events[64];
    const int n = SDL_PeepEvents(events, 64, SDL_PEEKEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT);
    for (int i = 0; i < n; ++i)
        if (events[i].window.event == SDL_WINDOWEVENT_CLOSE) return true;
    return false;
}

void RunSdlBox(const std::string& text, const std::string& caption) {
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption.c_str(), text.c_str(), nullptr);
}

bool VideoUp() { return SDL_WasInit(SDL_INIT_VIDEO) != 0 || SDL_InitSubSystem(SDL_INIT_VIDEO) == 0; }
}  // namespace

engine::Point DesktopSize() {
    if (gOverride) return gOverride->desktop;
    SDL_DisplayMode m;
    if (!VideoUp() || SDL_GetDesktopDisplayMode(0, &m) != 0) return {0, 0};
    return {m.w, m.h};
}

std::vector<DisplayMode> DisplayModes() {
    if (gOverride) return gOverride->modes;
    std::vector<DisplayMode> out;
    if (!VideoUp()) return out;
    const int n = SDL_GetNumDisplayModes(0);
    for (int i = 0; i < n; ++i) {
        SDL_DisplayMode m;
        if (SDL_GetDisplayMode(0, i, &m) == 0) out.push_back({m.w, m.h, m.refresh_rate});
    }
    return out;
}

void SetDisplayOverride(engine::Point desktop, std::vector<DisplayMode> modes) {
    gOverride = Override{desktop, std::move(modes)};
}

void ClearDisplayOverride() { gOverride.reset(); }

void ShowMessageBox(const std::string& text, const std::string& caption) {
    Diag("message: " + caption + ": " + text);
    if (gMessageBox) {
        gMessageBox(text, caption);
        return;
    }
    if (!VideoUp()) return;
    // The box waits for its OK on a thread of its own; the caller waits here as it always did,
    // but a quit that comes meanwhile ends the wait, so the game still closes and keeps the
    // puzzle in play. A box left open then goes with the process.
    auto box = std::make_shared<OpenBox>();
    const MessageBoxRunner run = gRunner ? gRunner : MessageBoxRunner(RunSdlBox);
    std::thread([box, run, text, caption] {
        run(text, caption);
        const std::lock_guard<std::mutex> lock(box->m);
        box->done = true;
        box->closed.notify_all();
    }).detach();
    std::unique_lock<std::mutex> lock(box->m);
    while (!box->closed.wait_for(lock, std::chrono::milliseconds(20), [&box] { return box->done; })) {
        lock.unlock();
        const bool quit = QuitWaiting();
        lock.lock();
        if (quit) {
            Diag("a quit came while a message box was open: the game goes on to close");
            return;
        }
    }
}

MessageBoxRunner SetMessageBoxRunner(MessageBoxRunner runner) {
    MessageBoxRunner old = std::move(gRunner);
    gRunner = std::move(runner);
    return old;
}

MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler) {
    MessageBoxHandler old = std::move(gMessageBox);
    gMessageBox = std::move(handler);
    return old;
}

}  // namespace engine
