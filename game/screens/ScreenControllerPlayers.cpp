// The controller's side of the players: the selection window of the player store, a change of
// player, and the three ranking windows of the bottom bar (scores, leaderboard, trophies).
#include "game/data/Config.h"
#include "game/data/PlayerStore.h"
#include "game/data/ProgressFile.h"
#include "game/screens/ScreenController.h"
#include "game/screens/SharedGlobals.h"
#include "game/screens/players/LeaderboardWindow.h"
#include "game/screens/players/PlayerPanel.h"
#include "game/screens/players/ScoresWindow.h"
#include "game/screens/players/TrophiesWindow.h"
#include "engine/core/Diag.h"
#include "engine/core/PackSelection.h"

namespace jigsaw {

bool ScreenController::UpdatePlayerSelection() {
    const int r = profileScreen->Update();
    if (r == PlayerPanel::kSelectionBusy) return true;
    if (r != PlayerPanel::kPlayerChanged) return false;
    if (profile->CreationRefused()) ShowMessage(Texts().playerNotCreated);
    else if (!profileScreen->LastChangeSaved()) engine::Diag("the change of player was not fully written to disk");
    keptOffered = false;  // the new player's unfinished puzzle is offered next
    // The new player's saves, preferences and book.
    ReloadSaves();
    ApplyPlayerPreferences();
    // After a Delete the window stays open: the click that chose it must not reach the menu.
    return profileScreen->GetManager() != nullptr;
}

void ScreenController::SavePlayerSettings() {
    if (profile->SaveSettings()) return;
    engine::Diag("the player's settings were not saved");
    if (profile->TakeWriteFailureNotice()) ShowMessage(Texts().settingsNotSaved);
}

void ScreenController::ChangePlayer() {
    PlaySound(eButton);
    SavePlayerSettings();
    profileScreen->OpenSelection();
}

void ScreenController::ToggleLeaderboard() {
    if (leaderboard) {
        delete leaderboard;
        leaderboard = nullptr;
        return;
    }
    engine::PackSelection pack(Resources().guiPack, kGuiPackPassword);
    auto* board = new LeaderboardWindow(assets.fonts);
    for (const LeaderboardEntry& entry : LeaderboardEntries(*profile)) board->AddEntry(entry);
    leaderboard = board;
}

void ScreenController::ToggleScores() {
    if (scores) {
        delete scores;
        scores = nullptr;
        return;
    }
    engine::PackSelection pack(Resources().guiPack, kGuiPackPassword);
    auto* board = new ScoresWindow(assets.fonts);
    for (const ProgressEntry& entry : ReadProgress(ProgressFilePath(profile->GetPlayerDir())))
        board->AddScoreItem(ResultFromEntry(entry), entry.face);
    scores = board;
}

void ScreenController::ToggleTrophies() {
    if (trophies) {
        delete trophies;
        trophies = nullptr;
        return;
    }
    engine::PackSelection pack(Resources().guiPack, kGuiPackPassword);
    trophies = new TrophiesWindow(assets.fonts.text.get(), profile->GetSettings());
}

}  // namespace jigsaw
