/*
 * Helpers the tests share for working on real files, processes and the environment without one
 * test's leftovers reaching another or anything outside the temporary area. Removals go through
 * RemovalTarget, and files written through WriteFile or OpenForOutput go through WriteTarget; both
 * resolve links and throw unless the result lies under TempRoot (a removal also needs a TempDir
 * folder or the given root). TempDir's destructor and PutSpecial both remove through that check.
 * The scoped classes change process or thread state in their constructors and put back what they
 * saved in their destructors. DiagCapture swaps the engine's diagnostic sink for one that appends
 * to a list kept by the file and guarded by a mutex.
 */
#include "support/TestSupport.h"

#include "engine/core/Diag.h"
#include "engine/core/Files.h"
#include "engine/core/PackReader.h"

#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/syscall.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <thread>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>
#include <sys/wait.h>
#include <grp.h>
#include <cerrno>
#include <unistd.h>

namespace testsupport {

// Built on the first call, which C++ makes thread-safe; every later call returns the same object.
engine::PackReader& PlainFiles() {
    // A reader of plain files holds no archive, so one serves every test and thread.
    static engine::PackReader plain;
    return plain;
}

// Not root: the permission bits already apply, so nothing is dropped and Counts() is true. As
// root, only the calling thread's effective set loses the two capabilities. If capget or capset
// fails, Counts() stays false and the destructor restores nothing.
PermissionBitsCount::PermissionBitsCount() {
    if (geteuid() != 0) {
        counts_ = true;
        return;
    }
    // Version 3 uses two data words, for capabilities 0 to 31 and 32 to 63; pid 0 means the
    // calling thread.
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct caps[2]{};
    if (syscall(SYS_capget, &header, caps) != 0) return;
    // Both capabilities are below 32, so they are in the first word. They are cleared from the
    // effective set but kept in the permitted set, which is what lets the destructor raise them
    // again.
    for (int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH}) caps[0].effective &= ~(1u << cap);
    dropped_ = syscall(SYS_capset, &header, caps) == 0;
    counts_ = dropped_;
}

// Acts only after a drop that succeeded. It raises every permitted capability in both words back
// to effective, not only the two the constructor cleared.
PermissionBitsCount::~PermissionBitsCount() {
    if (!dropped_) return;
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct caps[2]{};
    if (syscall(SYS_capget, &header, caps) != 0) return;
    caps[0].effective = caps[0].permitted;
    caps[1].effective = caps[1].permitted;
    (void)!syscall(SYS_capset, &header, caps);
}

// Gives the wording for PutSpecial's error. "?" is returned only for a value outside the enum.
const char* SpecialName(Special kind) {
    switch (kind) {
        case Special::Fifo: return "a named pipe";
        case Special::LinkToZero: return "a link to /dev/zero";
        case Special::LinkToOwnFolder: return "a link to another folder";
        case Special::Folder: return "a folder";
        case Special::Huge: return "a 100 MB file";
        case Special::Unreadable: return "an unreadable file";
    }
    return "?";
}

std::string LinkTarget(const std::string& path) { return path + ".linked"; }

// Removes first, through the temp-folder check, so each kind is made on a free path. A path
// outside a TempDir throws before anything is created.
void PutSpecial(const std::string& path, Special kind, std::string_view content) {
    // Only ever inside a test's own folders: a path that climbs out is a fault of the test.
    RemoveInsideTemp(path);
    bool ok = false;
    switch (kind) {
        case Special::Fifo: ok = mkfifo(path.c_str(), 0644) == 0; break;
        case Special::LinkToZero: ok = symlink("/dev/zero", path.c_str()) == 0; break;
        case Special::LinkToOwnFolder:
            // The target folder is made beside the link, inside the same test folder, before the
            // link that points at it.
            ok = mkdir(LinkTarget(path).c_str(), 0755) == 0 && symlink(LinkTarget(path).c_str(), path.c_str()) == 0;
            break;
        case Special::Folder: ok = mkdir(path.c_str(), 0755) == 0; break;
        case Special::Huge: {
            const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            // 100 << 20 bytes is 100 MiB. ftruncate lengthens the file without writing data.
            ok = fd >= 0 && ftruncate(fd, 100 << 20) == 0;
            if (fd >= 0) close(fd);
            break;
        }
        case Special::Unreadable:
            WriteFile(path, content);
            // The content is written first and the mode set to 0 afterwards, so the bytes are in
            // place but no permission bit allows reading them.
            ok = chmod(path.c_str(), 0) == 0;
            break;
    }
    if (!ok) throw std::runtime_error(std::string("cannot make ") + SpecialName(kind) + " at " + path);
}

