#include "game/data/CommandLine.h"
#include "game/data/Config.h"
#include "game/data/DataFolder.h"
#include "game/data/Edition.h"
#include "game/data/Language.h"
#include "game/screens/GameCallbacks.h"
#include "game/screens/SharedGlobals.h"
#include "engine/core/Clock.h"
#include "engine/core/Diag.h"
#include "engine/core/Application.h"
#include "engine/platform/Display.h"

#include <cstdio>

// The installed data folders, relative to the executable's folder: installed into a prefix, and
// as the Debian package lays games out. The build sets both from its install layouts.
#ifndef INSTALLED_DATA_FROM_BIN
#define INSTALLED_DATA_FROM_BIN "../share/jigsaw-table"
#endif
#ifndef GAMES_INSTALLED_DATA_FROM_BIN
#define GAMES_INSTALLED_DATA_FROM_BIN "../share/games/jigsaw-table"
#endif

int main(int argc, char** argv) {
    // Asked for help or the version, the game answers on the terminal and opens no window.
    const jigsaw::CommandLine args = jigsaw::ParseCommandLine(argc, argv);
    switch (args.action) {
        case jigsaw::CommandLine::Action::Help: std::fputs(jigsaw::HelpText("jigsaw-table").c_str(), stdout); return 0;
        case jigsaw::CommandLine::Action::Version: std::printf("%s\n", jigsaw::VersionText().c_str()); return 0;
        case jigsaw::CommandLine::Action::Error:
            std::fprintf(stderr, "jigsaw-table: %s\nTry 'jigsaw-table --help' for more information.\n",
                         args.error.c_str());
            return 2;
        case jigsaw::CommandLine::Action::Play: break;
    }
    // A picture named relative to where the game was started, before the working folder changes.
    if (!args.picture.empty()) jigsaw::QueueCommandLinePicture(args.picture);
    // Everything below reads the game's data relative to the working folder.
    if (jigsaw::ChooseDataFolder({INSTALLED_DATA_FROM_BIN, GAMES_INSTALLED_DATA_FROM_BIN}).empty() &&
        !jigsaw::HoldsGamePacks(".")) {
        // Without its packs the game would write blank tables wherever it was started and play
        // nothing: it says so, in the locale's language, and writes nothing.
        ResetConfigToDefaults();
        SetLanguage(jigsaw::LanguageFromEnvironment());
        const char* text = Texts().noGameData ? Texts().noGameData : "";
        std::fprintf(stderr, "jigsaw-table: %s\n", text);
        engine::ShowMessageBox(text, EffectiveProductName());
        return 1;
    }
    engine::Application* app = engine::CurrentApplication();
    jigsaw::LoadEdition();
    LoadConfig();
    engine::Diag("starting");
    app->SetProductName(EffectiveProductName());
    jigsaw::GameCallbacks callbacks;
    app->SetHooks(&callbacks);
    app->SetClearColor(static_cast<int>(0xff000000u));
    app->GetRandom().Seed(static_cast<float>(engine::ClockMs()));
    engine::Diag("opening the window");
    // The folders come from these names, so they fall back to the game's own when empty.
    const int result = app->Init(EffectiveCompanyName(), EffectiveProductName());
    if (result == -2) {
        engine::ShowMessageBox(Texts().desktopTooSmall ? Texts().desktopTooSmall : "", "Error");
        return -1;
    }
    if (result == -3) {
        engine::ShowMessageBox(Texts().noOpenGl ? Texts().noOpenGl : "", EffectiveProductName());
        return 0;
    }
    const int r = app->Run();
    app->SetHooks(nullptr);
    return r;
}
