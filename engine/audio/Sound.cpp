#include "engine/audio/Sound.h"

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

namespace {

bool AudioRunning() { return SDL_WasInit(SDL_INIT_AUDIO) != 0; }

Mix_Chunk* Decode(SDL_RWops* rw, const char* what) {
    if (!AudioRunning()) {
        // Refuse quietly rather than abort: the game simply stays silent.
        Diag(std::string("sound ") + what + " made while audio is not running: silent");
        if (rw) SDL_RWclose(rw);
        return nullptr;
    }
    if (!rw) {
        Diag(std::string("sound ") + what + ": " + SDL_GetError());
        return nullptr;
    }
    // The stream is closed here: the mixer leaks it when it gives up before the first bytes.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(rw, 0);
    SDL_RWclose(rw);
    if (!chunk) Diag(std::string("sound ") + what + " cannot be decoded: " + Mix_GetError());
    return chunk;
}

std::uint32_t Le32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// What a sound from memory may be: Ogg Vorbis, as every sound of the game is, or a RIFF WAVE (the
// test tones). The library allocates a WAVE chunk's declared size before reading it, so each
// chunk up to the samples must lie within the bytes: a few hundred bytes could ask for gigabytes.
bool AcceptableSound(const char* data, unsigned size) {
    const auto* p = reinterpret_cast<const unsigned char*>(data);
    const std::size_t n = size;
    if (n >= 4 && std::memcmp(p, "OggS", 4) == 0) return true;
    if (n < 12 || std::memcmp(p, "RIFF", 4) != 0 || std::memcmp(p + 8, "WAVE", 4) != 0) return false;
    for (std::size_t at = 12; at <= n && n - at >= 8;) {
        const std::size_t length = Le32(p + at + 4);
        if (length > n - at - 8) return false;
        if (std::memcmp(p + at, "data", 4) == 0) return true;
        at += 8 + length + (length & 1);
    }
    return false;
}

}  // namespace

Sound::Sound(const char* path) {
    // Read as any file of the working folder: a regular file of a sound's size, then decoded like
    // a pack member (a named pipe or a device in its place would block or never end).
    std::string why;
    std::optional<std::string> bytes = path ? ReadWholeFile(path, kMaxSoundFile, &why) : std::nullopt;
    if (!bytes) {
        Diag(std::string("sound ") + (path ? path : "(null)") + " is not read: " + why);
        return;
    }
    Load(bytes->data(), static_cast<unsigned>(bytes->size()), path);
}

Sound::Sound(char* data, unsigned size) { Load(data, size, "(memory)"); }

void Sound::Load(const char* data, unsigned size, const char* what) {
    if (data && size > 0 && !AcceptableSound(data, size)) {
        Diag(std::string("sound ") + what + " cannot be decoded: neither Ogg Vorbis nor a whole RIFF WAVE");
        return;
    }
    SDL_RWops* rw = (data && size > 0 && size <= INT_MAX) ? SDL_RWFromConstMem(data, static_cast<int>(size)) : nullptr;
    chunk = Decode(rw, what);
}

Sound::~Sound() {
    if (chunk) Mix_FreeChunk(chunk);
}

int Sound::Play() {
    if (!chunk) return 0;
    if (!multistream) {
        if (multiPlayed) return 1;
        channel = Mix_PlayChannel(-1, chunk, loops);
        return 0;
    }
    Mix_PlayChannel(-1, chunk, loops);
    multiPlayed = true;
    return 0;
}

// A channel is handed to another sound once this one stopped: only a channel that still plays
// this chunk is ours.
bool Sound::Playing() const {
    return chunk && channel >= 0 && Mix_Playing(channel) != 0 && Mix_GetChunk(channel) == chunk;
}

void Sound::Stop() {
    if (!chunk) return;
    if (channel < 0 || Mix_GetChunk(channel) == chunk) Mix_HaltChannel(channel);
}

void Sound::Pause() {
    if (chunk) Mix_Pause(channel);
}

void Sound::Resume() {
    if (chunk) Mix_Resume(channel);
}

void Sound::SetLooping(bool repeat) {
    if (chunk) loops = repeat ? -1 : 0;
}

void Sound::SetOverlapping(bool multi) {
    if (chunk) multistream = multi;
}

void Sound::SetVolume(float v) {
    if (chunk) Mix_VolumeChunk(chunk, SoundSystem::MixerVolumeOf(v));
}

int Sound::MixerVolume() const { return chunk ? Mix_VolumeChunk(chunk, -1) : 0; }

}  // namespace engine
