/*
 * Shows the leaderboard as a scrolling list window: five row pictures down the window, a highlight
 * behind the top three ranks, and each visible entry's rank, name and score. The base window
 * scrolls and calls back here to place parts, give the title and draw rows. AddEntry keeps the
 * scroll range in step with the entries.
 */
#include "game/screens/players/LeaderboardWindow.h"

#include "game/screens/SharedAssets.h"

#include "game/data/Config.h"
#include "engine/gui/BitmapFont.h"

#include <string>

namespace jigsaw {

LeaderboardWindow::LeaderboardWindow(const SharedAssets& shared)
    : ScrollingListWindow(shared, shared.fonts.heading.get(), Resources().leaderboardBackground, kVisibleRows, 10),
      font(shared.fonts.text.get()) {
    rowPicture = new engine::Sprite(assets.InterfacePack(), Resources().leaderboardHeader);
    highlight = new engine::Sprite(assets.InterfacePack(), Resources().leaderboardRowHighlight);
    PlaceParts();
}

void LeaderboardWindow::PlaceParts() {
    const int x = static_cast<int>(pos.x), y = static_cast<int>(pos.y);
    // The header sits 55 pixels right of centre and 35% of the window height above it; the rows
    // and slider follow from its y.
    header->SetPos(x + 55, y - static_cast<int>(0.35 * PictureHeight()));
    const int headerY = static_cast<int>(header->pos.y);
    rowPicture->SetPos(x, headerY + 100);
    const int rowW = rowPicture->PictureWidth(), rowH = rowPicture->PictureHeight();
    // The slider is as tall as five row pictures, for example 200 pixels for 40-pixel rows.
    PlaceSlider(static_cast<float>(x + static_cast<int>(rowW / 1.8)), static_cast<float>(headerY + 80),
                static_cast<float>(kVisibleRows * rowH));
}

LeaderboardWindow::~LeaderboardWindow() {
    delete rowPicture;
    delete highlight;
}

void LeaderboardWindow::AddEntry(const LeaderboardEntry& entry) {
    jigsaw::AddEntry(entries, entry);
    UpdateScrollRange();
}

int LeaderboardWindow::RowY(int k) const {
    // Rows step by the picture height plus a 5-pixel gap, so with 40-pixel rows, row 2 is 90
    // pixels below row 0.
    return static_cast<int>(rowPicture->pos.y) + k * (rowPicture->PictureHeight() + 5);
}

const char* LeaderboardWindow::Title() const { return Texts().leaderboardTitle; }

void LeaderboardWindow::RenderRows() {
    const float rowX = rowPicture->pos.x;
    for (int k = 0; k < kVisibleRows; ++k) {
        const float y = static_cast<float>(RowY(k));
        // The podium follows the rank, not the screen row.
        if (firstVisible + k + 1 <= 3) highlight->Render(pos.x, y);
        rowPicture->Render(rowX, y);
    }
    if (!font) return;
    font->SetColor(Tuning().mainTextColor);
    const int x = static_cast<int>(rowX);
    for (int k = 0; k < kVisibleRows; ++k) {
        const std::size_t i = static_cast<std::size_t>(firstVisible + k);
        // Rows past the last entry keep their picture but get no text.
        if (i >= entries.size()) break;
        const int y = RowY(k);
        font->align = engine::Anchor::Centre;
        font->Draw(x - 260, y, std::to_string(i + 1).c_str());
        font->align = engine::Anchor::Centre;
        font->Draw(x - 78, y, entries[i].name.c_str());
        font->align = engine::Anchor::Centre;
        font->Draw(x + 190, y, std::to_string(entries[i].score).c_str());
    }
}

}  // namespace jigsaw
