#pragma once
// The scores screen: every completed puzzle of the current player in the order they were
// completed, three rows at a time with a scroll bar beside them.
#include "game/data/PuzzleResult.h"
#include "engine/gui/Sprite.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {
class FourStateButton;
}
namespace engine {
class BitmapFont;
class VerticalSliderWithArrows;
}  // namespace engine

namespace jigsaw {

class ScoreRow;

class ScoresWindow : public engine::Sprite {
public:
    static constexpr int kVisibleRows = 3;

    // The window, header picture, scroll bar and OK come from the pack the caller selected.
    explicit ScoresWindow(engine::BitmapFont* font);
    ~ScoresWindow() override;
    ScoresWindow(const ScoresWindow&) = delete;
    ScoresWindow& operator=(const ScoresWindow&) = delete;

    // Appends a row for `reg` with the thumbnail of the picture `face`.
    void AddScoreItem(const PuzzleResult& reg, const std::string& face);
    // The thumbnail of `face` from the preview pack, loaded once however many rows show it and
    // freed with the screen.
    std::uint32_t LoadTexture(const std::string& face);

    // 0 while open, -1 to be closed (OK or Enter).
    int Update() override;
    int Render() override;

    std::size_t RowCount() const { return rows.size(); }
    const ScoreRow& Row(std::size_t i) const { return *rows[i]; }
    std::size_t ThumbnailCount() const { return thumbnails.size(); }

    engine::Sprite* header = nullptr;
    engine::VerticalSliderWithArrows* slider = nullptr;
    engine::FourStateButton* okButton = nullptr;
    engine::BitmapFont* font = nullptr;
    int firstVisible = 0;

private:
    std::vector<std::unique_ptr<ScoreRow>> rows;
    std::unordered_map<std::string, std::uint32_t> thumbnails;
};

}  // namespace jigsaw
