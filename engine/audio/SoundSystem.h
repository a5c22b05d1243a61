#pragma once
// Sound system and sounds on SDL_mixer: effects and the two looping melodies.
#include <cstddef>
#include <cstdint>

struct Mix_Chunk;

namespace engine {

class Sound {
public:
    explicit Sound(const char* path);
    Sound(char* data, unsigned size);
    ~Sound();
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    // 1 when the play was refused (a multistream sound already played), else 0.
    int Render(int = 0);
    void Stop();
    void Pause();
    void Resume();
    void SetLooping(bool repeat);
    void SetOverlapping(bool multi);
    void SetVolume(float v);

    bool Loaded() const { return chunk != nullptr; }
    int Channel() const { return channel; }
    // Whether the copy started last is still sounding.
    bool Playing() const;
    int Loops() const { return loops; }
    bool MultiPlayed() const { return multiPlayed; }
    int MixerVolume() const;

    // The largest sound file read from the working folder: minutes of music.
    static constexpr std::size_t kMaxSoundFile = 32u << 20;

private:
    void Load(const char* data, unsigned size, const char* what);

    Mix_Chunk* chunk = nullptr;
    bool multistream = false;
    bool multiPlayed = false;
    int loops = 0;
    int channel = -1;
};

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

} // namespace engine
