// The sort menu's tray commands: the edge pieces, the colours and the lost pieces into trays, and
// back to the table; and the pieces' colours they sort by, taken from the picture at the cut.
#include "game/board/Board.h"

#include "game/data/Config.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace jigsaw {

namespace {

// What a sorting command may take: loose pieces lying on the table, free to move.
bool Sortable(const Piece* p) {
    return p->groupNumber == 0 && p->inPocket == 0 && !p->inTray && !p->fixed && p->alpha != 0.0f;
}

std::string FamilyName(ColourFamily family) {
    const TextTable& t = Texts();
    const char* name = nullptr;
    switch (family) {
        case ColourFamily::Black: name = t.colourBlack; break;
        case ColourFamily::Grey: name = t.colourGrey; break;
        case ColourFamily::White: name = t.colourWhite; break;
        case ColourFamily::Red: name = t.colourRed; break;
        case ColourFamily::Orange: name = t.colourOrange; break;
        case ColourFamily::Yellow: name = t.colourYellow; break;
        case ColourFamily::Green: name = t.colourGreen; break;
        case ColourFamily::Turquoise: name = t.colourTurquoise; break;
        case ColourFamily::Blue: name = t.colourBlue; break;
        case ColourFamily::Purple: name = t.colourPurple; break;
        case ColourFamily::Pink: name = t.colourPink; break;
        case ColourFamily::Brown: name = t.colourBrown; break;
    }
    return name ? name : "";
}

}  // namespace

std::vector<Rgb> Board::CellColours(const raster::Pixel* pixels, engine::Point size, int countX, int countY) {
    std::vector<Rgb> colours;
    if (!pixels || size.x <= 0 || size.y <= 0 || countX <= 0 || countY <= 0) return colours;
    // Every few pixels are enough for an average, and keep a big picture cheap.
    const int stepX = std::max(1, size.x / countX / 16), stepY = std::max(1, size.y / countY / 16);
    for (int r = 0; r < countY; ++r) {
        for (int c = 0; c < countX; ++c) {
            const int x0 = c * size.x / countX, x1 = (c + 1) * size.x / countX;
            const int y0 = r * size.y / countY, y1 = (r + 1) * size.y / countY;
            std::uint64_t red = 0, green = 0, blue = 0, n = 0;
            for (int y = y0; y < y1; y += stepY) {
                for (int x = x0; x < x1; x += stepX) {
                    const raster::Pixel px = pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(size.x) +
                                                    static_cast<std::size_t>(x)];
                    red += (px >> 16) & 0xFFu;
                    green += (px >> 8) & 0xFFu;
                    blue += px & 0xFFu;
                    ++n;
                }
            }
            n = std::max<std::uint64_t>(n, 1);
            colours.push_back({static_cast<std::uint8_t>(red / n), static_cast<std::uint8_t>(green / n),
                               static_cast<std::uint8_t>(blue / n)});
        }
    }
    return colours;
}

int Board::FillNewTray(const char* name, const std::vector<int>& pieces) {
    if (pieces.empty()) return 0;
    const int tray = trays.Make(name ? name : "");
    if (tray < 0) return 0;
    trays.Put(tray, pieces);
    trays.RememberSort(tray);
    AfterTrayCommand();
    return static_cast<int>(pieces.size());
}

void Board::AfterTrayCommand() {
    MatchTrayFlags();
    ClearSelection();
    ClearHint();
    // Trays are pockets of another shape: the score and the trophies count them as one.
    stats.pocketUsed = true;
    Play(sounds.toolSort);
}

int Board::EdgesToTray() {
    std::vector<int> edges;
    for (const Piece* p : grid)
        if (p->edge && Sortable(p)) edges.push_back(CutNumber(p));
    return FillNewTray(Texts().trayEdges, edges);
}

int Board::LostToTray() {
    // Lost: off the part of the table in view, or hidden under a group lying over it.
    const TableRect shown = view.Visible();
    std::vector<int> lost;
    for (int i = 0; i < static_cast<int>(order.size()); ++i) {
        const Piece* p = order[i];
        if (!Sortable(p)) continue;
        const float x = p->GetPosX(), y = p->GetPosY();
        bool isLost = x < shown.left || x > shown.right || y < shown.top || y > shown.bottom;
        for (int j = 0; j < i && !isLost; ++j) {
            const Piece* q = order[j];
            if (q->groupNumber == 0 || q->inTray || q->inPocket != 0) continue;
            isLost = std::abs(q->GetPosX() - x) < q->RotW() / 2.0f && std::abs(q->GetPosY() - y) < q->RotH() / 2.0f;
        }
        if (isLost) lost.push_back(CutNumber(p));
    }
    std::sort(lost.begin(), lost.end());
    return FillNewTray(Texts().trayLost, lost);
}

int Board::SortByColour(int trayCount) {
    std::vector<int> loose;
    for (const Piece* p : grid)
        if (Sortable(p)) loose.push_back(CutNumber(p));
    if (loose.empty() || pieceColours.size() != grid.size()) return 0;
    const int made = trays.SortByColour(loose, pieceColours, trayCount, FamilyName);
    if (made > 0) AfterTrayCommand();
    return made;
}

int Board::BackFromTrays() {
    const std::vector<int> back = trays.UndoLastSort();
    BackOnTable(back);
    if (!back.empty()) Play(sounds.toolSort);
    return static_cast<int>(back.size());
}

}  // namespace jigsaw
