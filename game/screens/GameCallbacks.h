#pragma once
// The game's side of the engine contract: the loading thread's work and the frame and window
// hooks the game object calls, in one object the entry point sets on it.
#include "engine/core/GameHooks.h"
#include "game/screens/SharedAssets.h"

#include <string>

namespace jigsaw {

class GameCallbacks : public engine::GameHooks {
public:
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
    SharedAssets& Assets() { return assets; }

private:
    SharedAssets assets;
};

// Loading thread: fills `assets` one by one, each under the loading lock, then makes the controller
// over them and ends the loading phase.
void LoadSharedAssets(SharedAssets& assets);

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
