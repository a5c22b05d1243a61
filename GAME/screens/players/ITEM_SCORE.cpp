/*
 * Draws one scores row: the row number, a thumbnail on a white plate, and three text lines. The
 * constructor scales the lent texture so its longer side is kThumbSide and centres its hot spot,
 * which lets Render place it by its middle. The destructor only detaches the texture, because the
 * texture is not this row's to free.
 */
#include "GAME/screens/players/ITEM_SCORE.h"

#include "GAME/data/Config.h"
#include "GAME/data/TextFormat.h"
#include "GAME/screens/SharedGlobals.h"
#include "ST/gui/JFONT.h"

#include <algorithm>
#include <string>

namespace GAME {

ITEM_SCORE::ITEM_SCORE(std::uint32_t texture, const REG& r, ZEL::JFONT* f) : thumb(texture), reg(r), font(f) {
    ZEL::ZELGFX* gfx = thumb.gfx;
    // No thumbnail is drawn without graphics, for texture 0, or for the default texture.
    hasThumb = gfx && texture && texture != gfx->DefaultTexture();
    if (!hasThumb) return;
    const JST::iPOINT size = gfx->GetTextureWH(texture);
    const int longer = std::max(size.x, size.y);
    if (longer <= 0) {
        hasThumb = false;
        return;
    }
    // Keeps the aspect ratio. For example, a 400×300 texture becomes 130×97 (97.5 truncated), and
    // the max with 1 stops a very thin picture from collapsing to zero.
    thumbW = std::max(1, size.x * kThumbSide / longer);
    thumbH = std::max(1, size.y * kThumbSide / longer);
    thumb.SetSizePix(thumbW, thumbH);
    thumb.SetTexelCoord(0.0f, 0.0f, 1.0f, 1.0f);
    thumb.SetHotSpot(thumbW / 2, thumbH / 2);
}

// The texture belongs to the scores screen, which may show it in other rows.
ITEM_SCORE::~ITEM_SCORE() { thumb.SetTexture(0); }

int ITEM_SCORE::Render(int y) {
    if (big) {
        big->SetColor(C_FONT_MAIN_COLOR);
        big->align = 0;
        // The row number stands 250 pixels left of the centre.
        big->Rende(centreX - 250, y, (std::to_string(number) + ".").c_str());
    }
    if (hasThumb) {
        const int tx = centreX - 125;
        if (whiteSplain) {
            // The plate is 10 pixels larger than the thumbnail, which leaves a 5-pixel border. Its
            // scale and angle are reset before each use.
            whiteSplain->SetSizePix(thumbW + 10, thumbH + 10);
            whiteSplain->SetSize(1.0f, 1.0f);
            whiteSplain->angle = 0.0f;
            whiteSplain->CalculateHotSpot(0);
            whiteSplain->Render(static_cast<float>(tx), static_cast<float>(y));
        }
        thumb.Render(static_cast<float>(tx), static_cast<float>(y));
    }
    // Without a font, only the number and the thumbnail are drawn.
    if (!font) return 0;
    const std::string lines[] = {
        FormatChecked(chTEXT_SCORE_BOARD_ITEM_SCORE, "%i", reg.score),
        FormatChecked(chTEXT_SCORE_BOARD_ITEM_PIECE, "%i", reg.pieces),
        FormatChecked(chTEXT_SCORE_BOARD_ITEM_TIME, "%0*i:%0*i", 2, reg.minutes, 2, reg.seconds),
    };
    font->SetColor(C_FONT_MAIN_COLOR);
    for (int i = 0; i < 3; ++i) {
        font->align = 7;
        // The three lines go at y - 30, y and y + 30, starting 10 pixels right of the centre.
        font->Rende(centreX + 10, y - 30 + 30 * i, lines[i].c_str());
    }
    return 0;
}

} // namespace GAME
