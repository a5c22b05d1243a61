#pragma once
// The scores screen: every completed puzzle of the current player in the order they were
// completed, three rows at a time with a scroll bar beside them.
#include "GAME/data/REG.h"
#include "ST/gui/JSPRITE.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class JBUTTONMAP4;
namespace ZEL {
class JFONT;
class JVSLIDER_E;
} // namespace ZEL

namespace GAME {

class ITEM_SCORE;

class SCORE_BOARD : public JSPRITE {
public:
    static constexpr int kVisibleRows = 3;

    // The window, header picture, scroll bar and OK come from the pack the caller selected.
    explicit SCORE_BOARD(ZEL::JFONT* font);
    ~SCORE_BOARD() override;
    SCORE_BOARD(const SCORE_BOARD&) = delete;
    SCORE_BOARD& operator=(const SCORE_BOARD&) = delete;

    // Appends a row for `reg` with the thumbnail of the picture `face`.
    void AddScoreItem(const REG& reg, const std::string& face);
    // The thumbnail of `face` from the preview pack, loaded once however many rows show it and
    // freed with the screen.
    std::uint32_t LoadTexture(const std::string& face);

    // 0 while open, -1 to be closed (OK or Enter).
    int Update(int, float) override;
    int Render(int) override;
    int Message(int) override { return 1; }

    std::size_t RowCount() const { return rows.size(); }
    const ITEM_SCORE& Row(std::size_t i) const { return *rows[i]; }
    std::size_t ThumbnailCount() const { return thumbnails.size(); }

    JSPRITE* header = nullptr;
    ZEL::JVSLIDER_E* slider = nullptr;
    JBUTTONMAP4* okButton = nullptr;
    ZEL::JFONT* font = nullptr;
    int firstVisible = 0;

private:
    std::vector<std::unique_ptr<ITEM_SCORE>> rows;
    std::unordered_map<std::string, std::uint32_t> thumbnails;
};

} // namespace GAME
