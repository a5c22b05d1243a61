#pragma once
// The credits window: the game and its team by role, the pictures and fonts it ships.
#include "game/screens/widgets/ModalWindow.h"

namespace engine {
class BitmapFont;
}
namespace jigsaw {

struct SharedAssets;

struct Fonts;

// Drawn over the settings window, which lays the veil under it.
class CreditsWindow : public ModalWindow {
public:
    static constexpr int startText = 255, firstBlock = 200, secondBlock = 80;

    // With the GUI pack current.
    explicit CreditsWindow(const SharedAssets& assets);
    ~CreditsWindow() override;

    int Render() override;
    void Reset();

    engine::Sprite* picture = nullptr;

private:
    engine::BitmapFont* textFont;
    engine::BitmapFont* titleFont;
};

}  // namespace jigsaw
