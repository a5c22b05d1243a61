/*
 * Connects the engine's hooks to the game: loading runs on the loading thread through LoadGame,
 * and the frame, window and button hooks forward to the controller the global `puzzle` points at,
 * each doing nothing while it is null, before loading has made it or after teardown. The loading
 * lock engine::cs guards what both threads touch: focus and close handling and the one-slot queue
 * of a picture file, which a drop or the command line fills and TakeQueuedPicture empties.
 */
#include "game/screens/GameCallbacks.h"

#include "game/data/Config.h"
#include "game/data/Language.h"
#include "game/screens/LoadingScreen.h"
#include "game/screens/ScreenController.h"
#include "game/screens/SharedGlobals.h"
#include "engine/gui/DiscEmitter.h"
#include "engine/core/Diag.h"
#include "engine/core/MachineSettings.h"
#include "engine/core/Application.h"
#include "engine/gui/ParticleEmitter.h"
#include "engine/gui/ActionButton.h"
#include "engine/gui/GameCursor.h"

#include <filesystem>
#include <mutex>

namespace jigsaw {

// Defined here, where LoadingScreen and ScreenController are complete types, since destroying the
// unique_ptr members needs them.
LoadedGame::LoadedGame() = default;
LoadedGame::~LoadedGame() = default;

GameCallbacks::GameCallbacks() = default;

// The body runs before the members are destroyed, so `puzzle` is null before the controller inside
// `game` goes.
GameCallbacks::~GameCallbacks() {
    // The buttons' callbacks must never reach a controller that is gone.
    puzzle = nullptr;
}

void GameCallbacks::LoadAssets() { LoadGame(game); }

int GameCallbacks::Update() {
    if (puzzle) puzzle->Update();
    if (game.assets.cursor) game.assets.cursor->Update();
    return 0;
}

void GameCallbacks::Render() {
    if (puzzle) puzzle->Render();
}

void GameCallbacks::RenderOverlay() {
    if (puzzle) puzzle->PostRender();
    if (game.assets.cursor) game.assets.cursor->Render();  // over everything
}

// Focus changes arrive on the main thread while the loading thread may still be making the
// tracks: take the loading lock to read them.
void GameCallbacks::OnFocus(bool gained) {
    std::lock_guard<std::recursive_mutex> lock(engine::cs);
    if (gained) {
        ResumeSound(game.assets.music.menuTrack.get());
        ResumeSound(game.assets.music.tableTrack.get());
        return;
    }
    if (puzzle) puzzle->KeepPuzzleNow();
    PauseSound(game.assets.music.menuTrack.get());
    PauseSound(game.assets.music.tableTrack.get());
}

void GameCallbacks::OnClose() {
    std::lock_guard<std::recursive_mutex> lock(engine::cs);
    if (puzzle) puzzle->KeepBeforeClosing();
}

namespace {

std::string& QueuedPicture() {
    // One slot: a newer path overwrites an unread one.
    static std::string path;
    return path;
}

}  // namespace

void QueuePictureFile(const std::string& path) {
    std::lock_guard<std::recursive_mutex> lock(engine::cs);
    if (puzzle && puzzle->screenState == ScreenController::Screen::Playing) {
        engine::Diag("a picture dropped during play is passed over");
        return;
    }
    QueuedPicture() = path;
}

std::string TakeQueuedPicture() {
    std::lock_guard<std::recursive_mutex> lock(engine::cs);
    std::string path;
    // Swapping hands back the queued path and leaves the slot empty, so each path is taken once.
    path.swap(QueuedPicture());
    return path;
}

void QueueCommandLinePicture(const std::string& path) {
    std::error_code ec;
    // The error_code overload reports failure instead of throwing; then the path is queued as
    // given.
    const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    QueuePictureFile(ec ? path : absolute.string());
}

void GameCallbacks::OnRendererReset() {
    if (puzzle) puzzle->Reset(engine::CurrentApplication()->pixelCount);
}

void GameCallbacks::OnScreenResized() {
    if (puzzle) puzzle->FitScreen();
}

// Before the loading thread exists, so nothing reads a text while it changes.
void GameCallbacks::OnConfigLoaded() { SetLanguage(StartLanguage(engine::MachineLanguage())); }

void GameCallbacks::OnFileDropped(const std::string& path) { QueuePictureFile(path); }

void OnPlayButton() {
    if (puzzle) puzzle->StartSelected();
}

void OnCutOptionsButton() {
    if (puzzle) puzzle->OpenCutOptionsForSelection();
}

void Quit() {
    if (!puzzle) return;
    PlaySound(puzzle->Assets().sounds.buttonPress.get());
    puzzle->AskToLeave();
}

void OnCategoryTab(void* button) {
    // A null button is ignored; the button's userValue selects the tab.
    if (puzzle && button) puzzle->SelectTab(static_cast<engine::ActionButton*>(button)->userValue);
}

}  // namespace jigsaw
