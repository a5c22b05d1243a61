/*
 * Builds and draws the loading screen: splash logos from the working folder, then the menu
 * background, the loading picture and the loading percentage. The constructor opens one
 * PackSelection scope per source, so each scope decides which pack its pictures come from. Update
 * counts splashTime down and lets a click shorten it. Render uses the same splashTime to choose
 * between the splash and the loading view.
 */
#include "GAME/screens/LOADING_SCREEN.h"

#include "GAME/data/Config.h"
#include "GAME/data/EDITION_CONF.h"
#include "GAME/screens/SharedGlobals.h"
#include "ST/core/Diag.h"
#include "ST/core/PackSelection.h"
#include "ST/core/ST_GAME.h"
#include "ST/core/ST_TIMER.h"
#include "ST/core/iFile.h"
#include "ST/gui/JFONT.h"
#include "ST/gui/JSPRITE.h"

namespace GAME {

namespace {

ZEL::ST_GAME* G() { return ZEL::GetGame(); }

} // namespace

JSPRITE* LOADING_SCREEN::Logo(const std::string& path) {
    // A missing logo adds no time, so one logo found gives 2 seconds of splash and two give 4.
    if (!ZEL::ifile.CheckFileExist(path.c_str())) return nullptr;
    auto* logo = new JSPRITE(path.c_str());
    logo->SetPos(G()->middle.x, G()->middle.y);
    splashTime += 2.0f;
    return logo;
}

LOADING_SCREEN::LOADING_SCREEN() {
    ZEL::Diag("LOADING_SCREEN::LOADING_SCREEN() start");
    const JST::iPOINT mid = G()->middle;
    {
        // The logos are plain files of the working folder.
        ZEL::PackSelection plain(nullptr, nullptr);
        secondLogo = Logo(gEdition.Splash(2));
        firstLogo = Logo(gEdition.Splash(1));
    }
    percent = 0;
    {
        ZEL::PackSelection pack(C_NAME_PACK_LOADING, C_PAS_LOADING);
        // A 1x1 sprite of the splash colour, stretched over the whole screen: twice the middle
        // point on each axis.
        backdrop = SolidSprite(1, 1, static_cast<std::uint32_t>(C_COLOR_SPLASH));
        backdrop->SetSizePix(2 * mid.x, 2 * mid.y);
        backdrop->CalculateHotSpot(0);
        backdrop->SetPos(mid.x, mid.y);
        loadBack = new JSPRITE(chLOADBACK);
    }
    {
        ZEL::PackSelection pack(C_NAME_PACK_MENU, C_PAS_MENY);
        background = new JSPRITE(chMAIN_MENU_LENOLIUM);
        background->SetSizePix(2 * mid.x, 2 * mid.y);
        background->CalculateHotSpot(0);
        background->StreckenTexelz();
        background->SetPos(mid.x, mid.y);
    }
    clock = new ZEL::ST_TIMER(0.0f);
}

LOADING_SCREEN::~LOADING_SCREEN() {
    delete secondLogo;
    delete firstLogo;
    delete backdrop;
    delete loadBack;
    delete background;
    delete clock;
    ZEL::Diag("PUZZLE_LOADING DELETE");
}

int LOADING_SCREEN::Update(int, float) {
    clock->Update();
    splashTime -= clock->GetDelta();
    // Once the splash is over, the input is no longer aged here.
    if (splashTime > 0.0f) {
        ZEL::ST_INPUT* input = G()->GetInput();
        if (input->Lkm() == 1) splashTime -= 2.0f;  // a click skips the logo on show
        // The engine's own update does not run while loading: age the input here.
        input->Update(0);
    }
    return 0;
}

JSPRITE* LOADING_SCREEN::ShownLogo() const {
    // With both logos, 3.5 seconds left shows the first and 1.2 the second; with only one,
    // splashTime starts at 2 and that one shows throughout.
    if (splashTime > 2.0f) return firstLogo;
    if (splashTime > 0.0f) return secondLogo ? secondLogo : firstLogo;
    return nullptr;
}

int LOADING_SCREEN::Render(int) {
    const JST::iPOINT mid = G()->middle;
    if (splashTime > 0.0f) {
        backdrop->Render(0);
        if (JSPRITE* logo = ShownLogo()) logo->Render(0);
    } else {
        background->Render(0);
        loadBack->Render(float(mid.x), float(mid.y));
        if (loadingFont) {
            loadingFont->align = 0;
            loadingFont->Render(mid.x - 10, mid.y + 130, "%i%%", percent);
            loadingFont->align = 0;
            if (chTEXT_COPYRIGHT2)
                loadingFont->Rende(mid.x + COPYRIGHT_TITLE_POS_X, 2 * mid.y + COPYRIGHT_TITLE_POS_Y, chTEXT_COPYRIGHT2);
        }
    }
    return 1;
}

} // namespace GAME
