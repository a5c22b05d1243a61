/*
 * Builds the trophy screen: one TROFEI per trophy family, its picture picked from the player's
 * level in that family, laid out in two rows around the screen centre. The window parts are loaded
 * from the caller's pack, and the trophy pictures are loaded while the trophy pack is selected.
 * Each frame, Update runs every trophy's hover and fade and returns -1 when OK or Enter closes the
 * screen. Render draws the window parts, then all trophies, then all tips, so the hover found in
 * Update decides which tip shows.
 */
#include "GAME/screens/players/TROFEI_PANEL.h"

#include "GAME/data/Config.h"
#include "GAME/data/PUZZLE_PLAYER_PROFILE.h"
#include "GAME/data/TrophyRules.h"
#include "GAME/screens/SharedGlobals.h"
#include "GAME/screens/players/TROFEI.h"
#include "ST/core/Diag.h"
#include "ST/core/PackSelection.h"
#include "ST/core/ST_GAME.h"
#include "ST/gui/JBUTTONMAP4.h"
#include "ST/gui/JFONT.h"

namespace ZEL {

namespace {

// Family f gets texts[f], so family must lie in 0..kTrophyFamilies-1 and this order must follow
// the family numbering; a null text becomes an empty string.
const char* Description(int family) {
    const char* texts[GAME::kTrophyFamilies] = {chTEXT_TROFEI_COLLECTOR, chTEXT_TROFEI_JIGSAW_MASTER,
                                                chTEXT_TROFEI_ENDURANCE, chTEXT_TROFEI_MEDITATION,
                                                chTEXT_TROFEI_BICH,      chTEXT_TROFEI_SAGE,
                                                chTEXT_TROFEI_OVERLORD};
    return texts[family] ? texts[family] : "";
}

} // namespace

TROFEI_PANEL::TROFEI_PANEL(JFONT* f, const GAME::PUZZLE_PLAYER_PROFILE* profile) : JSPRITE(chSTBACK), font(f) {
    back = new JSPRITE(chTROFEIPIC);
    decoration = new JSPRITE(chMagnifer);
    okButton = new JBUTTONMAP4(chBUTTON_OK);
    // Made after back, decoration and OK, so those come from the caller's pack; the pictures below
    // load while this object is in scope.
    PackSelection pack(C_NAME_PACK_TROFEI, C_PAS_TROFEI);
    for (int f = 0; f < GAME::kTrophyFamilies; ++f) {
        // Without a profile every family is read as level 0.
        const GAME::TrophyPicture pic = GAME::TrophyPictureFor(f, profile ? profile->trofei[f] : 0);
        auto* t = new TROFEI(pic.file.c_str(), TROFEI::kTipBelowCentre);
        if (pic.faded) t->SetColorU(kFadedColor);
        t->SetDescription(Description(f));
        t->SetFont(font);
        // The slot index is the family, which Layout and Description rely on.
        trophies[static_cast<std::size_t>(f)] = t;
    }
    // Runs last because it reads every trophy's texture width.
    Layout();
}

// The font is borrowed and is not deleted here.
TROFEI_PANEL::~TROFEI_PANEL() {
    Diag("trofei destroy");
    for (TROFEI*& t : trophies) {
        delete t;
        t = nullptr;
    }
    delete okButton;
    delete back;
    delete decoration;
    Diag("trofei destroy ok");
}

// Four trophies sit 100 above the centre and three sit 100 below it. With every width 100 and cx
// 400, the top row gets x 220, 340, 460 and 580 and the bottom row 290, 400 and 510; 3*(w/2)
// rounds down first, so a width of 101 gives 150.
void TROFEI_PANEL::Layout() {
    const JST::iPOINT m = GetGame()->middle;
    const int cx = m.x, cy = m.y;
    CalculateHotSpot(0);
    SetPos(cx, cy);
    // The decoration and OK button hang from the bottom edge of the window texture.
    const int H = GetMyTexHeight(1);
    back->SetPos(cx, cy - 230);
    decoration->SetPos(cx - 80, cy + H / 2 - 60);
    okButton->SetPos(cx, cy + H / 2 - okButton->GetHeight() / 4);

    using namespace GAME;
    struct Place {
        int family;
        int x, y;
    };
    auto w = [this](int f) { return trophies[static_cast<std::size_t>(f)]->GetMyTexWidth(1); };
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

// Every trophy updates before the close check, so hover and fade still advance on the closing
// frame.
int TROFEI_PANEL::Update(int, float) {
    for (TROFEI* t : trophies) t->Update();
    if (okButton->Update(0, 0.0f) == 1 || GetGame()->GetInput()->Key(VK::RETURN) == 1) {
        GAME::PlaySound(eButton);
        return -1;
    }
    return 0;
}

int TROFEI_PANEL::Render(int) {
    if (blackTranslucent) blackTranslucent->Render(0);
    JSPRITE::Render(0);
    back->Render(0);
    decoration->Render(0);
    okButton->Render(0);
    if (font && chTEXT_TROFEI_BOARD_HEADER) {
        font->SetColor(C_FONT_MAIN_COLOR);
        font->align = 0;
        font->Rende(static_cast<int>(pos.x), static_cast<int>(pos.y) - 255, chTEXT_TROFEI_BOARD_HEADER);
    }
    for (TROFEI* t : trophies) t->Render();
    // Every tip after every trophy, so a tip is never covered by a neighbour.
    for (TROFEI* t : trophies) t->RenderHint();
    // Leaves the shared font at size 1.0 for whoever draws next.
    if (font) font->SetSize(1.0f);
    return 0;
}

} // namespace ZEL
