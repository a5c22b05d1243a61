// Starting a puzzle, the new-puzzle options screen and the playing frame: the play panel's
// buttons switch the board's tools, the board's answers release them, and leaving asks whether
// to quit and whether to save.
#include "game/board/Board.h"
#include "game/data/Config.h"
#include "game/data/TablePalette.h"
#include "game/data/LogLines.h"
#include "game/data/GameIdentity.h"
#include "game/data/PlayerStore.h"
#include "game/data/PictureList.h"
#include "game/data/ProgressFile.h"
#include "game/screens/GameCallbacks.h"
#include "game/screens/ScreenController.h"
#include "engine/gui/ActionButton.h"
#include "game/screens/SharedGlobals.h"
#include "game/screens/menu/PictureTile.h"
#include "game/screens/menu/Gallery.h"
#include "game/screens/play/HelpTip.h"
#include "game/screens/play/ToolPanel.h"
#include "game/screens/play/QuestionWindow.h"
#include "engine/audio/SoundSystem.h"
#include "engine/core/Diag.h"
#include "engine/core/PackReader.h"
#include "engine/core/Application.h"

namespace jigsaw {

namespace {

engine::Input& Input() { return *engine::CurrentApplication()->GetInput(); }

// The player must know that his puzzle was not written: the board stays on the table.
void TellSaveFailed() { ShowMessage(Texts().saveFailed); }

}  // namespace

void ReleaseEdgeOnlyButton() {
    if (puzzle) puzzle->ReleaseToolButton(jigsaw::Tool::EdgeOnly);
}

void ScreenController::ReleaseToolButton(Tool tool) {
    if (playPanel) playPanel->ShowReleased(tool);
}

void ScreenController::StartSelected() {
    engine::Diag(log_lines::kPuzzleStarted);
    GetDataDirectory();
    PlaySound(assets.sounds.playButton.get());
    // A save names its own picture: it is resumed with or without a picture list.
    if (page == kSavesTab) {
        ResumeSave();
        if (screenState == Screen::Playing) {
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
    board->Init(Resources().smallPicturesPack, picturePath.c_str(), minPieces,
                static_cast<int>(0.7f * static_cast<float>(width)), p, rotation, 1.0f, 0);
    board->SetSmallPicture(small.c_str());
    board->state = jigsaw::BoardPhase::CutDue;  // cut on the next update
    board->SetTableColor(NewPuzzleTableColor());
    screenState = Screen::Playing;
    InitPlayPanel();
    ShowHelpTip(HelpTip::kMove);
}

std::uint32_t ScreenController::NewPuzzleTableColor() const {
    const PlayerRecord* p = profile->GetSettings();
    if (profile->Choices().tableColorChosen || !board) return static_cast<std::uint32_t>(p->color);
    return ContrastingTableColor(board->PictureBrightness());
}

void ScreenController::InitPlayPanel() {
    delete playPanel;
    playPanel = nullptr;
    engine::PackReader table(Resources().tablePack, kTablePackPassword);
    playPanel = new jigsaw::ToolPanel(table, Resources().toolPanel, assets.fonts.text.get());
    playPanel->SetPos(width / 2, static_cast<int>(0.97f * static_cast<float>(height)));
    if (board) {
        // A new big table's pieces keep clear of the panel, and a hint frames its pair above it.
        const float w = static_cast<float>(playPanel->imageSize.x) * playPanel->scale.x;
        const float h = static_cast<float>(playPanel->imageSize.y) * playPanel->scale.y;
        board->panelArea = {playPanel->pos.x - w / 2.0f, playPanel->pos.y - h / 2.0f, playPanel->pos.x + w / 2.0f,
                            static_cast<float>(height)};
    }
}

void ScreenController::NewBoard() {
    board = CreateBoard();
    PlayTrack(2);
}

Board* ScreenController::CreateBoard() {
    engine::PackReader effects(Resources().effectsPack, kEffectsPackPassword);
    auto* b = new Board(effects);
    SetUpBoard(b);
    return b;
}

void ScreenController::SetUpBoard(Board* b) {
    BoardSounds& s = b->sounds;
    s.pickUp = assets.sounds.piecePickUp.get();
    s.put = assets.sounds.piecePut.get();
    s.rotation = assets.sounds.pieceTurn.get();
    s.rotationWrong = assets.sounds.pieceTurnRefused.get();
    s.conHigh = assets.sounds.bigJoin.get();
    s.conMid = assets.sounds.mediumJoin.get();
    s.conLow = assets.sounds.smallJoin.get();
    s.levelWin = assets.sounds.puzzleCompleted.get();
    s.toolOn = assets.sounds.toolOn.get();
    s.toolOff = assets.sounds.toolOff.get();
    s.toolSort = assets.sounds.sort.get();
    s.toolHint = assets.sounds.hint.get();
    b->fonts.score = assets.fonts.heading.get();
    b->fonts.expense = assets.fonts.points.get();
    b->fonts.text = assets.fonts.text.get();
    b->fonts.progress = assets.fonts.text.get();
    const PlayerRecord* p = profile->GetSettings();
    b->setup.fastCollector = p->fastCollector;
    b->setup.showTips = p->showTips;
    b->hooks.frameComplete = ReleaseEdgeOnlyButton;
    InstallBoardWindows(*b, assets);
}

void ScreenController::CloseBoard(const char* logLine) {
    if (board) {
        delete board;
        board = nullptr;
    }
    delete playPanel;
    playPanel = nullptr;
    // A tip still waiting to show belongs to the puzzle just left, not to the menu or the next one.
    windows.Close(WindowKind::HelpTip);
    screenState = Screen::Menu;
    engine::Diag(logLine);
    Input().DropMouse();
    PlayTrack(1);
}

void ScreenController::PlayTrack(int track) {
    engine::Sound* on = (track == 2 ? assets.music.tableTrack : assets.music.menuTrack).get();
    engine::Sound* off = (track == 2 ? assets.music.menuTrack : assets.music.tableTrack).get();
    if (off && off->Playing()) off->Stop();
    if (!on) return;
    SetSoundVolume(on, profile->GetSettings()->musicVolume);
    if (!on->Playing()) on->Play();
}

void ScreenController::MagnifierOffByClick() {
    board->ToggleMagnifier();
    ReleaseToolButton(jigsaw::Tool::Magnifier);
}

void ScreenController::UpdatePlay() {
    if (!board) return;
    // A tray's name being typed has the keys: Esc drops the name, not the puzzle.
    const int b = playPanel && !board->Panels().Renaming() ? playPanel->Update() : 0;
    if (b == 0) {
        OnBoardEvent(board->Advance());
        return;
    }
    board->ClearHint();
    if (b != jigsaw::ToolPanel::kHeld) OnTool(static_cast<Tool>(b));
}

// The save question has the input of the puzzle in play, not of the other screens.
WindowTurn ScreenController::OnSaveAnswer(int r) {
    if (screenState != Screen::Playing) return WindowTurn::Pass;
    if (r == engine::kDialogOpen) return WindowTurn::Hold;
    windows.Close(WindowKind::SaveQuestion);
    if (r == engine::kDialogOk) {
        // Only a board that can be resumed is written; a failed write keeps it on the table.
        if (board && board->CanBeSaved() &&
            !board->SavePuzzleState(profile->GetPlayerDir().c_str(), SaveResolutionCode())) {
            engine::Diag("Puzzle not saved");
            TellSaveFailed();
            return WindowTurn::Hold;
        }
        ForgetKeptPuzzle();
        CloseBoard("Puzzle quit +1");
        ReloadSaves();
        return WindowTurn::Hold;
    }
    SavePlayerSettings();
    ForgetKeptPuzzle();
    CloseBoard("Puzzle quit -1");
    return WindowTurn::Hold;
}

void ScreenController::LeavePuzzle() {
    if (board && board->stats.score == 0) {
        windows.Close(WindowKind::SaveQuestion);
        ForgetKeptPuzzle();
        CloseBoard("Puzzle quit -1");
        return;
    }
    windows.Push(WindowKind::SaveQuestion, std::unique_ptr<QuestionWindow>(NewSaveQuestion(assets)),
                 [this](engine::SceneObject&, int answer) { return OnSaveAnswer(answer); });
    if (playPanel) playPanel->Rest();
}

bool ScreenController::SaveBoardForLater() {
    // Ctrl+Q: only a puzzle being played that can be resumed is written, never the options
    // screen's preview or a completed puzzle. Either way the puzzle is kept as well, naming the
    // save just written, so the next start offers it where it was left; after a save the kept
    // copy is written even when unchanged since it was last kept, or its clock would lag the save's.
    if (screenState != Screen::Playing || !board) return true;
    const bool toSave = board->CanBeSaved();
    const bool saved = !toSave || board->SavePuzzleState(profile->GetPlayerDir().c_str(), SaveResolutionCode());
    if (!saved) {
        engine::Diag("Puzzle not saved");
        TellSaveFailed();
    }
    if (toSave && saved) keeper.FollowSave(*board, profile->GetPlayerDir(), SaveResolutionCode());
    else KeepPuzzleNow();
    return saved;
}

void ScreenController::OnBoardEvent(BoardEvent event) {
    switch (event) {
        case BoardEvent::OneFragmentLeft:
            if (playPanel) playPanel->Deactivate();
            break;
        case BoardEvent::Completed:
            RecordFinishedPuzzle();
            ForgetKeptPuzzle();
            break;
        case BoardEvent::Left:
            ForgetKeptPuzzle();
            CloseBoard("Puzzle finished");
            ReloadSaves();
            RefreshScores();
            break;
        case BoardEvent::MagnifierOff: ReleaseToolButton(jigsaw::Tool::Magnifier); break;
        case BoardEvent::FloatingPictureClosed: ReleaseToolButton(jigsaw::Tool::FloatingPicture); break;
        case BoardEvent::HintEnded: ReleaseToolButton(jigsaw::Tool::Hint); break;
        case BoardEvent::PocketTipDue:
            ShowHelpTip(HelpTip::kPocket);
            board->setup.showTips = profile->GetSettings()->showTips;  // the pocket help is shown once
            break;
        case BoardEvent::None: break;
    }
}

void ScreenController::OnTool(Tool button) {
    auto show = [this](Tool tool, bool on) {
        if (!playPanel) return;
        if (on) playPanel->ShowPressed(tool);
        else playPanel->ShowReleased(tool);
    };
    switch (button) {
        case jigsaw::Tool::GuidePicture: show(button, board->ToggleGuidePicture()); break;
        case jigsaw::Tool::Leave: AskToLeave(); break;
        case jigsaw::Tool::EdgeOnly: show(button, board->ToggleEdgeOnly()); break;
        case jigsaw::Tool::Hint: show(button, board->ShowHint()); break;
        case jigsaw::Tool::FloatingPicture: {
            const bool on = board->ToggleFloatingPicture();
            show(button, on);
            if (on) board->Input().StopSelecting();
            break;
        }
        case jigsaw::Tool::Sort: {
            // The old spread is the menu's first entry; the others sort into trays.
            // Its bottom stays clear of the button's tip, which shows while the mouse rests there.
            const engine::ActionButton* sort = playPanel ? playPanel->GetButton(button) : nullptr;
            const engine::PointF at = sort ? sort->pos : engine::PointF();
            board->SortChoices().Open({static_cast<int>(at.x), static_cast<int>(sort ? sort->TipTop() : at.y)});
            break;
        }
        case jigsaw::Tool::Magnifier: show(button, board->ToggleMagnifier()); break;
        case jigsaw::Tool::Settings: ToggleInGameOptions(); break;
        default: break;
    }
}

}  // namespace jigsaw
