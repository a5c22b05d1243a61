#pragma once
// Four swatches of table colours; the chosen one sits on a shadow.
#include <cstdint>

class JBUTTON;
class JSPRITE;

namespace GAME {

class CHOICE_COLOR {
public:
    // With the menu pack current or not: the pictures come from the menu pack either way.
    explicit CHOICE_COLOR(int currentColor);
    ~CHOICE_COLOR();
    CHOICE_COLOR(const CHOICE_COLOR&) = delete;
    CHOICE_COLOR& operator=(const CHOICE_COLOR&) = delete;

    // The index of the swatch clicked this frame, else -1.
    int Update();
    void Render();
    void SetPos(int x, int y);

    JBUTTON* swatches[4] = {};
    JSPRITE* overlay = nullptr;
    JSPRITE* shadow = nullptr;
    int selected = 0;
    int x = 0, y = 0;
    std::uint32_t colors[4] = {};
};

} // namespace GAME
