/*
 * Runs the play screen's bar of eight buttons, which swell as the mouse nears them and push their
 * neighbours aside. Every frame Update first puts each button back at its home slot with Repos,
 * since the growth offsets from Move are added on top of the last position and would otherwise
 * pile up. It then lets Magnify size, shift and poll the buttons in a fixed priority order and
 * returns the number of the first one that answered. Render draws the panel and then the buttons,
 * and PostRender draws their tips afterwards so the tips stay on top.
 */
#include "GAME/screens/play/PLAY_PANEL.h"

#include "GAME/data/Config.h"
#include "ST/core/Diag.h"
#include "ST/core/ST_GAME.h"
#include "ST/gui/BUTTONACT.h"

#include <cmath>

namespace {

// Where each button stands and whom it pushes when it grows. The six tools stand in a row of
// 85-pixel steps; settings and exit form a pair of their own, so sort and settings never push
// each other.
struct Slot {
    // The button number that GetButton maps to a pointer.
    int number;
    float offset;  // from the panel centre x
    int left, right;  // neighbour numbers, 0 = none
};

constexpr Slot kSlots[] = {
    {PLAY_PANEL::PICTURE, -340.0f, 0, PLAY_PANEL::FRAME},
    {PLAY_PANEL::FRAME, -255.0f, PLAY_PANEL::PICTURE, PLAY_PANEL::MAGNIFIER},
    {PLAY_PANEL::MAGNIFIER, -170.0f, PLAY_PANEL::FRAME, PLAY_PANEL::BORDER},
    {PLAY_PANEL::BORDER, -85.0f, PLAY_PANEL::MAGNIFIER, PLAY_PANEL::HINT},
    {PLAY_PANEL::HINT, 0.0f, PLAY_PANEL::BORDER, PLAY_PANEL::SORT},
    {PLAY_PANEL::SORT, 85.0f, PLAY_PANEL::HINT, 0},
    {PLAY_PANEL::SETTINGS, 212.5f, 0, PLAY_PANEL::EXIT},
    {PLAY_PANEL::EXIT, 306.0f, PLAY_PANEL::SETTINGS, 0},
};

// Unknown numbers fall back to the first slot, so the caller always gets a slot to read.
const Slot& SlotOf(int n) {
    for (const Slot& s : kSlots)
        if (s.number == n) return s;
    return kSlots[0];
}

// The order in which the buttons react: the earlier one wins where two overlap.
constexpr int kUpdateOrder[] = {PLAY_PANEL::SETTINGS, PLAY_PANEL::MAGNIFIER, PLAY_PANEL::SORT, PLAY_PANEL::PICTURE,
                                PLAY_PANEL::HINT,     PLAY_PANEL::BORDER,    PLAY_PANEL::EXIT, PLAY_PANEL::FRAME};
// Drawing and tip order.
constexpr int kDrawOrder[] = {PLAY_PANEL::EXIT,    PLAY_PANEL::BORDER, PLAY_PANEL::FRAME,     PLAY_PANEL::HINT,
                              PLAY_PANEL::PICTURE, PLAY_PANEL::SORT,   PLAY_PANEL::MAGNIFIER, PLAY_PANEL::SETTINGS};

// At this scale a button sits at rest; a mouse closer than this distance makes it grow from 0.7 up
// to 1.4.
constexpr float kRestScale = 0.7f;  // also the reach of the magnification, in button heights

BUTTONACT* MakeButton(const char* picture, const char* tip, ZEL::JFONT* font) {
    // The buttons carry no callback; a click is seen only in the value that Update returns.
    auto* b = new BUTTONACT(picture, static_cast<void (*)()>(nullptr));
    b->tipFont = font;
    // A null tip becomes an empty string.
    b->tipText = tip ? tip : "";
    b->tipFill = static_cast<std::uint32_t>(PLAY_PANEL_BUTTON_HINT_COLOR_BACK);
    b->tipLine = static_cast<std::uint32_t>(PLAY_PANEL_BUTTON_HINT_COLOR_BORDR);
    b->tipTextColor = 0x88000000u;
    return b;
}

} // namespace

PLAY_PANEL::PLAY_PANEL(const char* picture, ZEL::JFONT* tipFont) : JSPRITE(picture) {
    SetTexelCoord(0.0f, 0.05f, 1.0f, 1.0f);
    input = ZEL::GetGame()->GetInput();
    exitButton = MakeButton(chBUTTONDOOR, chTEXT_PLAY_PANEL_EXIT, tipFont);
    borderButton = MakeButton(chBUTTONBORDER, chTEXT_PLAY_PANEL_BORDER, tipFont);
    frameButton = MakeButton(chBUTTONFRAME, chTEXT_PLAY_PANEL_ISO, tipFont);
    hintButton = MakeButton(chBUTTONHELP, chTEXT_PLAY_PANEL_HELP, tipFont);
    pictureButton = MakeButton(chBUTTONFLY, chTEXT_PLAY_PANEL_FLY, tipFont);
    sortButton = MakeButton(chBUTTONSORT, chTEXT_PLAY_PANEL_SORT, tipFont);
    magnifierButton = MakeButton(chBUTTONMAG, chTEXT_PLAY_PANEL_MAG, tipFont);
    settingsButton = MakeButton(chBUTTONSETTINGS, chTEXT_PLAY_PANEL_SETTINGS, tipFont);
    Repos();
}

