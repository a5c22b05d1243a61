// Starting a puzzle, the new-puzzle options screen and the playing frame: the play panel's
// buttons switch the board's tools, the board's answers release them, and leaving asks whether
// to quit and whether to save.
#include "game/board/Board.h"
#include "game/data/Config.h"
#include "game/data/LogLines.h"
#include "game/data/GameIdentity.h"
#include "game/data/PlayerStore.h"
#include "game/data/PictureList.h"
#include "game/data/ProgressFile.h"
#include "game/screens/GameCallbacks.h"
#include "game/screens/ScreenController.h"
#include "game/screens/SharedGlobals.h"
#include "game/screens/menu/PictureTile.h"
#include "game/screens/menu/Gallery.h"
#include "game/screens/play/HelpTip.h"
#include "game/screens/play/ToolPanel.h"
#include "game/screens/play/QuestionWindow.h"
#include "engine/audio/SoundSystem.h"
#include "engine/core/Diag.h"
#include "engine/core/PackSelection.h"
#include "engine/core/Application.h"
#include "engine/platform/Display.h"

namespace jigsaw {

namespace {

engine::Input& Input() { return *engine::CurrentApplication()->GetInput(); }

// The player must know that his puzzle was not written: the board stays on the table.
void TellSaveFailed() {
    engine::ShowMessageBox(chTEXT_SAVE_FAILED ? chTEXT_SAVE_FAILED : "", EffectiveProductName());
}

} // namespace

void ReleaseEdgeOnlyButton() {
    if (puzzle) puzzle->DropPanelButton(ToolPanel::BORDER);
}

void ScreenController::DropPanelButton(int n) {
    if (playPanel) playPanel->DropButton(n);
}

void ScreenController::StartNow() {
    engine::Diag(log_lines::kPuzzleStarted);
    GetDataDirectory();
    PlaySound(eButtonPlay);
    // A save names its own picture: it is resumed with or without a picture list.
    if (page == kSavesTab) {
        ResumeSave();
        if (screenState == PLAYING) {
            InitPlayPanel();
            PlayTrack(2);
        }
        return;
    }
    // An own picture is copied into the game's folder first; the puzzle starts when that is done.
    if (page == kOwnTab) {
        StartOwnPicture(false);
        return;
    }
    engine::Diag("Starting");
    Gallery* g = CurrentGroup();
    const PictureTile* picture = g ? g->Selected() : nullptr;
    if (!picture) return;
    group = g;
    StartPicture(picture->fullName, picture->previewName, picture->minPieces, picture->rotation);
}

void ScreenController::StartPicture(const std::string& full, const std::string& small, int minPieces, bool rotation) {
    ownImport.reset();  // a puzzle started meanwhile wins over an own picture still being copied
    picturePath = full;
    if (board) {
        CloseBoard("Piece Sys Destroyed ");
    }
    NewBoard();
    keeper.Begin();
    PlayerRecord* p = profile->GetSettings();
    {
        engine::PackSelection pack(C_NAME_PACK_IMAGE_SMAL, C_PAS_IMAGE);
        board->Init(picturePath.c_str(), minPieces, static_cast<int>(0.7f * static_cast<float>(width)), p, rotation,
                    1.0f, 0);
    }
    board->SetSmallPicture(small.c_str());
    board->state = 3;  // cut on the next update
    board->SetTableColor(static_cast<std::uint32_t>(p->color));
    screenState = PLAYING;
    InitPlayPanel();
    ShowHelpTip(1);
}

void ScreenController::InitPlayPanel() {
    delete playPanel;
    playPanel = nullptr;
    engine::PackSelection pack(C_NAME_PACK_LEVEL, C_PAS_LEVEL);
    playPanel = new ToolPanel(chGAME_PLAY_PANEL, comix);
    playPanel->SetPos(width / 2, static_cast<int>(0.97f * static_cast<float>(height)));
}

void ScreenController::NewBoard() {
    board = CreateBoard();
    PlayTrack(2);
}

Board* ScreenController::CreateBoard() {
    Board* b = nullptr;
    {
        engine::PackSelection pack(C_NAME_PACK_EFFECTS, C_PAS_EFFECTS);
        b = new Board;
    }
    SetUpBoard(b);
    return b;
}

void ScreenController::SetUpBoard(Board* b) {
    BoardSounds& s = b->sounds;
    s.pickUp = eElPickUp;
    s.put = eElPut;
    s.rotation = eElRotation;
    s.rotationWrong = eElRotationWrong;
    s.conHigh = eConHi;
    s.conMid = eConMi;
    s.conLow = eConLo;
    s.levelWin = eLevelWin;
    s.toolOn = eToolOn;
    s.toolOff = eToolOff;
    s.toolSort = eToolSort;
    s.toolHint = eToolHint;
    b->fonts.score = big;
    b->fonts.expense = expenseFont;
    const PlayerRecord* p = profile->GetSettings();
    b->setup.fastCollector = p->fastCollector;
    b->setup.showTips = p->showTips;
    b->hooks.frameComplete = ReleaseEdgeOnlyButton;
    InstallBoardWindows(*b);
}

void ScreenController::CloseBoard(const char* logLine) {
    if (board) {
        board->Exit();
        delete board;
        board = nullptr;
    }
    delete playPanel;
    playPanel = nullptr;
    // A tip still waiting to show belongs to the puzzle just left, not to the menu or the next one.
    delete faq;
    faq = nullptr;
    screenState = MENU;
    engine::Diag(logLine);
    Input().DropMouse();
    PlayTrack(1);
}

void ScreenController::PlayTrack(int track) {
    engine::Sound* on = track == 2 ? eBack2 : eBack1;
    engine::Sound* off = track == 2 ? eBack1 : eBack2;
    if (off && off->Playing()) off->Stop();
    if (!on) return;
    SetSoundVolume(on, profile->GetSettings()->musicVolume);
    if (!on->Playing()) on->Render(0);
}

void ScreenController::MagnifierOffByClick() {
    board->ToggleMagnifier();
    DropPanelButton(ToolPanel::MAGNIFIER);
}

void ScreenController::UpdatePlay() {
    if (saveQuest) {
        UpdateSaveQuestion();
        return;
    }
    if (gameOptions) {
        UpdateGameOptions();
        return;
    }
    if (!board) return;
    const int b = playPanel ? playPanel->Update(0, 0.0f) : 0;
    if (b == 0) {
        OnBoardCode(board->Update(0, 0.0f));
        return;
    }
    board->ClearHint();
    if (b != ToolPanel::kHeld) OnPanelButton(b);
}

// True when the question is still open.
bool ScreenController::UpdateSaveQuestion() {
    const int r = saveQuest->Update(0, 0.0f);
    if (r == 0) return true;
    delete saveQuest;
    saveQuest = nullptr;
    if (r == 1) {
        // Only a board that can be resumed is written; a failed write keeps it on the table.
        if (board && board->CanBeSaved() && !board->SavePuzzleState(profile->GetPlayerDir().c_str(), SaveResolutionCode())) {
            engine::Diag("Puzzle not saved");
            TellSaveFailed();
            return false;
        }
        ForgetKeptPuzzle();
        CloseBoard("Puzzle quit +1");
        ReloadSaves();
        return false;
    }
    SavePlayerSettings();
    ForgetKeptPuzzle();
    CloseBoard("Puzzle quit -1");
    return false;
}

void ScreenController::LeavePuzzle() {
    if (board && board->regSc == 0) {
        delete saveQuest;
        saveQuest = nullptr;
        ForgetKeptPuzzle();
        CloseBoard("Puzzle quit -1");
        return;
    }
    engine::PackSelection pack(C_NAME_PACK_GUI, C_PAS_GUI);
    saveQuest = new SaveQuestion;
    if (playPanel) playPanel->Rest();
}

bool ScreenController::SaveBoardForLater() {
    // Ctrl+Q: only a puzzle being played that can be resumed is written, never the options
    // screen's preview or a completed puzzle. Either way the puzzle is kept as well, naming the
    // save just written, so the next start offers it where it was left.
    if (screenState != PLAYING || !board) return true;
    const bool saved = !board->CanBeSaved() || board->SavePuzzleState(profile->GetPlayerDir().c_str(), SaveResolutionCode());
    if (!saved) {
        engine::Diag("Puzzle not saved");
        TellSaveFailed();
    }
    KeepPuzzleNow();
    return saved;
}

void ScreenController::OnBoardCode(int code) {
    switch (code) {
    case 1:
        if (playPanel) playPanel->Deactivate();
        break;
    case 54:
        RecordFinishedPuzzle();
        ForgetKeptPuzzle();
        break;
    case -8:
        ForgetKeptPuzzle();
        CloseBoard("Puzzle finished");
        ReloadSaves();
        RefreshScores();
        break;
    case 1007: DropPanelButton(ToolPanel::MAGNIFIER); break;
    case 1005: DropPanelButton(ToolPanel::PICTURE); break;
    case 1004: DropPanelButton(ToolPanel::HINT); break;
    case 126:
        ShowHelpTip(2);
        board->setup.showTips = profile->GetSettings()->showTips;  // the pocket help is shown once
        break;
    default: break;
    }
}

void ScreenController::OnPanelButton(int button) {
    auto show = [this](int n, bool on) {
        if (!playPanel) return;
        if (on) playPanel->PushButton(n);
        else playPanel->DropButton(n);
    };
    switch (button) {
    case ToolPanel::GUIDE_PICTURE: show(button, board->ToggleGuidePicture()); break;
    case ToolPanel::EXIT: AskToLeave(); break;
    case ToolPanel::BORDER: show(button, board->ToggleEdgeOnly()); break;
    case ToolPanel::HINT: show(button, board->Help()); break;
    case ToolPanel::PICTURE: {
        const bool on = board->ToggleFloatingPicture();
        show(button, on);
        if (on) board->selecting = false;
        break;
    }
    case ToolPanel::SORT: board->Sort(); break;
    case ToolPanel::MAGNIFIER: show(button, board->ToggleMagnifier()); break;
    case ToolPanel::SETTINGS: ToggleInGameOptions(); break;
    default: break;
    }
}

} // namespace jigsaw
