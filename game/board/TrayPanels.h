#pragma once
// The trays on the screen: each tray a panel, docked at the window's right edge (the docked ones
// share its height, top to bottom) or floating at its saved rectangle, with a title bar (fold
// toggle, name, close mark) over a grid of its pieces. The grid keeps a readable size whatever
// the table's zoom; a loose piece or a whole group is one item of it. The panels read the trays
// and the pieces through the board and ask the board to move pieces.
#include "engine/core/Point.h"

#include <vector>

namespace jigsaw {

class Board;

class TrayPanels {
public:
    static constexpr float kTitleHeight = 26.0f;
    static constexpr float kPieceSize = 64.0f;  // a grid cell at the tray's zoom 1, in screen pixels
    static constexpr float kPadding = 6.0f;
    static constexpr float kLeastWidth = 120.0f;

    struct Rect {
        float x = 0.0f, y = 0.0f, w = 0.0f, h = 0.0f;
        bool Contains(engine::Point at) const;
    };

    explicit TrayPanels(Board& board) : board(board) {}
    TrayPanels(const TrayPanels&) = delete;
    TrayPanels& operator=(const TrayPanels&) = delete;

    // Where a tray shows on the screen: the whole panel, its parts, and its grid's cells.
    Rect PanelOf(int tray) const;
    Rect TitleOf(int tray) const;
    Rect BodyOf(int tray) const;
    Rect FoldMarkOf(int tray) const;
    Rect CloseMarkOf(int tray) const;
    float CellSize(int tray) const;
    int Columns(int tray) const;
    // Rows the body shows whole.
    int RowsShown(int tray) const;
    Rect CellOf(int tray, int item) const;

    // The tray's grid items in its order: each the cut numbers of one loose piece or one group.
    std::vector<std::vector<int>> ItemsOf(int tray) const;
    // The tray whose panel is under a screen point, the one drawn on top; -1 for none.
    int TrayAt(engine::Point at) const;
    // The item under a point of the tray's body, -1 for none.
    int ItemAt(int tray, engine::Point at) const;

    // The wheel over a tray: scrolls it a row a notch, or with `zoom` sizes its pieces. True when
    // a tray took it.
    bool HandleWheel(engine::Point at, int notches, bool zoom);

    // What a left press on the panels did.
    enum class Press {
        Missed,    // no panel there
        Taken,     // the panel's own (fold, close, title, empty space)
        PieceOut,  // a piece left the tray under the mouse, for the hand to pick up
    };
    Press HandlePress(engine::Point at);

    // Drawn on the screen, after the table and its pieces.
    void Render();

private:
    // The docked trays' panels, top to bottom: the folded ones take their title's height and the
    // others share what is left.
    Rect DockedPanel(int tray) const;
    void RenderTray(int tray);
    void RenderItem(const std::vector<int>& item, const Rect& cell);

    Board& board;
};

}  // namespace jigsaw
