// The loading thread: every shared font, sprite and sound, then the controller. Each creation
// holds the loading lock on its own, so the main thread draws the splash and the percentage
// between them; the percentage only ever rises.
#include "game/data/Config.h"
#include "game/data/LogLines.h"
#include "game/screens/GameCallbacks.h"
#include "game/screens/LoadingScreen.h"
#include "game/screens/ScreenController.h"
#include "game/screens/SharedAssets.h"
#include "game/screens/SharedGlobals.h"
#include "engine/core/Diag.h"
#include "engine/core/PackReader.h"
#include "engine/core/Application.h"
#include "engine/gui/BitmapFont.h"
#include "engine/gui/GameCursor.h"
#include "engine/gui/Sprite.h"

#include <chrono>
#include <mutex>
#include <string>
#include <thread>

namespace jigsaw {

namespace {

engine::Application* G() { return engine::CurrentApplication(); }

template <class F>
void Locked(F&& step) {
    std::lock_guard<std::recursive_mutex> lock(engine::cs);
    step();
}

void SetPercent(LoadedGame& game, int p) {
    Locked([&game, p] {
        if (game.loadingScreen) game.loadingScreen->percent = p;
    });
}

// The default file name of a resource entry, for the log line of a sound that did not load.
const char* DefaultName(const char* ResourceTable::*member) {
#define RES_FIRST(element, m, value) \
    if (member == &ResourceTable::m) return value;
#define RES_ITEM(group, element, m, value) \
    if (member == &ResourceTable::m) return value;
#define RES_BOOK(element, row, column, value)
#define RES_FONT(group, element, m, value, spacingMember, space) \
    if (member == &ResourceTable::m) return value;
#define RES_ONE(group, m, value) \
    if (member == &ResourceTable::m) return value;
#include "game/data/ResourceTable.inc"
#undef RES_FIRST
#undef RES_ITEM
#undef RES_BOOK
#undef RES_FONT
#undef RES_ONE
    return "";
}

// The music pack's sounds in loading order; `percent` (when not 0) is shown before the sound. An
// effect goes into the assets' sounds, a track into their music.
struct SoundStep {
    int percent;
    Sounds::Slot effect;
    const char* ResourceTable::*name;
    std::unique_ptr<engine::Sound> Music::*track = nullptr;
};

const SoundStep kSounds[] = {
    {0, nullptr, &ResourceTable::menuMusic, &Music::menuTrack},
    {38, &Sounds::buttonDisabled, &ResourceTable::buttonDisabledSound},
    {0, &Sounds::buttonHover, &ResourceTable::buttonHoverSound},
    {0, &Sounds::playButton, &ResourceTable::playButtonSound},
    {0, &Sounds::buttonPress, &ResourceTable::buttonPressSound},
    {0, &Sounds::pocketClose, &ResourceTable::pocketCloseSound},
    {42, &Sounds::pieceArrive, &ResourceTable::pieceArriveSound},
    {0, &Sounds::bigJoin, &ResourceTable::bigJoinSound},
    {0, &Sounds::mediumJoin, &ResourceTable::mediumJoinSound},
    {0, &Sounds::smallJoin, &ResourceTable::smallJoinSound},
    {0, &Sounds::piecePickUp, &ResourceTable::piecePickUpSound},
    {54, &Sounds::piecePut, &ResourceTable::piecePutSound},
    {0, &Sounds::pieceTurn, &ResourceTable::pieceTurnSound},
    {0, &Sounds::pieceTurnRefused, &ResourceTable::pieceTurnRefusedSound},
    {0, nullptr, &ResourceTable::tableMusic, &Music::tableTrack},
    {66, &Sounds::groupsArrive, &ResourceTable::groupsArriveSound},
    {0, &Sounds::click, &ResourceTable::clickSound},
    {0, &Sounds::puzzleCompleted, &ResourceTable::puzzleCompletedSound},
    {0, &Sounds::puzzleOver, &ResourceTable::puzzleOverSound},
    {0, &Sounds::pictureSelected, &ResourceTable::pictureSelectedSound},
    {79, &Sounds::hint, &ResourceTable::hintSound},
    {0, &Sounds::sort, &ResourceTable::sortSound},
    {0, &Sounds::pocketOpen, &ResourceTable::pocketOpenSound},
    {0, &Sounds::windowClose, &ResourceTable::windowCloseSound},
    {0, &Sounds::windowOpen, &ResourceTable::windowOpenSound},
    {0, &Sounds::toolOn, &ResourceTable::toolOnSound},
    {0, &Sounds::toolOff, &ResourceTable::toolOffSound},
};

void LoadSound(engine::PackReader& pack, const SoundStep& step, LoadedGame& game) {
    if (step.percent) SetPercent(game, step.percent);
    SharedAssets& assets = game.assets;
    engine::Sound* s = nullptr;
    // The tracks are set up under the lock they are made under: a focus change reads them under
    // it and must never meet a half-made track.
    Locked([&] {
        s = G()->LoadSound(pack, Resources().*step.name);
        if (step.track) {
            SetupTrack(s);
            (assets.music.*step.track).reset(s);
            // The menu music starts silent; the player's volume comes later.
            if (step.track == &Music::menuTrack) PlaySound(s);
            return;
        }
        (assets.sounds.*step.effect).reset(s);
        if (step.effect == &Sounds::hint) {
            SetMultiStream(assets.sounds.pictureSelected.get(), true);  // it may sound several times at once
        }
    });
    if (!s) engine::Diag(std::string("DATA/music/") + DefaultName(step.name) + " not load");
}

// Made under the lock (its textures go to the renderer the main thread draws with) and set up
// before the screens can see it.
void MakeFont(engine::PackReader& pages, std::unique_ptr<engine::BitmapFont>& into, const char* file, int spacing,
              int colour) {
    Locked([&] {
        auto f = std::make_unique<engine::BitmapFont>(pages, file);
        f->spacing = spacing;
        f->SetColor(colour);
        into = std::move(f);
    });
}

void MakeLoadingFont(LoadedGame& game) {
    engine::Diag("Initialising game");
    engine::PackReader pack(Resources().fontsPack, kFontsPackPassword);
    MakeFont(pack, game.assets.fonts.loading, Resources().loadingFont, Resources().loadingFontSpacing,
             static_cast<int>(0xFFFFFFFFu));
}

void MakeLoadingScreen(LoadedGame& game) {
    Locked([&] {
        game.loadingScreen = std::make_unique<LoadingScreen>(game.assets.fonts.loading.get());
        G()->SetLoadingScreen(game.loadingScreen.get());
        game.loadingScreen->percent = 5;
    });
}

void MakeMenuSprites(LoadedGame& game) {
    SharedAssets& assets = game.assets;
    engine::PackReader pack(Resources().menuPack, kMenuPackPassword);
    Sprites& sprites = assets.sprites;
    Locked([&] {
        sprites.tileShadow = std::make_unique<engine::Sprite>(pack, Resources().tileShadow);
        sprites.whitePlate = std::make_unique<engine::Sprite>(pack, Resources().whitePlate);
    });
    sprites.whitePlate->SetSize(1.1f, 1.1f);
    Locked([&] {
        auto cursor = std::make_unique<engine::GameCursor>(pack, Resources().cursor);
        cursor->SetAnchor(engine::Anchor::TopLeft);
        assets.cursor = std::move(cursor);
    });
    Locked([&] {
        if (game.loadingScreen) game.loadingScreen->percent = 12;
        sprites.turnsMark = std::make_unique<engine::Sprite>(pack, Resources().turnsMark);
        sprites.noTurnsMark = std::make_unique<engine::Sprite>(pack, Resources().noTurnsMark);
        sprites.infoBack = SolidSprite(8, 8, 0xBBFFFFFFu);
        // Light, like the book's paper: the box's texts are in the dark main colour and must
        // read over any thumbnail (a dark box made them vanish).
        sprites.infoBack->SetColorU(0xFFFFF6E2u);
    });
}

// Sounds, fonts and the controller wait until the logos have been shown (or clicked away), or
// until the game is closing.
void WaitForSplash(LoadedGame& game) {
    for (;;) {
        bool over = true;
        Locked([&] { over = !game.loadingScreen || game.loadingScreen->splashTime < 0.0f; });
        if (over || G()->StopRequested()) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

void MakeSounds(LoadedGame& game) {
    SetPercent(game, 21);
    engine::Diag("Sound ini...");
    engine::PackReader pack(Resources().soundPack, kSoundPackPassword);
    for (const SoundStep& step : kSounds) LoadSound(pack, step, game);
    SetPercent(game, 93);
}

void MakeFonts(LoadedGame& game) {
    Fonts& fonts = game.assets.fonts;
    engine::PackReader pack(Resources().fontsPack, kFontsPackPassword);
    MakeFont(pack, fonts.text, Resources().smallFont, Resources().smallFontSpacing, Tuning().mainTextColor);
    MakeFont(pack, fonts.heading, Resources().bigFont, Resources().bigFontSpacing, Tuning().mainTextColor);
    MakeFont(pack, fonts.points, Resources().pointsFont, Resources().pointsFontSpacing, static_cast<int>(0xFFFFFFFFu));
}

void MakeController(LoadedGame& game) {
    Locked([&] {
        if (game.loadingScreen) game.loadingScreen->percent = 99;
        game.controller = std::make_unique<ScreenController>(game.assets);
        puzzle = game.controller.get();
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    SetPercent(game, 100);
}

// From the next loop iteration on the main thread runs the frame callbacks.
void HandOver(LoadedGame& game, bool complete) {
    Locked([&] {
        if (complete)
            game.assets.sprites.veil = SolidSprite(1, 1, static_cast<std::uint32_t>(Tuning().dialogVeilColor));
        G()->loading = 0;
        G()->SetLoadingScreen(nullptr);
        game.loadingScreen.reset();
    });
}

}  // namespace

void LoadGame(LoadedGame& game) {
    void (*const steps[])(LoadedGame&) = {MakeLoadingFont, MakeLoadingScreen, MakeMenuSprites, WaitForSplash,
                                          MakeSounds,      MakeFonts,         MakeController};
    for (const auto step : steps) {
        // A game closed while loading ends at once: nothing more is loaded for it.
        if (G()->StopRequested()) {
            engine::Diag("Loading given up: the game is closing");
            HandOver(game, false);
            return;
        }
        step(game);
    }
    HandOver(game, true);
    engine::Diag(log_lines::kMenuReady);
}

}  // namespace jigsaw
