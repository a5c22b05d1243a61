#pragma once
// The open book on the table: two nine-slice pages and, along the left edge, one tab per picture
// category, the tab of the player's own pictures and the tab of his saved puzzles.
#include "ST/core/JST_POINT.h"

#include <algorithm>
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
    // Marks tab n (1.. categories, 10 the saved puzzles, 11 the own pictures) as the current one.
    void DropButton(int n);
    void Saves(bool on) { saves = on; }

    BUTTONACT* SavesTab() const { return tabs.empty() ? nullptr : tabs.back(); }
    BUTTONACT* OwnTab() const { return tabs.size() < 2 ? nullptr : tabs[tabs.size() - 2]; }
    int CategoryTabs() const { return std::max(0, static_cast<int>(tabs.size()) - 2); }

    JST::iPOINT upperLeft{0, 0}, lowerRight{0, 0};
    int spine = 0;
    int savedSpacing = 0;
    bool saves = false;
    std::vector<BUTTONACT*> tabs;  // the categories, the own pictures, then the saved-puzzles tab
    unsigned char lastTab = 0;
    JTILE_MAP_9* leftPage = nullptr;
    JTILE_MAP_9* rightPage = nullptr;
};

} // namespace GAME
