/*
 * Builds the window shown when a puzzle is finished: a result table with the piece count, a
 * rotation mark, the score and the time from a REG record, an OK button, and one trophy sprite for
 * each family whose level in the record is not zero. The window owns the record and any picture
 * given to SetMinPrev, and deletes both along with its sprites. DialogTrophyPlaces lays the
 * trophies out in up to two rows around the centre, and the table moves higher when any trophy was
 * won. Update closes on OK or Return and otherwise updates the trophies; Render draws every trophy
 * before any hint, so the hints stay on top.
 */
#include "GAME/screens/play/JDIALOGWIN.h"

#include "GAME/data/Config.h"
#include "GAME/data/REG.h"
#include "GAME/data/TrophyRules.h"
#include "GAME/screens/SharedGlobals.h"
#include "GAME/screens/players/TROFEI.h"
#include "ST/core/Diag.h"
#include "ST/core/PackSelection.h"
#include "ST/core/ST_GAME.h"
#include "ST/gui/BUTTONACT.h"
#include "ST/gui/JFONT.h"

#include <cstdio>

namespace GAME {

namespace {

// The header text of each family, in family order: the tip over a trophy just won.
const char* FamilyHeader(int family) {
    // The array is indexed by family, so family must lie within 0..kTrophyFamilies-1; the
    // constructor passes only loop indices in that range.
    const char* headers[kTrophyFamilies] = {chTEXT_TROFEI_COLLECTOR_HEADER, chTEXT_TROFEI_JIGSAW_MASTER_HEADER,
                                            chTEXT_TROFEI_ENDURANCE_HEADER, chTEXT_TROFEI_MEDITATION_HEADER,
                                            chTEXT_TROFEI_BICH_HEADER,      chTEXT_TROFEI_SAGE_HEADER,
                                            chTEXT_TROFEI_OVERLORD_HEADER};
    return headers[family];
}

// A missing font draws nothing, and a null text is drawn as an empty string.
void DrawText(ZEL::JFONT* f, int align, int x, int y, const char* text) {
    if (!f) return;
    f->SetColor(C_FONT_MAIN_COLOR);
    f->align = align;
    f->Rende(x, y, text ? text : "");
}

} // namespace

std::vector<JST::iPOINT> DialogTrophyPlaces(int n) {
    // Offsets from the window's centre for n trophies; a count outside 1..7 gets no places.
    if (n < 1 || n > 7) return {};
    constexpr int kRow1 = 105, kRow2 = 170;
    std::vector<JST::iPOINT> at;
    switch (n) {
    case 1: at = {{0, kRow1}}; break;
    case 2: at = {{95, kRow1}, {-95, kRow1}}; break;
    // For n = 6, four trophies sit in row 1 at ±95 and ±285 and two in row 2 at ±190; n = 7 adds 0
    // in row 2, and n = 5 adds only that centre place.
    case 3: at = {{0, kRow1}, {190, kRow1}, {-190, kRow1}}; break;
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
    // Fields are two digits wide and zero hours are left out: 0,5,7 gives 05:07, while 1,5,7 gives
    // 01:05:07.
    if (hours == 0) std::snprintf(buf, sizeof buf, "%0*i:%0*i", 2, minutes, 2, seconds);
    else std::snprintf(buf, sizeof buf, "%0*i:%0*i:%0*i", 2, hours, 2, minutes, 2, seconds);
    return buf;
}

JDIALOGWIN::JDIALOGWIN(const char* picture, const char*, ZEL::JFONT* f, REG* r, int a, int b, int c, int d)
    : JSPRITE(picture), font(f), record(r), extra{a, b, c, d} {
    ZEL::Diag("JDIALOGWIN::JDIALOGWIN()");
    // Without a game, the window is centred at 0,0.
    const JST::iPOINT centre = ZEL::GetGame() ? ZEL::GetGame()->middle : JST::iPOINT(0, 0);
    const int x = centre.x, y = centre.y, h = GetMyTexHeight(1);
    CalculateHotSpot(0);
    SetPos(x, y);

    resultTable = new JSPRITE(chWINPIC);
    resultTable->CalculateHotSpot(5);
    resultTable->SetPos(x, y - h / 4);

    okButton = new BUTTONACT(chBUTTON_OK, static_cast<void (*)()>(nullptr));
    okButton->CalculateHotSpot(0);
    // OK sits on the window's lower edge, raised by a quarter of its own height.
    okButton->SetPosF(static_cast<float>(x), static_cast<float>(y + h / 2) - 0.25f * okButton->GetHeight());

    bool anyTrophy = false;
    if (record)
        for (int level : record->trofei) anyTrophy = anyTrophy || level != 0;
    // When any trophy was won, the table rises from a quarter to a third of the window height
    // above centre, leaving room for the trophy rows.
    if (anyTrophy) resultTable->SetPos(x, y - h / 3);

    if (record) {
        // The trophy pack is current while the trophy sprites are made.
        ZEL::PackSelection pack(C_NAME_PACK_TROFEI, C_PAS_TROFEI);
        for (int family = 0; family < kTrophyFamilies; ++family) {
            const int level = record->trofei[family];
            if (level == 0) continue;
            const std::string name = TrophyPictureFor(family, level).file;
            ZEL::Diag(name);
            TROFEI* t = new TROFEI(name.c_str(), TROFEI::kTipAtSprite);
            t->SetDescription(FamilyHeader(family));
            t->SetFont(comix);
            trophies.push_back(t);
        }
    }
    // Each trophy takes the place with its own index, offset from the window's centre.
    const std::vector<JST::iPOINT> places = DialogTrophyPlaces(static_cast<int>(trophies.size()));
    for (size_t i = 0; i < places.size(); ++i) {
        trophies[i]->CalculateHotSpot(0);
        trophies[i]->SetPos(x + places[i].x, y + places[i].y);
    }
    ZEL::Diag("JDIALOGWIN::JDIALOGWIN()   OK");
}

JDIALOGWIN::~JDIALOGWIN() {
    ZEL::Diag("JDIALOGWIN::~JDIALOGWIN()");
    delete okButton;
    delete resultTable;
    delete smallPicture;
    delete record;
    for (TROFEI* t : trophies) delete t;
    ZEL::Diag("JDIALOGWIN::~JDIALOGWIN()  OK");
}

void JDIALOGWIN::SetMinPrev(JSPRITE* sprite) {
    // Passing in the picture already held does nothing, so it is not deleted while still in use.
    if (sprite == smallPicture) return;
    delete smallPicture;
    smallPicture = sprite;
}

int JDIALOGWIN::Update(int, float) {
    ZEL::ST_GAME* game = ZEL::GetGame();
    // Return counts only while a game exists.
    const bool enter = game && game->GetInput()->Key(ZEL::VK::RETURN) == 1;
    if (okButton->Update(0, 0.0f) != 0 || enter) {
        PlaySound(eButton);
        // -1 closes the dialog, after the button sound.
        return -1;
    }
    for (TROFEI* t : trophies) t->Update();
    return 0;
}

int JDIALOGWIN::Render(int) {
    if (blackTranslucent) blackTranslucent->Render(0);
    JSPRITE::Render(0);
    resultTable->Render(0);
    const int x = static_cast<int>(pos.x);
    const int tx = static_cast<int>(resultTable->pos.x), ty = static_cast<int>(resultTable->pos.y);

    DrawText(comix, 0, tx - 130, ty + 20, chTEXT_DIALOG_WIN_AMOUNT);
    DrawText(comix, 0, tx + 130, ty + 20, chTEXT_DIALOG_WIN_SCORE);
    // A copy of the record, or a default REG when there is none, feeds every field below.
    const REG shown = record ? *record : REG{};
    if (big) {
        big->SetColor(C_FONT_MAIN_COLOR);
        big->align = 8;
        big->Render(tx - 110, ty + 85, "%ix", shown.pieces);
    }
    // Rotation 1 picks the rotating mark and any other value the other mark; a missing sprite is
    // skipped.
    if (JSPRITE* mark = shown.rotation == 1 ? sprRotPzl : sprNotRotPzl) {
        mark->SetSizePix(mark->GetMyTexWidth(1), mark->GetMyTexHeight(1));
        mark->CalculateHotSpot(7);
        mark->SetPos(tx - 110, ty + 90);
        mark->Render(0);
    }
    if (big) {
        big->align = 0;
        big->Render(tx + 130, ty + 85, "%i", shown.score);
    }
    DrawText(comix, 0, tx, ty + 230, chTEXT_DIALOG_WIN_TIME);
    // The time sits above its caption: the value at ty + 175, the caption at ty + 230.
    DrawText(big, 0, tx, ty + 175, DialogTimeText(shown.hours, shown.minutes, shown.seconds).c_str());
    okButton->Render(0);
    DrawText(big, 0, x, ty - 35, chTEXT_DIALOG_WIN_HEADER_1);
    for (TROFEI* t : trophies) t->Render();
    for (TROFEI* t : trophies) t->RenderHint();
    return 0;
}

} // namespace GAME
