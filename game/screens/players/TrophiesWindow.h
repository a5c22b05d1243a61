#pragma once
// The trophy screen: the seven trophy families of the current player, a family not yet won shown
// faint, and a description fading in below the centre for the trophy under the mouse.
#include "game/data/PuzzleResult.h"
#include "engine/gui/Sprite.h"

#include <array>

namespace engine {
class BitmapFont;
class FourStateButton;
}  // namespace engine

namespace jigsaw {

class TrophyIcon;
struct PlayerRecord;

class TrophiesWindow : public engine::Sprite {
public:
    // Faint: a family with no level yet (and the lord not won).
    static constexpr std::uint32_t kFadedColor = 0x33FFFFFFu;

    // The window, its back picture, OK and decoration come from the pack the caller selected;
    // the trophy pictures from the trophy pack, and the caller's pack is selected again after.
    // The record is read now and not kept.
    TrophiesWindow(engine::BitmapFont* font, const PlayerRecord* profile);
    ~TrophiesWindow() override;
    TrophiesWindow(const TrophiesWindow&) = delete;
    TrophiesWindow& operator=(const TrophiesWindow&) = delete;

    // 0 while open, -1 to be closed (OK or Enter).
    int Update() override;
    int Render() override;

    // In family order (collector, jigsaw master, endurance, meditation, inconstancy, sage, lord).
    std::array<TrophyIcon*, kTrophyFamilies> trophies{};
    engine::FourStateButton* okButton = nullptr;
    engine::Sprite* back = nullptr;
    engine::Sprite* decoration = nullptr;
    engine::BitmapFont* font = nullptr;

private:
    void Layout();
};

}  // namespace jigsaw
