#include "game/screens/players/ScoresWindow.h"

#include "game/data/Config.h"
#include "game/data/PictureSource.h"
#include "game/screens/SharedGlobals.h"
#include "game/screens/players/ScoreRow.h"
#include "engine/core/Application.h"
#include "engine/gui/FourStateButton.h"
#include "engine/gui/BitmapFont.h"
#include "engine/gui/Slider.h"

#include <algorithm>

namespace jigsaw {

ScoresWindow::ScoresWindow(engine::BitmapFont* f) : engine::Sprite(Resources().standardWindow), font(f) {
    header = new engine::Sprite(Resources().scoresBackground);
    slider = new engine::VerticalSliderWithArrows(Resources().slider, Resources().sliderMinusButton,
                                                  Resources().sliderPlusButton);
    okButton = new engine::FourStateButton(Resources().okButton);

    const engine::Point m = engine::CurrentApplication()->middle;
    SetAnchor(engine::Anchor::Centre);
    SetPos(m.x, m.y);
    const int H = PictureHeight();
    header->SetPos(m.x + 264, m.y - static_cast<int>(0.3 * H));
    slider->SetTotalSize(420.0f);
    slider->SetPos(static_cast<float>(m.x + 320), header->pos.y + 40.0f);
    slider->SetMaxMin(0, 0);
    okButton->SetPos(m.x, m.y + H / 2 - okButton->GetHeight() / 4);
}

ScoresWindow::~ScoresWindow() {
    rows.clear();
    if (gfx)
        for (const auto& t : thumbnails) gfx->TextureFree(t.second);
    delete header;
    delete slider;
    delete okButton;
}

std::uint32_t ScoresWindow::LoadTexture(const std::string& face) {
    const auto found = thumbnails.find(face);
    if (found != thumbnails.end()) return found->second;
    const PictureSource::Place place = PictureSource::Small(face);
    std::uint32_t tex = 0;
    if (gfx && place.ok)
        tex = place.pack ? gfx->TextureLoadZip(place.pack, place.name.c_str(), place.pass)
                         : gfx->TextureLoad(place.name.c_str());
    thumbnails.emplace(face, tex);
    return tex;
}

void ScoresWindow::AddScoreItem(const PuzzleResult& reg, const std::string& face) {
    auto row = std::make_unique<ScoreRow>(LoadTexture(face), reg, font);
    rows.push_back(std::move(row));
    rows.back()->number = static_cast<int>(rows.size());
    slider->SetMax(std::max(0, static_cast<int>(rows.size()) - kVisibleRows));
}

int ScoresWindow::Update() {
    if (okButton->Update() == 1 || engine::CurrentApplication()->GetInput()->Key(engine::key::RETURN) == 1) {
        PlaySound(eButton);
        return -1;
    }
    if (static_cast<int>(rows.size()) > kVisibleRows && slider->Update())
        firstVisible = std::clamp(slider->GetValue(), 0, static_cast<int>(rows.size()) - kVisibleRows);
    return 0;
}

int ScoresWindow::Render() {
    if (blackTranslucent) blackTranslucent->Render();
    engine::Sprite::Render();
    header->Render();
    if (big && Texts().scoresTitle) {
        big->SetColor(Tuning().mainTextColor);
        big->align = engine::Anchor::Centre;
        big->Draw(static_cast<int>(pos.x), static_cast<int>(header->pos.y) - 30, Texts().scoresTitle);
    }
    okButton->Render();
    slider->Render();
    for (int k = 0; k < kVisibleRows; ++k) {
        const std::size_t i = static_cast<std::size_t>(firstVisible + k);
        if (i >= rows.size()) break;
        rows[i]->centreX = static_cast<int>(pos.x);
        rows[i]->Draw(static_cast<int>(header->pos.y) + 80 + 140 * k);
    }
    return 0;
}

}  // namespace jigsaw