// Lives on the heap apart from the guard, so the pointer the watcher thread holds stays valid
// until the destructor has joined it.
struct FifoGuard::State {
    std::string path;
    double seconds;
    std::atomic<bool> stop{false};
    std::atomic<bool> released{false};
    std::thread watcher;
};

FifoGuard::FifoGuard(std::string path, double seconds) : state_(new State) {
    state_->path = std::move(path);
    state_->seconds = seconds;
    State* st = state_;
    // Polls every 20 ms. It keeps going after a release, so a reader that opens the pipe again
    // later is released again.
    st->watcher = std::thread([st] {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(st->seconds);
        while (!st->stop) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            // Nothing is tried before the deadline, so a test's own writer has `seconds` to reach
            // the pipe first.
            if (std::chrono::steady_clock::now() < until) continue;
            struct stat info;
            // lstat, not stat: a link, or anything other than a named pipe, at the path is left
            // alone.
            if (lstat(st->path.c_str(), &info) != 0 || !S_ISFIFO(info.st_mode)) continue;
            // Opens only while a reader waits: the reader then meets the end of the pipe.
            const int fd = open(st->path.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) {
                st->released = true;
                close(fd);
            }
        }
    });
}

// Stops and joins before freeing State, since the thread reads it. This can wait up to one 20 ms
// sleep.
FifoGuard::~FifoGuard() {
    state_->stop = true;
    state_->watcher.join();
    delete state_;
}

bool FifoGuard::Released() const { return state_->released; }

// Keeps all mode bits (07777 includes setuid, setgid and sticky) and clears only the three write
// bits: 0755 becomes 0555. A failed chmod leaves changed_ false, so the destructor touches
// nothing.
ReadOnlyFolder::ReadOnlyFolder(const std::string& dir) : dir_(dir) {
    struct stat st;
    if (stat(dir_.c_str(), &st) != 0) throw std::runtime_error("no folder " + dir_);
    mode_ = st.st_mode & 07777;
    changed_ = chmod(dir_.c_str(), mode_ & ~0222u) == 0;
}

ReadOnlyFolder::~ReadOnlyFolder() {
    if (changed_) chmod(dir_.c_str(), mode_);
}

std::optional<std::string> InChildAsOrdinaryUser(const std::function<std::string()>& body) {
    int fds[2];
    if (pipe(fds) != 0) return std::nullopt;
    std::fflush(nullptr);  // nothing buffered twice
    const pid_t child = fork();
    if (child < 0) {
        close(fds[0]);
        close(fds[1]);
        return std::nullopt;
    }
    // In the child. Supplementary groups are dropped first, then the gid, then the uid, because
    // once setuid leaves root the other two calls are no longer allowed. A child that is not root
    // changes nothing.
    if (child == 0) {
        close(fds[0]);
        constexpr uid_t kNobody = 65534;
        if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(2);
        const std::string out = body();
        // Exit status 3 when the single write does not take every byte, and 2 when becoming nobody
        // failed.
        const bool sent = write(fds[1], out.data(), out.size()) == static_cast<ssize_t>(out.size());
        _exit(sent ? 0 : 3);  // no exit handlers: they belong to the test's process
    }
    // Closing the parent's copy of the write end is what lets read see end of file once the child
    // exits.
    close(fds[1]);
    std::string out;
    char buf[4096];
    // Reads until end of file, retrying on EINTR. Any other error stops the loop with what has
    // come so far, and the exit status then decides.
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) != 0;) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) break;
        out.append(buf, static_cast<std::size_t>(n));
    }
    close(fds[0]);
    int status = 0;
    // Reaps the child, retrying on signals. A signal death or any non-zero status gives nullopt
    // even if output arrived.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {}
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return out;
}

