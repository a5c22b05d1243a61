#pragma once
// The box of figures drawn on a picture tile: its piece count, whether pieces turn and, for a
// saved puzzle, how far it has come.
#include "engine/gui/PlainButton.h"
#include <cstdint>
#include <string>
#include <vector>

namespace jigsaw {

struct SharedAssets;

class TileInfoBox {
public:
    // How far the box's lower right corner lies past the tile's lower right corner, in pixels.
    static constexpr int kPastTheRight = 10;
    static constexpr int kBelowTheTile = 48;

    TileInfoBox(const SharedAssets& assets, int count, int percent, bool rot);
    int Update() { return 1; }
    void SetPercent(int p);
    // Draws the box at the tile's lower right corner (and the percentage at its upper right).
    void Render(const engine::PlainButton* tile) const;

    const SharedAssets& assets;
    int percent = -1;
    int count = 0;
    bool rotation = false;
    int boxHeight = 0;
    int boxWidth = 0;
    int percentWidth = 0;
};

}  // namespace jigsaw
