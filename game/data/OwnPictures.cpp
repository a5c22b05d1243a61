#include "game/data/OwnPictures.h"

#include "engine/core/Utf.h"
#include "engine/core/Files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <optional>

namespace jigsaw {

namespace {

std::string Trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return std::string(s);
}

// The value of one line `XDG_PICTURES_DIR="..."`, as xdg-user-dirs writes it: quoted, either an
// absolute path or one starting with $HOME, backslash escaping the next character.
std::optional<std::string> PicturesLine(const std::string& line, const std::string& home) {
    static constexpr std::string_view kKey = "XDG_PICTURES_DIR=";
    if (line.compare(0, kKey.size(), kKey) != 0) return std::nullopt;
    std::string_view v(line);
    v.remove_prefix(kKey.size());
    if (v.size() < 2 || v.front() != '"' || v.back() != '"') return std::nullopt;
    v = v.substr(1, v.size() - 2);
    std::string out;
    if (v.substr(0, 5) == "$HOME") {
        if (v.size() > 5 && v[5] != '/') return std::nullopt;  // $HOMEWORK is not the home
        if (home.empty()) return std::nullopt;
        out = home;
        v.remove_prefix(5);
    } else if (v.empty() || v.front() != '/') {
        return std::nullopt;  // relative, or another variable
    }
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (v[i] == '\\') {
            if (++i == v.size()) return std::nullopt;
        } else if (v[i] == '"' || v[i] == '$' || v[i] == '`') {
            return std::nullopt;  // something a shell would treat, which we do not
        }
        out += v[i];
    }
    while (out.size() > 1 && out.back() == '/') out.pop_back();
    return out;
}

bool IsHidden(const char* name) { return name[0] == '.'; }

std::int64_t Nanoseconds(const struct stat& st) {
    return static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}

struct Walk {
    std::string realRoot;  // resolved, with a slash at the end: what "inside" means for a link
    int examined = 0;
    bool capped = false;
    std::vector<OwnPictures::Entry> found;

    void Add(const std::string& path, const char* name, const struct stat& st) {
        found.push_back(
            {path, OwnPictures::DisplayName(name), static_cast<std::uint64_t>(st.st_size), Nanoseconds(st)});
    }

    // A link is followed only to see where it leads: a regular file inside the folder counts.
    void AddLink(const std::string& path, const char* name) {
        char resolved[PATH_MAX];
        if (!::realpath(path.c_str(), resolved)) return;
        const std::string target(resolved);
        if (target.compare(0, realRoot.size(), realRoot) != 0) return;
        struct stat st;
        if (::stat(resolved, &st) != 0 || !S_ISREG(st.st_mode)) return;
        Add(path, name, st);
    }

