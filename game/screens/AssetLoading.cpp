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
#include <functional>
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

void SetPercent(int p) {
    Locked([p] {
        if (loading) loading->percent = p;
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
// effect goes to its global, a track into the assets' music.
struct SoundStep {
    int percent;
    engine::Sound** global;
    const char* ResourceTable::*name;
    std::unique_ptr<engine::Sound> Music::*track = nullptr;
};

const SoundStep kSounds[] = {
    {0, nullptr, &ResourceTable::menuMusic, &Music::menuTrack},
    {38, &eButtonDisabled, &ResourceTable::buttonDisabledSound},
    {0, &eButtonOver, &ResourceTable::buttonHoverSound},
    {0, &eButtonPlay, &ResourceTable::playButtonSound},
    {0, &eButton, &ResourceTable::buttonPressSound},
    {0, &eClosePocket, &ResourceTable::pocketCloseSound},
    {42, &eElArrive, &ResourceTable::pieceArriveSound},
    {0, &eConHi, &ResourceTable::bigJoinSound},
    {0, &eConMi, &ResourceTable::mediumJoinSound},
    {0, &eConLo, &ResourceTable::smallJoinSound},
    {0, &eElPickUp, &ResourceTable::piecePickUpSound},
    {54, &eElPut, &ResourceTable::piecePutSound},
    {0, &eElRotation, &ResourceTable::pieceTurnSound},
    {0, &eElRotationWrong, &ResourceTable::pieceTurnRefusedSound},
    {0, nullptr, &ResourceTable::tableMusic, &Music::tableTrack},
    {66, &eGroupsArrive, &ResourceTable::groupsArriveSound},
    {0, &eGuiClick, &ResourceTable::clickSound},
    {0, &eLevelWin, &ResourceTable::puzzleCompletedSound},
    {0, &ePuzzleOver, &ResourceTable::puzzleOverSound},
    {0, &ePuzzleSelection, &ResourceTable::pictureSelectedSound},
    {79, &eToolHint, &ResourceTable::hintSound},
    {0, &eToolSort, &ResourceTable::sortSound},
    {0, &eUsePocket, &ResourceTable::pocketOpenSound},
    {0, &eWindowClose, &ResourceTable::windowCloseSound},
    {0, &eWindowOpen, &ResourceTable::windowOpenSound},
    {0, &eToolOn, &ResourceTable::toolOnSound},
    {0, &eToolOff, &ResourceTable::toolOffSound},
};

void LoadSound(engine::PackReader& pack, const SoundStep& step, Music& music) {
    if (step.percent) SetPercent(step.percent);
    engine::Sound* s = nullptr;
    // The tracks are set up under the lock they are made under: a focus change reads them under
    // it and must never meet a half-made track.
    Locked([&] {
        s = G()->LoadSound(pack, Resources().*step.name);
        if (step.track) {
            SetupTrack(s);
            (music.*step.track).reset(s);
            // The menu music starts silent; the player's volume comes later.
            if (step.track == &Music::menuTrack) PlaySound(s);
            return;
        }
        *step.global = s;
        if (step.global == &eToolHint) {
            SetMultiStream(ePuzzleSelection, true);  // it may sound several times at once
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

void MakeLoadingFont(SharedAssets& assets) {
    engine::Diag("Initialising game");
    engine::PackReader pack(Resources().fontsPack, kFontsPackPassword);
    MakeFont(pack, assets.fonts.loading, Resources().loadingFont, Resources().loadingFontSpacing,
             static_cast<int>(0xFFFFFFFFu));
}

void MakeLoadingScreen(SharedAssets& assets) {
    Locked([&] {
        loading = new LoadingScreen(assets.fonts.loading.get());
        G()->SetLoadingScreen(loading);
        loading->percent = 5;
    });
}

void MakeMenuSprites(SharedAssets& assets) {
    engine::PackReader pack(Resources().menuPack, kMenuPackPassword);
    Locked([&] {
        shadowSplain = new engine::Sprite(pack, Resources().tileShadow);
        whiteSplain = new engine::Sprite(pack, Resources().whitePlate);
    });
    whiteSplain->SetSize(1.1f, 1.1f);
    Locked([&] {
        auto cursor = std::make_unique<engine::GameCursor>(pack, Resources().cursor);
        cursor->SetAnchor(engine::Anchor::TopLeft);
        assets.cursor = std::move(cursor);
    });
    Locked([&] {
        if (loading) loading->percent = 12;
        sprRotPzl = new engine::Sprite(pack, Resources().turnsMark);
        sprNotRotPzl = new engine::Sprite(pack, Resources().noTurnsMark);
        sprInfoBack = SolidSprite(8, 8, 0xBBFFFFFFu);
        // Light, like the book's paper: the box's texts are in the dark main colour and must
        // read over any thumbnail (a dark box made them vanish).
        sprInfoBack->SetColorU(0xFFFFF6E2u);
    });
}

// Sounds, fonts and the controller wait until the logos have been shown (or clicked away), or
// until the game is closing.
void WaitForSplash() {
    for (;;) {
        bool over = true;
        Locked([&] { over = !loading || loading->splashTime < 0.0f; });
        if (over || G()->StopRequested()) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

void MakeSounds(SharedAssets& assets) {
    SetPercent(21);
    engine::Diag("Sound ini...");
    engine::PackReader pack(Resources().soundPack, kSoundPackPassword);
    for (const SoundStep& step : kSounds) LoadSound(pack, step, assets.music);
    SetPercent(93);
}

void MakeFonts(SharedAssets& assets) {
    engine::PackReader pack(Resources().fontsPack, kFontsPackPassword);
    MakeFont(pack, assets.fonts.text, Resources().smallFont, Resources().smallFontSpacing, Tuning().mainTextColor);
    MakeFont(pack, assets.fonts.heading, Resources().bigFont, Resources().bigFontSpacing, Tuning().mainTextColor);
    MakeFont(pack, assets.fonts.points, Resources().pointsFont, Resources().pointsFontSpacing,
             static_cast<int>(0xFFFFFFFFu));
}

void MakeController(SharedAssets& assets) {
    Locked([&] {
        if (loading) loading->percent = 99;
        puzzle = new ScreenController(assets);
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    SetPercent(100);
}

// From the next loop iteration on the main thread runs the frame callbacks.
void HandOver(bool complete) {
    Locked([complete] {
        if (complete) blackTranslucent = SolidSprite(1, 1, static_cast<std::uint32_t>(Tuning().dialogVeilColor));
        G()->loading = 0;
        delete loading;
        loading = nullptr;
        G()->SetLoadingScreen(nullptr);
    });
}

}  // namespace

void LoadSharedAssets(SharedAssets& assets) {
    const std::function<void()> steps[] = {[&] { MakeLoadingFont(assets); }, [&] { MakeLoadingScreen(assets); },
                                           [&] { MakeMenuSprites(assets); }, WaitForSplash,
                                           [&] { MakeSounds(assets); },      [&] { MakeFonts(assets); },
                                           [&] { MakeController(assets); }};
    for (const auto& step : steps) {
        // A game closed while loading ends at once: nothing more is loaded for it.
        if (G()->StopRequested()) {
            engine::Diag("Loading given up: the game is closing");
            HandOver(false);
            return;
        }
        step();
    }
    HandOver(true);
    engine::Diag(log_lines::kMenuReady);
}

}  // namespace jigsaw
