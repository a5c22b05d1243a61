/*
 * Opens SDL's audio subsystem and the mixer once, and falls back to SDL's dummy driver when no
 * device opens and the environment did not name a driver. Sounds are handed out only when one of
 * these opens worked. Two flags are kept apart: startedAudio records that the subsystem is up, and
 * ready records that the mixer is open, so the destructor undoes only what succeeded.
 */
#include "engine/audio/SoundSystem.h"

#include "engine/core/Diag.h"
#include "engine/core/Files.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <cstdlib>
#include <optional>
#include <string>

namespace engine {

int SoundSystem::MixerVolumeOf(float v) {
    // Positive infinity gives full volume; NaN and negative infinity give 0, because NaN > 0 is
    // false.
    if (!std::isfinite(v)) return v > 0 ? MIX_MAX_VOLUME : 0;
    // For example, 0.5 gives 64 of the mixer's 128; 1.2 rounds to 154, which is clamped to 128.
    long r = std::lround(static_cast<double>(v) * MIX_MAX_VOLUME);
    if (r < 0) return 0;
    if (r > MIX_MAX_VOLUME) return MIX_MAX_VOLUME;
    return static_cast<int>(r);
}

bool SoundSystem::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Diag(std::string("audio: ") + SDL_GetError());
        return false;
    }
    // This is set as soon as the subsystem is up so that the failure branch below, or the
    // destructor, shuts it down again.
    startedAudio = true;
    if (Mix_OpenAudio(frequency, format, channels, chunkSize) != 0) {
        Diag(std::string("audio: the mixer cannot open: ") + Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        startedAudio = false;
        return false;
    }
    return true;
}

SoundSystem::SoundSystem() {
    ready = Open();
    // A second try is made only when the user left SDL_AUDIODRIVER unset, so an explicit choice is
    // never overridden.
    if (!ready && !std::getenv("SDL_AUDIODRIVER")) {
        // No sound card: SDL never picks its dummy driver by itself, so ask for it and run silent.
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        ready = Open();
        if (ready) Diag("audio: no device, running silent");
    }
    if (!ready) Diag("audio: running without sound");
}

SoundSystem::~SoundSystem() {
    if (ready) Mix_CloseAudio();
    if (startedAudio) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Sound* SoundSystem::LoadSound(const char* path) {
    // Returns null without creating a Sound when neither open succeeded.
    if (!ready) return nullptr;
    lastSound = new Sound(path);
    return lastSound;
}

Sound* SoundSystem::LoadSound(char* data, unsigned size) {
    if (!ready) return nullptr;
    lastSound = new Sound(data, size);
    return lastSound;
}

}  // namespace engine
