#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class PackReader;
}

namespace testsupport {

// A reader of plain files (the working folder, or full paths), for pictures a test writes itself.
engine::PackReader& PlainFiles();

// While it lives the folder's write bits are off; the mode it had comes back afterwards. Root
// writes past the bits: in a test running as root they hold only for a child that
// InChildAsOrdinaryUser runs, or on the threads a PermissionBitsCount holds (made before the
// game starts its threads, for a whole game). The process itself never changes its user.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const std::string& dir);
    ~ReadOnlyFolder();
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

private:
    std::string dir_;
    unsigned mode_ = 0;
    bool changed_ = false;
};

// Runs `body` in a child process that, when the tests run as root, has first become an ordinary
// user (nobody), so the permission bits count for it; the test's own process keeps its user.
// What the body returns comes back; nothing when the child could not run or died.
std::optional<std::string> InChildAsOrdinaryUser(const std::function<std::string()>& body);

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

// What may stand where the game expects one of its files. LinkToOwnFolder is for the places the
// game writes: like the link to /dev/zero it leads to no regular file, but to a folder of the
// test's own, so a write that followed it could never reach a device.
enum class Special { Fifo, LinkToZero, LinkToOwnFolder, Folder, Huge, Unreadable };
inline constexpr Special kSpecials[] = {Special::Fifo, Special::LinkToZero, Special::Folder, Special::Huge,
                                        Special::Unreadable};
const char* SpecialName(Special kind);
// Replaces whatever is at `path` with `kind`: a named pipe, a link to /dev/zero, a link to an empty
// folder (at LinkTarget(path)), a folder, a sparse file of 100 MB, or `content` that no
// one may read (see PermissionBitsCount for root). Only inside a TempDir (see RemoveInsideTemp).
void PutSpecial(const std::string& path, Special kind, std::string_view content = "");
// Where the link PutSpecial makes for Special::LinkToOwnFolder points.
std::string LinkTarget(const std::string& path);

// The folder every TempDir is made in: $TMPDIR, else /tmp.
std::string TempRoot();
// `path` resolved as a removal sees it: every link on the way followed, the last part not (a link
// there is removed itself). Throws std::runtime_error unless the result lies strictly inside
// `root`, or, without a root, inside a folder made by TempDir. The suite runs as root, where one
// wrong path in a test could otherwise take a system folder with it.
std::string RemovalTarget(const std::string& path, const std::optional<std::string>& root = std::nullopt);
// Removes the file, link or whole tree at `path` once RemovalTarget accepts it; throws (and removes
// nothing) when it does not, or when something is left; true when there was something to remove.
// Every deletion in the tests goes through it.
bool RemoveInsideTemp(const std::string& path);
// Where WriteFile would put its bytes, every link followed; throws std::runtime_error unless that
// lies inside the temporary area. Every file a test writes itself goes through WriteFile.
std::string WriteTarget(const std::string& path);
// A new (or emptied) file at WriteTarget(path), open for writing, for a child process's output;
// the caller closes it. Throws when it cannot be opened.
int OpenForOutput(const std::string& path);
bool RemoveInside(const std::string& root, const std::string& path);

// Sets an environment variable (unsets it for nullopt) while it lives; the value it had comes back
// afterwards, so what one test sets never reaches the next in the same program.
class ScopedEnv {
public:
    ScopedEnv(std::string name, const std::optional<std::string>& value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string name_;
    std::optional<std::string> previous_;
};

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
