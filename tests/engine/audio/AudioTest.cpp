/*
 * Tests engine::SoundSystem and engine::Sound against SDL_mixer: how a 0 to 1 volume maps onto the
 * mixer's scale, the format the mixer is opened with, how sounds take, share and give up mixer
 * channels, and which sounds are refused at load. Most tests build their own SoundSystem and load
 * sounds from in-memory WAVE bytes made by ToneWav, through the Sound helper. The mixer's own
 * queries (Mix_Playing, Mix_Paused, Mix_QuerySpec) check each outcome, so the tests do not rely
 * only on the engine's report of itself. Environment variables pick the SDL audio driver for the
 * tests on a missing device, the fallback and the disk output.
 */
#include "engine/audio/SoundSystem.h"
#include "support/Fixtures.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <string>

namespace {

using testsupport::ToneWav;

// Passes the bytes as a pointer and an unsigned length and puts the returned raw pointer in a
// unique_ptr, so each test owns and frees its sound. The pointer can be null, as the test where
// audio is down shows.
std::unique_ptr<engine::Sound> Sound(engine::SoundSystem& ss, std::string& bytes) {
    return std::unique_ptr<engine::Sound>(ss.LoadSound(bytes.data(), unsigned(bytes.size())));
}

// The volume is scaled by 128 to a whole number: 0.5 gives 64, and 0.3 × 128 = 38.4 gives 38.
// Values below 0, and NaN, give 0. Values above 1, and infinity, give 128.
TEST(Audio, VolumeMapsOntoTheMixerScale) {
    struct Case {
        float v;
        int mixer;
    } cases[] = {
        {0.5f, 64},
        {1.0f, 128},
        {0.0f, 0},
        {0.3f, 38},
        {-0.2f, 0},
        {7.0f, 128},
        {std::numeric_limits<float>::quiet_NaN(), 0},
        {std::numeric_limits<float>::infinity(), 128},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::SoundSystem::MixerVolumeOf(c.v), c.mixer) << c.v;
}

// Mix_QuerySpec returns 1 only once the mixer is open, and the engine must have opened it at 22050
// Hz, signed 16-bit little-endian, in stereo.
TEST(Audio, OpensWithTheGamesFormatOnTheDummyDriver) {
    engine::SoundSystem ss;
    ASSERT_TRUE(ss.ready);
    int freq = 0, chans = 0;
    Uint16 fmt = 0;
    ASSERT_EQ(Mix_QuerySpec(&freq, &fmt, &chans), 1);
    EXPECT_EQ(freq, 22050);
    EXPECT_EQ(fmt, AUDIO_S16LSB);
    EXPECT_EQ(chans, 2);
}

TEST(Audio, PlayingVolumesAndRepeats) {
    engine::SoundSystem ss;
    ASSERT_TRUE(ss.ready);
    std::string wav = ToneWav(1.0);
    auto melody = Sound(ss, wav);
    ASSERT_TRUE(melody && melody->Loaded());
    EXPECT_EQ(ss.lastSound, melody.get());
    // A loaded sound holds no channel until it plays; -1 stands for none.
    EXPECT_EQ(melody->Channel(), -1);

    melody->SetLooping(true);
    // SetLooping(true) stores -1 as the loop count, the mixer's value for repeating without end.
    EXPECT_EQ(melody->Loops(), -1);
    melody->SetVolume(0.0f);
    EXPECT_EQ(melody->MixerVolume(), 0);
    // Silent, yet it takes a channel; played twice it plays twice over itself.
    EXPECT_EQ(melody->Play(), 0);
    int first = melody->Channel();
    ASSERT_GE(first, 0);
    EXPECT_EQ(melody->Play(), 0);
    // The second Play takes a fresh channel while the first copy goes on, so Channel() reports the
    // newer channel and the mixer counts two playing.
    EXPECT_NE(melody->Channel(), first);
    EXPECT_EQ(Mix_Playing(-1), 2);
    melody->SetVolume(1.0f);
    EXPECT_EQ(melody->MixerVolume(), 128);
    melody->SetVolume(0.5f);
    EXPECT_EQ(melody->MixerVolume(), 64);
    melody->Stop();
    EXPECT_EQ(Mix_Playing(melody->Channel()), 0);
}

// A sound remembers the last channel it played on, but Playing() and Stop() must also check that
// the channel still plays this sound. Here the channel freed by one is handed to two, and one must
// neither claim it nor silence it.
TEST(Audio, AChannelHandedOnBelongsToTheNewSoundOnly) {
    engine::SoundSystem ss;
    ASSERT_TRUE(ss.ready);
    std::string wav1 = ToneWav(1.0), wav2 = ToneWav(1.0);
    auto one = Sound(ss, wav1), two = Sound(ss, wav2);
    ASSERT_TRUE(one && two);
    EXPECT_FALSE(one->Playing()) << "never started";
    one->Play();
    EXPECT_TRUE(one->Playing());
    one->Stop();
    EXPECT_FALSE(one->Playing());
    two->Play();
    ASSERT_EQ(two->Channel(), one->Channel()) << "the freed channel is taken again";
    EXPECT_TRUE(two->Playing());
    EXPECT_FALSE(one->Playing()) << "its old channel plays another sound";
    one->Stop();
    EXPECT_TRUE(two->Playing()) << "stopping the old sound leaves the new one alone";
}

// With overlapping on, each Play takes its own channel and the sound keeps none, so Channel()
// stays -1. Once overlapping is off, Play returns 1 and starts nothing, and the two copies already
// started still play.
TEST(Audio, MultistreamPlaysOnceThenRefusesSingleStream) {
    engine::SoundSystem ss;
    std::string wav = ToneWav(0.3);
    auto tick = Sound(ss, wav);
    ASSERT_TRUE(tick);
    tick->SetOverlapping(true);
    EXPECT_EQ(tick->Play(), 0);
    EXPECT_EQ(tick->Play(), 0);
    EXPECT_EQ(tick->Channel(), -1);
    EXPECT_EQ(Mix_Playing(-1), 2);
    tick->SetOverlapping(false);
    EXPECT_EQ(tick->Play(), 1);
    EXPECT_EQ(Mix_Playing(-1), 2);
}

// A sound that never played has no channel, and pausing or resuming it acts on every channel. So
// the idle sound here pauses and resumes the one that plays.
TEST(Audio, PausingASoundNeverPlayedPausesEveryChannel) {
    engine::SoundSystem ss;
    std::string wav = ToneWav(1.0);
    auto playing = Sound(ss, wav), idle = Sound(ss, wav);
    playing->Play();
    // The mixer stamps a pause with SDL's tick count, and a stamp of 0 reads as "not paused".
    SDL_Delay(5);
    idle->Pause();
    EXPECT_EQ(Mix_Paused(playing->Channel()), 1);
    idle->Resume();
    EXPECT_EQ(Mix_Paused(playing->Channel()), 0);
    playing->Pause();
    EXPECT_EQ(Mix_Paused(playing->Channel()), 1);
}

// Junk bytes and a missing path both still give a Sound object, one that is not loaded. Every call
// on it then does nothing: Play returns 0, the loop count stays 0 even after SetLooping, and no
// channel plays.
TEST(Audio, UndecodableOrMissingSoundsStaySilent) {
    engine::SoundSystem ss;
    testsupport::DiagCapture diag;
    std::string junk = "OggS but not really a sound";
    auto bad = Sound(ss, junk);
    ASSERT_TRUE(bad);
    EXPECT_FALSE(bad->Loaded());
    std::unique_ptr<engine::Sound> missing(ss.LoadSound("/nonexistent/sound.ogg"));
    ASSERT_TRUE(missing);
    EXPECT_FALSE(missing->Loaded());
    for (engine::Sound* s : {bad.get(), missing.get()}) {
        s->SetLooping(true);
        s->SetVolume(1.0f);
        EXPECT_EQ(s->Play(), 0);
        s->Pause();
        s->Stop();
        EXPECT_EQ(s->Loops(), 0);
    }
    EXPECT_EQ(Mix_Playing(-1), 0);
    EXPECT_TRUE(diag.Contains("cannot be decoded"));
}

// Chunk sizes are trusted by the decoder, which allocates them before reading: a WAVE that claims
// more than it holds, or a format the game never ships, is refused before it gets there.
TEST(Audio, SoundsThatClaimMoreThanTheyHoldAreRefused) {
    engine::SoundSystem ss;
    ASSERT_TRUE(ss.ready);
    const std::string tone = ToneWav(0.1);
    const std::size_t dataAt = tone.find("data");
    ASSERT_NE(dataAt, std::string::npos);
    // Writes `length` little-endian into the four bytes after the chunk id at `at`; with at =
    // dataAt this overwrites the data chunk's size field.
    auto withLength = [&](std::size_t at, std::uint32_t length) {
        std::string w = tone;
        for (int i = 0; i < 4; ++i) w[at + 4 + i] = static_cast<char>(length >> (8 * i));
        return w;
    };
    struct Case {
        const char* what;
        std::string bytes;
        bool loaded;
    } cases[] = {
        {"the tone as made", tone, true},
        {"samples of nearly 4 GiB", withLength(dataAt, 0xF0000000u), false},
        {"samples one byte beyond the end", withLength(dataAt, static_cast<std::uint32_t>(tone.size() - dataAt - 7)),
         false},
        {"a format chunk beyond the end", withLength(12, 0x7FFFFFF0u), false},
        {"no samples at all", tone.substr(0, dataAt), false},
        {"AIFF",
         "FORM\x00\x00\x00\x20"
         "AIFFCOMM" +
             std::string(24, '\x01'),
         false},
    };
    // Every case still yields a Sound object; only Loaded() tells the refused ones apart.
    for (Case& c : cases) {
        auto sound = Sound(ss, c.bytes);
        ASSERT_TRUE(sound) << c.what;
        EXPECT_EQ(sound->Loaded(), c.loaded) << c.what;
    }
}

// An unknown driver name leaves ready false, and both LoadSound forms then return null instead of
// ending the program.
TEST(Audio, NoDeviceMeansNoSoundsAndNoExit) {
    const testsupport::ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    engine::SoundSystem ss;
    EXPECT_FALSE(ss.ready);
    std::string wav = ToneWav(0.1);
    EXPECT_EQ(ss.LoadSound(wav.data(), unsigned(wav.size())), nullptr);
    EXPECT_EQ(ss.LoadSound("x.ogg"), nullptr);
    // A sound made with audio down is refused, not fatal.
    engine::Sound orphan(wav.data(), unsigned(wav.size()));
    EXPECT_FALSE(orphan.Loaded());
}

TEST(Audio, WithoutADriverNamedFallsBackRatherThanFailing) {
    // With SDL_AUDIODRIVER removed from the environment, SDL chooses a driver itself, and opening
    // must still succeed.
    const testsupport::ScopedEnv driver("SDL_AUDIODRIVER", std::nullopt);
    engine::SoundSystem ss;
    EXPECT_TRUE(ss.ready);
}

TEST(Audio, ASoundReallyReachesTheOutput) {
    testsupport::TempDir dir;
    const std::string out = dir / "mix.raw";
    // The disk driver writes the mixed output to the file named by SDL_DISKAUDIOFILE. The inner
    // scope closes the SoundSystem before the file is read.
    const testsupport::ScopedEnv driver("SDL_AUDIODRIVER", "disk"), file("SDL_DISKAUDIOFILE", out);
    {
        engine::SoundSystem ss;
        ASSERT_TRUE(ss.ready);
        std::string wav = ToneWav(0.4);
        auto tone = Sound(ss, wav);
        tone->SetVolume(1.0f);
        tone->Play();
        // The disk driver mixes in real time; give it the length of the tone.
        for (int i = 0; i < 60 && Mix_Playing(tone->Channel()); ++i) SDL_Delay(10);
        // After the channel stops, the extra 100 ms lets the last mixed buffers reach the file.
        SDL_Delay(100);
    }
    std::string raw = testsupport::ReadFile(out);
    // 4096 bytes is at least 1024 stereo frames of 16-bit samples.
    ASSERT_GE(raw.size(), 4096u);
    int peak = 0;
    // Reads the output as signed 16-bit samples, the format opened above, and keeps the largest
    // magnitude. memcpy is used because the string's bytes need not be aligned for int16_t. A peak
    // above 8000 shows that the tone was mixed in at full volume, not silence.
    for (size_t i = 0; i + 1 < raw.size(); i += 2) {
        int16_t s;
        std::memcpy(&s, raw.data() + i, 2);
        peak = std::max(peak, std::abs(int(s)));
    }
    EXPECT_GT(peak, 8000);
}

}  // namespace
