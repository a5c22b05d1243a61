/*
 * Builds the trophy screen with one TrophyIcon per family. Each icon's picture is chosen from the
 * player's level, tinted faint where the picture calls for it, and given its description and the
 * text font. Layout places four icons in a row above the centre and three below. Update lets every
 * icon track the mouse before the modal buttons answer. Render draws all tips after all icons.
 */
#include "game/screens/players/TrophiesWindow.h"

#include "game/data/Config.h"
#include "game/data/PlayerRecord.h"
#include "game/data/TrophyRules.h"
#include "game/screens/players/TrophyIcon.h"
#include "game/screens/SharedAssets.h"
#include "engine/core/Diag.h"
#include "engine/core/PackReader.h"
#include "engine/gui/BitmapFont.h"

namespace jigsaw {

namespace {

const char* Description(int family) {
    const char* texts[kTrophyFamilies] = {Texts().collectorTrophyDescription,   Texts().jigsawMasterTrophyDescription,
                                          Texts().enduranceTrophyDescription,   Texts().meditationTrophyDescription,
                                          Texts().inconstancyTrophyDescription, Texts().sageTrophyDescription,
                                          Texts().lordTrophyDescription};
    // family must lie in 0..kTrophyFamilies-1. A missing text becomes an empty string, and
    // TrophyIcon shows no tip for an empty description.
    return texts[family] ? texts[family] : "";
}

}  // namespace

TrophiesWindow::TrophiesWindow(const SharedAssets& shared, const PlayerRecord* profile)
    : ModalWindow(shared, Resources().standardWindow, Buttons::Ok, Veil::Screen), font(shared.fonts.text.get()) {
    back = new engine::Sprite(shared.InterfacePack(), Resources().trophiesBackground);
    decoration = new engine::Sprite(shared.InterfacePack(), Resources().trophiesMagnifier);
    for (int f = 0; f < kTrophyFamilies; ++f) {
        // Without a record, every family is looked up at level 0.
        const TrophyPicture pic = TrophyPictureFor(f, profile ? profile->trophyLevels[f] : 0);
        auto* t = new TrophyIcon(shared.TrophyPack(), pic.file.c_str(), TrophyIcon::kTipBelowCentre);
        if (pic.faded) t->SetColorU(kFadedColor);
        t->SetDescription(Description(f));
        t->SetFont(font);
        trophies[static_cast<std::size_t>(f)] = t;
    }
    Layout();
}

TrophiesWindow::~TrophiesWindow() {
    engine::Diag("trofei destroy");
    for (TrophyIcon*& t : trophies) {
        delete t;
        t = nullptr;
    }
    delete back;
    delete decoration;
    engine::Diag("trofei destroy ok");
}

void TrophiesWindow::Layout() {
    Centre();
    const int cx = static_cast<int>(pos.x), cy = static_cast<int>(pos.y);
    const int H = PictureHeight();
    back->SetPos(cx, cy - 230);
    decoration->SetPos(cx - 80, cy + H / 2 - 60);
    PlaceButtons(cx, EdgeButtonsY());

    struct Place {
        int family;
        int x, y;
    };
    auto w = [this](int f) { return trophies[static_cast<std::size_t>(f)]->PictureWidth(); };
    // With every picture 100 wide, the top row lands at cx-180, cx-60, cx+60 and cx+180, and the
    // bottom row at cx-110, cx and cx+110.
    const Place places[] = {
        {kMeditation, cx - 3 * (w(kMeditation) / 2) - 30, cy - 100},
        {kCollector, cx - w(kCollector) / 2 - 10, cy - 100},
        {kJigsawMaster, cx + w(kJigsawMaster) / 2 + 10, cy - 100},
        {kEndurance, cx + 3 * (w(kEndurance) / 2) + 30, cy - 100},
        {kLord, cx - w(kLord) - 10, cy + 100},
        {kInconstancy, cx, cy + 100},
        {kSage, cx + w(kSage) + 10, cy + 100},
    };
    for (const Place& p : places) trophies[static_cast<std::size_t>(p.family)]->SetPos(p.x, p.y);
}

int TrophiesWindow::Update() {
    for (TrophyIcon* t : trophies) t->Update();
    // The icons update on every frame, including the frame on which the dialog answers.
    return ModalWindow::Update();
}

int TrophiesWindow::Render() {
    RenderWindow();
    back->Render();
    decoration->Render();
    RenderButtons();
    DrawCentred(font, static_cast<int>(pos.x), static_cast<int>(pos.y) - 255, Texts().trophiesTitle);
    for (TrophyIcon* t : trophies) t->Render();
    // Every tip after every trophy, so a tip is never covered by a neighbour.
    for (TrophyIcon* t : trophies) t->RenderHint();
    // The font's size is put back to 1 so that later text drawn with it is unaffected.
    if (font) font->SetSize(1.0f);
    return 0;
}

}  // namespace jigsaw
