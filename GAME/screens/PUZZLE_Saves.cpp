// The controller's saved puzzles: the saves tab of the book, resuming a save, and recording a
// finished puzzle in the player's progress file.
#include "GAME/board/PUZZLE_PIECES_SYSTEM.h"
#include "GAME/data/Config.h"
#include "GAME/data/PROFILE.h"
#include "GAME/data/PictureList.h"
#include "GAME/data/ProgressFile.h"
#include "GAME/screens/PUZZLE.h"
#include "GAME/screens/SharedGlobals.h"
#include "GAME/screens/menu/FRAME.h"
#include "GAME/screens/menu/PUZZLE_SAVEPANEL.h"
#include "GAME/screens/play/JDIALOGWIN.h"
#include "GAME/screens/play/PLAY_PANEL.h"
#include "GAME/screens/play/PUZZLE_MESSAGE_RESOLUTION.h"
#include "ST/core/Diag.h"
#include "ST/core/PackSelection.h"
#include "ST/platform/Display.h"

namespace GAME {

void TellPlayer(const char* text) {
    ZEL::Diag(text ? text : "");
    ZEL::ShowMessageBox(text ? text : "", chTEXT_PRODUCT_NAME && *chTEXT_PRODUCT_NAME ? chTEXT_PRODUCT_NAME : "");
}

int PUZZLE::SaveResolutionCode() const { return width * height; }

int PUZZLE::FillSaves() {
    if (!savePanel) {
        ZEL::PackSelection pack(C_NAME_PACK_MENU, C_PAS_MENY);
        savePanel = new PUZZLE_SAVEPANEL;
    }
    savePanel->Clear();
    const int n = savePanel->Fill(profile->GetPlayerDir().c_str());
    savePanel->SetPos(width, height);
    return n;
}

void PUZZLE::UpdateSavesTab() {
    if (!hasSaves || page != kSavesTab || !savePanel) return;
    // The last save was deleted: the tab goes and the book returns to the first category.
    if (savePanel->Update() == -1) ReloadSaves();
}

void PUZZLE::RenderSavesTab() {
    if (page == kSavesTab && savePanel) savePanel->Render();
}

void PUZZLE::ResumeSave() {
    ZEL::Diag("Loading save");
    ownImport.reset();  // a save resumed meanwhile wins over an own picture still being copied
    FRAME* entry = savePanel ? savePanel->Selected() : nullptr;
    if (!entry) return;
    PUZZLE_PIECES_SYSTEM* loaded = CreateBoard();
    PUZZLE_PLAYER_PROFILE* settings = profile->GetSettings();
    if (!loaded->LoadPuzzleState(entry->saveFile.c_str(), settings, SaveResolutionCode())) {
        // The file stays where it is: the player may delete it, or it may load another day.
        delete loaded;
        TellPlayer(chTEXT_SAVE_NOT_LOADED);
        return;
    }
    if (board) CloseBoard("Piece Sys Destroyed ");
    board = loaded;
    board->state = 4;
    board->Reset(0);
    board->SetColored(static_cast<std::uint32_t>(settings->color));
    screenState = PLAYING;
    keeper.Begin();
}

void PUZZLE::SaveComplitePuzzle() {
    if (!board || board->scoreSaved) return;
    ProgressEntry entry;
    entry.face = board->ImgSmAdr;
    entry.score = board->regSc;
    entry.count = board->countX * board->countY;
    entry.rotata = board->rt;
    entry.time = static_cast<double>(board->regTa);
    if (playPanel) playPanel->Deactivate();
    if (!RecordCompletedPuzzle(*profile, entry, board->scoreSaved)) {
        // The save it was resumed from stays: the puzzle is not lost with its result.
        TellPlayer(chTEXT_RESULT_NOT_SAVED);
        return;
    }
    board->RemoveFinishedSave(profile->GetPlayerDir().c_str());
}

void InstallBoardWindows(PUZZLE_PIECES_SYSTEM& b) {
    b.hooks.resolutionNotice = []() -> BoardWindow* {
        ZEL::PackSelection pack(C_NAME_PACK_GUI, C_PAS_GUI);
        return new PUZZLE_MESSAGE_RESOLUTION;
    };
    // The board has the GUI pack selected when it asks for the dialog.
    b.hooks.completionDialog = [](REG* record, JSPRITE* smallPicture) -> BoardWindow* {
        auto* d = new JDIALOGWIN(chSTBACK, "", comix, record, 25, 10, 10, 50);
        d->SetMinPrev(smallPicture);
        return d;
    };
}

} // namespace GAME
