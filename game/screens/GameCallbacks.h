#pragma once
// The game's side of the engine contract: the loading thread's work and the frame callbacks the
// entry point registers with the game object.
#include <string>

namespace engine {
class Application;
}

namespace jigsaw {

// Loading thread: creates every shared font, sprite and sound and finally the controller.
void LoadSharedAssets(void*);
// Main thread, once per update / render / post-render after loading has handed over.
int UpdateFrame();
void RenderFrame();
void RenderOverlay();
// Focus lost and gained: the music pauses and resumes.
void OnFocusLost();
void OnFocusGained();
// The renderer had to rebuild its targets: lay the screens out again.
void OnRendererReset();

// Registers the callbacks above with `game`, as the entry point does.
void InstallCallbacks(engine::Application* game);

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
