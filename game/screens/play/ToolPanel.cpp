/*
 * Runs the in-game tool bar: eight action buttons placed at fixed offsets from the panel sprite's
 * centre, which grow under the mouse and report clicks as tool codes. Each Update first puts the
 * buttons back at their home places. It then lets each button, in a fixed priority order, grow,
 * rise and push its neighbours according to the mouse distance, returning the first click or hold
 * it finds. Render draws back to front in a separate order, and PostRender adds the tips
 * afterwards.
 */
#include "game/screens/play/ToolPanel.h"

#include "game/data/Config.h"
#include "engine/core/Diag.h"
#include "engine/core/Application.h"
#include "engine/gui/ActionButton.h"

#include <cmath>
#include <optional>

namespace jigsaw {

namespace {

// Where each button stands and whom it pushes when it grows. The six tools stand in a row of
// 85-pixel steps; settings and exit form a pair of their own, so sort and settings never push
// each other.
struct Slot {
    Tool tool;
    float offset;  // from the panel centre x
    // These are the neighbours pushed aside when this button grows; they are nullopt at the outer
    // end of each group.
    std::optional<Tool> left, right;
};

// Every tool appears exactly once, which the destructor, Repos, Rest and ReleaseAll rely on to
// touch each button exactly once.
constexpr Slot kSlots[] = {
    {Tool::FloatingPicture, -340.0f, std::nullopt, Tool::GuidePicture},
    {Tool::GuidePicture, -255.0f, Tool::FloatingPicture, Tool::Magnifier},
    {Tool::Magnifier, -170.0f, Tool::GuidePicture, Tool::EdgeOnly},
    {Tool::EdgeOnly, -85.0f, Tool::Magnifier, Tool::Hint},
    {Tool::Hint, 0.0f, Tool::EdgeOnly, Tool::Sort},
    {Tool::Sort, 85.0f, Tool::Hint, std::nullopt},
    {Tool::Settings, 212.5f, std::nullopt, Tool::Leave},
    {Tool::Leave, 306.0f, Tool::Settings, std::nullopt},
};

// This is a linear search; a tool missing from the table falls back to the FloatingPicture slot
// instead of failing.
const Slot& SlotOf(Tool tool) {
    for (const Slot& s : kSlots)
        if (s.tool == tool) return s;
    return kSlots[0];
}

// The order in which the buttons react: the earlier one wins where two overlap.
constexpr Tool kUpdateOrder[] = {Tool::Settings, Tool::Magnifier, Tool::Sort,  Tool::FloatingPicture,
                                 Tool::Hint,     Tool::EdgeOnly,  Tool::Leave, Tool::GuidePicture};
// Drawing and tip order.
constexpr Tool kDrawOrder[] = {Tool::Leave,           Tool::EdgeOnly, Tool::GuidePicture, Tool::Hint,
                               Tool::FloatingPicture, Tool::Sort,     Tool::Magnifier,    Tool::Settings};

constexpr float kRestScale = 0.7f;  // also the reach of the magnification, in button heights

// The button gets no callback, so its clicks are reported only through Update's return value. A
// null tip becomes an empty string, and ToolPanel's destructor deletes the button.
engine::ActionButton* MakeButton(engine::PackReader& pack, const char* picture, const char* tip,
                                 engine::BitmapFont* font) {
    auto* b = new engine::ActionButton(pack, picture, static_cast<void (*)()>(nullptr));
    b->tipFont = font;
    b->tipText = tip ? tip : "";
    b->tipFill = static_cast<std::uint32_t>(Tuning().toolTipFillColor);
    b->tipLine = static_cast<std::uint32_t>(Tuning().toolTipBorderColor);
    b->tipTextColor = static_cast<std::uint32_t>(Tuning().mainTextColor);
    return b;
}

}  // namespace

ToolPanel::ToolPanel(engine::PackReader& pack, const char* picture, engine::BitmapFont* tipFont)
    : engine::Sprite(pack, picture) {
    SetTexelCoord(0.0f, 0.05f, 1.0f, 1.0f);
    input = engine::CurrentApplication()->GetInput();
    exitButton = MakeButton(pack, Resources().leaveButton, Texts().toolLeave, tipFont);
    borderButton = MakeButton(pack, Resources().edgeOnlyButton, Texts().toolEdgeOnly, tipFont);
    frameButton = MakeButton(pack, Resources().guidePictureButton, Texts().toolGuidePicture, tipFont);
    hintButton = MakeButton(pack, Resources().hintButton, Texts().toolHint, tipFont);
    pictureButton = MakeButton(pack, Resources().floatingPictureButton, Texts().toolFloatingPicture, tipFont);
    sortButton = MakeButton(pack, Resources().sortButton, Texts().toolSort, tipFont);
    magnifierButton = MakeButton(pack, Resources().magnifierButton, Texts().toolMagnifier, tipFont);
    settingsButton = MakeButton(pack, Resources().toolSettingsButton, Texts().toolSettings, tipFont);
    Repos();
}

ToolPanel::~ToolPanel() {
    for (const Slot& s : kSlots) delete GetButton(s.tool);
}

engine::ActionButton* ToolPanel::GetButton(Tool tool) const {
    switch (tool) {
        case Tool::GuidePicture: return frameButton;
        case Tool::Leave: return exitButton;
        case Tool::EdgeOnly: return borderButton;
        case Tool::Hint: return hintButton;
        case Tool::FloatingPicture: return pictureButton;
        case Tool::Sort: return sortButton;
        case Tool::Magnifier: return magnifierButton;
        case Tool::Settings: return settingsButton;
    }
    return nullptr;
}

void ToolPanel::SetPos(int x, int y) {
    engine::Sprite::SetPos(x, y);
    Repos();
}

void ToolPanel::Repos() {
    // All buttons share the panel's y, and x is the centre plus the slot offset, truncated. For
    // example, a panel at x 500 puts Magnifier at 330.
    for (const Slot& s : kSlots) GetButton(s.tool)->SetPos(static_cast<int>(pos.x + s.offset), static_cast<int>(pos.y));
}

// Worked example: at d = 0.2 button heights, near is 0.5, so the button is sized 1.2, raised 22
// pixels, and its neighbours are pushed 10 pixels outward. At d ≥ 0.7 it stays at 0.7, the same
// size the grow branch reaches at its edge, so nothing jumps.
int ToolPanel::Magnify(Tool tool, int mx, int my) {
    engine::ActionButton* b = GetButton(tool);
    const float d = b->DistanceInHeights(mx, my);
    if (d >= kRestScale) {
        b->SetSize(kRestScale);
    } else {
        const float near = kRestScale - d;
        b->SetSize(1.4f - d);
        b->Move(0, -static_cast<int>(45.0f * near));
        const Slot& s = SlotOf(tool);
        // Moves are relative, so pushes from several magnified buttons add up within a frame; the
        // Repos at the start of Update is what undoes them.
        if (s.left) GetButton(*s.left)->Move(static_cast<int>(-20.0f * near), 0);
        if (s.right) GetButton(*s.right)->Move(static_cast<int>(20.0f * near), 0);
    }
    if (b->Update()) {
        // A clicked EdgeOnly button is shown released at once, with the same call ShowReleased
        // makes.
        if (tool == Tool::EdgeOnly) b->Activate(true);
        return ClickOf(tool);
    }
    // A pushed-in tool shows its inactive strip even while pressed, so ask for the press itself.
    if (b->pressed && input->LeftButton() > 0) return kHeld;
    return 0;
}

int ToolPanel::Update() {
    // An inactive panel reads no mouse and moves no buttons, so they keep the place and size the
    // last active frame or Rest gave them.
    if (!active) return 0;
    int mx = 0, my = 0;
    input->GetMousePos(&mx, &my);
    Repos();  // every frame the buttons start from their home places
    if (input->Key(engine::key::ESCAPE) == 1) return ClickOf(Tool::Leave);
    // The first nonzero result ends the loop, so buttons later in kUpdateOrder are neither
    // magnified nor updated that frame.
    for (Tool tool : kUpdateOrder)
        if (const int r = Magnify(tool, mx, my)) return r;
    return 0;
}

int ToolPanel::Render() {
    // Anisotropic filtering is on only while the scaled panel and buttons are drawn.
    gfx->SetAnisotropic(true);
    engine::Sprite::Render();
    for (Tool tool : kDrawOrder) GetButton(tool)->Render();
    gfx->SetAnisotropic(false);
    return 1;
}

void ToolPanel::Rest() {
    for (const Slot& s : kSlots) {
        engine::ActionButton* b = GetButton(s.tool);
        b->SetSize(kRestScale);
        b->showTip = false;
    }
    Repos();
}

void ToolPanel::PostRender() {
    for (Tool tool : kDrawOrder) GetButton(tool)->RenderTip();
}

void ToolPanel::ShowPressed(Tool tool) {
    engine::ActionButton* b = tool == Tool::Settings ? nullptr : GetButton(tool);
    if (b) b->Activate(false);
}

void ToolPanel::ShowReleased(Tool tool) {
    engine::ActionButton* b = tool == Tool::Settings ? nullptr : GetButton(tool);
    if (!b) return;
    b->Activate(true);
    // Besides being reactivated, GuidePicture and EdgeOnly are put back to state 0.
    if (tool == Tool::GuidePicture || tool == Tool::EdgeOnly) b->SetState(0);
}

void ToolPanel::ReleaseAll() {
    // Unlike ShowReleased, this includes the settings button and changes no state.
    for (const Slot& s : kSlots) GetButton(s.tool)->Activate(true);
}

}  // namespace jigsaw
