#pragma once
// The trays on the screen: each tray a panel, docked at an edge of the window (the trays docked on
// one edge share it) or floating at its saved rectangle, with a title bar (fold toggle, name,
// pencil and close marks) over a grid of its pieces. The grid keeps a readable size whatever the
// table's zoom; a loose piece or a whole group is one item of it. A panel is moved and docked by
// its title, sized by its edges, and renamed in place. The panels read the trays and the pieces
// through the board and ask the board to move pieces.
#include "game/board/Trays.h"
#include "engine/core/Point.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class TextField;
}

namespace jigsaw {

class Board;

class TrayPanels {
public:
    static constexpr float kTitleHeight = 26.0f;
    static constexpr float kPieceSize = 64.0f;  // a grid cell at the tray's zoom 1, in screen pixels
    static constexpr float kPadding = 6.0f;
    static constexpr float kLeastWidth = 120.0f;
    static constexpr float kLeastHeight = kTitleHeight + kPieceSize + 2.0f * kPadding;
    // A floating tray may take at most this share of the window each way, a dock half of it.
    static constexpr float kMostShare = 0.9f;
    static constexpr float kGrip = 6.0f;           // how near its edge a press sizes a panel
    static constexpr float kDockReach = 40.0f;     // a tray let go this near an edge docks there
    static constexpr float kFoldedWidth = 180.0f;  // a folded tray's title on the top or bottom dock

    struct Rect {
        float x = 0.0f, y = 0.0f, w = 0.0f, h = 0.0f;
        bool Contains(engine::Point at) const;
    };

    explicit TrayPanels(Board& board);
    ~TrayPanels();
    TrayPanels(const TrayPanels&) = delete;
    TrayPanels& operator=(const TrayPanels&) = delete;

    // Where a tray shows on the screen: the whole panel, its parts, and its grid's cells.
    Rect PanelOf(int tray) const;
    Rect TitleOf(int tray) const;
    Rect BodyOf(int tray) const;
    Rect FoldMarkOf(int tray) const;
    Rect CloseMarkOf(int tray) const;
    Rect PencilMarkOf(int tray) const;
    float CellSize(int tray) const;
    int Columns(int tray) const;
    // Rows the body shows whole.
    int RowsShown(int tray) const;
    Rect CellOf(int tray, int item) const;
    // The part of the window the docks share: clear of the score plate, the pocket's button and
    // the play panel.
    Rect DockArea() const;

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
        Taken,     // the panel's own (fold, close, title, edges, empty space)
        PieceOut,  // a piece left the tray under the mouse, for the hand to pick up
    };
    Press HandlePress(engine::Point at);
    // A tray being moved or sized follows the mouse until its release; true while one is.
    bool UpdateGrab();

    // The name typed over the tray's title (a double click on it, or its pencil): Enter keeps it, Esc drops it, a
    // press elsewhere keeps it. While the field is open it has every key.
    void StartRename(int tray);
    int RenamingTray() const { return renaming; }
    bool Renaming() const { return renaming >= 0; }
    // One frame of the field; true while it is open.
    bool UpdateRename();

    // Drawn on the screen, after the table and its pieces.
    void Render();

private:
    // The edges a press may take hold of, as bits.
    static constexpr int kLeftEdge = 1, kRightEdge = 2, kTopEdge = 4, kBottomEdge = 8;
    struct Grab {
        int tray = -1;
        int edges = 0;  // none: the title, moving the whole panel
        engine::Point from;
        Rect start;
        bool moved = false;
    };

    // A docked tray's panel: the left and right docks stand between the top and bottom ones; on
    // each, folded trays take their title and the open ones share the rest.
    Rect DockedPanel(int tray) const;
    // The dock's thickness in pixels (0 when no tray is docked there).
    float Thickness(TrayPlace::Dock dock) const;
    // The edges of the tray's panel under a point that a press would size by.
    int EdgesAt(int tray, engine::Point at) const;
    void Follow(engine::Point at);
    void Drop(engine::Point at);
    // A floating tray at this screen rectangle, kept inside the window.
    void Float(int tray, Rect r);
    void EndRename(bool keep);
    void RenderTray(int tray);
    void RenderTitle(int tray);
    void RenderItem(const std::vector<int>& item, const Rect& cell);

    Board& board;
    Grab grab;
    int renaming = -1;
    std::unique_ptr<engine::TextField> field;
};

}  // namespace jigsaw
