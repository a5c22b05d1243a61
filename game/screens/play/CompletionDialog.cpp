/*
 * Builds the window shown when a puzzle is finished: a result table with the pieces, rotation
 * mark, score and time, an OK button, and one trophy icon for each family whose level in the
 * record is nonzero. The constructor loads the table and the icons and calls Relayout, which
 * centres the window and places everything relative to its centre. Update passes the window's
 * answer through and runs the icons only while it is open. Render draws each frame from the owned
 * record, and the destructor frees the record, the table, the small picture and the icons.
 */
#include "game/screens/play/CompletionDialog.h"

#include "game/screens/SharedAssets.h"

#include "game/data/Config.h"
#include "game/data/PuzzleResult.h"
#include "game/data/TrophyRules.h"
#include "game/screens/players/TrophyIcon.h"
#include "engine/core/Diag.h"
#include "engine/core/PackReader.h"
#include "engine/gui/BitmapFont.h"
#include "engine/gui/FourStateButton.h"

#include <algorithm>
#include <cstdio>

namespace jigsaw {

namespace {

// The header text of each family, in family order: the tip over a trophy just won.
const char* FamilyHeader(int family) {
    // One title per family index, so family must lie in 0..kTrophyFamilies - 1.
    const char* headers[kTrophyFamilies] = {Texts().collectorTrophyTitle,   Texts().jigsawMasterTrophyTitle,
                                            Texts().enduranceTrophyTitle,   Texts().meditationTrophyTitle,
                                            Texts().inconstancyTrophyTitle, Texts().sageTrophyTitle,
                                            Texts().lordTrophyTitle};
    return headers[family];
}

void DrawText(engine::BitmapFont* f, engine::Anchor align, int x, int y, const char* text) {
    // A missing font skips the text, and a null text draws as an empty string.
    if (!f) return;
    f->SetColor(Tuning().mainTextColor);
    f->align = align;
    f->Draw(x, y, text ? text : "");
}

}  // namespace

std::vector<engine::Point> DialogTrophyPlaces(int n) {
    // Counts outside 1..7 place nothing, so Relayout then positions no trophy.
    if (n < 1 || n > 7) return {};
    constexpr int kRow1 = 105, kRow2 = 170;
    std::vector<engine::Point> at;
    switch (n) {
        case 1: at = {{0, kRow1}}; break;
        case 2: at = {{95, kRow1}, {-95, kRow1}}; break;
        case 3: at = {{0, kRow1}, {190, kRow1}, {-190, kRow1}}; break;
        // Four or more fill row 1 at ±95 and ±285. For example, n = 5 adds (0, 170), n = 6 adds
        // (±190, 170), and n = 7 adds all three.
        default: at = {{95, kRow1}, {-95, kRow1}, {285, kRow1}, {-285, kRow1}}; break;
    }
    if (n == 5) at.push_back({0, kRow2});
    if (n >= 6) {
        at.push_back({190, kRow2});
        at.push_back({-190, kRow2});
    }
    if (n == 7) at.push_back({0, kRow2});
    return at;
}

std::string DialogTimeText(int hours, int minutes, int seconds) {
    char buf[48];
    // The field width 2 comes from the argument list. For example, (0, 5, 7) gives "05:07" and (1,
    // 2, 3) gives "01:02:03".
    if (hours == 0) std::snprintf(buf, sizeof buf, "%0*i:%0*i", 2, minutes, 2, seconds);
    else std::snprintf(buf, sizeof buf, "%0*i:%0*i:%0*i", 2, hours, 2, minutes, 2, seconds);
    return buf;
}

CompletionDialog::CompletionDialog(const char* picture, const char*, const SharedAssets& shared, PuzzleResult* r, int a,
                                   int b, int c, int d)
    : ModalWindow(shared, picture, Buttons::Ok, Veil::Screen),
      font(shared.fonts.text.get()),
      titleFont(shared.fonts.heading.get()),
      record(r),
      extra{a, b, c, d} {
    engine::Diag("making the completion dialog");
    resultTable = new engine::Sprite(assets.InterfacePack(), Resources().completionTable);
    resultTable->SetAnchor(engine::Anchor::TopCentre);
    okButton->SetAnchor(engine::Anchor::Centre);
    if (record) {
        // Families at level 0 get no icon, so trophies keeps family order but may skip families.
        for (int family = 0; family < kTrophyFamilies; ++family) {
            const int level = record->trophyLevels[family];
            if (level == 0) continue;
            const std::string name = TrophyPictureFor(family, level).file;
            engine::Diag(name);
            jigsaw::TrophyIcon* t =
                new jigsaw::TrophyIcon(assets.TrophyPack(), name.c_str(), jigsaw::TrophyIcon::kTipAtSprite);
            t->SetDescription(FamilyHeader(family));
            t->SetFont(font);
            trophies.push_back(t);
        }
    }
    // Placement needs the table, the button and the icons to exist, so it comes last.
    Relayout();
    engine::Diag("completion dialog made");
}

void CompletionDialog::Relayout() {
    Centre();
    // Centre comes first because every position below is taken from the new pos.
    const int x = static_cast<int>(pos.x), y = static_cast<int>(pos.y), h = PictureHeight();
    // Trophies take the lower part of the window: the table moves up to make room.
    resultTable->SetPos(x, y - (trophies.empty() ? h / 4 : h / 3));
    // OK sits near the window's bottom edge, but never below LowestButtonsY.
    const float okY = static_cast<float>(y + h / 2) - 0.25f * okButton->GetHeight();
    okButton->SetPosF(static_cast<float>(x), std::min(okY, static_cast<float>(LowestButtonsY())));
    const std::vector<engine::Point> places = DialogTrophyPlaces(static_cast<int>(trophies.size()));
    // Places has one entry per trophy for 1..7 icons and none otherwise.
    for (size_t i = 0; i < places.size(); ++i) {
        trophies[i]->SetAnchor(engine::Anchor::Centre);
        trophies[i]->SetPos(x + places[i].x, y + places[i].y);
    }
}

CompletionDialog::~CompletionDialog() {
    engine::Diag("closing the completion dialog");
    delete resultTable;
    delete smallPicture;
    // The dialog owns the record passed to its constructor.
    delete record;
    for (jigsaw::TrophyIcon* t : trophies) delete t;
    engine::Diag("completion dialog gone");
}

void CompletionDialog::TakeSmallPicture(engine::Sprite* sprite) {
    // Handing over the sprite already held must not delete it.
    if (sprite == smallPicture) return;
    delete smallPicture;
    smallPicture = sprite;
}

int CompletionDialog::Update() {
    // Once the window has answered, the icons stop updating and the answer goes to the caller.
    if (const int answer = ModalWindow::Update(); answer != engine::kDialogOpen) return answer;
    for (jigsaw::TrophyIcon* t : trophies) t->Update();
    return engine::kDialogOpen;
}

int CompletionDialog::Render() {
    RenderWindow();
    resultTable->Render();
    const int x = static_cast<int>(pos.x);
    const int tx = static_cast<int>(resultTable->pos.x), ty = static_cast<int>(resultTable->pos.y);

    DrawText(font, engine::Anchor::Centre, tx - 130, ty + 20, Texts().completionPieces);
    DrawText(font, engine::Anchor::Centre, tx + 130, ty + 20, Texts().completionScore);
    // Without a record, every figure shows the zeros of a default result.
    const PuzzleResult shown = record ? *record : PuzzleResult{};
    if (titleFont) {
        titleFont->SetColor(Tuning().mainTextColor);
        titleFont->align = engine::Anchor::RightCentre;
        titleFont->DrawFormatted(tx - 110, ty + 85, "%ix", shown.pieces);
    }
    // Only a rotation value of 1 shows the turning mark.
    if (engine::Sprite* mark = (shown.rotation == 1 ? assets.sprites.turnsMark : assets.sprites.noTurnsMark).get()) {
        mark->SetSizePix(mark->PictureWidth(), mark->PictureHeight());
        mark->SetAnchor(engine::Anchor::LeftCentre);
        mark->SetPos(tx - 110, ty + 90);
        mark->Render();
    }
    if (titleFont) {
        titleFont->align = engine::Anchor::Centre;
        titleFont->DrawFormatted(tx + 130, ty + 85, "%i", shown.score);
    }
    DrawText(font, engine::Anchor::Centre, tx, ty + 230, Texts().completionTime);
    DrawText(titleFont, engine::Anchor::Centre, tx, ty + 175,
             DialogTimeText(shown.hours, shown.minutes, shown.seconds).c_str());
    RenderButtons();
    DrawText(titleFont, engine::Anchor::Centre, x, ty - 35, Texts().completionTitle);
    // All icons are drawn before any hint, so a hint lies over every icon.
    for (jigsaw::TrophyIcon* t : trophies) t->Render();
    for (jigsaw::TrophyIcon* t : trophies) t->RenderHint();
    return 0;
}

}  // namespace jigsaw
