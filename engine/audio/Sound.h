#pragma once
// One sound on SDL_mixer, from a file or from memory: an effect, or a looping melody. A sound
// that failed to load does nothing.
#include <cstddef>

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
    int Play();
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

}  // namespace engine
