#pragma once
// The objects every screen shares that are not yet in SharedAssets: sprites, sounds, the veil
// behind dialogs and the screen controller. Plain globals, null until the loading thread has made
// them (AssetLoading.cpp is the one place that creates them); after the hand-over only the main
// thread touches them.
#include <cstdint>
#include <span>

namespace engine {
class Sound;
}
namespace engine {
class Sprite;
}
namespace jigsaw {
class ScreenController;
class LoadingScreen;
}  // namespace jigsaw

// The loading screen while loading runs, then null.
extern jigsaw::LoadingScreen* loading;

// Sprites.
extern engine::Sprite* shadowSplain;      // shadow under a selected picture
extern engine::Sprite* whiteSplain;       // white backing behind pictures
extern engine::Sprite* sprRotPzl;         // mark: pieces of this picture turn
extern engine::Sprite* sprNotRotPzl;      // mark: pieces of this picture do not turn
extern engine::Sprite* sprInfoBack;       // background of a picture's info box
extern engine::Sprite* blackTranslucent;  // the veil behind every dialog, sized to the screen

// Effects.
extern engine::Sound* eButtonDisabled;
extern engine::Sound* eButtonOver;
extern engine::Sound* eButtonPlay;
extern engine::Sound* eButton;
extern engine::Sound* eClosePocket;
extern engine::Sound* eElArrive;
extern engine::Sound* eConHi;
extern engine::Sound* eConMi;
extern engine::Sound* eConLo;
extern engine::Sound* eElPickUp;
extern engine::Sound* eElPut;
extern engine::Sound* eElRotation;
extern engine::Sound* eElRotationWrong;
extern engine::Sound* eGroupsArrive;
extern engine::Sound* eGuiClick;
extern engine::Sound* eLevelWin;
extern engine::Sound* ePuzzleOver;
extern engine::Sound* ePuzzleSelection;
extern engine::Sound* eToolHint;
extern engine::Sound* eToolSort;
extern engine::Sound* eUsePocket;
extern engine::Sound* eWindowClose;
extern engine::Sound* eWindowOpen;
extern engine::Sound* eToolOn;
extern engine::Sound* eToolOff;

// The screen controller.
extern jigsaw::ScreenController* puzzle;

namespace jigsaw {

// Every sound call goes through these: a sound that failed to load is a null global, and a
// missing or broken music pack must leave the game silent, never crash it.
void PlaySound(engine::Sound* s);
// True on the frame the key went down.
bool KeyPressed(int key);
void SetSoundVolume(engine::Sound* s, float v);
// Only a sound that was started has a channel of its own; the mixer reads channel -1 as "all".
void PauseSound(engine::Sound* s);
void ResumeSound(engine::Sound* s);
// A music track: looping, one copy at a time, silent until the player's volume is applied.
void SetupTrack(engine::Sound* s);
void SetMultiStream(engine::Sound* s, bool multi);

// The 25 effect globals (not the two tracks), in the order loading makes them.
std::span<engine::Sound** const> EffectSounds();

// A sprite on a new w x h texture filled with one colour. Call under the loading lock: the
// sprite takes its size from the texture the renderer made last.
engine::Sprite* SolidSprite(int w, int h, std::uint32_t argb);

// Deletes every shared object made by loading and sets its global back to null (the end of the
// process, and tests that start the game more than once).
void ReleaseShared();

}  // namespace jigsaw
