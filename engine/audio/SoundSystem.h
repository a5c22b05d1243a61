#pragma once
// The sound system on SDL_mixer: opens the mixer and loads the sounds (Sound.h), effects and
// the two looping melodies.
#include "engine/audio/Sound.h"

#include <cstdint>

namespace engine {

class SoundSystem {
public:
    SoundSystem();
    ~SoundSystem();
    SoundSystem(const SoundSystem&) = delete;
    SoundSystem& operator=(const SoundSystem&) = delete;

    // The caller owns the sound; null while the mixer is not open.
    Sound* LoadSound(const char* path);
    Sound* LoadSound(char* data, unsigned size);

    int frequency = 22050;
    uint16_t format = 0x8010;
    int channels = 2;
    int chunkSize = 2048;
    bool ready = false;
    Sound* lastSound = nullptr;

    // Mixer volume 0..128 for a volume 0..1; anything else is clamped, NaN is silence.
    static int MixerVolumeOf(float v);

private:
    bool Open();
    bool startedAudio = false;
};

}  // namespace engine
