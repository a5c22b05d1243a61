#pragma once
// What the fuzz targets share: a scratch folder per process, a data pack writer, a headless game
// object and the entry macro. A target is one source file in targets/ that opens with
// FUZZ_TARGET(name) and hands the input to one of the game's real loaders.
//
// Built with libFuzzer the macro defines LLVMFuzzerTestOneInput. Built with FUZZ_REPLAY (the
// test suite) it registers the body under its name instead, so one test program can run every
// target over its committed corpus.
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Application;
}

namespace fuzzsupport {

using Entry = int (*)(const std::uint8_t* data, std::size_t size);

std::vector<std::pair<std::string, Entry>>& Registry();
bool Register(const char* name, Entry entry);

// This process's scratch folder under TMPDIR, made on first use and emptied at exit; nothing a
// target writes lands anywhere else.
const std::string& Scratch();
// A folder inside the scratch folder, made empty.
std::string FreshFolder(const std::string& name);
// Writes the bytes to `path` (replacing it). False when it cannot be written.
bool WriteBytes(const std::string& path, const void* data, std::size_t size);

// A data pack as the game's packs are made: every member deflated and encrypted with `password`.
using Members = std::vector<std::pair<std::string, std::string>>;
bool WritePack(const std::string& path, const Members& members, const char* password);
// A small opaque picture as PNG bytes.
std::string SmallPng(int w, int h);

// The headless game object: recording device, a 1920 x 1080 desktop and its per-user folder
// inside the scratch folder. Made on first use and current from then on.
engine::Application& Game();

// Runs `fn` with `dir` as the working folder, then goes back.
template <class Fn>
void InFolder(const std::string& dir, Fn&& fn);
bool EnterFolder(const std::string& dir, std::string& previous);
void LeaveFolder(const std::string& previous);

template <class Fn>
void InFolder(const std::string& dir, Fn&& fn) {
    std::string previous;
    if (!EnterFolder(dir, previous)) return;
    fn();
    LeaveFolder(previous);
}

// A broken promise of a loader: reported like a memory error, so the fuzzer keeps the input.
[[noreturn]] void Violated(const char* what);
inline void Expect(bool ok, const char* what) {
    if (!ok) Violated(what);
}

}  // namespace fuzzsupport

#ifdef FUZZ_REPLAY
#define FUZZ_TARGET(name)                                                                    \
    static int FuzzOne(const std::uint8_t* data, std::size_t size);                          \
    [[maybe_unused]] static const bool kRegistered = fuzzsupport::Register(#name, &FuzzOne); \
    static int FuzzOne(const std::uint8_t* data, std::size_t size)
#else
#define FUZZ_TARGET(name) extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
#endif
