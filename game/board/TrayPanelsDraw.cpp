// The panels drawn: the docked trays, then the floating ones over them; each a title bar with its
// marks and name (or the name being typed) over the grid of its pieces.
#include "game/board/TrayPanels.h"

#include "game/board/Board.h"
#include "game/board/BoardEnv.h"
#include "game/board/TrayColours.h"
#include "game/data/ShortenName.h"
#include "engine/gfx/DrawRecords.h"
#include "engine/gui/BitmapFont.h"
#include "engine/gui/TextField.h"

#include <algorithm>
#include <vector>

namespace jigsaw {

namespace {
// Opaque: a piece of the table under a tray must not look like one in it.
constexpr std::uint32_t kPanelFill = 0xFF303A44u;
constexpr std::uint32_t kPanelLine = tray_colours::kLine;
constexpr std::uint32_t kTitleFill = tray_colours::kBarFill;
constexpr std::uint32_t kMarkLine = tray_colours::kText;
constexpr std::uint32_t kCellFill = 0x30FFFFFFu;
constexpr std::uint32_t kFieldFill = 0xFF10151Au;

// A box with no border: the cells' fills then join into one draw, as a box's border would not.
void Fill(engine::Renderer* gfx, float x1, float y1, float x2, float y2, std::uint32_t argb) {
    engine::Quad q;
    q.v[0] = {x1, y1, 0, 0};
    q.v[1] = {x1, y2, 0, 1};
    q.v[2] = {x2, y2, 1, 1};
    q.v[3] = {x2, y1, 1, 0};
    q.color = argb;
    gfx->DrawQuad(&q);
}
}  // namespace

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
    const Rect panel = PanelOf(tray);
    gfx->DrawBox(panel.x, panel.y, panel.x + panel.w, panel.y + panel.h, kPanelLine, kPanelFill);
    RenderTitle(tray);
    if (t.folded) return;

    const Rect body = BodyOf(tray);
    const std::vector<std::vector<int>> items = ItemsOf(tray);
    // Only the rows in view, and of them only whole cells: a row half scrolled out would spill
    // over the title or the next panel.
    const int columns = Columns(tray);
    const int firstRow = std::max(0, static_cast<int>(t.scroll));
    const int first = firstRow * columns;
    const int last = std::min(static_cast<int>(items.size()), (firstRow + RowsShown(tray) + 1) * columns);
    std::vector<int> shown;
    for (int k = first; k < last; ++k) {
        const Rect cell = CellOf(tray, k);
        if (cell.y >= body.y && cell.y + cell.h <= body.y + body.h) shown.push_back(k);
    }
    // The cells' boxes first and then the pieces, so the pieces go to the device as one run of
    // the atlas rather than a draw each between boxes.
    for (const int k : shown) {
        const Rect cell = CellOf(tray, k);
        Fill(gfx, cell.x + 1.0f, cell.y + 1.0f, cell.x + cell.w - 1.0f, cell.y + cell.h - 1.0f, kCellFill);
    }
    for (const int k : shown) RenderItem(items[static_cast<std::size_t>(k)], CellOf(tray, k));
    gfx->ClearSceneView();
}

void TrayPanels::RenderTitle(int tray) {
    engine::Renderer* gfx = env::Gfx();
    const Tray& t = board.PieceTrays()[tray];
    const Rect title = TitleOf(tray);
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
    // The pencil: a slanted stroke with its tip.
    const Rect pencil = PencilMarkOf(tray);
    const float px = pencil.x, py = pencil.y, ps = pencil.w;
    gfx->DrawLine(px + 3.0f, py + ps - 3.0f, px + ps - 2.0f, py + 2.0f, kMarkLine);
    gfx->DrawLine(px + 5.0f, py + ps - 1.0f, px + ps, py + 4.0f, kMarkLine);
    gfx->DrawLine(px + 1.0f, py + ps - 1.0f, px + 5.0f, py + ps - 1.0f, kMarkLine);

    engine::BitmapFont* font = board.fonts.text;
    const float nameX = fold.x + fold.w + kPadding;
    const bool typing = renaming == tray && field;
    if (typing)
        gfx->DrawBox(nameX - 2.0f, title.y + 3.0f, pencil.x - 2.0f, title.y + title.h - 3.0f, kMarkLine, kFieldFill);
    if (!font) return;
    const float size = font->GetSize();
    const int colour = font->GetColor();
    font->SetSize(std::min(size, kTitleHeight - 8.0f));
    font->SetColor(static_cast<int>(kMarkLine));  // light on the dark title bar, as the marks
    font->align = engine::Anchor::TopLeft;
    const int x = static_cast<int>(nameX), y = static_cast<int>(title.y + 4.0f);
    // The name is the player's text: drawn as it is, never read as a format.
    if (!typing) {
        // A long name ends short of the pencil, shortened with an ellipsis.
        const int room = static_cast<int>(pencil.x - 4.0f - nameX);
        const float scale = font->GetSize();
        const std::string shown = ShortenNameToWidth(t.name, room, [font, scale](const std::string& text) {
            return static_cast<int>(static_cast<float>(font->TextWidth(text.c_str())) * scale);
        });
        font->Draw(x, y, shown.c_str());
    } else {
        font->Draw(x, y, field->text.c_str());
        if (field->cursor.visible) {
            const std::u16string before = field->text.substr(0, static_cast<std::size_t>(field->cursor.index));
            const float caret = nameX + static_cast<float>(font->TextWidth(before.c_str())) * font->GetSize();
            gfx->DrawLine(caret, title.y + 5.0f, caret, title.y + title.h - 5.0f, kMarkLine);
        }
    }
    font->SetSize(size);
    font->SetColor(colour);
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
