/*
 * Implements FileStore: reading members of zip packs through libzip and checking them with zlib's
 * CRC-32, plus file, folder and record helpers built on POSIX calls. The pack methods share state
 * in the object. OpenPack sets the zip handle, FindMember scans entries and fills memberName and
 * memberInfo, and ReadMemberData fills the data buffer from that entry. Most failures close the
 * pack, so the next attempt starts again at OpenPack. ReadMember and ReadResource run this
 * sequence with currentPack and currentPass, which are pointers the object stores but does not
 * own. Every read goes through OpenRegularFile, and every whole-file write goes through
 * WriteFileAtomic.
 */
#include "engine/core/FileStore.h"

#include "engine/core/Diag.h"

#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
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

// The single instance. Its destructor frees any member data and closes a pack still open when the
// program ends.
FileStore fileStore;

FileStore::~FileStore() {
    ReleaseMemberData();
    ClosePack();
}

// ---------------------------------------------------------------------------------------------
// Data packs

int FileStore::OpenPack(const char* path) {
    // Any pack already open is discarded first, so at most one handle is held. A null path
    // therefore also leaves no pack open.
    ClosePack();
    if (!path) return -1;
    // A pack is a regular file of the working folder; a named pipe in its place would block the
    // open for ever.
    std::string why;
    const int fd = OpenRegularFile(path, &why);
    if (fd < 0) {
        Diag(std::string("Zip open failed: ") + path + " (" + why + ")");
        return -1;
    }
    int err = 0;
    // On success libzip takes over the descriptor. On failure it stays ours and is closed just
    // below.
    zipHandle = zip_fdopen(fd, 0, &err);
    if (!zipHandle) {
        ::close(fd);
        // The numeric libzip code is turned into text through a zip_error_t, which has to be
        // finalized after use.
        zip_error_t ze;
        zip_error_init_with_code(&ze, err);
        Diag(std::string("Zip open failed: ") + path + " (" + zip_error_strerror(&ze) + ")");
        zip_error_fini(&ze);
        return -1;
    }
    return 1;
}

// Returns 1 when the name is found. It returns -1 with no pack or name, or with an empty or
// unreadable directory. It returns 0 when the name is absent or an entry cannot be described. Each
// 0 or -1 after a pack was open closes that pack.
int FileStore::FindMember(const char* name) {
    if (!zipHandle || !name) return -1;
    const zip_int64_t count = zip_get_num_entries(zipHandle, 0);
    if (count <= 0) {
        ClosePack();
        return -1;
    }
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        // An entry whose name or size libzip cannot give counts as damage, so the scan stops there
        // instead of skipping it.
        if (zip_stat_index(zipHandle, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW, &st) != 0 ||
            !(st.valid & ZIP_STAT_NAME) || !(st.valid & ZIP_STAT_SIZE)) {
            ClosePack();
            return 0;
        }
        // memberName and memberInfo are overwritten for every entry scanned. After a miss they
        // describe the last entry, not the name that was asked for.
        memberName = st.name;
        memberInfo = {};
        memberInfo.index = static_cast<std::uint64_t>(i);
        memberInfo.uncompressedSize = st.size;
        // Zero when the compressed size is unknown.
        memberInfo.compressedSize = (st.valid & ZIP_STAT_COMP_SIZE) ? st.comp_size : 0;
        memberInfo.hasCrc = (st.valid & ZIP_STAT_CRC) != 0;
        memberInfo.crc = memberInfo.hasCrc ? st.crc : 0;
        memberInfo.encrypted = (st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE;
        // True only for stored or deflated data that is either plain or under the traditional
        // PKWARE scheme. Any other method or encryption leaves it false, and ReadMemberData
        // refuses the member.
        memberInfo.ourMethods = (st.valid & ZIP_STAT_COMP_METHOD) &&
                                (st.comp_method == ZIP_CM_STORE || st.comp_method == ZIP_CM_DEFLATE) &&
                                (!memberInfo.encrypted || st.encryption_method == ZIP_EM_TRAD_PKWARE);
        // Names are compared byte for byte in their raw encoding. When names repeat, the first
        // matching entry wins.
        if (memberName == name) return 1;
    }
    Diag(std::string("Zip not find ") + name);
    ClosePack();
    return 0;
}

