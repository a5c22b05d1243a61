/*
 * Draws one row of the scores screen: its number, a thumbnail of the puzzle picture on a white
 * plate, and lines for points, pieces and time. The constructor sizes the thumbnail once; Draw
 * places everything relative to centreX at y.
 */
#include "game/screens/players/ScoreRow.h"

#include "game/screens/SharedAssets.h"

#include "game/data/Config.h"
#include "game/data/TextFormat.h"
#include "engine/gui/BitmapFont.h"

#include <algorithm>
#include <string>

namespace jigsaw {

ScoreRow::ScoreRow(std::uint32_t texture, const PuzzleResult& r, const SharedAssets& shared)
    : thumb(texture),
      reg(r),
      font(shared.fonts.text.get()),
      numberFont(shared.fonts.heading.get()),
      plate(shared.sprites.whitePlate.get()) {
    engine::Renderer* gfx = thumb.gfx;
    hasThumb = gfx && texture && texture != gfx->DefaultTexture();
    if (!hasThumb) return;
    const engine::Point size = gfx->GetTextureWH(texture);
    const int longer = std::max(size.x, size.y);
    if (longer <= 0) {
        hasThumb = false;
        return;
    }
    // The longer side becomes kThumbSide and the other side keeps the aspect ratio, at least 1
    // pixel. For example, with a side of 100, a 640×480 texture gives 100×75.
    thumbW = std::max(1, size.x * kThumbSide / longer);
    thumbH = std::max(1, size.y * kThumbSide / longer);
    thumb.SetSizePix(thumbW, thumbH);
    thumb.SetTexelCoord(0.0f, 0.0f, 1.0f, 1.0f);
    thumb.SetHotSpot(thumbW / 2, thumbH / 2);
}

// The texture belongs to the scores screen, which may show it in other rows.
ScoreRow::~ScoreRow() { thumb.SetTexture(0); }

int ScoreRow::Draw(int y) {
    if (numberFont) {
        numberFont->SetColor(Tuning().mainTextColor);
        numberFont->align = engine::Anchor::Centre;
        numberFont->Draw(centreX - 250, y, (std::to_string(number) + ".").c_str());
    }
    if (hasThumb) {
        const int tx = centreX - 125;
        if (plate) {
            // The plate is shared, so its size, scale, angle and anchor are set on every draw; it
            // is 10 pixels larger than the thumbnail, 5 on each side.
            plate->SetSizePix(thumbW + 10, thumbH + 10);
            plate->SetSize(1.0f, 1.0f);
            plate->angle = 0.0f;
            plate->SetAnchor(engine::Anchor::Centre);
            plate->Render(static_cast<float>(tx), static_cast<float>(y));
        }
        thumb.Render(static_cast<float>(tx), static_cast<float>(y));
    }
    if (!font) return 0;
    const std::string lines[] = {
        FormatChecked(Texts().scoresRowPoints, "%i", reg.score),
        FormatChecked(Texts().scoresRowPieces, "%i", reg.pieces),
        FormatChecked(Texts().scoresRowTime, "%0*i:%0*i", 2, reg.minutes, 2, reg.seconds),
    };
    font->SetColor(Tuning().mainTextColor);
    for (int i = 0; i < 3; ++i) {
        font->align = engine::Anchor::LeftCentre;
        // The three lines stand at y-30, y and y+30.
        font->Draw(centreX + 10, y - 30 + 30 * i, lines[i].c_str());
    }
    return 0;
}

}  // namespace jigsaw
