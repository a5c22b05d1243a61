/*
 * Free functions for plain files and folders: opening and bounded reading of regular files, atomic
 * writes by temporary file and rename, setting damaged files aside, and creating, listing and
 * removing folders. They also append or prepend log lines and convert the record format. Results
 * come back as bool, an enum or a sorted vector. Reads go through OpenRegularFile, and whole-file
 * writes through WriteFileAtomic.
 */
#include "engine/core/Files.h"

#include "engine/core/Diag.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

// Returns a read-only descriptor when `path` is a regular file, otherwise -1 with the reason in
// `why`. The caller closes the descriptor.
int OpenRegularFile(const std::string& path, std::string* why) {
    auto refuse = [why](const char* reason) {
        if (why) *why = reason;
        return -1;
    };
    // Looked at before opening, so a device is never even opened; checked again on the
    // descriptor, so nothing swapped in between gets through.
    struct stat st;
    // stat follows links, so a link to a regular file passes and a link to a device does not.
    if (::stat(path.c_str(), &st) != 0) return refuse(errno == ENOENT ? kMissing : "cannot be looked at");
    if (!S_ISREG(st.st_mode)) return refuse(kNotRegular);
    // Without O_NONBLOCK a named pipe put in between would block the open until a writer came.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return refuse("cannot be opened");
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return refuse(kNotRegular);
    }
    return fd;
}

