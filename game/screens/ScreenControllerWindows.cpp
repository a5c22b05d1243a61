// The windows the controller opens and closes, and leaving the game. Each window lives in its own
// slot; the controller deletes it once it has answered and clears the slot in the same step.
#include "game/board/Board.h"
#include "game/data/Config.h"
#include "game/screens/ScreenController.h"
#include "game/screens/SharedGlobals.h"
#include "game/screens/play/ToolPanel.h"
#include "game/screens/play/QuestionWindow.h"
#include "game/screens/settings/SettingsSlot.h"
#include "engine/core/Diag.h"
#include "engine/core/PackSelection.h"
#include "engine/core/Application.h"

namespace jigsaw {

void ScreenController::AskToLeave() {
    if (quitQuestion) return;  // the exit button and Esc in one frame ask once
    engine::PackSelection pack(Resources().guiPack, kGuiPackPassword);
    quitQuestion = NewQuitQuestion(assets.fonts.heading.get());
    if (playPanel) playPanel->Rest();
}

void ScreenController::SaveAndQuit() {
    // A puzzle that could not be written is not lost with the game: it stays on the table, as
    // after the save question.
    if (board && !SaveBoardForLater()) return;
    keeper.Finish();  // the kept puzzle reaches the disk before the game ends
    engine::CurrentApplication()->Quit();
}

void ScreenController::CloseSettings() {
    // At start-up the placeholder's answer applies the preferences, and this applies them once
    // more: the window then has the size the preferences asked for.
    if (!preferencesAppliedOnce) {
        preferencesAppliedOnce = true;
        ApplyPlayerPreferences();
    }
    engine::Diag("Settings off");
    PlaySound(eButton);
    delete settings;
    settings = nullptr;
    engine::Diag("Settings off ok");
}

}  // namespace jigsaw
