#pragma once
// The swatches of the table colour palette in a row; the chosen one sits on a shadow.
#include "game/data/TablePalette.h"

#include <cstdint>

namespace engine {
class PlainButton;
}
namespace engine {
class Sprite;
}

namespace jigsaw {

class TableColorPicker {
public:
    // With the menu pack current or not: the pictures come from the menu pack either way.
    explicit TableColorPicker(int currentColor);
    ~TableColorPicker();
    TableColorPicker(const TableColorPicker&) = delete;
    TableColorPicker& operator=(const TableColorPicker&) = delete;

    // The index of the swatch clicked this frame, else -1.
    int Update();
    void Render();
    void SetPos(int x, int y);

    // Swatch size and the step from one to the next, in pixels.
    static constexpr int kSwatchSide = 60;
    static constexpr int kStep = 72;

    engine::PlainButton* swatches[kTableColorCount] = {};
    engine::Sprite* overlay = nullptr;
    engine::Sprite* shadow = nullptr;
    int selected = 0;
    int x = 0, y = 0;
    std::uint32_t colors[kTableColorCount] = {};
};

}  // namespace jigsaw
