#pragma once
// The messages waiting for the player, shown one after the other in the game's own message
// window over whatever is on the screen. Nothing waits inside the call that tells: a message is
// queued and the frame loop shows it, so the game keeps running (and a closed window or TERM
// still ends it at once). Its owner updates it before anything else and draws it last; while a
// message shows, it has the frame's input.
#include "game/screens/widgets/MessageWindow.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace jigsaw {

struct SharedAssets;

class MessageWindows {
public:
    explicit MessageWindows(const SharedAssets& assets);
    ~MessageWindows();
    MessageWindows(const MessageWindows&) = delete;
    MessageWindows& operator=(const MessageWindows&) = delete;

    // Shown after those queued before it.
    void Push(std::string text);
    // True while a message is on show: the frame's input was its. The first waiting message is
    // opened here, and the one answered closed, so the next opens a frame later.
    bool Update();
    void Render();

    // The texts waiting, the one on show first.
    std::vector<std::string> Waiting() const;
    // The window on show; null when none is.
    const MessageWindow* Shown() const { return shown.get(); }

private:
    const SharedAssets& assets;
    std::deque<std::string> waiting;
    std::unique_ptr<MessageWindow> shown;  // of waiting.front()
};

}  // namespace jigsaw
