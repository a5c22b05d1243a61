#pragma once
// The player's own pictures: the pictures folder as the desktop names it, and the picture files
// at its top level and one level of sub-folders. Only names and file facts; nothing is decoded.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace jigsaw {

class OwnPictures {
public:
    struct Entry {
        std::string path;         // as found, for opening (any bytes a file name may hold)
        std::string displayName;  // the file name as valid UTF-8 without control characters
        std::uint64_t size = 0;
        std::int64_t modified = 0;  // nanoseconds since 1970: with path and size, a preview's key
    };

    struct Listing {
        std::vector<Entry> entries;  // sorted by path, byte by byte
        bool capped = false;         // more pictures (or folder entries) were there than are listed
    };

    // As many as a shipped category may hold.
    static constexpr int kMaxPictures = 1000;
    // Folder entries looked at in all, pictures or not: a huge folder costs a bounded time.
    static constexpr int kMaxExamined = 20000;

    // XDG_PICTURES_DIR from $XDG_CONFIG_HOME/user-dirs.dirs (else ~/.config/user-dirs.dirs),
    // else ~/Pictures. Empty when there is no home to find either in.
    static std::string PicturesFolder();
    // The same from the given values (null or empty: unset).
    static std::string PicturesFolder(const char* home, const char* configHome);
    // The last well-formed XDG_PICTURES_DIR line of a user-dirs.dirs text, $HOME expanded; empty
    // when none (a folder equal to the home itself means "none" there).
    static std::string PicturesDirFromUserDirs(std::string_view text, const std::string& home);

    // png, jpg, jpeg or webp, in any case: what the picture decoder takes.
    static bool IsPictureName(std::string_view name);
    static std::string DisplayName(std::string_view fileName);

    // Picture files in `folder` and its sub-folders (one level). Hidden names are passed over, so
    // are named pipes, devices and sockets. A link counts only when it leads to a regular file
    // inside `folder`; a link to a folder is never entered.
    static Listing List(const std::string& folder, int maxPictures = kMaxPictures);
};

}  // namespace jigsaw
