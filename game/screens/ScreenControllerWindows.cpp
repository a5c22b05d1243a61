// The windows the controller opens over the menu and the puzzle, and what it does with their
// answers; leaving the game. Every window lives in the stack, which deletes it when its handler
// closes it.
#include "game/board/Board.h"
#include "game/data/Config.h"
#include "game/data/PlayerStore.h"
#include "game/screens/ScreenController.h"
#include "game/screens/SharedGlobals.h"
#include "game/screens/play/HelpTip.h"
#include "game/screens/play/ToolPanel.h"
#include "game/screens/play/QuestionWindow.h"
#include "game/screens/players/PlayerPanel.h"
#include "game/screens/settings/SettingsSlot.h"
#include "engine/core/Diag.h"
#include "engine/core/PackReader.h"
#include "engine/core/Application.h"

namespace jigsaw {

namespace {

// The player store's selection as the stack sees it: the panel owns the window and carries out
// its decisions, the stack's entry only gives it its turn and draws it.
class PlayerSelectionTurn : public engine::SceneObject {
public:
    explicit PlayerSelectionTurn(PlayerPanel& p) : panel(p) {}
    int Update() override { return panel.Update(); }
    int Render() override {
        panel.Render();
        return 0;
    }

private:
    PlayerPanel& panel;
};

}  // namespace

void ScreenController::AskToLeave() {
    if (windows.Find(WindowKind::QuitQuestion)) return;  // the exit button and Esc in one frame ask once
    windows.Push(WindowKind::QuitQuestion, std::unique_ptr<QuestionWindow>(NewQuitQuestion(assets)),
                 [this](engine::SceneObject&, int answer) { return OnQuitAnswer(answer); });
    if (playPanel) playPanel->Rest();
}

// The frame goes on only when the game loop was ended: the frame is finished, the loop ends after it.
WindowTurn ScreenController::OnQuitAnswer(int answer) {
    if (answer == engine::kDialogOpen) return WindowTurn::Hold;
    windows.Close(WindowKind::QuitQuestion);
    if (answer == engine::kDialogCancel) return WindowTurn::Hold;
    SavePlayerSettings();
    if (screenState == Screen::Playing) {
        LeavePuzzle();
        return WindowTurn::Hold;
    }
    engine::CurrentApplication()->Quit();
    return WindowTurn::Pass;
}

void ScreenController::SaveAndQuit() {
    // A puzzle that could not be written is not lost with the game: it stays on the table, as
    // after the save question.
    if (board && !SaveBoardForLater()) return;
    keeper.Finish();  // the kept puzzle reaches the disk before the game ends
    engine::CurrentApplication()->Quit();
}

// The settings window has every frame's input while it is open.
WindowTurn ScreenController::OnSettingsAnswer(SettingsSlot& window, int answer) {
    switch (answer) {
        case SettingsSlot::kCursor: ApplyCursor(window.GetCursorState()); break;
        case SettingsSlot::kOk:
        case SettingsSlot::kCancel:
            ApplyPlayerPreferences();
            CloseSettings();
            RefreshTexts();  // Cancel may have put the language back
            break;
        case SettingsSlot::kLanguage: RefreshTexts(); break;
        case SettingsSlot::kMusic: SetMusicVolume(window.GetMusicVolume()); break;
        case SettingsSlot::kSound: SetVolume(window.GetSoundVolume()); break;
        case SettingsSlot::kApplyResolution:
            ApplyResolutionStep(window);
            window.Relayout();
            break;
        default: break;
    }
    return WindowTurn::Hold;
}

void ScreenController::CloseSettings() {
    engine::Diag("Settings off");
    PlaySound(assets.sounds.buttonPress.get());
    windows.Close(WindowKind::Settings);
    engine::Diag("Settings off ok");
}

// A tip that has not shown yet lets the puzzle go on under it; once shown it has the input.
WindowTurn ScreenController::OnHelpTipAnswer(const HelpTip& tip, int answer) {
    if (answer == engine::kDialogOpen) return tip.shown ? WindowTurn::Hold : WindowTurn::Pass;
    if (board) board->tipPending = true;  // from now on the board may ask for the pocket help
    windows.Close(&tip);
    return WindowTurn::Hold;
}

void ScreenController::OpenPlayerSelection() {
    profileScreen->OpenSelection();
    if (!profileScreen->GetManager() || windows.Find(WindowKind::PlayerSelection)) return;
    windows.Push(WindowKind::PlayerSelection, std::make_unique<PlayerSelectionTurn>(*profileScreen),
                 [this](engine::SceneObject&, int answer) { return OnPlayerSelection(answer); });
}

WindowTurn ScreenController::OnPlayerSelection(int answer) {
    if (answer == PlayerPanel::kSelectionBusy) return WindowTurn::Hold;
    if (answer == PlayerPanel::kPlayerChanged) {
        if (profile->CreationRefused()) ShowMessage(Texts().playerNotCreated);
        else if (!profileScreen->LastChangeSaved()) engine::Diag("the change of player was not fully written to disk");
        keptOffered = false;  // the new player's unfinished puzzle is offered next
        // The new player's saves, preferences and book.
        ReloadSaves();
        ApplyPlayerPreferences();
        // After a Delete the window stays open: the click that chose it must not reach the menu.
        if (profileScreen->GetManager()) return WindowTurn::Hold;
    }
    windows.Close(WindowKind::PlayerSelection);
    return WindowTurn::Pass;
}

}  // namespace jigsaw
