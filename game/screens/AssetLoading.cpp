// The loading thread: every shared font, sprite and sound, then the controller. Each creation
// holds the loading lock on its own, so the main thread draws the splash and the percentage
// between them; the percentage only ever rises.
#include "game/board/BoardEmitters.h"
#include "game/data/Config.h"
#include "game/data/LogLines.h"
#include "game/screens/GameCallbacks.h"
#include "game/screens/LoadingScreen.h"
#include "game/screens/ScreenController.h"
#include "game/screens/SharedGlobals.h"
#include "engine/core/Diag.h"
#include "engine/core/PackSelection.h"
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
const char* DefaultName(char* const* global) {
#define RES_FIRST(element, g, value) \
    if (global == &g) return value;
#define RES_ITEM(group, element, g, value) \
    if (global == &g) return value;
#define RES_FONT(group, element, g, value, spaceGlobal, space) \
    if (global == &g) return value;
#define RES_ONE(group, g, value) \
    if (global == &g) return value;
#include "game/data/ResourceTable.inc"
#undef RES_FIRST
#undef RES_ITEM
#undef RES_FONT
#undef RES_ONE
    return "";
}

// The music pack's sounds in loading order; `percent` (when not 0) is shown before the sound.
struct SoundStep {
    int percent;
    engine::Sound** global;
    char** name;
};

const SoundStep kSounds[] = {
    {0, &eBack1, &chSND_BACK_1},           {38, &eButtonDisabled, &chSND_BUTTON_DISABLED},
    {0, &eButtonOver, &chSND_BUTTON_OVER}, {0, &eButtonPlay, &chSND_BUTTON_PLAY},
    {0, &eButton, &chSND_BUTTON},          {0, &eClosePocket, &chSND_CLOSE_POCKET},
    {42, &eElArrive, &chSND_EL_ARRIVE},    {0, &eConHi, &chSND_CON_HI},
    {0, &eConMi, &chSND_CON_MID},          {0, &eConLo, &chSND_CON_LOW},
    {0, &eElPickUp, &chSND_EL_PICK_UP},    {54, &eElPut, &chSND_EL_PUT},
    {0, &eElRotation, &chSND_EL_ROTATION}, {0, &eElRotationWrong, &chSND_EL_ROTAION_WRONG},
    {0, &eBack2, &chSND_BACK_2},           {66, &eGroupsArrive, &chSND_GROUP_ARRIVE},
    {0, &eGuiClick, &chSND_GUI_CLICK},     {0, &eLevelWin, &chSND_LEVEL_WIN},
    {0, &ePuzzleOver, &chSND_PUZZLE_OVER}, {0, &ePuzzleSelection, &chSND_PUZZLE_SELECTION},
    {79, &eToolHint, &chSND_TOOL_HINT},    {0, &eToolSort, &chSND_TOOL_SORT},
    {0, &eUsePocket, &chSND_USE_POCKET},   {0, &eWindowClose, &chSND_WINDOW_CLOSE},
    {0, &eWindowOpen, &chSND_WINDOW_OPEN}, {0, &eToolOn, &chSND_TOOL_ON},
    {0, &eToolOff, &chSND_TOOL_OFF},
};

void LoadSound(const SoundStep& step) {
    if (step.percent) SetPercent(step.percent);
    engine::Sound* s = nullptr;
    // The tracks are set up under the lock they are made under: a focus change reads them under
    // it and must never meet a half-made track.
    Locked([&] {
        s = *step.global = G()->LoadSound(*step.name);
        if (step.global == &eBack1) {
            SetupTrack(eBack1);
            PlaySound(eBack1);  // the menu music starts silent; the player's volume comes later
        } else if (step.global == &eBack2) {
            SetupTrack(eBack2);
        } else if (step.global == &eToolHint) {
            SetMultiStream(ePuzzleSelection, true);  // it may sound several times at once
        }
    });
    if (!s) engine::Diag(std::string("DATA/music/") + DefaultName(step.name) + " not load");
}

engine::BitmapFont* Font(const char* file, int spacing, int colour) {
    engine::BitmapFont* f = nullptr;
    Locked([&] { f = new engine::BitmapFont(file); });
    f->spacing = spacing;
    f->SetColor(colour);
    return f;
}

void MakeLoadingFont() {
    engine::Diag("Initialising game");
    engine::PackSelection pack(C_NAME_PACK_FONTS, C_PAS_FONTS);
    loadingFont = Font(chFONT_LOADING, FONT_SPACE_LOADING, static_cast<int>(0xFFFFFFFFu));
}

void MakeLoadingScreen() {
    Locked([] {
        loading = new LoadingScreen;
        G()->SetLoadingScreen(loading);
        loading->percent = 5;
    });
}

void MakeMenuSprites() {
    engine::PackSelection pack(C_NAME_PACK_MENU, C_PAS_MENY);
    Locked([] {
        shadowSplain = new engine::Sprite(chQShadow);
        whiteSplain = new engine::Sprite(chWhitePlain);
    });
    whiteSplain->SetSize(1.1f, 1.1f);
    Locked([] { Mouse = new engine::GameCursor(chCURNAME); });
    Mouse->SetAnchor(engine::Anchor::TopLeft);
    Locked([] {
        if (loading) loading->percent = 12;
        sprRotPzl = new engine::Sprite(chROT_YES);
        sprNotRotPzl = new engine::Sprite(chROT_NO);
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

void MakeSounds() {
    SetPercent(21);
    engine::Diag("Sound ini...");
    engine::PackSelection pack(C_NAME_PACK_MUSIC, C_PAS_MUSIC);
    for (const SoundStep& step : kSounds) LoadSound(step);
    SetPercent(93);
}

void MakeFonts() {
    engine::PackSelection pack(C_NAME_PACK_FONTS, C_PAS_FONTS);
    comix = Font(chFONT_COMIX, FONT_SPACE_SMALL, C_FONT_MAIN_COLOR);
    big = Font(chFONT_BIG, FONT_SPACE_BIG, C_FONT_MAIN_COLOR);
    expenseFont = Font(chFONT_EXPENSE, FONT_SPACE_EXPENSE, static_cast<int>(0xFFFFFFFFu));
}

void MakeController() {
    Locked([] {
        if (loading) loading->percent = 99;
        puzzle = new ScreenController;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    SetPercent(100);
    partHelp = nullptr;
    partGlue = nullptr;
    ePartBullet = nullptr;
}

// From the next loop iteration on the main thread runs the frame callbacks.
void HandOver(bool complete) {
    Locked([complete] {
        if (complete) blackTranslucent = SolidSprite(1, 1, static_cast<std::uint32_t>(BLACK_TRANSLUVENT));
        G()->loading = 0;
        delete loading;
        loading = nullptr;
        G()->SetLoadingScreen(nullptr);
    });
}

}  // namespace

void LoadSharedAssets(void*) {
    const std::function<void()> steps[] = {MakeLoadingFont, MakeLoadingScreen, MakeMenuSprites, WaitForSplash,
                                           MakeSounds,      MakeFonts,         MakeController};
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
