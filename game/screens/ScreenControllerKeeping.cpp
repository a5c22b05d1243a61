// The controller's kept puzzle: the puzzle in play written to the player's folder as it goes, so
// that closing the window, a crash or a power cut loses at most half a minute of it, and offered
// again when the player next comes to the menu.
#include "game/board/Board.h"
#include "game/data/Config.h"
#include "game/data/PlayerStore.h"
#include "game/screens/ScreenController.h"
#include "game/screens/SharedGlobals.h"
#include "game/screens/play/ToolPanel.h"
#include "game/screens/play/QuestionWindow.h"
#include "engine/core/Clock.h"
#include "engine/core/Diag.h"
#include "engine/core/PackReader.h"
#include "engine/core/Files.h"
#include "engine/gui/BitmapFont.h"

namespace jigsaw {

namespace {

// How long the line telling the player that keeping fails stays on screen.
constexpr std::uint32_t kFailureLineMs = 10000;

}  // namespace

void ScreenController::TickKeeping() {
    if (board && screenState == Screen::Playing) keeper.Tick(*board, profile->GetPlayerDir(), SaveResolutionCode());
    if (keeper.TakeFailureNotice()) {
        keepFailureShowing = true;
        keepFailureShownAt = engine::ClockMs();
    }
    if (keepFailureShowing && engine::ClockMs() - keepFailureShownAt >= kFailureLineMs) keepFailureShowing = false;
}

void ScreenController::KeepPuzzleNow() {
    if (board && screenState == Screen::Playing) keeper.KeepNow(*board, profile->GetPlayerDir(), SaveResolutionCode());
}

void ScreenController::KeepBeforeClosing() {
    KeepPuzzleNow();
    keeper.Finish();
}

void ScreenController::ForgetKeptPuzzle() { keeper.Forget(profile->GetPlayerDir()); }

void ScreenController::OfferKeptPuzzle() {
    keptOffered = true;
    const std::string path = KeptPuzzle::FileIn(profile->GetPlayerDir());
    if (profile->GetPlayerDir().empty() || !engine::FileExists(path.c_str())) return;
    keeper.Finish();  // a removal or write still under way must not race the reading
    Board* loaded = CreateBoard();
    if (!loaded->LoadPuzzleState(path.c_str(), profile->GetSettings(), SaveResolutionCode())) {
        delete loaded;
        // Damaged, or its picture is gone: set aside, never deleted, and the game goes on.
        const std::string aside = engine::SetAside(path);
        engine::Diag("the kept puzzle cannot be resumed; " +
                     (aside.empty() ? "it could not be set aside" : "set aside as " + aside));
        ShowMessage(Texts().keptPuzzleDamaged);
        return;
    }
    keptBoard = loaded;
    windows.Push(WindowKind::ResumeQuestion,
                 std::unique_ptr<QuestionWindow>(NewResumeKeptQuestion(assets, keptBoard->smallPicturePath)),
                 [this](engine::SceneObject&, int answer) { return OnResumeAnswer(answer); });
}

WindowTurn ScreenController::OnResumeAnswer(int r) {
    if (r == engine::kDialogOpen) return WindowTurn::Hold;
    windows.Close(WindowKind::ResumeQuestion);
    Board* loaded = keptBoard;
    keptBoard = nullptr;
    if (r != engine::kDialogOk) {
        delete loaded;
        ForgetKeptPuzzle();
        return WindowTurn::Hold;
    }
    if (board) CloseBoard("Piece Sys Destroyed ");
    board = loaded;
    board->state = jigsaw::BoardPhase::Playing;
    board->Reset(0);
    board->SetTableColor(static_cast<std::uint32_t>(profile->GetSettings()->color));
    screenState = Screen::Playing;
    keeper.Begin();
    InitPlayPanel();
    PlayTrack(2);
    // The tools it had on come back on, with their buttons pushed in.
    const Board::Tools tools = board->ToolsToResume();
    if (tools.guidePicture) OnTool(jigsaw::Tool::GuidePicture);
    if (tools.floatingPicture) OnTool(jigsaw::Tool::FloatingPicture);
    if (tools.edgeOnly) OnTool(jigsaw::Tool::EdgeOnly);
    return WindowTurn::Hold;
}

void ScreenController::RenderKeepingFailure() {
    engine::BitmapFont* font = assets.fonts.text.get();
    if (!keepFailureShowing || !font || !Texts().keptPuzzleWritesFailing) return;
    font->SetColor(Tuning().mainTextColor);
    font->align = engine::Anchor::Centre;
    font->Draw(width / 2, static_cast<int>(0.06f * static_cast<float>(height)), Texts().keptPuzzleWritesFailing);
}

}  // namespace jigsaw
