#pragma once
// The strip at the bottom of the screen over the preview of a picture's cut: how many pieces
// along the short side, how wild the cut lines, whether pieces turn. The controller re-cuts the
// preview after every change and draws the texts from what the board made of the options.
#include "ST/core/JST_POINT.h"

class JSPRITE;
class JBUTTONCHK;
class JBUTTONMAP4;
namespace ZEL {
class JSLIDER_E;
}

class PUZZLE_IMG_HCANGE_SCREEN {
public:
    enum { kPlay = 1, kBack = -1, kChanged = -2 };

    // With the GUI pack current.
    PUZZLE_IMG_HCANGE_SCREEN();
    ~PUZZLE_IMG_HCANGE_SCREEN();
    PUZZLE_IMG_HCANGE_SCREEN(const PUZZLE_IMG_HCANGE_SCREEN&) = delete;
    PUZZLE_IMG_HCANGE_SCREEN& operator=(const PUZZLE_IMG_HCANGE_SCREEN&) = delete;

    // kPlay, kBack, kChanged or 0.
    int Update();
    // The board's distortion in percent and its real piece count.
    void Render(int distortPercent, int pieceCount);
    void Reset();

    int GetCount() const;
    int GetDistort() const;
    bool GetRotAccept() const;
    // The height of the strip the panel takes at the bottom of the screen.
    int GetWidth() const;

    JST::iPOINT reserved{100, 100};
    JSPRITE* backdrop = nullptr;
    JSPRITE* panel = nullptr;
    ZEL::JSLIDER_E* countSlider = nullptr;
    ZEL::JSLIDER_E* distortSlider = nullptr;
    JBUTTONCHK* rotateBox = nullptr;
    JBUTTONMAP4* okButton = nullptr;
    JBUTTONMAP4* cancelButton = nullptr;
    JSPRITE* rotationText = nullptr;
};
