// The controller's kept puzzle: the puzzle in play written to the player's folder as it goes, so
// that closing the window, a crash or a power cut loses at most half a minute of it, and offered
// again when the player next comes to the menu.
#include "GAME/board/PUZZLE_PIECES_SYSTEM.h"
#include "GAME/data/Config.h"
#include "GAME/data/PROFILE.h"
#include "GAME/screens/PUZZLE.h"
#include "GAME/screens/SharedGlobals.h"
#include "GAME/screens/play/PLAY_PANEL.h"
#include "GAME/screens/play/PUZZLE_QUESTS.h"
#include "ST/core/Clock.h"
#include "ST/core/Diag.h"
#include "ST/core/PackSelection.h"
#include "ST/core/iFile.h"
#include "ST/gui/JFONT.h"
#include "ST/platform/Display.h"

namespace GAME {

namespace {

// How long the line telling the player that keeping fails stays on screen.
constexpr std::uint32_t kFailureLineMs = 10000;

} // namespace

void PUZZLE::TickKeeping() {
    if (board && screenState == PLAYING) keeper.Tick(*board, profile->GetPlayerDir(), SaveResolutionCode());
    if (keeper.TakeFailureNotice()) {
        keepFailureShowing = true;
        keepFailureShownAt = ZEL::ClockMs();
    }
    if (keepFailureShowing && ZEL::ClockMs() - keepFailureShownAt >= kFailureLineMs) keepFailureShowing = false;
}

void PUZZLE::KeepPuzzleNow() {
    if (board && screenState == PLAYING) keeper.KeepNow(*board, profile->GetPlayerDir(), SaveResolutionCode());
}

void PUZZLE::KeepBeforeClosing() {
    KeepPuzzleNow();
    keeper.Finish();
}

void PUZZLE::ForgetKeptPuzzle() { keeper.Forget(profile->GetPlayerDir()); }

void PUZZLE::OfferKeptPuzzle() {
    keptOffered = true;
    const std::string path = KEPT_PUZZLE::PathIn(profile->GetPlayerDir());
    if (profile->GetPlayerDir().empty() || !ZEL::ifile.CheckFileExist(path.c_str())) return;
    keeper.Finish();  // a removal or write still under way must not race the reading
    PUZZLE_PIECES_SYSTEM* loaded = CreateBoard();
    if (!loaded->LoadPuzzleState(path.c_str(), profile->GetSettings(), SaveResolutionCode())) {
        delete loaded;
        // Damaged, or its picture is gone: set aside, never deleted, and the game goes on.
        const std::string aside = ZEL::iFile::SetAside(path);
        ZEL::Diag("the kept puzzle cannot be resumed; " + (aside.empty() ? "it could not be set aside" : "set aside as " + aside));
        const char* text = chTEXT_KEPT_NOT_LOADED ? chTEXT_KEPT_NOT_LOADED : "";
        ZEL::ShowMessageBox(text, chTEXT_PRODUCT_NAME && *chTEXT_PRODUCT_NAME ? chTEXT_PRODUCT_NAME : "");
        return;
    }
    keptBoard = loaded;
    ZEL::PackSelection pack(C_NAME_PACK_GUI, C_PAS_GUI);
    keptQuest = new PUZZLE_KEPT_QUEST(keptBoard->ImgSmAdr);
}

bool PUZZLE::UpdateKeptQuestion() {
    const int r = keptQuest->Update(0, 0.0f);
    if (r == 0) return true;
    delete keptQuest;
    keptQuest = nullptr;
    PUZZLE_PIECES_SYSTEM* loaded = keptBoard;
    keptBoard = nullptr;
    if (r != 1) {
        delete loaded;
        ForgetKeptPuzzle();
        return true;
    }
    if (board) CloseBoard("Piece Sys Destroyed ");
    board = loaded;
    board->state = 4;
    board->Reset(0);
    board->SetColored(static_cast<std::uint32_t>(profile->GetSettings()->color));
    screenState = PLAYING;
    keeper.Begin();
    InitPlayPanel();
    PlayTrack(2);
    // The tools it had on come back on, with their buttons pushed in.
    const PUZZLE_PIECES_SYSTEM::Tools tools = board->toolsToResume;
    if (tools.frame) OnPanelButton(PLAY_PANEL::FRAME);
    if (tools.fly) OnPanelButton(PLAY_PANEL::PICTURE);
    if (tools.borderOnly) OnPanelButton(PLAY_PANEL::BORDER);
    return true;
}

void PUZZLE::RenderKeepingFailure() {
    if (!keepFailureShowing || !comix || !chTEXT_KEPT_FAILING) return;
    comix->SetColor(C_FONT_MAIN_COLOR);
    comix->align = 0;
    comix->Rende(width / 2, static_cast<int>(0.06f * static_cast<float>(height)), chTEXT_KEPT_FAILING);
}

} // namespace GAME
