#include "game/board/TrayPanels.h"

#include "game/board/Board.h"
#include "game/board/BoardEnv.h"
#include "game/board/TrayColours.h"
#include "engine/gui/BitmapFont.h"

#include <algorithm>
#include <cmath>

namespace jigsaw {

namespace {
constexpr std::uint32_t kPanelFill = 0xE0303A44u;
constexpr std::uint32_t kPanelLine = tray_colours::kLine;
constexpr std::uint32_t kTitleFill = tray_colours::kBarFill;
constexpr std::uint32_t kMarkLine = tray_colours::kText;
constexpr std::uint32_t kCellFill = 0x30FFFFFFu;
constexpr float kMark = 14.0f;
constexpr float kZoomStep = 1.15f;

float Width() { return static_cast<float>(env::ScreenW()); }
float Height() { return static_cast<float>(env::ScreenH()); }
}  // namespace

bool TrayPanels::Rect::Contains(engine::Point at) const {
    const float px = static_cast<float>(at.x), py = static_cast<float>(at.y);
    return px >= x && px < x + w && py >= y && py < y + h;
}

TrayPanels::Rect TrayPanels::DockedPanel(int tray) const {
    const Trays& trays = board.PieceTrays();
    int open = 0, folded = 0, above = 0, openAbove = 0;
    for (int t = 0; t < trays.Count(); ++t) {
        if (trays[t].place.dock == TrayPlace::Dock::Floating) continue;
        const bool isFolded = trays[t].folded;
        (isFolded ? folded : open) += 1;
        if (t < tray) {
            ++above;
            if (!isFolded) ++openAbove;
        }
    }
    const Tray& self = trays[tray];
    const float w = std::clamp(self.place.w * Width(), kLeastWidth, Width() / 2.0f);
    const float share = open > 0 ? std::max(kTitleHeight, (Height() - kTitleHeight * folded) / open) : 0.0f;
    const float y = kTitleHeight * static_cast<float>(above - openAbove) + share * static_cast<float>(openAbove);
    return {Width() - w, y, w, self.folded ? kTitleHeight : share};
}

TrayPanels::Rect TrayPanels::PanelOf(int tray) const {
    const Trays& trays = board.PieceTrays();
    if (!trays.Valid(tray)) return {};
    const Tray& t = trays[tray];
    // The left and top edges are not laid out yet: every docked tray stands at the right.
    if (t.place.dock != TrayPlace::Dock::Floating) return DockedPanel(tray);
    const float w = std::max(kLeastWidth, t.place.w * Width());
    return {t.place.x * Width(), t.place.y * Height(), w,
            t.folded ? kTitleHeight : std::max(kTitleHeight, t.place.h * Height())};
}

TrayPanels::Rect TrayPanels::TitleOf(int tray) const {
    const Rect p = PanelOf(tray);
    return {p.x, p.y, p.w, kTitleHeight};
}

TrayPanels::Rect TrayPanels::BodyOf(int tray) const {
    const Rect p = PanelOf(tray);
    return {p.x, p.y + kTitleHeight, p.w, std::max(0.0f, p.h - kTitleHeight)};
}

TrayPanels::Rect TrayPanels::FoldMarkOf(int tray) const {
    const Rect t = TitleOf(tray);
    return {t.x + kPadding, t.y + (kTitleHeight - kMark) / 2.0f, kMark, kMark};
}

TrayPanels::Rect TrayPanels::CloseMarkOf(int tray) const {
    const Rect t = TitleOf(tray);
    return {t.x + t.w - kPadding - kMark, t.y + (kTitleHeight - kMark) / 2.0f, kMark, kMark};
}

float TrayPanels::CellSize(int tray) const {
    const Trays& trays = board.PieceTrays();
    const float zoom = trays.Valid(tray) ? trays[tray].zoom : 1.0f;
    return kPieceSize * std::clamp(zoom, Trays::kLeastZoom, Trays::kMostZoom);
}

int TrayPanels::Columns(int tray) const {
    return std::max(1, static_cast<int>((BodyOf(tray).w - 2.0f * kPadding) / CellSize(tray)));
}

int TrayPanels::RowsShown(int tray) const {
    return std::max(1, static_cast<int>((BodyOf(tray).h - 2.0f * kPadding) / CellSize(tray)));
}

TrayPanels::Rect TrayPanels::CellOf(int tray, int item) const {
    const Rect body = BodyOf(tray);
    const float cell = CellSize(tray);
    const int columns = Columns(tray);
    const float row = static_cast<float>(item / columns) - board.PieceTrays()[tray].scroll;
    return {body.x + kPadding + cell * static_cast<float>(item % columns), body.y + kPadding + cell * row, cell, cell};
}

std::vector<std::vector<int>> TrayPanels::ItemsOf(int tray) const {
    std::vector<std::vector<int>> items;
    const Trays& trays = board.PieceTrays();
    if (!trays.Valid(tray)) return items;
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
    for (int t = trays.Count() - 1; t >= 0; --t)
        if (trays[t].place.dock != TrayPlace::Dock::Floating && PanelOf(t).Contains(at)) return t;
    return -1;
}

int TrayPanels::ItemAt(int tray, engine::Point at) const {
    const Trays& trays = board.PieceTrays();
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
    if (notches == 0 || tray.folded) return true;
    if (zoom) {
        tray.zoom = std::clamp(tray.zoom * std::pow(kZoomStep, static_cast<float>(notches)), Trays::kLeastZoom,
                               Trays::kMostZoom);
    } else {
        tray.scroll -= static_cast<float>(notches);
    }
    // A zoom changes the rows, so the scroll is held to them either way.
    const int rows = (static_cast<int>(ItemsOf(t).size()) + Columns(t) - 1) / Columns(t);
    tray.scroll = std::clamp(tray.scroll, 0.0f, static_cast<float>(std::max(0, rows - RowsShown(t))));
    return true;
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
    const int item = ItemAt(t, at);
    if (item < 0) return Press::Taken;
    const std::vector<int> pieces = ItemsOf(t)[static_cast<std::size_t>(item)];
    // The press picks the piece of the group nearest the hand's place in the cell: its first one.
    board.TakeOutOfTray(board.grid[static_cast<std::size_t>(pieces.front())], board.MouseAt(at, false));
    return Press::PieceOut;
}

void TrayPanels::Render() {
    const Trays& trays = board.PieceTrays();
    for (int t = 0; t < trays.Count(); ++t)
        if (trays[t].place.dock != TrayPlace::Dock::Floating) RenderTray(t);
    for (int t = 0; t < trays.Count(); ++t)
        if (trays[t].place.dock == TrayPlace::Dock::Floating) RenderTray(t);
}

void TrayPanels::RenderTray(int tray) {
    engine::Renderer* gfx = env::Gfx();
    const Tray& t = board.PieceTrays()[tray];
    const Rect panel = PanelOf(tray), title = TitleOf(tray);
    gfx->DrawBox(panel.x, panel.y, panel.x + panel.w, panel.y + panel.h, kPanelLine, kPanelFill);
    gfx->DrawBox(title.x, title.y, title.x + title.w, title.y + title.h, kPanelLine, kTitleFill);

    // The fold toggle: a minus while open, a plus while folded.
    const Rect fold = FoldMarkOf(tray);
    const float fy = fold.y + fold.h / 2.0f, fx = fold.x + fold.w / 2.0f;
    gfx->DrawBox(fold.x, fold.y, fold.x + fold.w, fold.y + fold.h, kMarkLine, 0);
    gfx->DrawLine(fold.x + 3.0f, fy, fold.x + fold.w - 3.0f, fy, kMarkLine);
    if (t.folded) gfx->DrawLine(fx, fold.y + 3.0f, fx, fold.y + fold.h - 3.0f, kMarkLine);
    // The close mark: a cross.
    const Rect close = CloseMarkOf(tray);
    gfx->DrawLine(close.x + 2.0f, close.y + 2.0f, close.x + close.w - 2.0f, close.y + close.h - 2.0f, kMarkLine);
    gfx->DrawLine(close.x + close.w - 2.0f, close.y + 2.0f, close.x + 2.0f, close.y + close.h - 2.0f, kMarkLine);

    if (engine::BitmapFont* font = board.fonts.text) {
        // The name is the player's text: drawn as it is, never read as a format.
        const float size = font->GetSize();
        const int colour = font->GetColor();
        font->SetSize(std::min(size, kTitleHeight - 8.0f));
        font->SetColor(static_cast<int>(kMarkLine));  // light on the dark title bar, as the marks
        font->align = engine::Anchor::TopLeft;
        font->Draw(static_cast<int>(fold.x + fold.w + kPadding), static_cast<int>(title.y + 4.0f), t.name.c_str());
        font->SetSize(size);
        font->SetColor(colour);
    }
    if (t.folded) return;

    const Rect body = BodyOf(tray);
    const std::vector<std::vector<int>> items = ItemsOf(tray);
    for (int k = 0; k < static_cast<int>(items.size()); ++k) {
        const Rect cell = CellOf(tray, k);
        // Only whole cells: a row half scrolled out would spill over the title or the next panel.
        if (cell.y < body.y || cell.y + cell.h > body.y + body.h) continue;
        // The previous item left its own scale behind; the cell is drawn on the screen.
        gfx->ClearSceneView();
        gfx->DrawBox(cell.x + 1.0f, cell.y + 1.0f, cell.x + cell.w - 1.0f, cell.y + cell.h - 1.0f, 0, kCellFill);
        RenderItem(items[static_cast<std::size_t>(k)], cell);
    }
    gfx->ClearSceneView();
}

void TrayPanels::RenderItem(const std::vector<int>& item, const Rect& cell) {
    // The item's pieces as they lie on the table, scaled as one into the cell.
    float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
    bool first = true;
    for (const int n : item) {
        const Piece* p = board.grid[static_cast<std::size_t>(n)];
        // A piece reaches past its cell by its knobs.
        const float r = 0.75f * static_cast<float>(std::max(p->cellW, p->cellH));
        const float x = p->GetPosX(), y = p->GetPosY();
        left = first ? x - r : std::min(left, x - r);
        top = first ? y - r : std::min(top, y - r);
        right = first ? x + r : std::max(right, x + r);
        bottom = first ? y + r : std::max(bottom, y + r);
        first = false;
    }
    const float extent = std::max({right - left, bottom - top, 1.0f});
    const float k = (cell.w - 4.0f) / extent;
    const float cx = cell.x + cell.w / 2.0f, cy = cell.y + cell.h / 2.0f;
    env::Gfx()->SetSceneView(k, cx - k * (left + right) / 2.0f, cy - k * (top + bottom) / 2.0f);
    for (const int n : item) board.grid[static_cast<std::size_t>(n)]->Render();
}

}  // namespace jigsaw
