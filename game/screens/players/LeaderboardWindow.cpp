#include "game/screens/players/LeaderboardWindow.h"

#include "game/data/Config.h"
#include "game/screens/SharedGlobals.h"
#include "engine/core/Application.h"
#include "engine/gui/FourStateButton.h"
#include "engine/gui/BitmapFont.h"
#include "engine/gui/Slider.h"

#include <algorithm>
#include <string>

namespace jigsaw {

LeaderboardWindow::LeaderboardWindow(engine::BitmapFont* f) : engine::Sprite(Resources().standardWindow), font(f) {
    header = new engine::Sprite(Resources().leaderboardBackground);
    rowPicture = new engine::Sprite(Resources().leaderboardHeader);
    highlight = new engine::Sprite(Resources().leaderboardRowHighlight);
    slider = new engine::VerticalSliderWithArrows(Resources().slider, Resources().sliderMinusButton,
                                                  Resources().sliderPlusButton);
    okButton = new engine::FourStateButton(Resources().okButton);

    const engine::Point m = engine::CurrentApplication()->middle;
    SetAnchor(engine::Anchor::Centre);
    SetPos(m.x, m.y);
    const int H = PictureHeight();
    header->SetPos(m.x + 55, m.y - static_cast<int>(0.35 * H));
    const int headerY = static_cast<int>(header->pos.y);
    rowPicture->SetPos(m.x, headerY + 100);
    const int rowW = rowPicture->PictureWidth(), rowH = rowPicture->PictureHeight();
    slider->SetTotalSize(static_cast<float>(kVisibleRows * rowH));
    slider->SetPos(static_cast<float>(m.x + static_cast<int>(rowW / 1.8)), static_cast<float>(headerY + 80));
    slider->SetMaxMin(0, 0);
    okButton->SetPos(m.x, m.y + H / 2 - okButton->GetHeight() / 4);
}

LeaderboardWindow::~LeaderboardWindow() {
    delete header;
    delete rowPicture;
    delete highlight;
    delete slider;
    delete okButton;
}

void LeaderboardWindow::AddEntry(const LeaderboardEntry& entry) {
    jigsaw::AddEntry(entries, entry);
    slider->SetMax(std::max(0, static_cast<int>(entries.size()) - kVisibleRows));
}

int LeaderboardWindow::RowY(int k) const {
    return static_cast<int>(rowPicture->pos.y) + k * (rowPicture->PictureHeight() + 5);
}

int LeaderboardWindow::Update() {
    if (okButton->Update() == 1 || engine::CurrentApplication()->GetInput()->Key(engine::key::RETURN) == 1) {
        PlaySound(eButton);
        return -1;
    }
    if (static_cast<int>(entries.size()) > kVisibleRows && slider->Update())
        firstVisible = std::clamp(slider->GetValue(), 0, static_cast<int>(entries.size()) - kVisibleRows);
    return 0;
}

int LeaderboardWindow::Render() {
    if (blackTranslucent) blackTranslucent->Render();
    engine::Sprite::Render();
    header->Render();
    if (big && Texts().leaderboardTitle) {
        big->SetColor(Tuning().mainTextColor);
        big->align = engine::Anchor::Centre;
        big->Draw(static_cast<int>(pos.x), static_cast<int>(header->pos.y) - 10, Texts().leaderboardTitle);
    }
    okButton->Render();
    slider->Render();
    const float rowX = rowPicture->pos.x;
    for (int k = 0; k < kVisibleRows; ++k) {
        const float y = static_cast<float>(RowY(k));
        // The podium follows the rank, not the screen row.
        if (firstVisible + k + 1 <= 3) highlight->Render(pos.x, y);
        rowPicture->Render(rowX, y);
    }
    if (!font) return 0;
    font->SetColor(Tuning().mainTextColor);
    const int x = static_cast<int>(rowX);
    for (int k = 0; k < kVisibleRows; ++k) {
        const std::size_t i = static_cast<std::size_t>(firstVisible + k);
        if (i >= entries.size()) break;
        const int y = RowY(k);
        font->align = engine::Anchor::Centre;
        font->Draw(x - 260, y, std::to_string(i + 1).c_str());
        font->align = engine::Anchor::Centre;
        font->Draw(x - 78, y, entries[i].name.c_str());
        font->align = engine::Anchor::Centre;
        font->Draw(x + 190, y, std::to_string(entries[i].score).c_str());
    }
    return 0;
}

}  // namespace jigsaw
