#include "GAME/data/CommandLine.h"
#include "GAME/data/Config.h"
#include "GAME/data/DataFolder.h"
#include "GAME/data/EDITION_CONF.h"
#include "GAME/screens/GameCallbacks.h"
#include "GAME/screens/SharedGlobals.h"
#include "ST/core/Clock.h"
#include "ST/core/Diag.h"
#include "ST/core/ST_GAME.h"
#include "ST/platform/Display.h"

#include <cstdio>

ZEL::ST_GAME* Game = nullptr;
ZEL::ZELGFX* zel = nullptr;
ZEL::ST_INPUT* INPUTNAME = nullptr;

// The installed data folders, relative to the executable's folder: installed into a prefix, and
// as the Debian package lays games out. The build sets both from its install layouts.
#ifndef ZEL_INSTALLED_DATA
#define ZEL_INSTALLED_DATA "../share/jigsaw-table"
#endif
#ifndef ZEL_GAMES_INSTALLED_DATA
#define ZEL_GAMES_INSTALLED_DATA "../share/games/jigsaw-table"
#endif

int main(int argc, char** argv) {
    // Asked for help or the version, the game answers on the terminal and opens no window.
    const GAME::CommandLine args = GAME::ParseCommandLine(argc, argv);
    switch (args.action) {
    case GAME::CommandLine::Action::Help:
        std::fputs(GAME::HelpText("jigsaw-table").c_str(), stdout);
        return 0;
    case GAME::CommandLine::Action::Version:
        std::printf("%s\n", GAME::VersionText().c_str());
        return 0;
    case GAME::CommandLine::Action::Error:
        std::fprintf(stderr, "jigsaw-table: %s\nTry 'jigsaw-table --help' for more information.\n",
                     args.error.c_str());
        return 2;
    case GAME::CommandLine::Action::Play:
        break;
    }
    // A picture named relative to where the game was started, before the working folder changes.
    if (!args.picture.empty()) GAME::QueueCommandLinePicture(args.picture);
    // Everything below reads the game's data relative to the working folder.
    GAME::ChooseDataFolder({ZEL_INSTALLED_DATA, ZEL_GAMES_INSTALLED_DATA});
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