    // `fd` is the open folder (taken over); `prefix` its path with a slash. Sub-folders are
    // entered only while `depth` allows, opened without following a link put in their place.
    void Folder(int fd, const std::string& prefix, int depth) {
        DIR* d = ::fdopendir(fd);
        if (!d) {
            ::close(fd);
            return;
        }
        std::vector<std::string> subfolders;
        while (const dirent* e = ::readdir(d)) {
            if (IsHidden(e->d_name)) continue;  // also . and ..
            if (++examined > OwnPictures::kMaxExamined) {
                capped = true;
                break;
            }
            const bool picture = OwnPictures::IsPictureName(e->d_name);
            // Only what could matter is looked at more closely.
            if (!picture && depth == 0) continue;
            if (!picture && e->d_type != DT_DIR && e->d_type != DT_UNKNOWN) continue;
            struct stat st;
            if (::fstatat(::dirfd(d), e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
            if (S_ISDIR(st.st_mode)) {
                if (depth > 0) subfolders.emplace_back(e->d_name);
            } else if (!picture) {
                continue;
            } else if (S_ISREG(st.st_mode)) {
                Add(prefix + e->d_name, e->d_name, st);
            } else if (S_ISLNK(st.st_mode)) {
                AddLink(prefix + e->d_name, e->d_name);
            }  // pipes, devices and sockets are no pictures
        }
        // Entered in name order, so where the examined cap falls does not depend on the disk.
        std::sort(subfolders.begin(), subfolders.end());
        for (const std::string& name : subfolders) {
            if (capped) break;
            const int sub =
                ::openat(::dirfd(d), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
            if (sub >= 0) Folder(sub, prefix + name + "/", depth - 1);
        }
        ::closedir(d);
    }
};

}  // namespace

std::string OwnPictures::PicturesDirFromUserDirs(std::string_view text, const std::string& home) {
    std::string found;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        const std::string line = Trimmed(text.substr(at, end - at));
        at = end + 1;
        if (line.empty() || line[0] == '#') continue;
        if (const std::optional<std::string> dir = PicturesLine(line, home)) found = *dir;
    }
    std::string bareHome = home;
    while (bareHome.size() > 1 && bareHome.back() == '/') bareHome.pop_back();
    // xdg-user-dirs sets a folder to the home itself to switch it off.
    if (found == bareHome) return {};
    return found;
}

std::string OwnPictures::PicturesFolder(const char* home, const char* configHome) {
    const std::string h = home && home[0] == '/' ? home : "";
    std::string config;
    if (configHome && configHome[0] == '/') config = configHome;
    else if (!h.empty()) config = h + "/.config";
    if (!config.empty()) {
        // A small text; anything else in its place (a pipe, a device) is read as absent.
        if (const auto text = engine::ReadWholeFile(config + "/user-dirs.dirs", 64u << 10)) {
            const std::string dir = PicturesDirFromUserDirs(*text, h);
            if (!dir.empty()) return dir;
        }
    }
    if (h.empty()) return {};
    return h + "/Pictures";
}

std::string OwnPictures::PicturesFolder() {
    return PicturesFolder(std::getenv("HOME"), std::getenv("XDG_CONFIG_HOME"));
}

bool OwnPictures::IsPictureName(std::string_view name) {
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || dot == 0) return false;
    std::string ext(name.substr(dot + 1));
    if (ext.size() > 4) return false;
    for (char& c : ext) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return ext == "png" || ext == "jpg" || ext == "jpeg" || ext == "webp";
}

std::string OwnPictures::DisplayName(std::string_view fileName) {
    // Malformed bytes become U+FFFD on the way through UTF-16; so do control characters, a
    // newline among them, which would break a tile's line.
    std::u16string wide = engine::Utf8ToUtf16(fileName);
    for (char16_t& c : wide)
        if (c < 0x20 || c == 0x7F) c = 0xFFFD;
    return engine::Utf16ToUtf8(wide);
}

OwnPictures::Listing OwnPictures::List(const std::string& folder, int maxPictures) {
    Listing listing;
    if (folder.empty() || maxPictures <= 0) return listing;
    // The folder itself may be a link (the player's choice); what is inside is judged by where it
    // really is.
    char resolved[PATH_MAX];
    if (!::realpath(folder.c_str(), resolved)) return listing;
    Walk walk;
    walk.realRoot = std::string(resolved);
    if (walk.realRoot.back() != '/') walk.realRoot += '/';
    const int fd = ::open(resolved, O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return listing;
    std::string prefix = folder;
    if (prefix.back() != '/') prefix += '/';
    walk.Folder(fd, prefix, 1);
    std::sort(walk.found.begin(), walk.found.end(), [](const Entry& a, const Entry& b) { return a.path < b.path; });
    listing.capped = walk.capped;
    if (walk.found.size() > static_cast<std::size_t>(maxPictures)) {
        walk.found.resize(static_cast<std::size_t>(maxPictures));
        listing.capped = true;
    }
    listing.entries = std::move(walk.found);
    return listing;
}

}  // namespace jigsaw
