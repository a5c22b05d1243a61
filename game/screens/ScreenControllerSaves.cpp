// The controller's saved puzzles: the saves tab of the book, resuming a save, and recording a
// finished puzzle in the player's progress file.
#include "game/board/Board.h"
#include "game/data/Config.h"
#include "game/data/PlayerStore.h"
#include "game/data/PictureList.h"
#include "game/data/ProgressFile.h"
#include "game/screens/ScreenController.h"
#include "game/screens/SharedGlobals.h"
#include "game/screens/menu/PictureTile.h"
#include "game/screens/menu/SavesPanel.h"
#include "game/screens/play/CompletionDialog.h"
#include "game/screens/play/ToolPanel.h"
#include "game/screens/play/ResolutionNotice.h"
#include "engine/core/Diag.h"
#include "engine/core/PackReader.h"
#include "engine/core/PackReader.h"
#include "engine/platform/Display.h"

namespace jigsaw {

void ShowMessage(const char* text) {
    if (puzzle) puzzle->messages.Push(text ? text : "");
    else engine::ShowMessageBox(text ? text : "", EffectiveProductName());
}

int ScreenController::SaveResolutionCode() const { return width * height; }

int ScreenController::FillSaves() {
    if (!savePanel) {
        engine::PackReader pack(Resources().menuPack, kMenuPackPassword);
        savePanel = new jigsaw::SavesPanel(pack, assets);
    }
    savePanel->Clear();
    const int n = savePanel->Fill(profile->GetPlayerDir().c_str());
    savePanel->SetPos(width, height);
    return n;
}

void ScreenController::UpdateSavesTab() {
    if (!hasSaves || page != kSavesTab || !savePanel) return;
    // The last save was deleted: the tab goes and the book returns to the first category.
    if (savePanel->Update() == -1) ReloadSaves();
}

void ScreenController::RenderSavesTab() {
    if (page == kSavesTab && savePanel) savePanel->Render();
}

void ScreenController::ResumeSave() {
    engine::Diag("Loading save");
    ownImport.reset();  // a save resumed meanwhile wins over an own picture still being copied
    PictureTile* entry = savePanel ? savePanel->Selected() : nullptr;
    if (!entry) return;
    Board* loaded = CreateBoard();
    PlayerRecord* settings = profile->GetSettings();
    if (!loaded->LoadPuzzleState(entry->saveFile.c_str(), settings, SaveResolutionCode())) {
        // The file stays where it is: the player may delete it, or it may load another day.
        delete loaded;
        ShowMessage(Texts().saveDamaged);
        return;
    }
    if (board) CloseBoard("Piece Sys Destroyed ");
    board = loaded;
    board->state = jigsaw::BoardPhase::Playing;
    board->Reset(0);
    board->SetTableColor(static_cast<std::uint32_t>(settings->color));
    screenState = Screen::Playing;
    keeper.Begin();
}

void ScreenController::RecordFinishedPuzzle() {
    if (!board || board->scoreSaved) return;
    ProgressEntry entry;
    entry.face = board->smallPicturePath;
    entry.score = board->stats.score;
    entry.count = board->countX * board->countY;
    entry.turned = board->turningAllowed;
    entry.time = static_cast<double>(board->stats.elapsed);
    if (playPanel) playPanel->Deactivate();
    if (!RecordCompletedPuzzle(*profile, entry, board->scoreSaved)) {
        // The save it was resumed from stays: the puzzle is not lost with its result.
        ShowMessage(Texts().resultNotSaved);
        return;
    }
    board->RemoveFinishedSave(profile->GetPlayerDir().c_str());
}

void InstallBoardWindows(Board& b, const SharedAssets& assets) {
    b.hooks.resolutionNotice = [&assets]() -> BoardWindow* {
        return new jigsaw::ResolutionNotice(assets, assets.fonts.text.get());
    };
    b.hooks.completionDialog = [&assets](PuzzleResult* record, engine::Sprite* smallPicture) -> BoardWindow* {
        auto* d = new CompletionDialog(Resources().standardWindow, "", assets, record, 25, 10, 10, 50);
        d->TakeSmallPicture(smallPicture);
        return d;
    };
}

}  // namespace jigsaw
