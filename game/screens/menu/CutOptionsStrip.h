#pragma once
// The strip at the bottom of the screen over the preview of a picture's cut: how many pieces
// along the short side, how wild the cut lines, whether pieces turn. The controller re-cuts the
// preview after every change and draws the texts from what the board made of the options.
// The piece count can also be typed into a small field beside its slider, confirmed with Enter.
#include "engine/core/Point.h"
#include "game/data/TypedCount.h"

#include <string>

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
class TextField;
}  // namespace engine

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

    // How long the note under a refused or clamped count stays, in seconds.
    static constexpr float kNoteSeconds = 4.0f;

    // kPlay, kBack, kChanged or 0.
    int Update();
    // The board's distortion in percent and its real piece count.
    void Render(int distortPercent, int pieceCount);
    void Reset();

    // The options the screen opens with (the player's last ones).
    void Choose(int shortSidePieces, int distortionPercent);
    // The size of the picture being cut: typed counts are read for it.
    void SetPictureSize(engine::Point size) { pictureSize = size; }
    // The text of the count field as typed, taken as if Enter were pressed in it: kChanged when
    // the count changed, else 0.
    int TakeTypedCount();
    // What the last count typed came to; Taken when none was typed yet.
    TypedCount::Verdict LastVerdict() const { return lastVerdict; }
    // The note under the field while it shows; empty otherwise.
    const std::string& Note() const { return note; }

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
    engine::TextField* countField = nullptr;

private:
    // The field shows the count the slider stands at whenever it is not being typed in.
    void ShowCountInField();
    int CountOf(int shortSidePieces) const;

    engine::Point pictureSize{0, 0};
    TypedCount::Verdict lastVerdict = TypedCount::Verdict::Taken;
    std::string note;
    float noteTime = 0.0f;
    bool wasFocused = false;
};

}  // namespace jigsaw
