/*
 * Builds a test's private copy of the built working folder by walking it recursively. Folders are
 * created anew and regular files up to 256 KiB are copied. Larger files, and entries that are
 * neither folders nor regular files, become links back into the built folder. The TempDir member
 * provides the destination.
 */
#include "support/WorkFolder.h"

#include <cstdint>
#include <filesystem>

namespace testsupport {

namespace {

namespace fs = std::filesystem;

// Larger files are packs and pictures the game only reads: linked, not copied.
constexpr std::uintmax_t kCopiedUpTo = 256 * 1024;

void Mirror(const fs::path& from, const fs::path& to, bool splash, bool top) {
    for (const fs::directory_entry& e : fs::directory_iterator(from)) {
        const std::string name = e.path().filename().string();
        // Only at the top level; logo files deeper down are mirrored like any other file.
        if (top && !splash && (name == "logo1.png" || name == "logo2.png")) continue;
        const fs::path target = to / name;
        if (e.is_directory()) {
            fs::create_directory(target);
            Mirror(e.path(), target, splash, false);
        } else if (e.is_regular_file() && e.file_size() <= kCopiedUpTo) {
            fs::copy_file(e.path(), target);
        } else {
            fs::create_symlink(e.path(), target);
        }
    }
}

}  // namespace

std::string BuiltWorkFolder() { return std::string(TEST_BINARY_DIR) + "/run"; }

// dir is constructed before the body runs, so the destination already exists when Mirror starts.
WorkFolder::WorkFolder(bool splash) { Mirror(BuiltWorkFolder(), dir.path(), splash, true); }

}  // namespace testsupport