PLAY_PANEL::~PLAY_PANEL() {
    // Button numbers run from 1 to 8; GetButton returns null for any other number.
    for (int n = 1; n <= 8; ++n) delete GetButton(n);
}

BUTTONACT* PLAY_PANEL::GetButton(int n) const {
    switch (n) {
    case FRAME: return frameButton;
    case EXIT: return exitButton;
    case BORDER: return borderButton;
    case HINT: return hintButton;
    case PICTURE: return pictureButton;
    case SORT: return sortButton;
    case MAGNIFIER: return magnifierButton;
    case SETTINGS: return settingsButton;
    default: return nullptr;
    }
}

void PLAY_PANEL::SetPos(int x, int y) {
    JSPRITE::SetPos(x, y);
    Repos();
}

void PLAY_PANEL::Repos() {
    for (const Slot& s : kSlots)
        GetButton(s.number)->SetPos(static_cast<int>(pos.x + s.offset), static_cast<int>(pos.y));
}

int PLAY_PANEL::Magnify(int n, int mx, int my) {
    BUTTONACT* b = GetButton(n);
    const float d = b->HowFarPsnt(mx, my);
    // Beyond the reach the button stays at rest size. The size 1.4 - d equals 0.7 exactly at the
    // edge, so the growth has no jump.
    if (d >= kRestScale) {
        b->SetSize(kRestScale);
    } else {
        const float near = kRestScale - d;
        // Worked case: at d = 0 the button scales to 1.4 and rises 31 pixels (45 × 0.7 = 31.5,
        // truncated), and each neighbour moves 14 pixels outward. At d = 0.35 it scales to 1.05,
        // rises 15, and the neighbours move 7.
        b->SetSize(1.4f - d);
        b->Move(0, -static_cast<int>(45.0f * near));
        const Slot& s = SlotOf(n);
        if (s.left) GetButton(s.left)->Move(static_cast<int>(-20.0f * near), 0);
        if (s.right) GetButton(s.right)->Move(static_cast<int>(20.0f * near), 0);
    }
    if (b->Update(0, 0.0f)) {
        // Of the tools, only the border button is made active again by its own click.
        if (n == BORDER) b->Activate(true);
        return n;
    }
    // A pushed-in tool shows its inactive strip even while pressed, so ask for the press itself.
    if (b->pressed && input->Lkm() > 0) return kHeld;
    return 0;
}

int PLAY_PANEL::Update(int, float) {
    if (!active) return 0;
    int mx = 0, my = 0;
    input->GetMousePos(&mx, &my);
    Repos();  // every frame the buttons start from their home places
    // Esc answers as the exit button before any button is polled.
    if (input->Key(ZEL::VK::ESCAPE) == 1) return EXIT;
    for (int n : kUpdateOrder)
        if (const int r = Magnify(n, mx, my)) return r;
    return 0;
}

int PLAY_PANEL::Render(int) {
    // Anisotropic filtering is on only while the panel and its buttons draw.
    gfx->SetAnisotropic(true);
    JSPRITE::Render(0);
    for (int n : kDrawOrder) GetButton(n)->Render(0);
    gfx->SetAnisotropic(false);
    return 1;
}

void PLAY_PANEL::Rest() {
    for (int n = 1; n <= 8; ++n) {
        BUTTONACT* b = GetButton(n);
        // Brings every button back to rest size without tips, then to its home slot.
        b->SetSize(kRestScale);
        b->showTip = false;
    }
    Repos();
}

void PLAY_PANEL::PostRender() {
    for (int n : kDrawOrder) GetButton(n)->RenderTip();
}

void PLAY_PANEL::PushButton(int n) {
    // Numbers outside 1..7 are ignored.
    if (n >= 1 && n <= 7) GetButton(n)->Activate(false);
}

void PLAY_PANEL::DropButton(int n) {
    if (n < 1 || n > 7) return;
    BUTTONACT* b = GetButton(n);
    b->Activate(true);
    // The frame and border buttons also have their state reset to 0 when dropped.
    if (n == FRAME || n == BORDER) b->SetState(0);
}

void PLAY_PANEL::DropButtons() {
    ZEL::Diag("Drop Buttons");
    for (int n = 1; n <= 8; ++n) GetButton(n)->Activate(true);
}
