/*
 * Builds the options strip shown under a cut preview: a full-screen backdrop, a panel cut from the
 * top third of the same window picture, two sliders, a rotation check box, OK and Cancel. The
 * constructor makes the sprites and calls Reset, which places everything from the screen size and
 * the panel's size, so Reset must run again when the screen size changes. Update checks the
 * buttons and keys before the controls and reports one outcome a frame. Render draws its labels
 * from values the caller passes in, not from the sliders, while the getters read the controls'
 * current state.
 */
#include "GAME/screens/menu/PUZZLE_IMG_HCANGE_SCREEN.h"

#include "GAME/data/Config.h"
#include "GAME/data/PictureList.h"
#include "GAME/data/TextFormat.h"
#include "GAME/screens/SharedGlobals.h"
#include "ST/core/ST_GAME.h"
#include "ST/gui/JBUTTONCHK.h"
#include "ST/gui/JBUTTONMAP4.h"
#include "ST/gui/JFONT.h"
#include "ST/gui/JSLIDER.h"
#include "ST/gui/JSPRITE.h"

#include <string>

namespace {

// A key counts as pressed only when the input reports state 1 for it; any other state is ignored.
bool KeyPressed(int vk) { return ZEL::GetGame()->GetInput()->Key(vk) == 1; }

} // namespace

PUZZLE_IMG_HCANGE_SCREEN::PUZZLE_IMG_HCANGE_SCREEN() {
    backdrop = new JSPRITE(chSTBACK);
    panel = new JSPRITE(chSTBACK);
    // Only the top third of the window picture: a strip.
    panel->SetSizePix(panel->GetMyTexWidth(1), static_cast<int>(0.333 * panel->GetMyTexHeight(1)));
    // The texel rectangle matches the size set above, the upper 0.333 of the texture, so the strip
    // is cropped rather than squashed.
    panel->SetTexelCoord(0.0f, 0.0f, 1.0f, 0.333f);
    panel->CalculateHotSpot(0);
    countSlider = new ZEL::JSLIDER_E(chPTNS_GM_SLIDER, chBUTTONMINUS, chBUTTONPLUS);
    // Only the count slider gets a range, the game's piece limits; the distortion slider keeps
    // whatever range JSLIDER_E starts with.
    countSlider->SetMin(GAME::kMinPieces);
    countSlider->SetMax(GAME::kMaxPieces);
    countSlider->SetValue(0);
    distortSlider = new ZEL::JSLIDER_E(chPTNS_GM_SLIDER, chBUTTONMINUS, chBUTTONPLUS);
    distortSlider->SetValue(0);
    rotateBox = new JBUTTONCHK(chPTNS_GM_CHBOX_ROT);
    rotateBox->showBox = false;
    okButton = new JBUTTONMAP4(chBUTTON_OK);
    cancelButton = new JBUTTONMAP4(chBUTTON_CANCEL);
    rotationText = new JSPRITE(chROTATION_TEXT);
    Reset();
}

PUZZLE_IMG_HCANGE_SCREEN::~PUZZLE_IMG_HCANGE_SCREEN() {
    delete backdrop;
    delete panel;
    delete countSlider;
    delete distortSlider;
    delete rotateBox;
    delete okButton;
    delete cancelButton;
    delete rotationText;
}

void PUZZLE_IMG_HCANGE_SCREEN::Reset() {
    ZEL::ST_GAME* g = ZEL::GetGame();
    const int W = g->GetScreenWidth(), H = g->GetScreenHeight();
    backdrop->SetSizePix(W, H);
    backdrop->CalculateHotSpot(0);
    backdrop->SetPos(W / 2, H / 2);
    const float pw = panel->QuadWidth(), ph = panel->QuadHeight();
    // The panel's centre is half its height above H, so its bottom edge lies on the screen's
    // bottom.
    panel->SetPos(W / 2, static_cast<int>(H - ph / 2));
    // Our window picture is taller than the strip's controls need: they sit 45 pixels higher
    // than on the old picture, so the lowest ones stay clear of the screen frame.
    const float base = H - 0.5f * ph + 30.0f - 45.0f;
    // OK sits right of centre by a quarter panel width plus 50: with W = 1024 and pw = 800, okX =
    // 200 + 512 + 50 = 762, and Cancel is offset from it by OK's height.
    const int okX = static_cast<int>(pw / 4 + W / 2 + 50);
    okButton->SetPos(okX, static_cast<int>(base + 45));
    cancelButton->SetPos(okX + okButton->GetHeight(), static_cast<int>(base + 45));
    const float sh = countSlider->pictureHeight;
    countSlider->SetTotalSize(0.45f * pw);
    distortSlider->SetTotalSize(0.45f * pw);
    // Both sliders start 0.4 panel widths left of centre; with a slider picture 40 high, count
    // lands at base + 43 and distortion at base + 2, so distortion is the upper one.
    countSlider->SetPos(W / 2 - 0.4f * pw, base + 15 + 0.7f * sh);
    distortSlider->SetPos(W / 2 - 0.4f * pw, base + 30 - 0.7f * sh);
    rotateBox->SetPos(static_cast<int>(pw / 8 + W / 2 + 30), static_cast<int>(base - 13));
    rotationText->CalculateHotSpot(4);
    // The caption is placed from the check box's position, so the box must be positioned first; it
    // sits 23 pixels above the box.
    rotationText->SetPos(static_cast<int>(rotateBox->pos.x), static_cast<int>(rotateBox->pos.y) - 23);
}