namespace {
namespace fs = std::filesystem;
constexpr std::string_view kTempDirPrefix = "jigsaw-test.";

// Whether `inner` lies below `outer`, both resolved; `outer` itself does not count.
bool Below(const fs::path& outer, const fs::path& inner) {
    // Compares paths the caller has already resolved. For outer /tmp: inner /tmp/a/x leaves a/x,
    // which is true; /tmp itself leaves ".", false; /var leaves ../var, false.
    const fs::path rel = inner.lexically_relative(outer);
    return !rel.empty() && rel != "." && *rel.begin() != "..";
}
}  // namespace

std::string TempRoot() {
    const char* base = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset.
    return base && *base ? base : "/tmp";
}

std::string RemovalTarget(const std::string& path, const std::optional<std::string>& root) {
    auto refuse = [&](const std::string& why) { return std::runtime_error("refusing to remove " + path + ": " + why); };
    if (path.empty()) throw refuse("no path");
    // absolute() only prefixes the working folder and resolves nothing. Trailing slashes are then
    // cut so that filename() names the last part; for /tmp/x/ it would otherwise be empty.
    std::string plain = fs::absolute(path).string();
    while (plain.size() > 1 && plain.back() == '/') plain.pop_back();
    const fs::path p(plain), name = p.filename();
    // The folders on the way resolved, links included; a last part that is a link stays one.
    const fs::path target = name.empty() || name == "." || name == ".." ? fs::weakly_canonical(p)
                                                                        : fs::weakly_canonical(p.parent_path()) / name;
    // With a root, anything strictly below the resolved root passes, whatever its name.
    if (root) {
        if (!Below(fs::weakly_canonical(*root), target))
            throw refuse("it resolves to " + target.string() + ", outside " + *root);
        return target.string();
    }
    const fs::path temp = fs::weakly_canonical(TempRoot());
    // Without a root, the first part below TempRoot must start with the prefix TempDir uses.
    // /tmp/jigsaw-test.Ab12Cd and /tmp/jigsaw-test.Ab12Cd/f pass; /tmp/other/f and /tmp itself
    // throw.
    if (!Below(temp, target) || target.lexically_relative(temp).begin()->string().rfind(kTempDirPrefix, 0) != 0)
        throw refuse("it resolves to " + target.string() + ", outside every test folder in " + temp.string());
    return target.string();
}

namespace {
// lstat looks at the entry itself, so a link to a folder is unlinked, never walked. The second
// lstat turns anything left behind into an exception.
bool RemoveResolved(const std::string& target) {
    struct stat st;
    if (lstat(target.c_str(), &st) != 0) return false;  // nothing there
    // The engine's removal also clears the folders a test left without write or search rights.
    if (S_ISDIR(st.st_mode)) engine::RemoveFolderTree(target);
    else unlink(target.c_str());
    if (lstat(target.c_str(), &st) == 0) throw std::runtime_error("cannot remove " + target);
    return true;
}
}  // namespace

// RemovalTarget throws before anything is touched.
bool RemoveInsideTemp(const std::string& path) { return RemoveResolved(RemovalTarget(path)); }

bool RemoveInside(const std::string& root, const std::string& path) {
    return RemoveResolved(RemovalTarget(path, root));
}

// The old value is copied before setenv or unsetenv, since the pointer getenv returned may not
// survive that change.
ScopedEnv::ScopedEnv(std::string name, const std::optional<std::string>& value) : name_(std::move(name)) {
    if (const char* old = std::getenv(name_.c_str())) previous_ = old;
    if (value) setenv(name_.c_str(), value->c_str(), 1);
    else unsetenv(name_.c_str());
}

ScopedEnv::~ScopedEnv() {
    // A variable that was unset before is unset again, not set to an empty value.
    if (previous_) setenv(name_.c_str(), previous_->c_str(), 1);
    else unsetenv(name_.c_str());
}

