#pragma once
// The notice the board shows when a saved puzzle was saved at another screen resolution:
// continue with it (1) or leave it (-1). Only its buttons answer; keys are not read.
#include "game/board/BoardWindow.h"
#include "engine/gui/DialogResult.h"
#include "engine/gui/Sprite.h"

namespace engine {
class ActionButton;
}

namespace jigsaw {

class ResolutionNotice : public engine::Sprite, public jigsaw::BoardWindow {
public:
    // The owner selects the GUI pack first: the window and both buttons come from it.
    ResolutionNotice();
    ~ResolutionNotice() override;
    ResolutionNotice(const ResolutionNotice&) = delete;
    ResolutionNotice& operator=(const ResolutionNotice&) = delete;

    // Centred on the screen, the buttons side by side near the bottom edge.
    void Reset();
    // 1 continue, -1 leave, 0 open.
    int Update() override;
    int Render() override;

    engine::ActionButton* okButton = nullptr;
    engine::ActionButton* cancelButton = nullptr;
};

}  // namespace jigsaw
