#pragma once
// The open book on the table: two nine-slice pages and, along the left edge, one tab per picture
// category, the tab of the player's own pictures and the tab of his saved puzzles.
#include "engine/core/Point.h"

#include <algorithm>
#include <vector>

namespace engine {
class BitmapFont;
class ActionButton;
}

namespace jigsaw {

struct SharedAssets;

class NineSlicePanel;

class Book {
public:
    // Tabs for jigsaw::categoryCount categories; made on the loading thread.
    // The tabs' titles in the text font (none: no titles); the hover sound from the assets.
    explicit Book(const SharedAssets& assets);
    ~Book();
    Book(const Book&) = delete;
    Book& operator=(const Book&) = delete;

    void Reset(int W, int H);
    // Updates the tabs (their callbacks do the work); returns 1.
    int Update();
    void Render();
    // The tab titles, drawn over the tabs.
    void DrawTabTitles();
    // Marks tab n (1.. categories, 10 the saved puzzles, 11 the own pictures) as the current one.
    void SelectTab(int n);
    void Saves(bool on) { saves = on; }

    engine::ActionButton* SavesTab() const { return tabs.empty() ? nullptr : tabs.back(); }
    engine::ActionButton* OwnTab() const { return tabs.size() < 2 ? nullptr : tabs[tabs.size() - 2]; }
    int CategoryTabs() const { return std::max(0, static_cast<int>(tabs.size()) - 2); }

    const SharedAssets& assets;
    engine::BitmapFont* tabFont;
    engine::Point upperLeft{0, 0}, lowerRight{0, 0};
    int spine = 0;
    int savedSpacing = 0;
    bool saves = false;
    std::vector<engine::ActionButton*> tabs;  // the categories, the own pictures, then the saved-puzzles tab
    unsigned char lastTab = 0;
    NineSlicePanel* leftPage = nullptr;
    NineSlicePanel* rightPage = nullptr;
};

}  // namespace jigsaw
