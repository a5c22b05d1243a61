#pragma once
// The leaderboard: every player by total points, highest first, five rows at a time; the first
// three places are highlighted.
#include "GAME/data/Leaderboard.h"
#include "ST/gui/JSPRITE.h"

#include <vector>

class JBUTTONMAP4;
namespace ZEL {
class JFONT;
class JVSLIDER_E;
} // namespace ZEL

namespace GAME {

class LIDER_BOARD : public JSPRITE {
public:
    static constexpr int kVisibleRows = 5;

    // The pictures, scroll bar and OK come from the pack the caller selected.
    explicit LIDER_BOARD(ZEL::JFONT* font);
    ~LIDER_BOARD() override;
    LIDER_BOARD(const LIDER_BOARD&) = delete;
    LIDER_BOARD& operator=(const LIDER_BOARD&) = delete;

    // Appends the entry and keeps the entries highest first.
    void AddLider(const LIDER_OPT& entry);

    // 0 while open, -1 to be closed (OK or Enter).
    int Update(int, float) override;
    int Render(int) override;
    int Message(int) override { return 1; }

    // The y of screen row k (0 at the top).
    int RowY(int k) const;

    JSPRITE* header = nullptr;
    JSPRITE* rowPicture = nullptr;
    JSPRITE* highlight = nullptr;
    ZEL::JVSLIDER_E* slider = nullptr;
    JBUTTONMAP4* okButton = nullptr;
    ZEL::JFONT* font = nullptr;
    int firstVisible = 0;
    std::vector<LIDER_OPT> entries;
};

} // namespace GAME
