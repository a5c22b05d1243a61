#pragma once
// The controller the buttons' callbacks reach, and the calls every screen uses on the shared
// sounds and keys.
#include <cstdint>
#include <memory>

namespace engine {
class Sound;
class Sprite;
}  // namespace engine
namespace jigsaw {
class ScreenController;
}  // namespace jigsaw

// The screen controller, owned by the game's hooks (GameCallbacks): set by the loading thread when it
// makes it, null again when the hooks go. The buttons' callbacks carry no object, so they find it
// here; after the hand-over only the main thread touches it.
extern jigsaw::ScreenController* puzzle;

namespace jigsaw {

// Every sound call goes through these: a sound that failed to load is null, and a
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

// A sprite on a new w x h texture filled with one colour. Call under the loading lock: the
// sprite takes its size from the texture the renderer made last.
std::unique_ptr<engine::Sprite> SolidSprite(int w, int h, std::uint32_t argb);

}  // namespace jigsaw
