/*
 * Lists score rows that share thumbnails. AddScoreItem gets a texture through LoadTexture, which
 * loads each picture once and caches it by name, then appends a numbered row and widens the scroll
 * range. RenderRows draws at most kVisibleRows rows, starting at firstVisible. The textures belong
 * to the window, not to the rows.
 */
#include "game/screens/players/ScoresWindow.h"

#include "game/screens/SharedAssets.h"

#include "game/data/Config.h"
#include "game/data/PictureSource.h"
#include "game/screens/players/ScoreRow.h"
#include "engine/core/PackReader.h"

namespace jigsaw {

ScoresWindow::ScoresWindow(const SharedAssets& shared)
    : ScrollingListWindow(shared, shared.fonts.heading.get(), Resources().scoresBackground, kVisibleRows, 30),
      font(shared.fonts.text.get()) {
    PlaceParts();
}

void ScoresWindow::PlaceParts() {
    const int x = static_cast<int>(pos.x), y = static_cast<int>(pos.y);
    header->SetPos(x + 264, y - static_cast<int>(0.3 * PictureHeight()));
    PlaceSlider(static_cast<float>(x + 320), header->pos.y + 40.0f, 420.0f);
}

ScoresWindow::~ScoresWindow() {
    // Rows go first, so no row outlives the textures it was lent.
    rows.clear();
    if (gfx)
        for (const auto& t : thumbnails) gfx->TextureFree(t.second);
}

std::uint32_t ScoresWindow::LoadTexture(const std::string& face) {
    const auto found = thumbnails.find(face);
    // A face that failed to load has its 0 cached too, so it is not looked up again.
    if (found != thumbnails.end()) return found->second;
    const PictureSource::Place place = PictureSource::Small(face);
    std::uint32_t tex = 0;
    if (gfx && place.ok) {
        engine::PackReader pack(place.pack, place.pass);
        tex = gfx->TextureLoad(pack, place.name.c_str());
    }
    thumbnails.emplace(face, tex);
    return tex;
}

void ScoresWindow::AddScoreItem(const PuzzleResult& reg, const std::string& face) {
    auto row = std::make_unique<ScoreRow>(LoadTexture(face), reg, assets);
    rows.push_back(std::move(row));
    // Numbers start at 1: the first row appended makes the size 1.
    rows.back()->number = static_cast<int>(rows.size());
    UpdateScrollRange();
}

const char* ScoresWindow::Title() const { return Texts().scoresTitle; }

void ScoresWindow::RenderRows() {
    for (int k = 0; k < kVisibleRows; ++k) {
        const std::size_t i = static_cast<std::size_t>(firstVisible + k);
        if (i >= rows.size()) break;
        rows[i]->centreX = static_cast<int>(pos.x);
        // Row k of the view sits 80 + 140·k below the header, so the third row is 360 below it.
        rows[i]->Draw(static_cast<int>(header->pos.y) + 80 + 140 * k);
    }
}

}  // namespace jigsaw
