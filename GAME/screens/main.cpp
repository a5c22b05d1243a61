#include "GAME/data/Config.h"
#include "GAME/data/DataFolder.h"
#include "GAME/data/EDITION_CONF.h"
#include "GAME/screens/GameCallbacks.h"
#include "GAME/screens/SharedGlobals.h"
#include "ST/core/Clock.h"
#include "ST/core/Diag.h"
#include "ST/core/ST_GAME.h"
#include "ST/platform/Display.h"

ZEL::ST_GAME* Game = nullptr;
ZEL::ZELGFX* zel = nullptr;
ZEL::ST_INPUT* INPUTNAME = nullptr;

// The installed data folder, relative to the executable's folder; the build sets it from the
// install layout.
#ifndef ZEL_INSTALLED_DATA
#define ZEL_INSTALLED_DATA "../share/jigsaw-table"
#endif

int main() {
    // Everything below reads the game's data relative to the working folder.
    GAME::ChooseDataFolder(ZEL_INSTALLED_DATA);
    Game = ZEL::GetGame();
    zel = Game->GetGfx();
    INPUTNAME = Game->GetInput();
    LoadEdition();
    LoadConfig();
    ZEL::Diag("Programm starting");
    Game->SetGameName(EffectiveProductName());
    GAME::InstallCallbacks(Game);
    Game->SetClearColor(static_cast<int>(0xff000000u));
    Game->GetRandom().Seed(static_cast<float>(ZEL::ClockMs()));
    ZEL::Diag("Programm starting init...");
    // The folders come from these names, so they fall back to the game's own when empty.
    const int result = Game->Init(EffectiveCompanyName(), EffectiveProductName());
    if (result == -2) {
        ZEL::ShowMessageBox(chTEXT_ERROR_MESSAGE_RESOLUTION ? chTEXT_ERROR_MESSAGE_RESOLUTION : "", "Error");
        return -1;
    }
    if (result == -3) {
        ZEL::ShowMessageBox(chTEXT_ERROR_RENDER ? chTEXT_ERROR_RENDER : "", EffectiveProductName());
        return 0;
    }
    const int r = Game->Run();
    GAME::ReleaseShared();
    return r;
}
