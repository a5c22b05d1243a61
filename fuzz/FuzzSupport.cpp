/*
 * Shared helpers for the fuzz targets, built around one scratch folder per process that every
 * written file, pack, picture and the headless game's home folder lands in. Targets use
 * FreshFolder, WriteBytes and WritePack to lay input on disk, Game for the engine object the
 * loaders need, and InFolder when a loader reads relative to the working folder. Registry and
 * Register collect FUZZ_REPLAY bodies, and Violated turns a failed check into an abort the fuzzer
 * records.
 */
#include "FuzzSupport.h"

#include "engine/core/Diag.h"
#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/platform/Display.h"
#include "engine/platform/ImageCodec.h"

#include <zip.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <unistd.h>

namespace fuzzsupport {

namespace {

// The loaders explain every refusal; a fuzzer calls them millions of times.
void Silent(std::string_view) {}
// Runs during static initialisation, so the loaders are silenced before any target runs; setting
// the variable to any value, even an empty one, keeps their messages.
[[maybe_unused]] const bool kQuiet = [] {
    if (!std::getenv("JIGSAW_TABLE_FUZZ_VERBOSE")) engine::SetDiagSink(&Silent);
    return true;
}();

// mkdtemp both names and creates the folder; without it no target can write, so failure aborts.
struct ScratchFolder {
    std::string path;
    ScratchFolder() {
        const char* base = std::getenv("TMPDIR");
        std::string tmpl = std::string(base && *base ? base : "/tmp") + "/zelfuzz.XXXXXX";
        if (!mkdtemp(tmpl.data())) {
            std::perror("zelfuzz: mkdtemp");
            std::abort();
        }
        path = tmpl;
    }
    ~ScratchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

}  // namespace

// A function-local static, so FUZZ_TARGET registrations running in other files' static
// initialisers find it built whatever the initialisation order.
std::vector<std::pair<std::string, Entry>>& Registry() {
    static std::vector<std::pair<std::string, Entry>> entries;
    return entries;
}

// Returns true only so the macro can use the call to initialise a static bool.
bool Register(const char* name, Entry entry) {
    Registry().emplace_back(name, entry);
    return true;
}

// Made on the first call and removed when statics are destroyed at normal exit; an abort from
// Violated leaves it behind.
const std::string& Scratch() {
    static ScratchFolder folder;
    return folder.path;
}

// Errors are ignored, so the path comes back even if creation failed; a later WriteBytes then
// reports false.
std::string FreshFolder(const std::string& name) {
    const std::string dir = Scratch() + "/" + name;
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    std::filesystem::create_directories(dir, ec);
    return dir;
}

// The stream's state after the write covers both a failed open and a short write.
bool WriteBytes(const std::string& path, const void* data, std::size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    return static_cast<bool>(out);
}

// Flag 0 leaves the buffers owned by `members`, which outlive zip_close. A source not taken by
// zip_file_add is freed here, and zip_discard drops the archive unwritten.
bool WritePack(const std::string& path, const Members& members, const char* password) {
    int err = 0;
    zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!z) return false;
    for (const auto& [name, bytes] : members) {
        zip_source_t* src = zip_source_buffer(z, bytes.data(), bytes.size(), 0);
        const zip_int64_t idx = src ? zip_file_add(z, name.c_str(), src, ZIP_FL_ENC_UTF_8) : -1;
        if (idx < 0) {
            if (src) zip_source_free(src);
            zip_discard(z);
            return false;
        }
        if (password && zip_file_set_encryption(z, static_cast<zip_uint64_t>(idx), ZIP_EM_TRAD_PKWARE, password) != 0) {
            zip_discard(z);
            return false;
        }
    }
    // zip_close leaves the handle open when it fails, so it still has to be discarded.
    if (zip_close(z) == 0) return true;
    zip_discard(z);
    return false;
}

// Every pixel has full alpha. SavePng writes only to a file, so the bytes come back through
// small.png, which each call overwrites.
std::string SmallPng(int w, int h) {
    std::vector<std::uint32_t> px(static_cast<std::size_t>(w) * h);
    for (std::size_t i = 0; i < px.size(); ++i) px[i] = 0xFF000000u | static_cast<std::uint32_t>(i * 2654435761u >> 8);
    const std::string file = Scratch() + "/small.png";
    if (!engine::SavePng(file.c_str(), px.data(), w, h)) return {};
    return engine::ReadWholeFile(file).value_or(std::string());
}

// Driver settings from the environment win (overwrite 0). HOME and XDG_DATA_HOME are forced into
// the scratch folder. The object is never deleted, so it outlives every target.
engine::Application& Game() {
    static engine::Application* game = [] {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        const std::string home = Scratch() + "/home";
        std::filesystem::create_directories(home);
        setenv("XDG_DATA_HOME", home.c_str(), 1);
        setenv("HOME", home.c_str(), 1);
        engine::SetDisplayOverride({1920, 1080}, {{1024, 768, 60}, {1920, 1080, 60}});
        auto* g = new engine::Application;
        engine::SetCurrentApplication(g);
        g->UseRecordingDevice(true);
        if (g->Init("Fuzz", "Game") != 0) Violated("the headless game does not start");
        return g;
    }();
    return *game;
}

bool EnterFolder(const std::string& dir, std::string& previous) {
    char buf[4096];
    if (!getcwd(buf, sizeof buf) || chdir(dir.c_str()) != 0) return false;
    previous = buf;
    return true;
}

// Later targets write to relative paths, so staying in the wrong folder aborts.
void LeaveFolder(const std::string& previous) {
    if (chdir(previous.c_str()) != 0) Violated("cannot go back to the working folder");
}

// Flushing first keeps the message from being lost to the abort.
void Violated(const char* what) {
    std::fprintf(stderr, "zelfuzz: %s\n", what);
    std::fflush(stderr);
    std::abort();
}

}  // namespace fuzzsupport
