#pragma once
// The strip at the bottom of the screen over the preview of a picture's cut: how many pieces
// along the short side, how wild the cut lines, whether pieces turn. The controller re-cuts the
// preview after every change and draws the texts from what the board made of the options.
#include "engine/core/Point.h"

namespace engine {
class BitmapFont;
class Sprite;
}
namespace engine {
class CheckBox;
}
namespace engine {
class FourStateButton;
}
namespace engine {
class SliderWithArrows;
}

namespace jigsaw {

struct SharedAssets;

class CutOptionsStrip {
public:
    enum { kPlay = 1, kBack = -1, kChanged = -2 };

    // With the GUI pack current.
    // The text font (none: no figures) writes the sliders' values and the turning label.
    explicit CutOptionsStrip(const SharedAssets& assets);
    ~CutOptionsStrip();
    CutOptionsStrip(const CutOptionsStrip&) = delete;
    CutOptionsStrip& operator=(const CutOptionsStrip&) = delete;

    // kPlay, kBack, kChanged or 0.
    int Update();
    // The board's distortion in percent and its real piece count.
    void Render(int distortPercent, int pieceCount);
    void Reset();

    int ShortSidePieces() const;
    int DistortionPercent() const;
    bool TurningAllowed() const;
    // The height of the strip the panel takes at the bottom of the screen.
    int StripHeight() const;

    const SharedAssets& assets;
    engine::BitmapFont* font;
    engine::Point reserved{100, 100};
    engine::Sprite* backdrop = nullptr;
    engine::Sprite* panel = nullptr;
    engine::SliderWithArrows* countSlider = nullptr;
    engine::SliderWithArrows* distortSlider = nullptr;
    engine::CheckBox* rotateBox = nullptr;
    engine::FourStateButton* okButton = nullptr;
    engine::FourStateButton* cancelButton = nullptr;
    engine::Sprite* rotationText = nullptr;
};

}  // namespace jigsaw