// Reads at most maxBytes + 1 bytes in total. On any refusal the descriptor is closed, `why` is set
// and nullopt comes back.
std::optional<std::string> ReadWholeFile(const std::string& path, std::size_t maxBytes, std::string* why) {
    const int fd = OpenRegularFile(path, why);
    if (fd < 0) return std::nullopt;
    auto refuse = [fd, why](const char* reason) -> std::optional<std::string> {
        ::close(fd);
        if (why) *why = reason;
        return std::nullopt;
    };
    struct stat st;
    if (::fstat(fd, &st) != 0) return refuse("cannot be looked at");
    // The size on the open descriptor is checked before any read.
    if (st.st_size < 0 || static_cast<std::uint64_t>(st.st_size) > maxBytes) return refuse(kTooLarge);
    // The size may change while reading: one byte more than the limit tells a file that grew.
    std::string out(static_cast<std::size_t>(st.st_size) + 1, '\0');
    std::size_t got = 0;
    for (;;) {
        // The buffer starts at size + 1. When it fills, the file has grown: it is refused once
        // past maxBytes, and otherwise grows to min(maxBytes + 1, double + 4096). Example:
        // maxBytes 100 and a 10-byte file that grows go 11, then 101, then refused.
        if (got == out.size()) {
            if (out.size() > maxBytes) return refuse(kTooLarge);
            out.resize(std::min<std::size_t>(maxBytes + 1, out.size() * 2 + 4096));
        }
        const ssize_t n = ::read(fd, out.data() + got, out.size() - got);
        if (n < 0) {
            // An interrupted read is retried, and any other error is refused.
            if (errno == EINTR) continue;
            return refuse("cannot be read");
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (got > maxBytes) {
        if (why) *why = kTooLarge;
        return std::nullopt;
    }
    // Drops the spare bytes that were never filled.
    out.resize(got);
    return out;
}

namespace {

// The temporaries of `path` are named path + ".tmp" + six characters (mkstemp). One younger than
// a minute may belong to a write under way elsewhere and is left alone.
void RemoveStaleTemporaries(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    // "saves/a.cfg" gives dir "saves/" and prefix "a.cfg.tmp". A bare name is looked up in "." but
    // unlinked by its bare name.
    const std::string dir = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const std::string prefix = (slash == std::string::npos ? path : path.substr(slash + 1)) + ".tmp";
    DIR* d = ::opendir(dir.c_str());
    if (!d) return;
    const time_t now = ::time(nullptr);
    while (const dirent* e = ::readdir(d)) {
        const std::string name = e->d_name;
        // Exactly six characters must follow the prefix, as mkstemp's XXXXXX leaves.
        if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) continue;
        const std::string full = (slash == std::string::npos ? "" : dir) + name;
        struct stat st;
        // lstat means links are never followed. Only a regular file older than 60 seconds by mtime
        // is removed.
        if (::lstat(full.c_str(), &st) == 0 && S_ISREG(st.st_mode) && now - st.st_mtime > 60) ::unlink(full.c_str());
    }
    ::closedir(d);
}

}  // namespace

bool WriteFileAtomic(const std::string& path, std::string_view bytes) {
    RemoveStaleTemporaries(path);
    std::string tmpl = path + ".tmpXXXXXX";
    // mkstemp creates the file with a unique name, readable by the owner only until the fchmod
    // below.
    int fd = mkstemp(tmpl.data());
    if (fd < 0) {
        Diag("cannot write " + path + ": " + std::strerror(errno));
        return false;
    }
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    bool ok = true;
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    // The bytes reach the disk before the rename publishes them, so a crash leaves either the old
    // file or the new one.
    if (ok && ::fsync(fd) != 0) ok = false;
    if (::fchmod(fd, 0644) != 0) ok = false;
    if (::close(fd) != 0) ok = false;
    // The temporary sits beside `path`, so the rename swaps the content in one step.
    if (ok && std::rename(tmpl.c_str(), path.c_str()) != 0) ok = false;
    // The temporary is unlinked on any failure, and `path` keeps its old content.
    if (!ok) {
        Diag("cannot write " + path + ": " + std::strerror(errno));
        ::unlink(tmpl.c_str());
    }
    return ok;
}

// The first of .bad, .bad2 ... .bad100 that lstat finds free is the rename target. Empty comes
// back when all are taken or the rename fails.
std::string SetAside(const std::string& path) {
    for (int n = 1; n <= 100; ++n) {
        const std::string aside = path + ".bad" + (n == 1 ? "" : std::to_string(n));
        struct stat st {};
        if (::lstat(aside.c_str(), &st) == 0) continue;  // taken
        return std::rename(path.c_str(), aside.c_str()) == 0 ? aside : std::string();
    }
    return {};
}

bool FileExists(const char* path) {
    struct stat st;
    // Anything stat can reach counts as present, a folder included. A dangling link counts as
    // absent.
    return path && ::stat(path, &st) == 0;
}

// Truncates an existing file without creating one. Returns false when that worked, and true for a
// null path or a failed open.
bool CreateEmptyFile(const char* path) {
    if (!path) return true;
    const int fd = ::open(path, O_WRONLY | O_TRUNC);
    if (fd < 0) return true;
    ::close(fd);
    return false;
}

// Creates a missing file empty (0644) before reading it with the 64 MiB default limit.
std::optional<std::string> ReadTextFile(const char* path) {
    if (!path) return std::nullopt;
    if (!FileExists(path)) {
        const int fd = ::open(path, O_WRONLY | O_CREAT, 0644);
        if (fd >= 0) ::close(fd);
    }
    return ReadWholeFile(path);
}

bool RemoveFile(const char* path) {
    // True for a null path or when nothing is there. Otherwise false after the unlink attempt,
    // whatever its outcome.
    if (!path || !FileExists(path)) return true;
    ::unlink(path);
    return false;
}

bool RemoveFolderTree(const char* path) {
    if (!path) return false;
    struct stat self;
    // A link to a folder fails this lstat check, so no link is ever followed into another tree.
    if (::lstat(path, &self) != 0 || !S_ISDIR(self.st_mode)) return false;
    ::chmod(path, self.st_mode | S_IWUSR | S_IXUSR | S_IRUSR);
    DIR* d = ::opendir(path);
    if (!d) return false;
    // Names are collected before deleting, so the removals do not disturb readdir. The first
    // failure stops the walk and leaves the rest in place.
    std::vector<std::string> names;
    while (dirent* e = ::readdir(d)) {
        if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
        names.emplace_back(e->d_name);
    }
    ::closedir(d);
    for (const std::string& n : names) {
        const std::string child = std::string(path) + "/" + n;
        struct stat st;
        if (::lstat(child.c_str(), &st) != 0) return false;
        if (S_ISDIR(st.st_mode)) {
            if (!RemoveFolderTree(child.c_str())) return false;
        } else {
            // A link is removed itself, never what it points at.
            if (S_ISREG(st.st_mode)) ::chmod(child.c_str(), st.st_mode | S_IWUSR);
            if (::unlink(child.c_str()) != 0) return false;
        }
    }
    return ::rmdir(path) == 0;
}

MadeFolder MakeFolder(const char* path) {
    if (!path || !*path) return MadeFolder::Failed;
    if (::mkdir(path, 0755) == 0) return MadeFolder::Made;
    struct stat st;
    // Only an existing folder counts as AlreadyThere; a file with that name is Failed.
    if (errno == EEXIST && ::stat(path, &st) == 0 && S_ISDIR(st.st_mode)) return MadeFolder::AlreadyThere;
    return MadeFolder::Failed;
}

// Returns an empty vector for a null pattern, a folder that cannot be opened, or no match. An
// empty dir lists the working folder.
std::vector<std::string> ListFolder(const std::string& dir, const char* pattern, FolderEntries which) {
    std::vector<std::string> names;
    if (!pattern) return names;
    DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
    if (!d) return names;
    std::string base = dir;
    if (!base.empty() && base.back() != '/') base += '/';
    while (dirent* e = ::readdir(d)) {
        if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
        // With no fnmatch flags, * also matches names that begin with a dot.
        if (::fnmatch(pattern, e->d_name, 0) != 0) continue;
        if (which == FolderEntries::FoldersOnly) {
            struct stat st;
            // lstat means a link to a folder does not count as a folder.
            if (::lstat((base + e->d_name).c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) continue;
        }
        names.emplace_back(e->d_name);
    }
    ::closedir(d);
    // The sort makes the order the same on every filesystem.
    std::sort(names.begin(), names.end());
    return names;
}

// The separating newline is written only when the file already holds bytes, so the file never ends
// with one.
bool AppendLine(const char* path, const char* text) {
    if (!path) return false;
    // Opened without blocking and only as a regular file: a named pipe in the log's place must
    // not stop the game.
    const int fd = ::open(path, O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    struct stat st;
    FILE* f = (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) ? ::fdopen(fd, "ab") : nullptr;
    if (!f) {
        ::close(fd);
        return false;
    }
    std::fseek(f, 0, SEEK_END);
    const long size = std::ftell(f);
    if (size > 0) std::fputc('\n', f);
    if (text) std::fputs(text, f);
    // fclose closes the descriptor too and reports any buffered write that failed.
    return std::fclose(f) == 0;
}

// A missing file is created by ReadTextFile, so the text then becomes its whole content. Otherwise
// the text goes first, then a newline and the old content.
bool PrependLine(const char* path, const char* text) {
    if (!path) return false;
    std::optional<std::string> old = ReadTextFile(path);
    if (!old) return false;
    std::string content = text ? text : "";
    if (!old->empty()) {
        content += '\n';
        content += *old;
    }
    return WriteFileAtomic(path, content);
}

// 41 0A 42 becomes 41 0D 0A 42.
std::string ExpandRecord(std::string_view record) {
    std::string out;
    out.reserve(record.size() + 8);
    for (char c : record) {
        if (c == '\n') out.push_back('\r');
        out.push_back(c);
    }
    return out;
}

// Only a 0x0D directly before a 0x0A is dropped, so 41 0D 0D 0A collapses back to 41 0D 0A.
std::string CollapseRecord(std::string_view disk) {
    std::string out;
    out.reserve(disk.size());
    for (std::size_t i = 0; i < disk.size(); ++i) {
        if (disk[i] == '\r' && i + 1 < disk.size() && disk[i + 1] == '\n') continue;
        out.push_back(disk[i]);
    }
    return out;
}

bool WriteRecordFile(const char* path, const void* p, int size) {
    if (!path || !p || size < 0) return false;
    const std::string disk = ExpandRecord({static_cast<const char*>(p), static_cast<std::size_t>(size)});
    return WriteFileAtomic(path, disk);
}

bool ReadRecordFile(const char* path, void* p, int size) {
    if (!path || !p || size < 0) return false;
    // On disk every byte may have gained a 0x0D: a file longer than twice the record is no record.
    std::optional<std::string> disk = ReadWholeFile(path, 2 * static_cast<std::size_t>(size));
    if (!disk) return false;
    const std::string record = CollapseRecord(*disk);
    if (record.size() < static_cast<std::size_t>(size)) {
        // A short record is damage: the caller keeps what it had rather than half a record.
        Diag(std::string("record ") + path + " is " + std::to_string(record.size()) + " bytes, expected " +
             std::to_string(size) + "; ignored");
        return false;
    }
    // Longer collapsed contents are accepted, and only the first size bytes are copied.
    std::memcpy(p, record.data(), static_cast<std::size_t>(size));
    return true;
}

// Doubles the buffer from 4096 while getcwd reports ERANGE. Any other error gives an empty string.
std::string CurrentFolder() {
    std::vector<char> buf(4096);
    while (!::getcwd(buf.data(), buf.size())) {
        if (errno != ERANGE) return {};
        buf.resize(buf.size() * 2);
    }
    return buf.data();
}

void SetCurrentFolder(const char* path) {
    // A failed change is only logged, and the working folder stays as it was.
    if (path && ::chdir(path) != 0) Diag(std::string("cannot change folder to ") + path);
}

// Uses XDG_DATA_HOME when it is absolute, otherwise HOME/.local/share. Relative values are
// ignored, and empty comes back when neither is usable.
std::string UserDataFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return xdg;
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return std::string(home) + "/.local/share";
    return {};
}

}  // namespace engine
