#pragma once
// The game's side of the engine contract: the loading thread's work and the frame and window
// hooks the game object calls, in one object the entry point sets on it.
#include "engine/core/GameHooks.h"
#include "game/screens/SharedAssets.h"

#include <memory>
#include <string>

namespace jigsaw {

class LoadingScreen;
class ScreenController;

// What the loading thread makes: the shared assets, the loading screen while it runs (then null)
// and, last, the controller over the assets.
struct LoadedGame {
    LoadedGame();
    ~LoadedGame();
    LoadedGame(const LoadedGame&) = delete;
    LoadedGame& operator=(const LoadedGame&) = delete;

    SharedAssets assets;
    std::unique_ptr<LoadingScreen> loadingScreen;
    std::unique_ptr<ScreenController> controller;  // declared last: it goes first, the assets after
};

class GameCallbacks : public engine::GameHooks {
public:
    GameCallbacks();
    ~GameCallbacks() override;
    GameCallbacks(const GameCallbacks&) = delete;
    GameCallbacks& operator=(const GameCallbacks&) = delete;

    // Loading thread: creates every shared font, sprite and sound and finally the controller.
    void LoadAssets() override;
    // Main thread, once per update / render / post-render after loading has handed over.
    int Update() override;
    void Render() override;
    void RenderOverlay() override;
    // Focus lost: the puzzle in play is kept and the music pauses; gained: the music resumes.
    void OnFocus(bool gained) override;
    // The renderer had to rebuild its targets: lay the screens out again.
    void OnRendererReset() override;
    void OnScreenResized() override;
    // The close button, the window manager or a quit signal: the puzzle in play is kept first.
    void OnClose() override;
    // The language of this start: game.xml's choice, else the locale's.
    void OnConfigLoaded() override;
    // Queued for the menu, as QueuePictureFile.
    void OnFileDropped(const std::string& path) override;

    // Filled by the loading thread; whole once the loading phase has ended.
    SharedAssets& Assets() { return game.assets; }
    // The loading screen while loading runs, then null; read it under the loading lock.
    LoadingScreen* Loading() const { return game.loadingScreen.get(); }

private:
    LoadedGame game;
};

// Loading thread: fills the assets one by one, each under the loading lock, then makes the
// controller over them (and points `puzzle` at it) and ends the loading phase.
void LoadGame(LoadedGame& game);

// Button actions that forward to the controller.
void OnPlayButton();
void OnCutOptionsButton();
void Quit();
void OnCategoryTab(void* button);
// A picture file dropped on the window or named on the command line: it waits (the newest one)
// until the menu has the input, then opens the options screen. A drop while a puzzle is on the
// table is passed over. Taking it empties the slot.
void QueuePictureFile(const std::string& path);
std::string TakeQueuedPicture();
// The command line's picture, made absolute against the working folder now (the game changes
// it to its data folder before the menu), then queued.
void QueueCommandLinePicture(const std::string& path);
// The board ended edge-only mode itself: the play panel releases its border button.
void ReleaseEdgeOnlyButton();

}  // namespace jigsaw
