// The panels under the mouse: the title's marks, a tray moved by its title and docked at an edge,
// sized by its edges, and renamed in a field over its title.
#include "game/board/TrayPanels.h"

#include "game/board/Board.h"
#include "game/board/BoardEnv.h"
#include "engine/core/Utf.h"
#include "engine/gui/TextField.h"

#include <algorithm>
#include <cstdlib>

namespace jigsaw {

namespace {
using Dock = TrayPlace::Dock;

float Width() { return static_cast<float>(env::ScreenW()); }
float Height() { return static_cast<float>(env::ScreenH()); }
// A press that moves less than this is a click, not a drag.
constexpr int kStillReach = 3;
}  // namespace

int TrayPanels::EdgesAt(int tray, engine::Point at) const {
    const Tray& t = board.PieceTrays()[tray];
    if (t.folded) return 0;
    const Rect p = PanelOf(tray);
    if (!p.Contains(at)) return 0;
    const float x = static_cast<float>(at.x), y = static_cast<float>(at.y);
    int edges = 0;
    if (x < p.x + kGrip) edges |= kLeftEdge;
    if (x >= p.x + p.w - kGrip) edges |= kRightEdge;
    if (y < p.y + kGrip) edges |= kTopEdge;
    if (y >= p.y + p.h - kGrip) edges |= kBottomEdge;
    // A docked tray is sized by its inner edge alone: the dock's thickness.
    switch (t.place.dock) {
        case Dock::Floating: return edges;
        case Dock::Left: return edges & kRightEdge;
        case Dock::Right: return edges & kLeftEdge;
        case Dock::Top: return edges & kBottomEdge;
        case Dock::Bottom: return edges & kTopEdge;
    }
    return 0;
}

TrayPanels::Press TrayPanels::HandlePress(engine::Point at) {
    const int t = TrayAt(at);
    if (t < 0) return Press::Missed;
    Trays& trays = board.PieceTrays();
    if (CloseMarkOf(t).Contains(at)) {
        board.RemoveTray(t);
        return Press::Taken;
    }
    if (FoldMarkOf(t).Contains(at)) {
        trays[t].folded = !trays[t].folded;
        return Press::Taken;
    }
    if (PencilMarkOf(t).Contains(at)) {
        StartRename(t);
        return Press::Taken;
    }
    const int edges = EdgesAt(t, at);
    if (edges != 0 || TitleOf(t).Contains(at)) {
        grab = {t, edges, at, PanelOf(t), false};
        return Press::Taken;
    }
    const int item = ItemAt(t, at);
    if (item < 0) return Press::Taken;
    const std::vector<int> pieces = ItemsOf(t)[static_cast<std::size_t>(item)];
    // The press picks the piece of the group nearest the hand's place in the cell: its first one.
    board.TakeOutOfTray(board.grid[static_cast<std::size_t>(pieces.front())], board.MouseAt(at, false));
    return Press::PieceOut;
}

bool TrayPanels::UpdateGrab() {
    if (grab.tray < 0) return false;
    if (!board.PieceTrays().Valid(grab.tray)) {
        grab = {};
        return false;
    }
    const engine::Input& in = env::Input();
    const engine::Point at(in.GetMouseX(), in.GetMouseY());
    Follow(at);
    if (in.LeftButton() <= 0) {
        Drop(at);
        grab = {};
    }
    return true;
}

void TrayPanels::Float(int tray, Rect r) {
    TrayPlace& place = board.PieceTrays()[tray].place;
    const bool folded = board.PieceTrays()[tray].folded;
    r.w = std::clamp(r.w, kLeastWidth, std::max(kLeastWidth, Width() * kMostShare));
    r.h = std::clamp(r.h, kLeastHeight, std::max(kLeastHeight, Height() * kMostShare));
    r.x = std::clamp(r.x, 0.0f, std::max(0.0f, Width() - r.w));
    r.y = std::clamp(r.y, 0.0f, std::max(0.0f, Height() - (folded ? kTitleHeight : r.h)));
    place = {Dock::Floating, r.x / Width(), r.y / Height(), r.w / Width(), r.h / Height()};
}

void TrayPanels::Follow(engine::Point at) {
    const int dx = at.x - grab.from.x, dy = at.y - grab.from.y;
    if (!grab.moved && std::abs(dx) + std::abs(dy) < kStillReach) return;
    grab.moved = true;
    Tray& tray = board.PieceTrays()[grab.tray];
    const float fx = static_cast<float>(dx), fy = static_cast<float>(dy);
    const Rect s = grab.start;
    if (grab.edges == 0) {
        Rect r = s;
        if (tray.place.dock != Dock::Floating) {
            // Off its dock a tray takes a floating size: a whole edge's length would cover the table.
            const float open = tray.folded ? tray.place.h * Height() : s.h;
            r.w = std::min(s.w, Width() * 0.4f);
            r.h = std::min(open, Height() * 0.6f);
            // The title stays under the hand where it was taken.
            r.x = static_cast<float>(at.x) - (static_cast<float>(grab.from.x) - s.x) * r.w / s.w;
            r.y = static_cast<float>(at.y) - (static_cast<float>(grab.from.y) - s.y);
            grab.start = r;
            grab.from = at;
            Float(grab.tray, r);
            return;
        }
        r.x += fx;
        r.y += fy;
        Float(grab.tray, r);
        return;
    }
    if (tray.place.dock != Dock::Floating) {
        // The inner edge sets the thickness of the whole dock.
        const Dock dock = tray.place.dock;
        float thick = s.w;
        if (dock == Dock::Left) thick = s.w + fx;
        if (dock == Dock::Right) thick = s.w - fx;
        if (dock == Dock::Top) thick = s.h + fy;
        if (dock == Dock::Bottom) thick = s.h - fy;
        const bool across = dock == Dock::Left || dock == Dock::Right;
        const float whole = across ? Width() : Height();
        Trays& trays = board.PieceTrays();
        const auto setAll = [&](float fraction) {
            for (int t = 0; t < trays.Count(); ++t)
                if (trays[t].place.dock == dock) (across ? trays[t].place.w : trays[t].place.h) = fraction;
        };
        // Set, then held to what the dock may take, so a drag back moves the edge at once.
        setAll(thick / whole);
        setAll(Thickness(dock) / whole);
        return;
    }
    // A moved edge keeps the opposite one where it is, down to the least size and up to the most.
    const float right = s.x + s.w, bottom = s.y + s.h;
    Rect r = s;
    if (grab.edges & kRightEdge) r.w = std::clamp(s.w + fx, kLeastWidth, Width() - s.x);
    if (grab.edges & kBottomEdge) r.h = std::clamp(s.h + fy, kLeastHeight, Height() - s.y);
    if (grab.edges & kLeftEdge) {
        r.w = std::clamp(s.w - fx, kLeastWidth, std::min(right, Width() * kMostShare));
        r.x = right - r.w;
    }
    if (grab.edges & kTopEdge) {
        r.h = std::clamp(s.h - fy, kLeastHeight, std::min(bottom, Height() * kMostShare));
        r.y = bottom - r.h;
    }
    Float(grab.tray, r);
}

void TrayPanels::Drop(engine::Point at) {
    if (!grab.moved || grab.edges != 0) return;
    Tray& tray = board.PieceTrays()[grab.tray];
    const float x = static_cast<float>(at.x), y = static_cast<float>(at.y);
    Dock dock = Dock::Floating;
    if (x < kDockReach) dock = Dock::Left;
    else if (x >= Width() - kDockReach) dock = Dock::Right;
    else if (y < kDockReach) dock = Dock::Top;
    else if (y >= Height() - kDockReach) dock = Dock::Bottom;
    if (dock == Dock::Floating) return;
    // It takes the thickness of the trays already there.
    const float thick = Thickness(dock);
    tray.place.dock = dock;
    if (thick <= 0.0f || (thick == kTitleHeight && (dock == Dock::Top || dock == Dock::Bottom))) return;
    if (dock == Dock::Left || dock == Dock::Right) tray.place.w = thick / Width();
    else tray.place.h = thick / Height();
}

void TrayPanels::StartRename(int tray) {
    const Trays& trays = board.PieceTrays();
    if (!trays.Valid(tray)) return;
    if (renaming >= 0) EndRename(true);
    field = std::make_unique<engine::TextField>(board.fonts.text);
    field->anyText = true;
    field->maxChars = Trays::kLongestName;
    field->text = engine::Utf8ToUtf16(trays[tray].name);
    field->cursor.index = static_cast<int>(field->text.size());
    field->focused = true;
    renaming = tray;
    grab = {};
}

bool TrayPanels::UpdateRename() {
    if (renaming < 0) return false;
    if (!board.PieceTrays().Valid(renaming)) {
        EndRename(false);
        return false;
    }
    const engine::Input& in = env::Input();
    if (in.Key(engine::key::ESCAPE) == 1) {
        EndRename(false);
        return true;
    }
    if (in.Key(engine::key::RETURN) == 1) {
        EndRename(true);
        return true;
    }
    if (in.LeftButton() == 1) {
        // A press elsewhere keeps the name and goes on to whatever it pressed.
        if (TitleOf(renaming).Contains({in.GetMouseX(), in.GetMouseY()})) return true;
        EndRename(true);
        return false;
    }
    field->Update();
    return true;
}

void TrayPanels::EndRename(bool keep) {
    if (keep && field && board.PieceTrays().Valid(renaming)) {
        char* typed = field->GetString();
        // An empty name keeps the old one.
        if (typed && !Trays::FitName(typed).empty()) board.PieceTrays().Rename(renaming, typed);
        delete[] typed;
    }
    renaming = -1;
    field.reset();
}

}  // namespace jigsaw
