/*
 * Runs a pocket panel that slides open from the top-left corner. The panel is built from a corner
 * sprite, a top strip, a side strip and a fill, sized to 60% of the screen, and has a toggle
 * button. Update first stops a slide that has gone far enough, then toggles the panel on a button
 * click and moves it by one step. It returns 1 on a toggle, -2 when the mouse is over the button
 * without a click, and 0 otherwise. Render draws the optional shadow and the four pieces at the
 * current offset. Close parks the panel without animation, and MouseInPocket tests the rectangle
 * the panel or button covers.
 */
#include "GAME/board/PUZZLE_POCKET.h"

#include "GAME/board/BoardEnv.h"
#include "GAME/data/Config.h"
#include "ST/audio/ST_SS.h"
#include "ST/core/PackSelection.h"
#include "ST/gui/JBUTTONMAP4.h"

namespace {
// Offset of the closed panel on both axes; a finished closing slide and Close both park it here.
constexpr float kClosed = 20.0f;

// A missing sound is skipped.
void Play(ZEL::ST_A* s) {
    if (s) s->Render(0);
}
} // namespace

PUZZLE_POCKET::PUZZLE_POCKET() {
    // Held until the constructor returns, so it spans the creation of every sprite below.
    const ZEL::PackSelection pack(C_NAME_PACK_POCKET, C_PAS_POCKET);
    corner = new JSPRITE(chPOCKETFIX);
    topEdge = new JSPRITE(chPOCKETTILEW);
    sideEdge = new JSPRITE(chPOCKETTILEH);
    fill = new JSPRITE(chPOCKETTILEWH);
    button = new JBUTTONMAP4(chBTNPOCKET);

    areaW = static_cast<int>(GAME::env::ScreenW() * 0.6f);
    areaH = static_cast<int>(GAME::env::ScreenH() * 0.6f);
    // The inner size leaves room for the corner. For example, a 1000-pixel-wide screen gives areaW
    // 600, and a 40-pixel corner leaves innerW 560, the width the top strip and fill are stretched
    // to.
    innerW = areaW - CornerW();
    innerH = areaH - CornerH();
    corner->CalculateHotSpot(1);
    topEdge->SetSizePix(innerW, topEdge->imageSize.y);
    topEdge->CalculateHotSpot(2);
    sideEdge->SetSizePix(sideEdge->imageSize.x, innerH);
    sideEdge->CalculateHotSpot(3);
    fill->SetSizePix(innerW, innerH);
    fill->CalculateHotSpot(4);
    // pos is the button's centre (Update subtracts half the hit size from it), so this puts the
    // button's top-left at the screen origin.
    button->SetPos(button->GetW() / 2, button->GetHeight() / 2);
}

PUZZLE_POCKET::~PUZZLE_POCKET() {
    delete corner;
    delete topEdge;
    delete sideEdge;
    delete fill;
    delete button;
}

int PUZZLE_POCKET::CornerW() const { return corner ? corner->imageSize.x : 0; }
int PUZZLE_POCKET::CornerH() const { return corner ? corner->imageSize.y : 0; }

int PUZZLE_POCKET::Update() {
    const float dt = GAME::env::Dt();
    // A slide ends only in the direction it runs, so a reversed slide is never cut short.
    if (motion == 1 && (pos.x > innerW - 5 || pos.y > innerH - 5)) {
        // An opening slide stops once either axis comes within 5 pixels of the inner size, and
        // both axes are then set exactly to it.
        pos = JST::fPOINT(static_cast<float>(innerW), static_cast<float>(innerH));
        motion = 0;
    } else if (motion == -1 && pos.x < CornerW()) {
        // A closing slide stops once x drops below the corner width, and the panel jumps to the
        // parked offset.
        pos = JST::fPOINT(kClosed, kClosed);
        motion = 0;
    }
    int result = 0;
    if (button->Update(0, 0.0f) == 1) {
        if (open) {
            Play(closeSound);
            open = false;
            motion = -1;
            button->Activate(true);
        } else {
            Play(useSound);
            open = true;
            motion = 1;
            button->Activate(false);
        }
        result = 1;
    }
    // Each axis moves at twice its area size per second. With areaW 600 and dt 0.016 that is 19.2
    // pixels a frame, so opening across 560 pixels takes about 0.47 s. The move comes after the
    // stop checks, so one step can overshoot until the next frame snaps it.
    const float sx = static_cast<float>(areaW) * 2.0f * dt, sy = static_cast<float>(areaH) * 2.0f * dt;
    if (motion == 1) pos += JST::fPOINT(sx, sy);
    else if (motion == -1) pos -= JST::fPOINT(sx, sy);
    // Hover is tested only when there was no click this frame, so a click always reports 1.
    if (result == 0) {
        const JST::iPOINT hit = button->hitSize;
        const int left = static_cast<int>(button->pos.x) - hit.x / 2, top = static_cast<int>(button->pos.y) - hit.y / 2;
        if (GAME::env::Input().IsMouseInFrame(left, top, hit.x, hit.y)) result = -2;
    }
    return result;
}

void PUZZLE_POCKET::Render() {
    if (shadow) {
        // The shadow is resized every frame to the area plus 10 pixels and drawn 20 pixels beyond
        // the panel's moving edge.
        shadow->SetSizePix(areaW + 10, areaH + 10);
        shadow->CalculateHotSpot(4);
        shadow->Render(static_cast<float>(CornerW()) + pos.x + 20.0f, static_cast<float>(CornerH()) + pos.y + 20.0f);
    }
    // All four pieces are drawn at the same point; the hot spots set in the constructor place each
    // one around it.
    for (JSPRITE* s : {corner, topEdge, sideEdge, fill}) s->Render(pos.x, pos.y);
}

// Closes at once, with no sound and no slide.
void PUZZLE_POCKET::Close() {
    open = false;
    motion = 0;
    pos = JST::fPOINT(kClosed, kClosed);
    button->Activate(true);
}

void PUZZLE_POCKET::RenderButton() { button->Render(0); }

// Both rectangles start at (-1,-1). When open, the rectangle reaches the corner size plus the
// slide offset; when closed, it reaches the button's right and bottom edge plus 2 pixels.
bool PUZZLE_POCKET::MouseInPocket() const {
    int w, h;
    if (open) {
        w = static_cast<int>(static_cast<float>(CornerW()) + pos.x);
        h = static_cast<int>(static_cast<float>(CornerH()) + pos.y);
    } else {
        w = static_cast<int>(button->hitSize.x / 2 + button->pos.x + 2.0f);
        h = static_cast<int>(button->hitSize.y / 2 + button->pos.y + 2.0f);
    }
    return GAME::env::Input().IsMouseInFrame(-1, -1, w, h);
}