// Reads the entry FindMember last described into data, plus a terminating zero. Returns 1 on
// success. On any failure it returns -1, logs the reason, frees the buffer and closes the pack, so
// a retry must begin at OpenPack.
int FileStore::ReadMemberData(const char* pass) {
    // The earlier buffer goes first, so after any failure GetData is null.
    ReleaseMemberData();
    auto fail = [this](const std::string& why) {
        Diag("ReadError: " + memberName + ": " + why);
        ReleaseMemberData();
        ClosePack();
        return -1;
    };
    if (!zipHandle) return fail("no pack open");
    // Checked before allocating, because a damaged directory could claim any size. The limit is
    // 256 << 20 = 268435456 bytes.
    if (memberInfo.uncompressedSize > kMaxMemberSize)
        return fail("member size " + std::to_string(memberInfo.uncompressedSize) + " is beyond any member of ours");
    if (memberInfo.encrypted && !pass) return fail("member is encrypted and no password was given");
    // Refused before the library opens it: its error path for an unknown method leaks.
    if (!memberInfo.ourMethods) return fail("member is compressed or encrypted in a way no pack of ours is");

    // When a password is given it is passed for any member, plain or not. Without one the plain
    // open is used.
    zip_file_t* f = pass ? zip_fopen_index_encrypted(zipHandle, memberInfo.index, 0, pass)
                         : zip_fopen_index(zipHandle, memberInfo.index, 0);
    if (!f) return fail(zip_strerror(zipHandle));

    const std::size_t size = static_cast<std::size_t>(memberInfo.uncompressedSize);
    // One extra byte holds the terminator written at the end. nothrow makes a failed allocation a
    // logged error rather than an exception.
    data.reset(new (std::nothrow) char[size + 1]);
    if (!data) {
        zip_fclose(f);
        return fail("out of memory");
    }
    std::size_t got = 0;
    bool readError = false;
    // zip_fread may return fewer bytes than asked for. The loop stops at the full size, at an
    // error, or at 0 (the end).
    while (got < size) {
        const zip_int64_t n = zip_fread(f, data.get() + got, size - got);
        if (n < 0) {
            readError = true;
            break;
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    // One more read must meet the end: a member longer than its directory entry is damage.
    char extra;
    if (!readError && got == size && zip_fread(f, &extra, 1) != 0) readError = true;
    // The error text is taken before zip_fclose frees the file it belongs to.
    const std::string why = readError ? zip_file_strerror(f) : "short member";
    zip_fclose(f);
    if (readError || got != size) return fail(why);
    // A wrong password passes the one-byte header check once in 256 tries; the checksum
    // catches the garbage that comes out then.
    if (memberInfo.hasCrc) {
        // crc32 with a null buffer gives the starting value.
        uLong crc = crc32(0L, Z_NULL, 0);
        std::size_t done = 0;
        while (done < size) {
            // zlib takes a uInt length, so the data goes in pieces of at most 1 << 30 bytes. Since
            // size is at most 256 MiB here, a single call covers it.
            const uInt chunk = static_cast<uInt>(std::min<std::size_t>(size - done, 1u << 30));
            crc = crc32(crc, reinterpret_cast<const Bytef*>(data.get() + done), chunk);
            done += chunk;
        }
        if (static_cast<std::uint32_t>(crc) != memberInfo.crc)
            return fail("checksum mismatch (wrong password or damaged pack)");
    }
    // The terminator is written only on success. GetDataSize still reports size without it.
    data[size] = 0;
    return 1;
}

void FileStore::ReleaseMemberData() { data.reset(); }

void FileStore::ClosePack() {
    if (zipHandle) {
        // Closes the archive without writing anything back to the pack file.
        zip_discard(zipHandle);
        zipHandle = nullptr;
    }
}

// Checks that `name` can be read from the current pack with the current password, then frees the
// bytes and closes the pack whatever happened. Only 1 or -1 comes back, never the data.
int FileStore::ReadMember(const char* name) {
    int ok = -1;
    // Each step runs only if the one before returned 1. A null pack or name gives -1 without
    // opening anything.
    if (currentPack && name && OpenPack(currentPack) == 1 && FindMember(name) == 1 && ReadMemberData(currentPass) == 1)
        ok = 1;
    ReleaseMemberData();
    ClosePack();
    if (ok != 1) {
        // The line names the pack, the member and the password in use, with empty text for any
        // that is null.
        Diag(std::string("\n\n\nError loading zip file named | ") + (currentPack ? currentPack : "") + "| file | " +
             (name ? name : "") + "| pass | " + (currentPass ? currentPass : "") + " |\n\n\n");
    }
    return ok;
}

bool FileStore::ReadResource(const char* name, std::vector<char>& out) {
    // Cleared first, so every false return leaves `out` empty.
    out.clear();
    if (!name) return false;
    if (!currentPack) {
        std::string why;
        // A plain file gets the same size cap as a pack member.
        auto bytes = ReadWholeFile(name, kMaxMemberSize, &why);
        if (!bytes) {
            Diag(std::string("cannot read file ") + name + " (" + why + ")");
            return false;
        }
        out.assign(bytes->begin(), bytes->end());
        return true;
    }
    // OpenPack has already logged why it failed.
    if (OpenPack(currentPack) != 1) return false;
    // Every FindMember failure on this path has already closed the pack.
    if (FindMember(name) != 1) {
        Diag(std::string("member ") + name + " is not in pack " + currentPack);
        return false;
    }
    // ReadMemberData has already freed its buffer and closed the pack.
    if (ReadMemberData(currentPass) != 1) {
        Diag(std::string("member ") + name + " of pack " + currentPack + " cannot be read");
        return false;
    }
    // Copied out so the buffer and pack can be released before returning. The terminating zero is
    // left out.
    out.assign(data.get(), data.get() + GetDataSize());
    ReleaseMemberData();
    ClosePack();
    return true;
}

// ---------------------------------------------------------------------------------------------
// Files and folders

int FileStore::OpenRegularFile(const std::string& path, std::string* why) {
    auto refuse = [why](const char* reason) {
        if (why) *why = reason;
        return -1;
    };
    // Looked at before opening, so a device is never even opened; checked again on the
    // descriptor, so nothing swapped in between gets through.
    struct stat st;
    // stat follows links, so a link to a regular file is accepted and a link to a device is
    // refused. ENOENT is reported as kMissing, and every other error gets a generic reason.
    if (::stat(path.c_str(), &st) != 0) return refuse(errno == ENOENT ? kMissing : "cannot be looked at");
    if (!S_ISREG(st.st_mode)) return refuse(kNotRegular);
    // Without O_NONBLOCK a named pipe put in between would block the open until a writer came.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return refuse("cannot be opened");
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return refuse(kNotRegular);
    }
    // The descriptor stays non-blocking. For a regular file, reads behave as usual in that mode.
    return fd;
}

// Reads a whole regular file, refusing anything larger than maxBytes. On failure the descriptor is
// closed, `why` is set and nullopt comes back.
std::optional<std::string> FileStore::ReadWholeFile(const std::string& path, std::size_t maxBytes, std::string* why) {
    const int fd = OpenRegularFile(path, why);
    if (fd < 0) return std::nullopt;
    auto refuse = [fd, why](const char* reason) -> std::optional<std::string> {
        ::close(fd);
        if (why) *why = reason;
        return std::nullopt;
    };
    struct stat st;
    if (::fstat(fd, &st) != 0) return refuse("cannot be looked at");
    // The size of the open descriptor is checked first, so a file already over the limit is never
    // read.
    if (st.st_size < 0 || static_cast<std::uint64_t>(st.st_size) > maxBytes) return refuse(kTooLarge);
    // The size may change while reading: one byte more than the limit tells a file that grew.
    std::string out(static_cast<std::size_t>(st.st_size) + 1, '\0');
    std::size_t got = 0;
    for (;;) {
        // When the buffer is full and already past maxBytes, the file has grown beyond the limit.
        // Otherwise the buffer grows to double plus 4096, capped at maxBytes + 1. Example: a
        // 10-byte file with maxBytes 100 starts at 11 bytes. If 11 bytes arrive, it grows to
        // min(101, 4118) = 101. If 101 arrive, it is refused.
        if (got == out.size()) {
            if (out.size() > maxBytes) return refuse(kTooLarge);
            out.resize(std::min<std::size_t>(maxBytes + 1, out.size() * 2 + 4096));
        }
        const ssize_t n = ::read(fd, out.data() + got, out.size() - got);
        if (n < 0) {
            // An interrupted read is retried. Any other error closes the descriptor through
            // refuse.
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
    // With a slash the folder keeps it: "saves/a.cfg" gives dir "saves/" and prefix "a.cfg.tmp".
    // Without a slash the working folder is listed and the bare names are used.
    const std::string dir = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const std::string prefix = (slash == std::string::npos ? path : path.substr(slash + 1)) + ".tmp";
    DIR* d = ::opendir(dir.c_str());
    if (!d) return;
    const time_t now = ::time(nullptr);
    while (const dirent* e = ::readdir(d)) {
        const std::string name = e->d_name;
        // Exactly six characters must follow the prefix, matching mkstemp's XXXXXX.
        if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) continue;
        const std::string full = (slash == std::string::npos ? "" : dir) + name;
        struct stat st;
        // lstat means a link is never followed. Only a regular file whose mtime is more than 60
        // seconds old is unlinked.
        if (::lstat(full.c_str(), &st) == 0 && S_ISREG(st.st_mode) && now - st.st_mtime > 60) ::unlink(full.c_str());
    }
    ::closedir(d);
}

}  // namespace

bool FileStore::WriteFileAtomic(const std::string& path, std::string_view bytes) {
    RemoveStaleTemporaries(path);
    // mkstemp replaces the six X characters to make a fresh name and creates the file for the
    // owner only, which is why fchmod follows.
    std::string tmpl = path + ".tmpXXXXXX";
    int fd = mkstemp(tmpl.data());
    if (fd < 0) {
        Diag("cannot write " + path + ": " + std::strerror(errno));
        return false;
    }
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    bool ok = true;
    // A partial write continues from where it stopped, and EINTR retries.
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
    // fsync runs before the rename, so the new bytes are on disk before they take the old name. A
    // crash leaves either the old content or the new.
    if (ok && ::fsync(fd) != 0) ok = false;
    // Gives the result mode 0644 whatever mkstemp created it with. It also runs after a failed
    // write, so close below is still reached.
    if (::fchmod(fd, 0644) != 0) ok = false;
    if (::close(fd) != 0) ok = false;
    // The temporary sits in the same folder as `path`, so the rename replaces it in one step.
    if (ok && std::rename(tmpl.c_str(), path.c_str()) != 0) ok = false;
    // On any failure the temporary is unlinked and `path` keeps its old content.
    if (!ok) {
        Diag("cannot write " + path + ": " + std::strerror(errno));
        ::unlink(tmpl.c_str());
    }
    return ok;
}

// Tries .bad, .bad2 and so on up to .bad100. lstat makes even a dangling link count as taken. The
// first free name is the rename target, and a failed rename returns empty at once without trying
// further names.
std::string FileStore::SetAside(const std::string& path) {
    for (int n = 1; n <= 100; ++n) {
        const std::string aside = path + ".bad" + (n == 1 ? "" : std::to_string(n));
        struct stat st {};
        if (::lstat(aside.c_str(), &st) == 0) continue;  // taken
        return std::rename(path.c_str(), aside.c_str()) == 0 ? aside : std::string();
    }
    return {};
}

bool FileStore::FileExists(const char* path) const {
    struct stat st;
    // stat follows links, so a dangling link counts as absent. Anything else at the path, a folder
    // included, counts as present.
    return path && ::stat(path, &st) == 0;
}

// Truncates an existing file to zero length and never creates one. Returns false when that worked,
// and true when the path is null or the open failed.
bool FileStore::CreateEmptyFile(const char* path) {
    if (!path) return true;
    const int fd = ::open(path, O_WRONLY | O_TRUNC);
    if (fd < 0) return true;
    ::close(fd);
    return false;
}

// A missing file is first created empty with mode 0644, so the result is usually an empty string
// rather than nullopt. The read then uses the 64 MiB default limit.
std::optional<std::string> FileStore::ReadTextFile(const char* path) {
    if (!path) return std::nullopt;
    if (!FileExists(path)) {
        const int fd = ::open(path, O_WRONLY | O_CREAT, 0644);
        if (fd >= 0) ::close(fd);
    }
    return ReadWholeFile(path);
}

bool FileStore::RemoveFile(const char* path) {
    // True when the path is null or nothing is there. Otherwise it returns false after the unlink
    // attempt, whatever that attempt's outcome.
    if (!path || !FileExists(path)) return true;
    ::unlink(path);
    return false;
}

// Deletes the folder and everything below it, depth first. It returns false at the first entry
// that cannot be removed, leaving the remaining entries in place.
bool FileStore::RemoveFolderTree(const char* path) {
    if (!path) return false;
    struct stat self;
    // lstat means a link to a folder is not a folder here, so the walk never leaves the tree
    // through a link.
    if (::lstat(path, &self) != 0 || !S_ISDIR(self.st_mode)) return false;
    ::chmod(path, self.st_mode | S_IWUSR | S_IXUSR | S_IRUSR);
    DIR* d = ::opendir(path);
    if (!d) return false;
    // All names are gathered and the folder closed before anything is deleted, so the deletions do
    // not disturb readdir.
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

// Returns 0 when the folder was made and 1 when a folder was already there. It returns 2 for a
// null or empty path, for something other than a folder in the way, and for any other error.
int FileStore::MakeFolder(const char* path) {
    if (!path || !*path) return 2;
    if (::mkdir(path, 0755) == 0) return 0;
    struct stat st;
    if (errno == EEXIST && ::stat(path, &st) == 0 && S_ISDIR(st.st_mode)) return 1;
    return 2;
}

// Returns null when dir or pattern is null, when the folder cannot be opened, or when nothing
// matches. An empty dir means the working folder. The caller deletes the head.
DirList* FileStore::ListFolder(const char* dir, const char* pattern, int mode) {
    if (!dir || !pattern) return nullptr;
    DIR* d = ::opendir(*dir ? dir : ".");
    if (!d) return nullptr;
    std::string base = dir;
    if (!base.empty() && base.back() != '/') base += '/';
    std::vector<std::string> names;
    while (dirent* e = ::readdir(d)) {
        if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
        // With no fnmatch flags, * also matches a leading dot, so hidden entries are listed too.
        if (::fnmatch(pattern, e->d_name, 0) != 0) continue;
        if (mode == 1) {
            struct stat st;
            // lstat means a link to a folder is left out of the folders-only list. Any mode other
            // than 1 lists every entry.
            if (::lstat((base + e->d_name).c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) continue;
        }
        names.emplace_back(e->d_name);
    }
    ::closedir(d);
    // Sorted, so the player list and the saves come out the same on every filesystem.
    std::sort(names.begin(), names.end());
    DirList* head = nullptr;
    // Each node is pushed to the front, so the head is the last sorted name. For example, names a,
    // b, c give c(2) -> b(1) -> a(0).
    for (std::size_t i = 0; i < names.size(); ++i) {
        auto* node = new DirList;
        node->index = static_cast<int>(i);
        node->name = names[i];
        node->next = head;
        head = node;
    }
    return head;
}

// Returns 0 on success and 1 otherwise. A newline is written first only when the file already has
// content, so the file never ends with a newline.
int FileStore::AppendLine(const char* path, const char* text) {
    if (!path) return 1;
    // Opened without blocking and only as a regular file: a named pipe in the log's place must
    // not stop the game.
    const int fd = ::open(path, O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
    if (fd < 0) return 1;
    struct stat st;
    FILE* f = (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) ? ::fdopen(fd, "ab") : nullptr;
    if (!f) {
        ::close(fd);
        return 1;
    }
    std::fseek(f, 0, SEEK_END);
    // With the stream at the end, ftell gives the current file size.
    const long size = std::ftell(f);
    if (size > 0) std::fputc('\n', f);
    if (text) std::fputs(text, f);
    // fclose also closes the descriptor. Its result reports any buffered write that failed.
    return std::fclose(f) == 0 ? 0 : 1;
}

// ReadTextFile creates a missing file, so the new text can become the whole content. Otherwise the
// text, a newline and the old content are written atomically. Returns 0 on success, 1 on failure.
int FileStore::PrependLine(const char* path, const char* text) {
    if (!path) return 1;
    std::optional<std::string> old = ReadTextFile(path);
    if (!old) return 1;
    std::string content = text ? text : "";
    if (!old->empty()) {
        content += '\n';
        content += *old;
    }
    return WriteFileAtomic(path, content) ? 0 : 1;
}

// Puts a 0x0D before each 0x0A: bytes 41 0A 42 become 41 0D 0A 42. The 8 extra reserved bytes are
// only a starting guess.
std::string FileStore::ExpandRecord(std::string_view record) {
    std::string out;
    out.reserve(record.size() + 8);
    for (char c : record) {
        if (c == '\n') out.push_back('\r');
        out.push_back(c);
    }
    return out;
}

// Drops a 0x0D only when a 0x0A follows, so other 0x0D bytes stay. For example, a record 41 0D 0A
// is stored as 41 0D 0D 0A and collapses back to 41 0D 0A.
std::string FileStore::CollapseRecord(std::string_view disk) {
    std::string out;
    out.reserve(disk.size());
    for (std::size_t i = 0; i < disk.size(); ++i) {
        if (disk[i] == '\r' && i + 1 < disk.size() && disk[i + 1] == '\n') continue;
        out.push_back(disk[i]);
    }
    return out;
}

int FileStore::WriteRecordFile(const char* path, const void* p, int size) {
    // Returns 0 on success and 1 on failure. A null argument or a negative size is refused.
    if (!path || !p || size < 0) return 1;
    const std::string disk = ExpandRecord({static_cast<const char*>(p), static_cast<std::size_t>(size)});
    return WriteFileAtomic(path, disk) ? 0 : 1;
}

int FileStore::ReadRecordFile(const char* path, void* p, int size) {
    if (!path || !p || size < 0) return 1;
    // On disk every byte may have gained a 0x0D: a file longer than twice the record is no record.
    std::optional<std::string> disk = ReadWholeFile(path, 2 * static_cast<std::size_t>(size));
    if (!disk) return 1;
    const std::string record = CollapseRecord(*disk);
    if (record.size() < static_cast<std::size_t>(size)) {
        // A short record is damage: the caller keeps what it had rather than half a record.
        Diag(std::string("record ") + path + " is " + std::to_string(record.size()) + " bytes, expected " +
             std::to_string(size) + "; ignored");
        return 1;
    }
    // A collapsed record longer than size is accepted, and only its first size bytes are kept.
    std::memcpy(p, record.data(), static_cast<std::size_t>(size));
    return 0;
}

// Starts at 4096 and doubles the buffer while getcwd reports ERANGE. The text lives in dirBuffer
// until the next call and is empty on any other error.
const char* FileStore::GetCurrentDir() {
    std::vector<char> buf(4096);
    while (!::getcwd(buf.data(), buf.size())) {
        if (errno != ERANGE) {
            dirBuffer.clear();
            return dirBuffer.c_str();
        }
        buf.resize(buf.size() * 2);
    }
    dirBuffer = buf.data();
    return dirBuffer.c_str();
}

int FileStore::SetCurrentDir(const char* path) {
    // Always returns 0. A failed change is only logged.
    if (path && ::chdir(path) != 0) Diag(std::string("cannot change folder to ") + path);
    return 0;
}

// Uses XDG_DATA_HOME when it is an absolute path, otherwise HOME/.local/share. Relative values of
// either are ignored.
std::string FileStore::GetFolderPath() const {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return xdg;
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return std::string(home) + "/.local/share";
    return {};
}

// ---------------------------------------------------------------------------------------------
}  // namespace engine
