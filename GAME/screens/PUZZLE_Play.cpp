// Starting a puzzle, the new-puzzle options screen and the playing frame: the play panel's
// buttons switch the board's tools, the board's answers release them, and leaving asks whether
// to quit and whether to save.
#include "GAME/board/PUZZLE_PIECES_SYSTEM.h"
#include "GAME/data/Config.h"
#include "GAME/data/GameIdentity.h"
#include "GAME/data/PROFILE.h"
#include "GAME/data/PictureList.h"
#include "GAME/data/ProgressFile.h"
#include "GAME/screens/GameCallbacks.h"
#include "GAME/screens/PUZZLE.h"
#include "GAME/screens/SharedGlobals.h"
#include "GAME/screens/menu/FRAME.h"
#include "GAME/screens/menu/FRAME_CHOISE_GROUP.h"
#include "GAME/screens/play/FAQ_SCREEN.h"
#include "GAME/screens/play/PLAY_PANEL.h"
#include "GAME/screens/play/PUZZLE_QUESTS.h"
#include "ST/audio/ST_SS.h"
#include "ST/core/Diag.h"
#include "ST/core/PackSelection.h"
#include "ST/core/ST_GAME.h"
#include "ST/platform/Display.h"

namespace GAME {

namespace {

ZEL::ST_INPUT& Input() { return *ZEL::GetGame()->GetInput(); }

// The player must know that his puzzle was not written: the board stays on the table.
void TellSaveFailed() {
    ZEL::ShowMessageBox(chTEXT_SAVE_FAILED ? chTEXT_SAVE_FAILED : "", EffectiveProductName());
}

} // namespace

void OffButtonRenderBorder() {
    if (puzzle) puzzle->DropPanelButton(PLAY_PANEL::BORDER);
}

void PUZZLE::DropPanelButton(int n) {
    if (playPanel) playPanel->DropButton(n);
}

void PUZZLE::StartNow() {
    ZEL::Diag("PUZZLE::StartNow()");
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
    ZEL::Diag("Starting");
    FRAME_CHOISE_GROUP* g = CurrentGroup();
    const FRAME* picture = g ? g->Selected() : nullptr;
    if (!picture) return;
    group = g;
    StartPicture(picture->fullName, picture->previewName, picture->minPieces, picture->rotation);
}

void PUZZLE::StartPicture(const std::string& full, const std::string& small, int minPieces, bool rotation) {
    ownImport.reset();  // a puzzle started meanwhile wins over an own picture still being copied
    picturePath = full;
    if (board) {
        CloseBoard("Piece Sys Destroyed ");
    }
    NewBoard();
    keeper.Begin();
    PUZZLE_PLAYER_PROFILE* p = profile->GetSettings();
    {
        ZEL::PackSelection pack(C_NAME_PACK_IMAGE_SMAL, C_PAS_IMAGE);
        board->Init(picturePath.c_str(), minPieces, static_cast<int>(0.7f * static_cast<float>(width)), p, rotation,
                    1.0f, 0);
    }
    board->SetSmImg(small.c_str());
    board->state = 3;  // cut on the next update
    board->SetColored(static_cast<std::uint32_t>(p->color));
    screenState = PLAYING;
    InitPlayPanel();
    OnOffFAQ(1);
}

void PUZZLE::InitPlayPanel() {
    delete playPanel;
    playPanel = nullptr;
    ZEL::PackSelection pack(C_NAME_PACK_LEVEL, C_PAS_LEVEL);
    playPanel = new PLAY_PANEL(chGAME_PLAY_PANEL, comix);
    playPanel->SetPos(width / 2, static_cast<int>(0.97f * static_cast<float>(height)));
}

void PUZZLE::NewBoard() {
    board = CreateBoard();
    PlayTrack(2);
}

PUZZLE_PIECES_SYSTEM* PUZZLE::CreateBoard() {
    PUZZLE_PIECES_SYSTEM* b = nullptr;
    {
        ZEL::PackSelection pack(C_NAME_PACK_EFFECTS, C_PAS_EFFECTS);
        b = new PUZZLE_PIECES_SYSTEM;
    }
    SetUpBoard(b);
    return b;
}

void PUZZLE::SetUpBoard(PUZZLE_PIECES_SYSTEM* b) {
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
    const PUZZLE_PLAYER_PROFILE* p = profile->GetSettings();
    b->setup.fastCollector = p->fastCollector;
    b->setup.showTips = p->showTips;
    b->hooks.frameComplete = OffButtonRenderBorder;
    InstallBoardWindows(*b);
}

void PUZZLE::CloseBoard(const char* logLine) {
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
    ZEL::Diag(logLine);
    Input().DropMouse();
    PlayTrack(1);
}

void PUZZLE::PlayTrack(int track) {
    ZEL::ST_A* on = track == 2 ? eBack2 : eBack1;
    ZEL::ST_A* off = track == 2 ? eBack1 : eBack2;
    if (off && off->Playing()) off->Stop();
    if (!on) return;
    SetSoundVolume(on, profile->GetSettings()->musicVolume);
    if (!on->Playing()) on->Render(0);
}

void PUZZLE::MagnifierOffByClick() {
    board->SetMagnifer();
    DropPanelButton(PLAY_PANEL::MAGNIFIER);
}

void PUZZLE::UpdatePlay() {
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
    board->HelpOff();
    if (b != PLAY_PANEL::kHeld) OnPanelButton(b);
}

// True when the question is still open.
bool PUZZLE::UpdateSaveQuestion() {
    const int r = saveQuest->Update(0, 0.0f);
    if (r == 0) return true;
    delete saveQuest;
    saveQuest = nullptr;
    if (r == 1) {
        // Only a board that can be resumed is written; a failed write keeps it on the table.
        if (board && board->CanBeSaved() && !board->SavePuzzleState(profile->GetPlayerDir().c_str(), SaveResolutionCode())) {
            ZEL::Diag("Puzzle not saved");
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

void PUZZLE::LeavePuzzle() {
    if (board && board->regSc == 0) {
        delete saveQuest;
        saveQuest = nullptr;
        ForgetKeptPuzzle();
        CloseBoard("Puzzle quit -1");
        return;
    }
    ZEL::PackSelection pack(C_NAME_PACK_GUI, C_PAS_GUI);
    saveQuest = new PUZZLE_SAVE_QUEST;
    if (playPanel) playPanel->Rest();
}

bool PUZZLE::SaveBoardForLater() {
    // Ctrl+Q: only a puzzle being played that can be resumed is written, never the options
    // screen's preview or a completed puzzle. Either way the puzzle is kept as well, naming the
    // save just written, so the next start offers it where it was left.
    if (screenState != PLAYING || !board) return true;
    const bool saved = !board->CanBeSaved() || board->SavePuzzleState(profile->GetPlayerDir().c_str(), SaveResolutionCode());
    if (!saved) {
        ZEL::Diag("Puzzle not saved");
        TellSaveFailed();
    }
    KeepPuzzleNow();
    return saved;
}

void PUZZLE::OnBoardCode(int code) {
    switch (code) {
    case 1:
        if (playPanel) playPanel->Deactivate();
        break;
    case 54:
        SaveComplitePuzzle();
        ForgetKeptPuzzle();
        break;
    case -8:
        ForgetKeptPuzzle();
        CloseBoard("Puzzle finished");
        ReloadSaves();
        CheckScoreBoard();
        break;
    case 1007: DropPanelButton(PLAY_PANEL::MAGNIFIER); break;
    case 1005: DropPanelButton(PLAY_PANEL::PICTURE); break;
    case 1004: DropPanelButton(PLAY_PANEL::HINT); break;
    case 126:
        OnOffFAQ(2);
        board->setup.showTips = profile->GetSettings()->showTips;  // the pocket help is shown once
        break;
    default: break;
    }
}

void PUZZLE::OnPanelButton(int button) {
    auto show = [this](int n, bool on) {
        if (!playPanel) return;
        if (on) playPanel->PushButton(n);
        else playPanel->DropButton(n);
    };
    switch (button) {
    case PLAY_PANEL::FRAME: show(button, board->bShowFrame()); break;
    case PLAY_PANEL::EXIT: OnPuzzleExit(); break;
    case PLAY_PANEL::BORDER: show(button, board->SetBorder()); break;
    case PLAY_PANEL::HINT: show(button, board->Help()); break;
    case PLAY_PANEL::PICTURE: {
        const bool on = board->bShowLitleFrame();
        show(button, on);
        if (on) board->selecting = false;
        break;
    }
    case PLAY_PANEL::SORT: board->Sort(); break;
    case PLAY_PANEL::MAGNIFIER: show(button, board->SetMagnifer()); break;
    case PLAY_PANEL::SETTINGS: LevelOptOnOff(); break;
    default: break;
    }
}

} // namespace GAME
