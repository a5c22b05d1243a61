#pragma once
// The trophy screen: the seven trophy families of the current player, a family not yet won shown
// faint, and a description fading in below the centre for the trophy under the mouse.
#include "GAME/data/REG.h"
#include "ST/gui/JSPRITE.h"

#include <array>

class JBUTTONMAP4;
class TROFEI;
namespace GAME {
struct PUZZLE_PLAYER_PROFILE;
}

namespace ZEL {

class JFONT;

class TROFEI_PANEL : public JSPRITE {
public:
    // Faint: a family with no level yet (and the lord not won).
    static constexpr std::uint32_t kFadedColor = 0x33FFFFFFu;

    // The window, its back picture, OK and decoration come from the pack the caller selected;
    // the trophy pictures from the trophy pack, and the caller's pack is selected again after.
    // The record is read now and not kept.
    TROFEI_PANEL(JFONT* font, const GAME::PUZZLE_PLAYER_PROFILE* profile);
    ~TROFEI_PANEL() override;
    TROFEI_PANEL(const TROFEI_PANEL&) = delete;
    TROFEI_PANEL& operator=(const TROFEI_PANEL&) = delete;

    // 0 while open, -1 to be closed (OK or Enter).
    int Update(int, float) override;
    int Render(int) override;
    int Message(int) override { return 1; }

    // In family order (collector, jigsaw master, endurance, meditation, inconstancy, sage, lord).
    std::array<TROFEI*, GAME::kTrophyFamilies> trophies{};
    JBUTTONMAP4* okButton = nullptr;
    JSPRITE* back = nullptr;
    JSPRITE* decoration = nullptr;
    JFONT* font = nullptr;

private:
    void Layout();
};

} // namespace ZEL
