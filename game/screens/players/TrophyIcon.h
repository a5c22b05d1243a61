#pragma once
// One trophy picture with a description that fades in as a tip while the mouse rests on it.
#include "engine/gfx/DrawRecords.h"
#include "engine/gui/Sprite.h"

#include <string>

namespace engine {
class BitmapFont;
}

namespace jigsaw {

class TrophyIcon : public engine::Sprite {
public:
    // Tip placement: below the screen centre (the trophy screen) or on the sprite's bottom edge.
    enum { kTipBelowCentre = 0, kTipAtSprite = 1 };

    TrophyIcon(engine::PackReader& pack, const char* picture, int hintMode);

    // Hover and the tip's fade, once a frame.
    int Update() override;
    // Draws the tip while hovered; the font's colour and size are put back afterwards.
    void RenderHint();

    void SetDescription(const char* text) { description = text ? text : ""; }
    void SetFont(engine::BitmapFont* f) { font = f; }
    bool Hovered() const { return hovered; }
    float Fade() const { return timer / kFadeTime; }

    static constexpr float kFadeTime = 0.3f;

    std::string description;
    bool hovered = false;
    engine::ColorF tipBack{0x88000000u};
    engine::ColorF tipBorder{0xFFFFCC00u};
    // Light on the dark box: the game's dark main colour could hardly be read on it.
    engine::ColorF tipText{0xFFFFFFFFu};
    engine::BitmapFont* font = nullptr;
    int hintMode = kTipBelowCentre;
    float timer = 0.0f;
    int tipLeft = 0, tipTop = 0, tipRight = 0, tipBottom = 0;
};

}  // namespace jigsaw
