#pragma once
// The trophy screen: the seven trophy families of the current player, a family not yet won shown
// faint, and a description fading in below the centre for the trophy under the mouse.
#include "game/data/PuzzleResult.h"
#include "game/screens/widgets/ModalWindow.h"

#include <array>

namespace engine {
class BitmapFont;
}

namespace jigsaw {

struct SharedAssets;

class TrophyIcon;
struct PlayerRecord;

class TrophiesWindow : public ModalWindow {
public:
    void Relayout() override { Layout(); }
    // Faint: a family with no level yet (and the lord not won).
    static constexpr std::uint32_t kFadedColor = 0x33FFFFFFu;

    // The window, its back picture, OK and decoration come from the pack the caller selected;
    // the trophy pictures from the trophy pack, and the caller's pack is selected again after.
    // The record is read now and not kept.
    TrophiesWindow(const SharedAssets& assets, const PlayerRecord* profile);
    ~TrophiesWindow() override;

    // kDialogOk once OK or Enter closed it; the trophies answer the mouse while it is open.
    int Update() override;
    int Render() override;

    // In family order (collector, jigsaw master, endurance, meditation, inconstancy, sage, lord).
    std::array<TrophyIcon*, kTrophyFamilies> trophies{};
    engine::Sprite* back = nullptr;
    engine::Sprite* decoration = nullptr;
    engine::BitmapFont* font = nullptr;

private:
    void Layout();
};

}  // namespace jigsaw
