// The windows the controller opens and closes, and leaving the game. Each window lives in its own
// slot; the controller deletes it once it has answered and clears the slot in the same step.
#include "GAME/board/PUZZLE_PIECES_SYSTEM.h"
#include "GAME/data/Config.h"
#include "GAME/screens/PUZZLE.h"
#include "GAME/screens/SharedGlobals.h"
#include "GAME/screens/play/PLAY_PANEL.h"
#include "GAME/screens/play/PUZZLE_QUESTS.h"
#include "GAME/screens/settings/SETTINGS_SLOT.h"
#include "ST/core/Diag.h"
#include "ST/core/PackSelection.h"
#include "ST/core/ST_GAME.h"

namespace GAME {

void PUZZLE::OnPuzzleExit() {
    if (quitQuest) return;  // the exit button and Esc in one frame ask once
    ZEL::PackSelection pack(C_NAME_PACK_GUI, C_PAS_GUI);
    quitQuest = new PUZZLE_QUIT_QUEST;
    if (playPanel) playPanel->Rest();
}

void PUZZLE::GoodCloseGame() {
    // A puzzle that could not be written is not lost with the game: it stays on the table, as
    // after the save question.
    if (board && !SaveBoardForLater()) return;
    keeper.Finish();  // the kept puzzle reaches the disk before the game ends
    ZEL::GetGame()->Off();
}

void PUZZLE::SettingsOff() {
    // At start-up the placeholder's answer applies the preferences, and this applies them once
    // more: the window then has the size the preferences asked for.
    if (!preferencesAppliedOnce) {
        preferencesAppliedOnce = true;
        SetPrefences();
    }
    ZEL::Diag("Settings off");
    PlaySound(eButton);
    delete settings;
    settings = nullptr;
    ZEL::Diag("Settings off ok");
}

} // namespace GAME
