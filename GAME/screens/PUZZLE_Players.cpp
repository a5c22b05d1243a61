// The controller's side of the players: the selection window of the player store, a change of
// player, and the three ranking windows of the bottom bar (scores, leaderboard, trophies).
#include "GAME/data/Config.h"
#include "GAME/data/PROFILE.h"
#include "GAME/data/ProgressFile.h"
#include "GAME/screens/PUZZLE.h"
#include "GAME/screens/SharedGlobals.h"
#include "GAME/screens/players/LIDER_BOARD.h"
#include "GAME/screens/players/PROFILE_SCREEN.h"
#include "GAME/screens/players/SCORE_BOARD.h"
#include "GAME/screens/players/TROFEI_PANEL.h"
#include "ST/core/Diag.h"
#include "ST/core/PackSelection.h"

namespace GAME {

bool PUZZLE::UpdatePlayerSelection() {
    const int r = profileScreen->Update();
    if (r == PROFILE_SCREEN::SELECTION_BUSY) return true;
    if (r != PROFILE_SCREEN::PLAYER_CHANGED) return false;
    if (profile->CreationRefused()) TellPlayer(chTEXT_PLAYER_NOT_CREATED);
    else if (!profileScreen->LastChangeSaved()) ZEL::Diag("the change of player was not fully written to disk");
    keptOffered = false;  // the new player's unfinished puzzle is offered next
    // The new player's saves, preferences and book.
    ReloadSaves();
    SetPrefences();
    // After a Delete the window stays open: the click that chose it must not reach the menu.
    return profileScreen->GetManager() != nullptr;
}

void PUZZLE::SavePlayerSettings() {
    if (profile->SaveSettings()) return;
    ZEL::Diag("the player's settings were not saved");
    if (profile->TakeWriteFailureNotice()) TellPlayer(chTEXT_SETTINGS_NOT_SAVED);
}

void PUZZLE::ChangePlayer() {
    PlaySound(eButton);
    SavePlayerSettings();
    profileScreen->AddProfile();
}

void PUZZLE::OnOffLiders() {
    if (liders) {
        delete liders;
        liders = nullptr;
        return;
    }
    ZEL::PackSelection pack(C_NAME_PACK_GUI, C_PAS_GUI);
    auto* board = new LIDER_BOARD(comix);
    for (const LIDER_OPT& entry : LeaderboardEntries(*profile)) board->AddLider(entry);
    liders = board;
}

void PUZZLE::OnOffScores() {
    if (scores) {
        delete scores;
        scores = nullptr;
        return;
    }
    ZEL::PackSelection pack(C_NAME_PACK_GUI, C_PAS_GUI);
    auto* board = new SCORE_BOARD(comix);
    for (const ProgressEntry& entry : ReadProgress(ProgressFilePath(profile->GetPlayerDir())))
        board->AddScoreItem(ScoreRow(entry), entry.face);
    scores = board;
}

void PUZZLE::OnOffTrofeis() {
    if (trophies) {
        delete trophies;
        trophies = nullptr;
        return;
    }
    ZEL::PackSelection pack(C_NAME_PACK_GUI, C_PAS_GUI);
    trophies = new ZEL::TROFEI_PANEL(comix, profile->GetSettings());
}

} // namespace GAME
