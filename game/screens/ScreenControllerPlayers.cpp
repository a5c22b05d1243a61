// The controller's side of the players: a change of player (the selection's answers are with the
// other windows'), and the three ranking windows of the bottom bar (scores, leaderboard, trophies).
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
#include "engine/core/PackReader.h"

namespace jigsaw {

void ScreenController::SavePlayerSettings() {
    // Returns quietly on success. On failure, the message shows only when the profile hands out
    // its failure notice.
    if (profile->SaveSettings()) return;
    engine::Diag("the player's settings were not saved");
    if (profile->TakeWriteFailureNotice()) ShowMessage(Texts().settingsNotSaved);
}

void ScreenController::ChangePlayer() {
    PlaySound(assets.sounds.buttonPress.get());
    // Writes the current player's settings before the selection opens.
    SavePlayerSettings();
    OpenPlayerSelection();
}

void ScreenController::OpenRanking(WindowKind kind, std::unique_ptr<engine::SceneObject> window) {
    // Any answer other than kDialogOpen closes the window that gave it. Every answer is held, so a
    // ranking window's input never reaches the windows or screen under it.
    windows.Push(kind, std::move(window), [this](engine::SceneObject& w, int answer) {
        if (answer != engine::kDialogOpen) windows.Close(&w);
        return WindowTurn::Hold;
    });
}

void ScreenController::ToggleLeaderboard() {
    // A second press of the same button closes the open window instead of stacking another.
    if (windows.Find(WindowKind::Leaderboard)) {
        windows.Close(WindowKind::Leaderboard);
        return;
    }
    auto board = std::make_unique<LeaderboardWindow>(assets);
    for (const LeaderboardEntry& entry : LeaderboardEntries(*profile)) board->AddEntry(entry);
    OpenRanking(WindowKind::Leaderboard, std::move(board));
}

void ScreenController::ToggleScores() {
    if (windows.Find(WindowKind::Scores)) {
        windows.Close(WindowKind::Scores);
        return;
    }
    auto board = std::make_unique<ScoresWindow>(assets);
    // Reads the progress file from the player's folder afresh each time the window opens.
    for (const ProgressEntry& entry : ReadProgress(ProgressFilePath(profile->GetPlayerDir())))
        board->AddScoreItem(ResultFromEntry(entry), entry.face);
    OpenRanking(WindowKind::Scores, std::move(board));
}

void ScreenController::ToggleTrophies() {
    if (windows.Find(WindowKind::Trophies)) {
        windows.Close(WindowKind::Trophies);
        return;
    }
    // Built from the player's settings record, with no file read here.
    OpenRanking(WindowKind::Trophies, std::make_unique<TrophiesWindow>(assets, profile->GetSettings()));
}

}  // namespace jigsaw
