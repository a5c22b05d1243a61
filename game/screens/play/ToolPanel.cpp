#include "game/screens/play/ToolPanel.h"

#include "game/data/Config.h"
#include "engine/core/Diag.h"
#include "engine/core/Application.h"
#include "engine/gui/ActionButton.h"

#include <cmath>

namespace {

// Where each button stands and whom it pushes when it grows. The six tools stand in a row of
// 85-pixel steps; settings and exit form a pair of their own, so sort and settings never push
// each other.
struct Slot {
    int number;
    float offset;  // from the panel centre x
    int left, right;  // neighbour numbers, 0 = none
};

constexpr Slot kSlots[] = {
    {ToolPanel::PICTURE, -340.0f, 0, ToolPanel::GUIDE_PICTURE},
    {ToolPanel::GUIDE_PICTURE, -255.0f, ToolPanel::PICTURE, ToolPanel::MAGNIFIER},
    {ToolPanel::MAGNIFIER, -170.0f, ToolPanel::GUIDE_PICTURE, ToolPanel::BORDER},
    {ToolPanel::BORDER, -85.0f, ToolPanel::MAGNIFIER, ToolPanel::HINT},
    {ToolPanel::HINT, 0.0f, ToolPanel::BORDER, ToolPanel::SORT},
    {ToolPanel::SORT, 85.0f, ToolPanel::HINT, 0},
    {ToolPanel::SETTINGS, 212.5f, 0, ToolPanel::EXIT},
    {ToolPanel::EXIT, 306.0f, ToolPanel::SETTINGS, 0},
};

const Slot& SlotOf(int n) {
    for (const Slot& s : kSlots)
        if (s.number == n) return s;
    return kSlots[0];
}

// The order in which the buttons react: the earlier one wins where two overlap.
constexpr int kUpdateOrder[] = {ToolPanel::SETTINGS, ToolPanel::MAGNIFIER, ToolPanel::SORT, ToolPanel::PICTURE,
                                ToolPanel::HINT,     ToolPanel::BORDER,    ToolPanel::EXIT, ToolPanel::GUIDE_PICTURE};
// Drawing and tip order.
constexpr int kDrawOrder[] = {ToolPanel::EXIT,    ToolPanel::BORDER, ToolPanel::GUIDE_PICTURE,     ToolPanel::HINT,
                              ToolPanel::PICTURE, ToolPanel::SORT,   ToolPanel::MAGNIFIER, ToolPanel::SETTINGS};

constexpr float kRestScale = 0.7f;  // also the reach of the magnification, in button heights

engine::ActionButton* MakeButton(const char* picture, const char* tip, engine::BitmapFont* font) {
    auto* b = new engine::ActionButton(picture, static_cast<void (*)()>(nullptr));
    b->tipFont = font;
    b->tipText = tip ? tip : "";
    b->tipFill = static_cast<std::uint32_t>(PLAY_PANEL_BUTTON_HINT_COLOR_BACK);
    b->tipLine = static_cast<std::uint32_t>(PLAY_PANEL_BUTTON_HINT_COLOR_BORDR);
    b->tipTextColor = 0x88000000u;
    return b;
}

} // namespace

ToolPanel::ToolPanel(const char* picture, engine::BitmapFont* tipFont) : engine::Sprite(picture) {
    SetTexelCoord(0.0f, 0.05f, 1.0f, 1.0f);
    input = engine::CurrentApplication()->GetInput();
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

ToolPanel::~ToolPanel() {
    for (int n = 1; n <= 8; ++n) delete GetButton(n);
}

engine::ActionButton* ToolPanel::GetButton(int n) const {
    switch (n) {
    case GUIDE_PICTURE: return frameButton;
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

void ToolPanel::SetPos(int x, int y) {
    engine::Sprite::SetPos(x, y);
    Repos();
}

void ToolPanel::Repos() {
    for (const Slot& s : kSlots)
        GetButton(s.number)->SetPos(static_cast<int>(pos.x + s.offset), static_cast<int>(pos.y));
}

int ToolPanel::Magnify(int n, int mx, int my) {
    engine::ActionButton* b = GetButton(n);
    const float d = b->DistanceInHeights(mx, my);
    if (d >= kRestScale) {
        b->SetSize(kRestScale);
    } else {
        const float near = kRestScale - d;
        b->SetSize(1.4f - d);
        b->Move(0, -static_cast<int>(45.0f * near));
        const Slot& s = SlotOf(n);
        if (s.left) GetButton(s.left)->Move(static_cast<int>(-20.0f * near), 0);
        if (s.right) GetButton(s.right)->Move(static_cast<int>(20.0f * near), 0);
    }
    if (b->Update(0, 0.0f)) {
        if (n == BORDER) b->Activate(true);
        return n;
    }
    // A pushed-in tool shows its inactive strip even while pressed, so ask for the press itself.
    if (b->pressed && input->LeftButton() > 0) return kHeld;
    return 0;
}

int ToolPanel::Update(int, float) {
    if (!active) return 0;
    int mx = 0, my = 0;
    input->GetMousePos(&mx, &my);
    Repos();  // every frame the buttons start from their home places
    if (input->Key(engine::key::ESCAPE) == 1) return EXIT;
    for (int n : kUpdateOrder)
        if (const int r = Magnify(n, mx, my)) return r;
    return 0;
}

int ToolPanel::Render(int) {
    gfx->SetAnisotropic(true);
    engine::Sprite::Render(0);
    for (int n : kDrawOrder) GetButton(n)->Render(0);
    gfx->SetAnisotropic(false);
    return 1;
}

void ToolPanel::Rest() {
    for (int n = 1; n <= 8; ++n) {
        engine::ActionButton* b = GetButton(n);
        b->SetSize(kRestScale);
        b->showTip = false;
    }
    Repos();
}

void ToolPanel::PostRender() {
    for (int n : kDrawOrder) GetButton(n)->RenderTip();
}

void ToolPanel::PushButton(int n) {
    if (n >= 1 && n <= 7) GetButton(n)->Activate(false);
}

void ToolPanel::DropButton(int n) {
    if (n < 1 || n > 7) return;
    engine::ActionButton* b = GetButton(n);
    b->Activate(true);
    if (n == GUIDE_PICTURE || n == BORDER) b->SetState(0);
}

void ToolPanel::DropButtons() {
    engine::Diag("Drop Buttons");
    for (int n = 1; n <= 8; ++n) GetButton(n)->Activate(true);
}
