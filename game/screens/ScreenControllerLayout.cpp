// The controller's layout for the screen size, the player's preferences and the saves list.
#include "game/board/Board.h"
#include "game/data/Config.h"
#include "game/data/PlayerStore.h"
#include "game/data/ProgressFile.h"
#include "game/screens/ScreenController.h"
#include "game/screens/SharedGlobals.h"
#include "game/screens/menu/Gallery.h"
#include "game/screens/menu/OwnPicturesShelf.h"
#include "game/screens/menu/Book.h"
#include "game/screens/menu/CutOptionsStrip.h"
#include "game/screens/menu/SavesPanel.h"
#include "game/screens/settings/MenuSettingsWindow.h"
#include "game/screens/settings/ResolutionWindow.h"
#include "game/screens/widgets/ModalWindow.h"
#include "game/screens/play/ToolPanel.h"
#include "game/screens/players/PlayerPanel.h"
#include "engine/core/Diag.h"
#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/gui/ActionButton.h"
#include "engine/gui/PlainButton.h"
#include "engine/gui/GameCursor.h"

namespace jigsaw {

namespace {

// Returns the application current at the moment of each call rather than one kept from earlier.
engine::Application* G() { return engine::CurrentApplication(); }

// A corner picture taller than half the screen shrinks by a whole percentage.
void ScaleCorner(engine::Sprite* corner, int H) {
    const int t = corner->PictureHeight();
    // Shrinks only when the picture is taller than half the screen, and the integer division drops
    // the fraction of a percent, so it lands at or just under half. For example, H = 600 and a
    // height of 350 give 300 * 100 / 350 = 85, a scale of 0.85. A height of zero or less leaves
    // the scale at 1.
    const float s = (t > 0 && H / 2 < t) ? static_cast<float>((H / 2) * 100 / t) / 100.0f : 1.0f;
    corner->SetSize(s, s);
}

}  // namespace

// Lays out every screen element for the current screen size and stores code as resolution. The
// code is only stored here; the size always comes from the application.
void ScreenController::Reset(int code) {
    const int W = G()->GetScreenWidth(), H = G()->GetScreenHeight();
    if (engine::Sprite* veil = assets.sprites.veil.get()) {
        veil->SetSizePix(W, H);
        veil->SetAnchor(engine::Anchor::Centre);
        veil->SetPos(W / 2, H / 2);
    }
    engine::Diag("Reset puzzle");
    width = W;
    height = H;
    resolution = code;

    // Keeps the picture's width as the border's thickness and stretches its length to the screen
    // width. RenderMenuBorder draws this one sprite for every edge.
    border->SetSizePix(border->PictureWidth(), W);
    upPanel->SetPos(W / 2, upPanel->PictureHeight() / 2);
    // Offsets from upPanel's position, so this must follow upPanel's SetPos.
    changePlayer->SetPos(static_cast<int>(upPanel->pos.x) + 360, static_cast<int>(upPanel->pos.y) + 50);

    const int barY = H - menuPanel->PictureHeight() / 2;
    menuPanel->SetPos(W / 2, barY);
    // The step between bar buttons is 80% of the play button's width, cut to whole pixels. With a
    // width of 100 and W = 1024, the step is 80: play sits at 512, trophy at 512 - 3.2 * 80 = 256,
    // exit at 768. The gap beside play is 1.2 steps; the others are 1.0.
    const float s = static_cast<float>(static_cast<int>(0.8f * playButton->GetW()));
    const float mid = static_cast<float>(W / 2);
    const std::pair<engine::ActionButton*, float> bar[] = {
        {trophyButton, -3.2f}, {topButton, -2.2f},    {scoreButton, -1.2f}, {playButton, 0.0f},
        {cutButton, 1.2f},     {optionsButton, 2.2f}, {exitButton, 3.2f}};
    for (const auto& [button, k] : bar) button->SetPosF(mid + k * s, static_cast<float>(barY));

    // The play panel and the saves panel lay themselves out here when open.
    if (cutOptions) cutOptions->Reset();
    if (board) {
        board->SetPlayArea(W, H);
        // The board gets the whole screen as its play area but lays itself out over the height
        // left above the options strip.
        board->Reset(H - OptionsStripHeight());
    }
    if (playPanel) playPanel->SetPos(W / 2, static_cast<int>(0.97f * static_cast<float>(H)));
    for (Gallery* g : groups) g->SetPos(W / 2, H / 2);
    if (ownShelf) ownShelf->Reset(W, H);
    if (savePanel) savePanel->SetPos(W, H);
    // Called only to refresh dataDir; the returned path is not used.
    GetDataDirectory();

    background->SetSizePix(W, H);
    background->SetAnchor(engine::Anchor::Centre);
    // Tiles the texture over the full-screen quad instead of stretching it.
    background->RepeatTextureOverQuad();
    background->SetPos(W / 2, H / 2);
    ScaleCorner(leftCorner, H);
    leftCorner->SetAnchor(engine::Anchor::BottomLeft);
    leftCorner->SetPos(0, H);
    ScaleCorner(rightCorner, H);
    rightCorner->SetAnchor(engine::Anchor::BottomRight);
    rightCorner->SetPos(W, H);
    book->Reset(W, H);
    profileScreen->Reset(W, H);
    engine::Diag("Reset puzzle ok");
}

void ScreenController::FitScreen() {
    engine::Application* g = G();
    // Only copies the full-screen flag into the player's record when there is a profile; then
    // everything is laid out again at the stored resolution code.
    if (PlayerRecord* p = profile ? profile->GetSettings() : nullptr) p->fullScreen = g->fullScreen;
    Reset(resolution);
    windows.ForEach([g](engine::SceneObject& w) {
        if (auto* modal = dynamic_cast<ModalWindow*>(&w)) modal->Relayout();
        // A settings window's resolution control is told the new full-screen state, so it shows
        // the mode the application is now in.
        if (auto* settings = dynamic_cast<MenuSettingsWindow*>(&w); settings && settings->resolution)
            settings->resolution->FollowFullScreen(g->fullScreen);
    });
}

void ScreenController::ApplyPlayerPreferences() {
    engine::Diag("applying the player's preferences");
    PlayerRecord* p = profile->GetSettings();
    engine::Application* g = G();
    // The video mode changes only outside play; a new mode waits for the next time.
    if (screenState != Screen::Playing) {
        // p->screen is a pixel count: 786432 = 1024 * 768, 1296000 = 1440 * 900, 2073600 = 1920 *
        // 1080. Zero follows the window, and any other value falls back to the application's
        // configured mode.
        switch (p->screen) {
            case 786432: g->SelectResolution(1024, 768, p->fullScreen); break;
            case 1296000: g->SelectResolution(1440, 900, p->fullScreen); break;
            case 2073600: g->SelectResolution(1920, 1080, p->fullScreen); break;
            case 0: g->FollowWindow(p->fullScreen); break;
            default: g->SelectResolution(g->resX, g->resY, g->fullScreenConfig); break;
        }
    }
    ApplyCursor(p->cursor);
    SetVolume(p->soundVolume);
    SetMusicVolume(p->musicVolume);
    engine::Diag("Reset...");
    // Runs even during play, when the mode was left unchanged, and stores p->screen as the
    // resolution code.
    Reset(p->screen);
    engine::Diag("Reset ok");
    SavePlayerSettings();
    RefreshScores();
    SelectTab(1);
    engine::Diag("Prefences ok");
}

void ScreenController::ApplyCursor(bool own) {
    G()->ShowCursor(!own);
    // Colour 0 keeps the game cursor's sprite in place but paints it with no colour when the
    // system cursor is shown.
    if (assets.cursor) assets.cursor->SetColorU(own ? 0xFFFFFFFFu : 0u);
}

bool ScreenController::RefreshScores() {
    // The button is active only when the player has progress. Always returns true.
    scoreButton->Activate(HasProgress(*profile));
    return true;
}

std::string ScreenController::GetDataDirectory() {
    // The path is the same for every resolution; the code appears only in the log line.
    dataDir = std::string("DATA/puzzles/") + "low/";
    engine::Diag("Adr generating automaticaly for " + std::to_string(resolution) + "folder is" + dataDir);
    return dataDir;
}

void ScreenController::LoadSaves() {
    engine::Diag("Load Saves");
    PlaySound(assets.sounds.playButton.get());
    const int n = FillSaves();
    // With no saves, hasSaves keeps whatever value it had.
    if (n == 0) {
        book->Saves(false);
        engine::Diag("Saves loaded");
    } else {
        hasSaves = true;
        book->Saves(true);
    }
}

void ScreenController::ReloadSaves() {
    engine::Diag("Reloading");
    const int n = FillSaves();
    engine::Diag("Clear ok");
    // An empty list also sends the book back to tab 1 and sets page to 1, leaving the saves tab.
    if (n == 0) {
        book->Saves(false);
        book->SelectTab(1);
        cutButton->Activate(true);  // the saves tab had disabled it
        hasSaves = false;
        page = 1;
        engine::Diag("Reloading ok");
    } else {
        hasSaves = true;
        book->Saves(true);
    }
}

void ScreenController::RenderMenuBorder() {
    // Minus a quarter turn in radians, for the edges drawn turned.
    constexpr float kQuarter = -1.5707964f;
    border->SetAnchor(engine::Anchor::TopLeft);
    border->Render(0.0f, 0.0f, 0.0f);
    // Uses width and height as the last Reset stored them.
    border->Render(0.0f, static_cast<float>(height), kQuarter);
    border->SetAnchor(engine::Anchor::TopRight);
    border->Render(static_cast<float>(width), 0.0f, 0.0f);
    border->Render(0.0f, 0.0f, kQuarter);
}

}  // namespace jigsaw
