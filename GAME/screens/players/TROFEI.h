#pragma once
// One trophy picture with a description that fades in as a tip while the mouse rests on it.
#include "ST/gfx/ZELRecords.h"
#include "ST/gui/JSPRITE.h"

#include <string>

namespace ZEL {
class JFONT;
}

class TROFEI : public JSPRITE {
public:
    // Tip placement: below the screen centre (the trophy screen) or on the sprite's bottom edge.
    enum { kTipBelowCentre = 0, kTipAtSprite = 1 };

    TROFEI(const char* picture, int hintMode);

    // Hover and the tip's fade, once a frame.
    void Update();
    void Render() { JSPRITE::Render(0); }
    // Draws the tip while hovered; the font's colour and size are put back afterwards.
    void RenderHint();

    using JSPRITE::Render;
    using JSPRITE::Update;

    void SetDescription(const char* text) { description = text ? text : ""; }
    void SetFont(ZEL::JFONT* f) { font = f; }
    bool Hovered() const { return hovered; }
    float Fade() const { return timer / kFadeTime; }

    static constexpr float kFadeTime = 0.3f;

    std::string description;
    bool hovered = false;
    ZEL::ZELCOLORRGBA tipBack{0x88000000u};
    ZEL::ZELCOLORRGBA tipBorder{0xFFFFCC00u};
    // Light on the dark box: the game's dark main colour could hardly be read on it.
    ZEL::ZELCOLORRGBA tipText{0xFFFFFFFFu};
    ZEL::JFONT* font = nullptr;
    int hintMode = kTipBelowCentre;
    float timer = 0.0f;
    int tipLeft = 0, tipTop = 0, tipRight = 0, tipBottom = 0;
};
