#pragma once
// The sort button's small menu: the old spread over the table first, then the tray commands. It
// opens above the button, takes the mouse while open and closes on any click, running the entry
// clicked.
#include "engine/core/Point.h"

namespace jigsaw {

class Board;

enum class SortCommand { Spread, Edges, Colours4, Colours8, Lost, Back, NewTray };

class SortMenu {
public:
    static constexpr int kEntries = 7;
    static constexpr float kEntryHeight = 30.0f;
    static constexpr float kWidth = 300.0f;

    explicit SortMenu(Board& board) : board(board) {}
    SortMenu(const SortMenu&) = delete;
    SortMenu& operator=(const SortMenu&) = delete;

    // Opens with its bottom edge a little above `near` (the top of the button's tip), inside the
    // screen.
    void Open(engine::Point near);
    void Close() { open = false; }
    bool IsOpen() const { return open; }
    // The entry under a screen point, -1 for none; entries are in SortCommand's order.
    int EntryAt(engine::Point at) const;
    engine::Point EntryMiddle(int entry) const;
    // An entry with nothing to do is greyed and does nothing ("back to the table" with no sort).
    bool Enabled(int entry) const;
    // The mouse this frame; true while the menu has it.
    bool HandleMouse();
    void Render();
    // What an entry does, on the board.
    void Run(SortCommand command);

private:
    const char* Label(int entry) const;

    Board& board;
    bool open = false;
    bool armed = false;  // the click that opened it has been let go
    engine::PointF corner;
};

}  // namespace jigsaw
