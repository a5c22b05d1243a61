#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

// While it lives nothing can be written into the folder: for root the permission bits mean
// nothing, so the process also takes an ordinary user's rights.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const std::string& dir);
    ~ReadOnlyFolder();
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

private:
    std::string dir_;
    bool switched_ = false;
};

// While it lives, the thread that made it (and every thread it starts meanwhile) is held to the
// permission bits even as root: root's power to read and write past them is set aside. For
// other users nothing changes. Counts() tells whether the bits are in force.
class PermissionBitsCount {
public:
    PermissionBitsCount();
    ~PermissionBitsCount();
    PermissionBitsCount(const PermissionBitsCount&) = delete;
    PermissionBitsCount& operator=(const PermissionBitsCount&) = delete;
    bool Counts() const { return counts_; }

private:
    bool dropped_ = false;
    bool counts_ = false;
};

// What may stand where the game expects one of its files.
enum class Special { Fifo, LinkToZero, Folder, Huge, Unreadable };
inline constexpr Special kSpecials[] = {Special::Fifo, Special::LinkToZero, Special::Folder, Special::Huge,
                                        Special::Unreadable};
const char* SpecialName(Special kind);
// Replaces whatever is at `path` with `kind`: a named pipe, a link to /dev/zero, a folder, a
// sparse file of 100 MB, or `content` that no one may read (see PermissionBitsCount for root).
void PutSpecial(const std::string& path, Special kind, std::string_view content = "");

// Keeps a reader from hanging the suite on the named pipe at `path`: after `seconds` it opens the
// pipe for writing, which succeeds only while someone waits to read it, and closes it again, so
// the reader meets the end of the pipe. Released() tells whether that was ever needed.
class FifoGuard {
public:
    FifoGuard(std::string path, double seconds);
    ~FifoGuard();
    FifoGuard(const FifoGuard&) = delete;
    FifoGuard& operator=(const FifoGuard&) = delete;
    bool Released() const;

private:
    struct State;
    State* state_;
};

// A fresh folder under the build's temporary area, removed again by the destructor.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    std::string operator/(std::string_view name) const { return path_ + "/" + std::string(name); }

private:
    std::string path_;
};

void WriteFile(const std::string& path, std::string_view bytes);
std::string ReadFile(const std::string& path);
// The names in `folder` that do not start with a dot, in no particular order; none when it is
// missing or unreadable.
std::vector<std::string> VisibleNames(const std::string& folder);

// Makes `dir` the working folder while it lives; the previous one comes back afterwards.
class ScopedCwd {
public:
    explicit ScopedCwd(const std::string& dir);
    ~ScopedCwd();
    ScopedCwd(const ScopedCwd&) = delete;
    ScopedCwd& operator=(const ScopedCwd&) = delete;

private:
    std::string previous_;
};

// Runs a shell command; returns its exit status.
int RunCommand(const std::string& command);
// Quotes one word for the shell.
std::string Quote(std::string_view word);

// Collects the diagnostic lines written while it lives (and keeps them off standard output).
class DiagCapture {
public:
    DiagCapture();
    ~DiagCapture();
    const std::vector<std::string>& lines() const;
    bool Contains(std::string_view needle) const;
};

}  // namespace testsupport
