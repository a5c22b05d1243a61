/*
 * Places, hit-tests, draws and runs the sort menu. Open fixes its top-left corner, and EntryAt,
 * EntryMiddle and Render all measure from that corner plus the top padding, so hits line up with
 * what is drawn. HandleMouse waits until both buttons are up before any press counts; that press
 * then closes the menu and, for a left click on an enabled entry, runs it. Enabled, Label and Run
 * each switch on SortCommand in entry order.
 */
#include "game/board/SortMenu.h"

#include "game/board/Board.h"
#include "game/board/BoardEnv.h"
#include "game/board/TrayColours.h"
#include "game/data/Config.h"
#include "engine/gui/BitmapFont.h"

#include <algorithm>

namespace jigsaw {

namespace {
constexpr std::uint32_t kFill = tray_colours::kBarFill;
using tray_colours::kLine;
using tray_colours::kText;
// A translucent white wash over the hovered entry.
constexpr std::uint32_t kHover = 0x40FFFFFFu;
// The label colour of a disabled entry.
constexpr std::uint32_t kGreyed = 0xFF6C7680u;
constexpr float kPadding = 8.0f;
}  // namespace

void SortMenu::Open(engine::Point near) {
    // Seven entries of 30 plus 8 of padding above and below: 226 pixels.
    const float h = kEntryHeight * kEntries + 2.0f * kPadding;
    const float sw = static_cast<float>(env::ScreenW());
    // Centred across on the point, then kept on the screen; a screen narrower than 300 puts it at
    // 0.
    const float x = std::clamp(static_cast<float>(near.x) - kWidth / 2.0f, 0.0f, std::max(0.0f, sw - kWidth));
    // The bottom lies 8 above the point, but the top never goes above the screen's top, so near
    // the top of the screen the menu covers the point.
    const float y = std::max(0.0f, static_cast<float>(near.y) - kPadding - h);
    corner = {x, y};
    open = true;
    // The press that opened it may still be down, so it has to be let go before a click counts.
    armed = false;
}

int SortMenu::EntryAt(engine::Point at) const {
    if (!open) return -1;
    // The top padding is taken off so that row 0 starts at the first entry; 50 below the corner
    // gives y 42, which is entry 1.
    const float x = static_cast<float>(at.x) - corner.x, y = static_cast<float>(at.y) - corner.y - kPadding;
    // Needed because the int cast turns small negative values into 0, which would hit entry 0 from
    // inside the top padding.
    if (x < 0.0f || x >= kWidth || y < 0.0f) return -1;
    const int entry = static_cast<int>(y / kEntryHeight);
    // The bottom padding and anything below it give -1.
    return entry < kEntries ? entry : -1;
}

engine::Point SortMenu::EntryMiddle(int entry) const {
    return {static_cast<int>(corner.x + kWidth / 2.0f),
            static_cast<int>(corner.y + kPadding + kEntryHeight * (static_cast<float>(entry) + 0.5f))};
}

bool SortMenu::HandleMouse() {
    if (!open) return false;
    const engine::Input& in = env::Input();
    // Armed once neither button reads above 0; after that a reading of 1 on either button closes
    // the menu.
    if (in.LeftButton() <= 0 && in.RightButton() <= 0) armed = true;
    if (armed && (in.LeftButton() == 1 || in.RightButton() == 1)) {
        // A right click only closes the menu; only a left click picks an entry.
        const int entry = in.LeftButton() == 1 ? EntryAt({in.GetMouseX(), in.GetMouseY()}) : -1;
        open = false;
        if (entry >= 0 && Enabled(entry)) Run(static_cast<SortCommand>(entry));
    }
    // True on the frame that closes it as well, so the closing click is taken too.
    return true;
}

bool SortMenu::Enabled(int entry) const {
    // Only Back can be disabled, and only when the trays have no sort to undo.
    return static_cast<SortCommand>(entry) != SortCommand::Back || board.PieceTrays().CanUndoSort();
}

const char* SortMenu::Label(int entry) const {
    const TextTable& t = Texts();
    switch (static_cast<SortCommand>(entry)) {
        case SortCommand::Spread: return t.sortScatter;
        case SortCommand::Edges: return t.sortEdges;
        case SortCommand::Colours4: return t.sortColours4;
        case SortCommand::Colours8: return t.sortColours8;
        case SortCommand::Lost: return t.sortLost;
        case SortCommand::Back: return t.sortBack;
        case SortCommand::NewTray: return t.sortNewTray;
    }
    // A value outside the enum gives null, and Render skips a null label.
    return nullptr;
}

void SortMenu::Run(SortCommand command) {
    switch (command) {
        case SortCommand::Spread: board.Sort(); break;
        case SortCommand::Edges: board.EdgesToTray(); break;
        case SortCommand::Colours4: board.SortByColour(4); break;
        case SortCommand::Colours8: board.SortByColour(8); break;
        case SortCommand::Lost: board.LostToTray(); break;
        case SortCommand::Back: board.BackFromTrays(); break;
        case SortCommand::NewTray: board.MakeTray(); break;
    }
}

void SortMenu::Render() {
    if (!open) return;
    engine::Renderer* gfx = env::Gfx();
    const float h = kEntryHeight * kEntries + 2.0f * kPadding;
    gfx->DrawBox(corner.x, corner.y, corner.x + kWidth, corner.y + h, kLine, kFill);
    const engine::Input& in = env::Input();
    const int hover = EntryAt({in.GetMouseX(), in.GetMouseY()});
    engine::BitmapFont* font = board.fonts.text;
    for (int e = 0; e < kEntries; ++e) {
        const float top = corner.y + kPadding + kEntryHeight * static_cast<float>(e);
        const bool enabled = Enabled(e);
        if (e == hover && enabled)
            gfx->DrawBox(corner.x + 2.0f, top, corner.x + kWidth - 2.0f, top + kEntryHeight, 0, kHover);
        const char* label = Label(e);
        if (!font || !label) continue;
        const float size = font->GetSize();
        const int colour = font->GetColor();
        // The font size is capped at 20, ten below the row height, so a large font still fits a
        // row; size and colour are put back after each label because the font belongs to the
        // board.
        font->SetSize(std::min(size, kEntryHeight - 10.0f));
        font->SetColor(static_cast<int>(enabled ? kText : kGreyed));  // light on the menu's dark fill
        font->align = engine::Anchor::TopLeft;
        font->Draw(static_cast<int>(corner.x + 2.0f * kPadding), static_cast<int>(top + 5.0f), label);
        font->SetSize(size);
        font->SetColor(colour);
    }
}

}  // namespace jigsaw
