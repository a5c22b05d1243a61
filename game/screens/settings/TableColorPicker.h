#pragma once
// Four swatches of table colours; the chosen one sits on a shadow.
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

    engine::PlainButton* swatches[4] = {};
    engine::Sprite* overlay = nullptr;
    engine::Sprite* shadow = nullptr;
    int selected = 0;
    int x = 0, y = 0;
    std::uint32_t colors[4] = {};
};

}  // namespace jigsaw
