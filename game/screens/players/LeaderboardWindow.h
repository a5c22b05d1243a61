#pragma once
// The leaderboard: every player by total points, highest first, five rows at a time; the first
// three places are highlighted.
#include "game/data/Leaderboard.h"
#include "engine/gui/Sprite.h"

#include <vector>

namespace engine {
class FourStateButton;
}
namespace engine {
class BitmapFont;
class VerticalSliderWithArrows;
}  // namespace engine

namespace jigsaw {

class LeaderboardWindow : public engine::Sprite {
public:
    static constexpr int kVisibleRows = 5;

    // The pictures, scroll bar and OK come from the pack the caller selected.
    explicit LeaderboardWindow(engine::BitmapFont* font);
    ~LeaderboardWindow() override;
    LeaderboardWindow(const LeaderboardWindow&) = delete;
    LeaderboardWindow& operator=(const LeaderboardWindow&) = delete;

    // Appends the entry and keeps the entries highest first.
    void AddEntry(const LeaderboardEntry& entry);

    // 0 while open, -1 to be closed (OK or Enter).
    int Update() override;
    int Render() override;

    // The y of screen row k (0 at the top).
    int RowY(int k) const;

    engine::Sprite* header = nullptr;
    engine::Sprite* rowPicture = nullptr;
    engine::Sprite* highlight = nullptr;
    engine::VerticalSliderWithArrows* slider = nullptr;
    engine::FourStateButton* okButton = nullptr;
    engine::BitmapFont* font = nullptr;
    int firstVisible = 0;
    std::vector<LeaderboardEntry> entries;
};

}  // namespace jigsaw
