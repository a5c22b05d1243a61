#pragma once
// A two-state check box with a round hit area. Its picture holds the empty box on the left
// half and the check mark on the right half.
#include "engine/core/Input.h"
#include "engine/gui/Sprite.h"

namespace engine {

class CheckBox : public Sprite {
public:
    CheckBox(PackReader& pack, const char* picture);

    // 1 when a press inside toggled it, else 0.
    int Update() override;
    int Render() override;
    int GetState() const { return checked; }

    int checked = 0;
    int radius = 0;
    engine::Input* input = nullptr;
    bool showBox = true;
};

}  // namespace engine
