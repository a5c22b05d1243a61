// The controller's layout for the screen size, the player's preferences and the saves list.
#include "GAME/board/PUZZLE_PIECES_SYSTEM.h"
#include "GAME/data/Config.h"
#include "GAME/data/PROFILE.h"
#include "GAME/data/ProgressFile.h"
#include "GAME/screens/PUZZLE.h"
#include "GAME/screens/SharedGlobals.h"
#include "GAME/screens/menu/FRAME_CHOISE_GROUP.h"
#include "GAME/screens/menu/OWN_SHELF.h"
#include "GAME/screens/menu/PUZZLE_BOOK.h"
#include "GAME/screens/menu/PUZZLE_IMG_HCANGE_SCREEN.h"
#include "GAME/screens/menu/PUZZLE_SAVEPANEL.h"
#include "GAME/screens/play/PLAY_PANEL.h"
#include "GAME/screens/players/PROFILE_SCREEN.h"
#include "ST/core/Diag.h"
#include "ST/core/ST_GAME.h"
#include "ST/core/iFile.h"
#include "ST/gui/BUTTONACT.h"
#include "ST/gui/JBUTTON.h"
#include "ST/gui/JMOUSEB.h"

namespace GAME {

namespace {

ZEL::ST_GAME* G() { return ZEL::GetGame(); }

// A corner picture taller than half the screen shrinks by a whole percentage.
void ScaleCorner(JSPRITE* corner, int H) {
    const int t = corner->GetMyTexHeight(1);
    // Integer percent, then divided: with H = 768 and a texture 500 high, 384 * 100 / 500 = 76, so
    // s = 0.76; a texture of 384 or less, or a zero height, keeps s = 1.
    const float s = (t > 0 && H / 2 < t) ? static_cast<float>((H / 2) * 100 / t) / 100.0f : 1.0f;
    corner->SetSize(s, s);
}

} // namespace

// Lays out every menu and play element for the current screen size read from the game; code is
// only stored as resolution, which GetDataDirectory logs.
void PUZZLE::Reset(int code) {
    const int W = G()->GetScreenWidth(), H = G()->GetScreenHeight();
    if (blackTranslucent) {
        blackTranslucent->SetSizePix(W, H);
        blackTranslucent->CalculateHotSpot(0);
        blackTranslucent->SetPos(W / 2, H / 2);
    }
    ZEL::Diag("Reset puzzle");
    width = W;
    height = H;
    resolution = code;

    border->SetSizePix(border->GetMyTexWidth(1), W);
    upPanel->SetPos(W / 2, upPanel->GetMyTexHeight(1) / 2);
    changePlayer->SetPos(static_cast<int>(upPanel->pos.x) + 360, static_cast<int>(upPanel->pos.y) + 50);

    const int barY = H - menuPanel->GetMyTexHeight(1) / 2;
    menuPanel->SetPos(W / 2, barY);
    // The bar's step is 80% of the play button's width, cut to whole pixels: a 100-pixel button
    // gives s = 80, so the trophy button sits 256 pixels left of centre and the exit button 256
    // right.
    const float s = static_cast<float>(static_cast<int>(0.8f * playButton->GetW()));
    const float mid = static_cast<float>(W / 2);
    const std::pair<BUTTONACT*, float> bar[] = {{trophyButton, -3.2f}, {topButton, -2.2f}, {scoreButton, -1.2f},
                                                {playButton, 0.0f},    {cutButton, 1.2f},  {optionsButton, 2.2f},
                                                {exitButton, 3.2f}};
    for (const auto& [button, k] : bar) button->SetPosF(mid + k * s, static_cast<float>(barY));

    // The play panel and the saves panel lay themselves out here when open.
    if (optionsScreen) optionsScreen->Reset();
    if (board) {
        board->SetClip(W, H);
        // The board's clip is set before its reset, which gets the height left over after the
        // options strip.
        board->Reset(H - OptionsStripWidth());
    }
    if (playPanel) playPanel->SetPos(W / 2, static_cast<int>(0.97f * static_cast<float>(H)));
    for (FRAME_CHOISE_GROUP* g : groups) g->SetPos(W / 2, H / 2);
    if (ownShelf) ownShelf->Reset(W, H);
    if (savePanel) savePanel->SetPos(W, H);
    // Recomputes dataDir; the folder it names is the same for every resolution.
    GetDataDirectory();

    background->SetSizePix(W, H);
    background->CalculateHotSpot(0);
    background->StreckenTexelz();
    background->SetPos(W / 2, H / 2);
    // Each corner is scaled before its hot spot is computed, then pinned to the bottom-left and
    // bottom-right screen corners.
    ScaleCorner(leftCorner, H);
    leftCorner->CalculateHotSpot(3);
    leftCorner->SetPos(0, H);
    ScaleCorner(rightCorner, H);
    rightCorner->CalculateHotSpot(4);
    rightCorner->SetPos(W, H);
    book->Reset(W, H);
    profileScreen->Reset(W, H);
    ZEL::Diag("Reset puzzle ok");
}

void PUZZLE::SetPrefences() {
    ZEL::Diag("PUZZLE::SetPrefences()");
    PUZZLE_PLAYER_PROFILE* p = profile->GetSettings();
    ZEL::ST_GAME* g = G();
    // The video mode changes only outside play; a new mode waits for the next time.
    if (screenState != PLAYING) {
        // p->screen holds a pixel count: 1024 * 768 = 786432, 1440 * 900 = 1296000, 1920 * 1080 =
        // 2073600; 0 means the desktop size, and any other value falls back to the configured
        // mode.
        switch (p->screen) {
        case 786432: g->ChangeResolution(1024, 768, p->fullScreen); break;
        case 1296000: g->ChangeResolution(1440, 900, p->fullScreen); break;
        case 2073600: g->ChangeResolution(1920, 1080, p->fullScreen); break;
        case 0: g->ChangeResolution(g->desktop.x, g->desktop.y, p->fullScreen); break;
        default: g->ChangeResolution(g->resX, g->resY, g->fullScreenConfig); break;
        }
    }
    ApplyCursor(p->cursor);
    SetVolume(p->soundVolume);
    SetVolumeMelody(p->musicVolume);
    ZEL::Diag("Reset...");
    // Runs after the mode change so the layout reads the new screen size, and also in play, where
    // the mode stays as it was.
    Reset(p->screen);
    ZEL::Diag("Reset ok");
    SavePlayerSettings();
    CheckScoreBoard();
    ActivateButton(1);
    ZEL::Diag("Prefences ok");
}

void PUZZLE::ApplyCursor(bool own) {
    // With own true the system cursor is hidden and the Mouse sprite is tinted 0xFFFFFFFF;
    // otherwise the system cursor shows and the sprite gets colour 0.
    G()->ShowCursor(!own);
    if (Mouse) Mouse->SetColorU(own ? 0xFFFFFFFFu : 0u);
}

bool PUZZLE::CheckScoreBoard() {
    // The score button is enabled only while the profile has progress; the result is always true.
    scoreButton->Activate(HasProgress(*profile));
    return true;
}

std::string PUZZLE::GetDataDirectory() {
    dataDir = std::string("DATA/puzzles/") + "low/";
    ZEL::Diag("Adr generating automaticaly for " + std::to_string(resolution) + "folder is" + dataDir);
    return dataDir;
}

void PUZZLE::LoadSaves() {
    ZEL::Diag("Load Saves");
    PlaySound(eButtonPlay);
    const int n = FillSaves();
    // No saves leaves hasSaves as it was; only ReloadSaves clears it and moves the book back to
    // page 1.
    if (n == 0) {
        book->Saves(false);
        ZEL::Diag("Saves loaded");
    } else {
        hasSaves = true;
        book->Saves(true);
    }
}

void PUZZLE::ReloadSaves() {
    ZEL::Diag("Reloading");
    const int n = FillSaves();
    ZEL::Diag("Clear ok");
    if (n == 0) {
        book->Saves(false);
        book->DropButton(1);
        cutButton->Activate(true);  // the saves tab had disabled it
        hasSaves = false;
        page = 1;
        ZEL::Diag("Reloading ok");
    } else {
        hasSaves = true;
        book->Saves(true);
    }
}

void PUZZLE::RenderMenuBorder() {
    // A quarter turn in radians; each of the two hot spots draws the border twice, once straight
    // and once turned, so four edges come from one sprite.
    constexpr float kQuarter = -1.5707964f;
    border->CalculateHotSpot(1);
    border->Render(0.0f, 0.0f, 0.0f);
    border->Render(0.0f, static_cast<float>(height), kQuarter);
    border->CalculateHotSpot(2);
    border->Render(static_cast<float>(width), 0.0f, 0.0f);
    border->Render(0.0f, 0.0f, kQuarter);
}

} // namespace GAME
