#pragma once
// One row of the scores screen: the picture's thumbnail on its white plate, the row number, and
// the score, pieces and time of one completed puzzle.
#include "GAME/data/REG.h"
#include "ST/gui/JSPRITE.h"

#include <cstdint>

namespace ZEL {
class JFONT;
}

namespace GAME {

class ITEM_SCORE : public JST::STO {
public:
    // Longer side of a thumbnail on screen.
    static constexpr int kThumbSide = 130;

    // `texture` is lent by the scores screen, which frees it; the default texture (a picture
    // that could not be loaded) draws no thumbnail.
    ITEM_SCORE(std::uint32_t texture, const REG& reg, ZEL::JFONT* font);
    ~ITEM_SCORE() override;
    ITEM_SCORE(const ITEM_SCORE&) = delete;
    ITEM_SCORE& operator=(const ITEM_SCORE&) = delete;

    // Draws the row centred on the line `y`, around the window centre `centreX`.
    int Render(int y) override;

    JSPRITE thumb;
    bool hasThumb = false;
    int thumbW = 0, thumbH = 0;
    REG reg;
    ZEL::JFONT* font = nullptr;
    int number = 0;
    int centreX = 0;
};

} // namespace GAME
