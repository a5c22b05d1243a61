#pragma once
// The leaderboard: every player by total points, highest first, five rows at a time; the first
// three places are highlighted.
#include "game/data/Leaderboard.h"
#include "game/screens/widgets/ScrollingListWindow.h"

#include <vector>

namespace engine {
class BitmapFont;
}

namespace jigsaw {

struct SharedAssets;

struct Fonts;

class LeaderboardWindow : public ScrollingListWindow {
public:
    static constexpr int kVisibleRows = 5;

    // The pictures, scroll bar and OK come from the pack the caller selected.
    explicit LeaderboardWindow(const SharedAssets& assets);
    ~LeaderboardWindow() override;

    // Appends the entry and keeps the entries highest first.
    void AddEntry(const LeaderboardEntry& entry);
    std::size_t RowCount() const override { return entries.size(); }

    // The y of screen row k (0 at the top).
    int RowY(int k) const;

    engine::Sprite* rowPicture = nullptr;
    engine::Sprite* highlight = nullptr;
    engine::BitmapFont* font = nullptr;
    std::vector<LeaderboardEntry> entries;

protected:
    void PlaceParts() override;
    const char* Title() const override;
    void RenderRows() override;
};

}  // namespace jigsaw
