#pragma once
// The credits window: the game and its team by role, the pictures and fonts it ships.
#include "engine/gui/Sprite.h"

namespace engine {
class FourStateButton;
}

namespace jigsaw {

class CreditsWindow : public engine::Sprite {
public:
    static constexpr int startText = 255, firstBlock = 200, secondBlock = 80;

    // With the GUI pack current.
    CreditsWindow();
    ~CreditsWindow() override;
    CreditsWindow(const CreditsWindow&) = delete;
    CreditsWindow& operator=(const CreditsWindow&) = delete;

    // True (1) when it is to be closed.
    int Update() override;
    int Render() override;
    void Reset();

    engine::Sprite* picture = nullptr;
    engine::FourStateButton* okButton = nullptr;
};

}  // namespace jigsaw