int PUZZLE_IMG_HCANGE_SCREEN::Update() {
    backdrop->Update(0, 0.0f);
    panel->Update(0, 0.0f);
    // OK or Return ends the frame before anything else is updated.
    if (okButton->Update(0, 0.0f) == 1 || KeyPressed(ZEL::VK::RETURN)) return kPlay;
    if (cancelButton->Update(0, 0.0f) == 1 || KeyPressed(ZEL::VK::ESCAPE)) {
        GAME::PlaySound(eButton);
        return kBack;
    }
    // Controls are updated only until one reports a change: once the count slider moves, the
    // distortion slider and the check box are not updated that frame.
    bool changed = countSlider->Update(0, 0.0f) != 0;
    if (!changed) changed = distortSlider->Update(0, 0.0f) != 0;
    if (!changed) changed = rotateBox->Update(0, 0.0f) != 0;
    return changed ? kChanged : 0;
}

void PUZZLE_IMG_HCANGE_SCREEN::Render(int distortPercent, int pieceCount) {
    panel->Render(0);
    rotationText->Render(0);
    if (comix) {
        comix->SetColor(C_FONT_MAIN_COLOR);
        comix->align = 7;
        // Missing texts fall back to empty strings, the yes/no one through the GNU ?: extension.
        const std::string rot = std::string(chTEXT_DIALOG_WIN_ROTATION ? chTEXT_DIALOG_WIN_ROTATION : "") + ": " +
                                ((GetRotAccept() ? chTEXT_DIALOG_WIN_YES : chTEXT_DIALOG_WIN_NO) ?: "");
        comix->Rende(static_cast<int>(rotationText->pos.x - 0.9f * rotationText->hotSpot.x - 35),
                     static_cast<int>(rotationText->pos.y - 0.86f * rotationText->hotSpot.y), rot.c_str());
    }
    okButton->Render(0);
    cancelButton->Render(0);
    const float knob = countSlider->grabRadius;
    // Each label sits 20 pixels right of its track's start and one and a half knob radii above it,
    // with the count slider's knob used for both.
    auto label = [&](const ZEL::JSLIDER_E* s, const std::string& text) {
        if (!comix) return;
        comix->SetColor(C_FONT_MAIN_COLOR);
        comix->align = 1;
        comix->Rende(static_cast<int>(s->trackX + 20), static_cast<int>(s->trackY - 1.5f * knob), text.c_str());
    };
    countSlider->Render(0);
    // FormatChecked is given the localised format and a built-in fallback; the number shown is the
    // caller's piece count, which need not equal the slider's value.
    label(countSlider, GAME::FormatChecked(chTEXT_IMG_CHANGE_SCREEN_COUNT, "Количество кусочков %i", pieceCount));
    distortSlider->Render(0);
    label(distortSlider, GAME::FormatChecked(chTEXT_IMG_CHANGE_SCREEN_DISTORT, "Искажение %i", distortPercent));
    rotateBox->Render(0);
}

int PUZZLE_IMG_HCANGE_SCREEN::GetCount() const { return static_cast<int>(countSlider->GetValue()); }

int PUZZLE_IMG_HCANGE_SCREEN::GetDistort() const { return static_cast<int>(distortSlider->GetValue()); }

bool PUZZLE_IMG_HCANGE_SCREEN::GetRotAccept() const { return rotateBox->GetState() != 0; }

// Returns the panel's height: the height of the strip it takes at the bottom of the screen.
int PUZZLE_IMG_HCANGE_SCREEN::GetWidth() const { return static_cast<int>(panel->QuadHeight()); }
