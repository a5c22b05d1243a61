#pragma once
// The game's own mouse cursor. Drawn last, it also paints black over everything outside the
// scaled picture, so nothing drawn past the design area shows in the borders.
#include "engine/core/Input.h"
#include "engine/gui/Sprite.h"

namespace engine {

class GameCursor : public Sprite {
public:
    GameCursor(PackReader& pack, const char* picture);
    ~GameCursor() override;

    int Update() override;
    int Render() override;

    Sprite* bars = nullptr;
    engine::Input* input = nullptr;
};

}  // namespace engine
