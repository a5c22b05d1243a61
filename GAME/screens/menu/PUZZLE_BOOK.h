#pragma once
// The open book on the table: two nine-slice pages and, along the left edge, one tab per picture
// category plus the tab of the player's saved puzzles.
#include "ST/core/JST_POINT.h"

#include <vector>

class BUTTONACT;

namespace GAME {

class JTILE_MAP_9;

class PUZZLE_BOOK {
public:
    // Tabs for GAME::PUZZLE_PACK_COUNT categories; made on the loading thread.
    PUZZLE_BOOK();
    ~PUZZLE_BOOK();
    PUZZLE_BOOK(const PUZZLE_BOOK&) = delete;
    PUZZLE_BOOK& operator=(const PUZZLE_BOOK&) = delete;

    void Reset(int W, int H);
    // Updates the tabs (their callbacks do the work); returns 1.
    int Update();
    void Render();
    // The tab titles, drawn over the tabs.
    void RenderActiveButtons();
    // Marks tab n (1.. categories, or 10 for the saved puzzles) as the current one.
    void DropButton(int n);
    void Saves(bool on) { saves = on; }

    BUTTONACT* SavesTab() const { return tabs.empty() ? nullptr : tabs.back(); }
    int CategoryTabs() const { return static_cast<int>(tabs.size()) - 1; }

    JST::iPOINT upperLeft{0, 0}, lowerRight{0, 0};
    int spine = 0;
    int savedSpacing = 0;
    bool saves = false;
    std::vector<BUTTONACT*> tabs;  // the categories, then the saved-puzzles tab
    unsigned char lastTab = 0;
    JTILE_MAP_9* leftPage = nullptr;
    JTILE_MAP_9* rightPage = nullptr;
};

} // namespace GAME
