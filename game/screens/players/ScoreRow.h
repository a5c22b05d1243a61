#pragma once
// One row of the scores screen: the picture's thumbnail on its white plate, the row number, and
// the score, pieces and time of one completed puzzle.
#include "game/data/PuzzleResult.h"
#include "engine/gui/Sprite.h"

#include <cstdint>

namespace engine {
class BitmapFont;
}

namespace jigsaw {

struct SharedAssets;

class ScoreRow : public engine::PlacedObject {
public:
    // Longer side of a thumbnail on screen.
    static constexpr int kThumbSide = 130;

    // `texture` is lent by the scores screen, which frees it; the default texture (a picture
    // that could not be loaded) draws no thumbnail.
    // Names in the text font, the row's number in the heading font.
    ScoreRow(std::uint32_t texture, const PuzzleResult& reg, const SharedAssets& assets);
    ~ScoreRow() override;
    ScoreRow(const ScoreRow&) = delete;
    ScoreRow& operator=(const ScoreRow&) = delete;

    // Draws the row centred on the line `y`, around the window centre `centreX`.
    // Draws the row with its top at y.
    int Draw(int y);

    engine::Sprite thumb;
    bool hasThumb = false;
    int thumbW = 0, thumbH = 0;
    PuzzleResult reg;
    engine::BitmapFont* font = nullptr;
    engine::BitmapFont* numberFont = nullptr;
    engine::Sprite* plate = nullptr;  // the white backing behind the thumbnail
    int number = 0;
    int centreX = 0;
};

}  // namespace jigsaw
