#pragma once
// A check box with a text label to its right, in the game's check-box picture.
#include "engine/core/Point.h"

#include <string>

namespace engine {
class CheckBox;
class PackReader;
}
namespace engine {
class BitmapFont;
}

namespace jigsaw {

class LabelledCheckBox {
public:
    // The box picture comes from `pack`.
    LabelledCheckBox(engine::PackReader& pack, std::string text, engine::BitmapFont* font);
    ~LabelledCheckBox();
    LabelledCheckBox(const LabelledCheckBox&) = delete;
    LabelledCheckBox& operator=(const LabelledCheckBox&) = delete;

    void SetPos(int x, int y);
    // The box's result; its state is read through box->GetState().
    int Update();
    int Render();

    engine::BitmapFont* font = nullptr;
    engine::CheckBox* box = nullptr;
    std::string text;
    engine::Point pos{0, 0};
};

}  // namespace jigsaw
