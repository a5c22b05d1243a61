/*
 * Queues message texts and shows them one at a time. Update opens a window for the front text, and
 * once that window answers, it drops both the window and the text, so the next text opens on a
 * later call.
 */
#include "game/screens/widgets/MessageWindows.h"

#include "game/data/Config.h"
#include "game/screens/SharedAssets.h"
#include "engine/core/Diag.h"
#include "engine/core/PackReader.h"

namespace jigsaw {

MessageWindows::MessageWindows(const SharedAssets& assets_) : assets(assets_) {}

MessageWindows::~MessageWindows() = default;

void MessageWindows::Push(std::string text) {
    engine::Diag("message: " + text);
    waiting.push_back(std::move(text));
}

bool MessageWindows::Update() {
    if (waiting.empty()) return false;
    if (!shown) {
        // Created lazily, so each window is laid out with the fonts and screen in effect when it
        // first shows.
        shown = std::make_unique<MessageWindow>(assets, waiting.front());
    }
    if (shown->Update() != engine::kDialogOpen) {
        shown.reset();
        waiting.pop_front();
    }
    return true;
}

void MessageWindows::Render() {
    if (shown) shown->Render();
}

// Copies the queue, front first. The text on show stays at the front until it is answered.
std::vector<std::string> MessageWindows::Waiting() const { return {waiting.begin(), waiting.end()}; }

}  // namespace jigsaw
