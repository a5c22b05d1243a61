/*
 * Works out where each tray's panel and its parts sit on the screen, finds what lies under a
 * point, and applies the mouse wheel to a tray. Every rectangle is computed afresh from the
 * board's trays and the window size on each call; nothing is cached, so a resize or a tray change
 * shows at once. Docked panels come from DockArea, then Thickness, then DockedPanel, and PanelOf
 * picks between that and the floating rectangle. The title, body, marks and grid cells are all cut
 * from PanelOf.
 */
#include "game/board/TrayPanels.h"

#include "game/board/Board.h"
#include "game/board/BoardEnv.h"
#include "game/board/Pocket.h"
#include "engine/gui/FourStateButton.h"
#include "engine/gui/Sprite.h"
#include "engine/gui/TextField.h"

#include <algorithm>
#include <cmath>

namespace jigsaw {

namespace {
// Side in pixels of the square fold, close and pencil marks.
constexpr float kMark = 14.0f;
// Each wheel notch multiplies the zoom by this: two notches give about 1.32, and minus one divides
// by 1.15.
constexpr float kZoomStep = 1.15f;

// Read on every call so the layout follows the window's current size.
float Width() { return static_cast<float>(env::ScreenW()); }
float Height() { return static_cast<float>(env::ScreenH()); }
}  // namespace

// Half-open: a point on the right or bottom edge is outside, so two panels that touch never both
// claim it.
bool TrayPanels::Rect::Contains(engine::Point at) const {
    const float px = static_cast<float>(at.x), py = static_cast<float>(at.y);
    return px >= x && px < x + w && py >= y && py < y + h;
}

TrayPanels::TrayPanels(Board& board) : board(board) {}

TrayPanels::~TrayPanels() = default;

// The top is the largest of the score plate's scaled height, the pocket button's height and twice
// the pocket's y. The play panel bounds the bottom only when its area has positive height.
TrayPanels::Rect TrayPanels::DockArea() const {
    float top = 0.0f, bottom = Height();
    if (const engine::Sprite* plate = board.scorePanel)
        top = std::max(top, static_cast<float>(plate->imageSize.y) * plate->scale.y);
    if (board.pocket && board.pocket->button) {
        // The closed pocket: its button and the sliver of the panel round it.
        const Pocket& pocket = *board.pocket;
        top = std::max({top, static_cast<float>(pocket.button->GetHeight()), pocket.pos.y * 2.0f});
    }
    if (board.panelArea.bottom > board.panelArea.top) bottom = std::min(bottom, board.panelArea.top);
    return {0.0f, top, Width(), std::max(0.0f, bottom - top)};
}

// Side docks measure their thickness as the tray's width share of the window; top and bottom docks
// use its height share.
float TrayPanels::Thickness(TrayPlace::Dock dock) const {
    const Trays& trays = board.PieceTrays();
    const bool across = dock == TrayPlace::Dock::Left || dock == TrayPlace::Dock::Right;
    bool any = false, anyOpen = false;
    float wanted = 0.0f;
    for (const Tray& t : trays.All()) {
        if (t.place.dock != dock) continue;
        // The first tray on the edge holds the dock's thickness; sizing the dock sets it on all.
        if (!any) wanted = across ? t.place.w * Width() : t.place.h * Height();
        any = true;
        anyOpen = anyOpen || !t.folded;
    }
    if (!any) return 0.0f;
    // Capped at half the floating cap: for a 1000 px window, 0.6 gives 600, held to 450. The max
    // keeps the upper bound from falling below kLeastWidth in a tiny window.
    if (across) return std::clamp(wanted, kLeastWidth, std::max(kLeastWidth, Width() * kMostShare / 2.0f));
    // A top or bottom dock of folded trays is a row of titles; the two together leave the side
    // docks a third of the height at least.
    if (!anyOpen) return kTitleHeight;
    return std::clamp(wanted, kLeastHeight, std::max(kLeastHeight, DockArea().h / 3.0f));
}

// Walks the trays on the same dock in order. Folded trays take foldedSize along the dock, open
// ones split the rest evenly, and this tray starts after everything before it.
TrayPanels::Rect TrayPanels::DockedPanel(int tray) const {
    using Dock = TrayPlace::Dock;
    const Trays& trays = board.PieceTrays();
    const Tray& self = trays[tray];
    const Dock dock = self.place.dock;
    const bool across = dock == Dock::Left || dock == Dock::Right;
    const float foldedSize = across ? kTitleHeight : kFoldedWidth;
    int open = 0, folded = 0, before = 0, openBefore = 0;
    for (int t = 0; t < trays.Count(); ++t) {
        if (trays[t].place.dock != dock) continue;
        const bool isFolded = trays[t].folded;
        (isFolded ? folded : open) += 1;
        if (t < tray) {
            ++before;
            if (!isFolded) ++openBefore;
        }
    }
    const Rect area = DockArea();
    // The side docks stand between the top and bottom ones.
    const float from = across ? area.y + Thickness(Dock::Top) : area.x;
    const float length = across ? std::max(0.0f, area.h - Thickness(Dock::Top) - Thickness(Dock::Bottom)) : area.w;
    const float share =
        open > 0 ? std::max(foldedSize, (length - foldedSize * static_cast<float>(folded)) / open) : 0.0f;
    const float along =
        from + foldedSize * static_cast<float>(before - openBefore) + share * static_cast<float>(openBefore);
    const float size = self.folded ? foldedSize : share;
    const float thick = Thickness(dock);
    if (across) {
        const float x = dock == Dock::Left ? area.x : area.x + area.w - thick;
        return {x, along, thick, self.folded ? kTitleHeight : size};
    }
    // A folded title on the bottom dock is pinned to the area's bottom edge.
    const float h = self.folded ? kTitleHeight : thick;
    const float y = dock == Dock::Top ? area.y : area.y + area.h - h;
    return {along, y, size, h};
}

TrayPanels::Rect TrayPanels::PanelOf(int tray) const {
    const Trays& trays = board.PieceTrays();
    // An empty rectangle contains no point, so invalid trays are never hit.
    if (!trays.Valid(tray)) return {};
    const Tray& t = trays[tray];
    if (t.place.dock != TrayPlace::Dock::Floating) return DockedPanel(tray);
    // Kept inside the window whatever its size now.
    const float w = std::clamp(t.place.w * Width(), kLeastWidth, std::max(kLeastWidth, Width() * kMostShare));
    const float open = std::clamp(t.place.h * Height(), kLeastHeight, std::max(kLeastHeight, Height() * kMostShare));
    const float h = t.folded ? kTitleHeight : open;
    return {std::clamp(t.place.x * Width(), 0.0f, std::max(0.0f, Width() - w)),
            std::clamp(t.place.y * Height(), 0.0f, std::max(0.0f, Height() - h)), w, h};
}

TrayPanels::Rect TrayPanels::TitleOf(int tray) const {
    const Rect p = PanelOf(tray);
    return {p.x, p.y, p.w, kTitleHeight};
}

TrayPanels::Rect TrayPanels::BodyOf(int tray) const {
    const Rect p = PanelOf(tray);
    // Zero height when the panel is folded to its title.
    return {p.x, p.y + kTitleHeight, p.w, std::max(0.0f, p.h - kTitleHeight)};
}

TrayPanels::Rect TrayPanels::FoldMarkOf(int tray) const {
    const Rect t = TitleOf(tray);
    // Centred vertically: (26 − 14) / 2 puts the mark 6 px below the title's top.
    return {t.x + kPadding, t.y + (kTitleHeight - kMark) / 2.0f, kMark, kMark};
}

TrayPanels::Rect TrayPanels::CloseMarkOf(int tray) const {
    const Rect t = TitleOf(tray);
    return {t.x + t.w - kPadding - kMark, t.y + (kTitleHeight - kMark) / 2.0f, kMark, kMark};
}

TrayPanels::Rect TrayPanels::PencilMarkOf(int tray) const {
    const Rect close = CloseMarkOf(tray);
    return {close.x - kPadding - kMark, close.y, kMark, kMark};
}

float TrayPanels::CellSize(int tray) const {
    const Trays& trays = board.PieceTrays();
    const float zoom = trays.Valid(tray) ? trays[tray].zoom : 1.0f;
    // An invalid tray uses zoom 1. For example, zoom 1.5 gives 96 px cells.
    return kPieceSize * std::clamp(zoom, Trays::kLeastZoom, Trays::kMostZoom);
}

int TrayPanels::Columns(int tray) const {
    // Whole cells only, and at least one: a body 300 px wide gives 288 / 64, so 4 columns.
    return std::max(1, static_cast<int>((BodyOf(tray).w - 2.0f * kPadding) / CellSize(tray)));
}

int TrayPanels::RowsShown(int tray) const {
    return std::max(1, static_cast<int>((BodyOf(tray).h - 2.0f * kPadding) / CellSize(tray)));
}

TrayPanels::Rect TrayPanels::CellOf(int tray, int item) const {
    const Rect body = BodyOf(tray);
    const float cell = CellSize(tray);
    const int columns = Columns(tray);
    // Item k sits in column k % columns and row k / columns, moved up by scroll rows. With 4
    // columns and scroll 1, item 9 is column 1, drawn in the first visible row.
    const float row = static_cast<float>(item / columns) - board.PieceTrays()[tray].scroll;
    return {body.x + kPadding + cell * static_cast<float>(item % columns), body.y + kPadding + cell * row, cell, cell};
}

// Pieces with group 0 are each their own item. Pieces sharing a nonzero group join the item where
// that group first appeared, so item order follows the tray's piece order. Piece numbers outside
// the grid are skipped.
std::vector<std::vector<int>> TrayPanels::ItemsOf(int tray) const {
    std::vector<std::vector<int>> items;
    const Trays& trays = board.PieceTrays();
    if (!trays.Valid(tray)) return items;
    // Parallel to groupOf: the same index gives a group number and its item's index.
    std::vector<int> groupItem;  // the item of each group number met so far, by search
    std::vector<int> groupOf;
    for (const int n : trays[tray].pieces) {
        if (n < 0 || n >= static_cast<int>(board.grid.size())) continue;
        const int group = board.grid[static_cast<std::size_t>(n)]->groupNumber;
        if (group != 0) {
            const auto it = std::find(groupOf.begin(), groupOf.end(), group);
            if (it != groupOf.end()) {
                items[static_cast<std::size_t>(groupItem[static_cast<std::size_t>(it - groupOf.begin())])].push_back(n);
                continue;
            }
            groupOf.push_back(group);
            groupItem.push_back(static_cast<int>(items.size()));
        }
        items.push_back({n});
    }
    return items;
}

int TrayPanels::TrayAt(engine::Point at) const {
    const Trays& trays = board.PieceTrays();
    // Floating panels are drawn over the docked ones, later ones over earlier ones.
    for (int t = trays.Count() - 1; t >= 0; --t)
        if (trays[t].place.dock == TrayPlace::Dock::Floating && PanelOf(t).Contains(at)) return t;
    // Only when no floating panel is under the point.
    for (int t = trays.Count() - 1; t >= 0; --t)
        if (trays[t].place.dock != TrayPlace::Dock::Floating && PanelOf(t).Contains(at)) return t;
    return -1;
}

int TrayPanels::ItemAt(int tray, engine::Point at) const {
    const Trays& trays = board.PieceTrays();
    // A cell scrolled partly out still counts, but only inside the body.
    if (!trays.Valid(tray) || trays[tray].folded || !BodyOf(tray).Contains(at)) return -1;
    const int count = static_cast<int>(ItemsOf(tray).size());
    for (int k = 0; k < count; ++k)
        if (CellOf(tray, k).Contains(at)) return k;
    return -1;
}

bool TrayPanels::HandleWheel(engine::Point at, int notches, bool zoom) {
    const int t = TrayAt(at);
    if (t < 0) return false;
    Tray& tray = board.PieceTrays()[t];
    // Consumed even when nothing changes, so the wheel never reaches the table under a tray.
    if (notches == 0 || tray.folded) return true;
    if (zoom) {
        tray.zoom = std::clamp(tray.zoom * std::pow(kZoomStep, static_cast<float>(notches)), Trays::kLeastZoom,
                               Trays::kMostZoom);
    } else {
        // Positive notches move toward the first row.
        tray.scroll -= static_cast<float>(notches);
    }
    // A zoom changes the rows, so the scroll is held to them either way.
    const int rows = (static_cast<int>(ItemsOf(t).size()) + Columns(t) - 1) / Columns(t);
    tray.scroll = std::clamp(tray.scroll, 0.0f, static_cast<float>(std::max(0, rows - RowsShown(t))));
    return true;
}

}  // namespace jigsaw
