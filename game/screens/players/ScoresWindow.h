#pragma once
// The scores screen: every completed puzzle of the current player in the order they were
// completed, three rows at a time with a scroll bar beside them.
#include "game/data/PuzzleResult.h"
#include "game/screens/widgets/ScrollingListWindow.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {
class BitmapFont;
}

namespace jigsaw {

struct SharedAssets;

struct Fonts;

class ScoreRow;

class ScoresWindow : public ScrollingListWindow {
public:
    static constexpr int kVisibleRows = 3;

    // The window, header picture, scroll bar and OK come from the pack the caller selected.
    explicit ScoresWindow(const SharedAssets& assets);
    ~ScoresWindow() override;

    // Appends a row for `reg` with the thumbnail of the picture `face`.
    void AddScoreItem(const PuzzleResult& reg, const std::string& face);
    // The thumbnail of `face` from the preview pack, loaded once however many rows show it and
    // freed with the screen.
    std::uint32_t LoadTexture(const std::string& face);

    std::size_t RowCount() const override { return rows.size(); }
    const ScoreRow& Row(std::size_t i) const { return *rows[i]; }
    std::size_t ThumbnailCount() const { return thumbnails.size(); }

    engine::BitmapFont* font = nullptr;

protected:
    void PlaceParts() override;
    const char* Title() const override;
    void RenderRows() override;

private:
    std::vector<std::unique_ptr<ScoreRow>> rows;
    std::unordered_map<std::string, std::uint32_t> thumbnails;
};

}  // namespace jigsaw