TempDir::TempDir() {
    // mkdtemp replaces the six X's in place and creates the folder with mode 0700. The name then
    // carries the prefix that RemovalTarget demands.
    std::string tmpl = TempRoot() + "/" + std::string(kTempDirPrefix) + "XXXXXX";
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    path_ = tmpl;
}

TempDir::~TempDir() {
    // A destructor must not throw, so a refused or incomplete removal becomes a failure of the
    // running test.
    try {
        RemoveInsideTemp(path_);
    } catch (const std::exception& e) {
        ADD_FAILURE() << e.what();
    }
}

std::string WriteTarget(const std::string& path) {
    if (path.empty()) throw std::runtime_error("refusing to write: no path");
    // Every link followed, the last part's too: that is where the bytes would land.
    const fs::path target = fs::weakly_canonical(fs::absolute(path));
    const fs::path temp = fs::weakly_canonical(TempRoot());
    if (!Below(temp, target))
        throw std::runtime_error("refusing to write " + path + ": it resolves to " + target.string() + ", outside " +
                                 temp.string());
    return target.string();
}

int OpenForOutput(const std::string& path) {
    // O_CLOEXEC closes this descriptor across exec. Mode 0600 applies only when the file is
    // created.
    const int fd = open(WriteTarget(path).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) throw std::runtime_error("cannot write " + path);
    return fd;
}

void WriteFile(const std::string& path, std::string_view bytes) {
    // A failed open leaves the stream bad, so the write does nothing and the check below throws.
    std::ofstream out(WriteTarget(path), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path);
}

// Nothing is checked: a missing or unreadable file gives an empty string, the same as an empty
// file.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> VisibleNames(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    // Errors end the walk with the names gathered so far, without throwing.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name[0] != '.') names.push_back(name);
    }
    return names;
}

ScopedCwd::ScopedCwd(const std::string& dir) {
    char buf[4096];
    // getcwd comes first and short-circuits, so a current path longer than 4096 bytes throws
    // before the working folder changes.
    if (!getcwd(buf, sizeof buf) || chdir(dir.c_str()) != 0)
        throw std::runtime_error("cannot change the working folder to " + dir);
    previous_ = buf;
}

ScopedCwd::~ScopedCwd() {
    // A destructor cannot throw, so a failed return is only reported on standard error.
    if (chdir(previous_.c_str()) != 0) std::perror("ScopedCwd");
}

int RunCommand(const std::string& command) {
    const int status = std::system(command.c_str());
    if (status == -1) return -1;
    // -1 when the shell could not be started. A command ended by a signal gives 128 whatever the
    // signal was.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
}

// Inside single quotes the shell takes everything literally, so an inner quote is closed, escaped
// and reopened: it's becomes 'it'\''s'.
std::string Quote(std::string_view word) {
    std::string out = "'";
    for (char c : word) {
        if (c == '\'') out += "'\\''";
        else out += c;
    }
    return out + "'";
}

namespace {
// One list and one saved sink serve every capture. Each new capture clears the lines and keeps the
// sink it replaced, for its destructor to put back.
std::mutex g_lock;
std::vector<std::string> g_lines;
engine::DiagSink g_previous = nullptr;
// The engine may write from any of its threads, hence the lock.
void Sink(std::string_view line) {
    std::lock_guard lock(g_lock);
    g_lines.emplace_back(line);
}
}  // namespace

DiagCapture::DiagCapture() {
    std::lock_guard lock(g_lock);
    g_lines.clear();
    g_previous = engine::SetDiagSink(&Sink);
}

DiagCapture::~DiagCapture() { engine::SetDiagSink(g_previous); }

const std::vector<std::string>& DiagCapture::lines() const { return g_lines; }

// Substring search over every line captured so far, under the same lock the sink takes.
bool DiagCapture::Contains(std::string_view needle) const {
    std::lock_guard lock(g_lock);
    for (const auto& l : g_lines)
        if (l.find(needle) != std::string::npos) return true;
    return false;
}

}  // namespace testsupport
