#pragma once
// The pocket: a panel that slides out of the screen's top-left corner and holds pieces the player
// wants out of the way. Its four sprites hang up and left of one anchor, so at the closed anchor
// only a sliver shows and at (innerW, innerH) the whole area from the corner is open. Pieces in
// it keep pocket coordinates and slide with the panel.
#include "engine/core/Point.h"

namespace engine {
class FourStateButton;
}
namespace engine {
class Sprite;
}

namespace engine {
class Sound;
}

namespace jigsaw {

class Pocket {
public:
    // Its pictures come from the pocket pack.
    Pocket();
    ~Pocket();
    Pocket(const Pocket&) = delete;
    Pocket& operator=(const Pocket&) = delete;

    // One frame: the slide and the button. 1: the button was clicked; -2: the mouse is over the
    // button; else 0.
    int Update();
    // The drop shadow and the panel.
    void Render();
    // The button, drawn above the pocketed pieces.
    void RenderButton();
    bool MouseInPocket() const;
    // Sized for the screen: its area a fixed share of it.
    void Fit(int screenW, int screenH);
    // Shut at once, as when the puzzle is finished.
    void Close();
    // Where pocketed pieces are drawn relative to their pocket coordinates.
    engine::PointF ScrollOffset() const {
        return {pos.x - static_cast<float>(innerW), pos.y - static_cast<float>(innerH)};
    }

    engine::Sprite* corner = nullptr;
    engine::Sprite* topEdge = nullptr;
    engine::Sprite* sideEdge = nullptr;
    engine::Sprite* fill = nullptr;
    engine::FourStateButton* button = nullptr;
    engine::PointF pos{20.0f, 20.0f};
    int areaW = 0, areaH = 0;
    int innerW = 0, innerH = 0;
    bool open = false;
    int motion = 0;  // 1 sliding open, -1 sliding closed

    // Shared with the screens, not owned; any may be missing.
    engine::Sprite* shadow = nullptr;
    engine::Sound* useSound = nullptr;
    engine::Sound* closeSound = nullptr;

private:
    int CornerW() const;
    int CornerH() const;
};

}  // namespace jigsaw
