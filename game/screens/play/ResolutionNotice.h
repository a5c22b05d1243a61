#pragma once
// The notice the board shows when a saved puzzle was saved at another screen resolution:
// continue with it (OK) or leave it (Cancel). Only its buttons answer; keys are not read.
#include "game/board/BoardWindow.h"
#include "game/screens/widgets/ModalWindow.h"

namespace engine {
class BitmapFont;
}
namespace jigsaw {

struct SharedAssets;

class ResolutionNotice : public ModalWindow, public BoardWindow {
public:
    // The owner selects the GUI pack first: the window and both buttons come from it.
    ResolutionNotice(const SharedAssets& assets, engine::BitmapFont* font);

    // Centred on the screen, the buttons side by side near the bottom edge.
    void Reset();
    void Relayout() override { Reset(); }
    // kDialogOk continue, kDialogCancel leave, kDialogOpen.
    int Update() override { return ModalWindow::Update(); }
    int Render() override;

private:
    engine::BitmapFont* font;
};

}  // namespace jigsaw
