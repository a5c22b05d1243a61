/*
 * Writes or removes files on one worker thread. Write and Remove replace the single waiting
 * request under the mutex and wake the worker, so a request not yet taken is dropped for the newer
 * one. The worker does the file work unlocked, then stores its outcome and signals done. Finish
 * blocks until nothing waits or runs; TakeResult hands over the last outcome once.
 */
#include "engine/core/BackgroundWriter.h"

#include "engine/core/Files.h"

#include <sys/stat.h>

#include <cstdio>
#include <utility>

namespace engine {

namespace {

// lstat does not follow links, so a symbolic link or directory at the path gives false and stays.
bool RemoveRegularFile(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return true;  // nothing there: already gone
    if (!S_ISREG(st.st_mode)) return false;
    return std::remove(path.c_str()) == 0;
}

}  // namespace

BackgroundWriter::BackgroundWriter() : worker([this] { Work(); }) {}

BackgroundWriter::~BackgroundWriter() {
    {
        std::lock_guard<std::mutex> lock(m);
        stopping = true;
    }
    wake.notify_all();
    worker.join();
}

void BackgroundWriter::Write(std::string path, std::string text) {
    {
        std::lock_guard<std::mutex> lock(m);
        waiting = Request{std::move(path), std::move(text), false};
    }
    wake.notify_all();
}

void BackgroundWriter::Remove(std::string path) {
    {
        std::lock_guard<std::mutex> lock(m);
        waiting = Request{std::move(path), {}, true};
    }
    wake.notify_all();
}

void BackgroundWriter::Finish() {
    std::unique_lock<std::mutex> lock(m);
    done.wait(lock, [this] { return !waiting && !busy; });
}

std::optional<bool> BackgroundWriter::TakeResult() {
    std::lock_guard<std::mutex> lock(m);
    return std::exchange(result, std::nullopt);
}

void BackgroundWriter::Work() {
    std::unique_lock<std::mutex> lock(m);
    for (;;) {
        // Once stopping, a request still waiting is carried out before the thread returns.
        wake.wait(lock, [this] { return waiting || stopping; });
        if (!waiting) return;  // stopping with nothing left to do
        Request r = std::move(*waiting);
        waiting.reset();
        busy = true;
        // Unlocked so callers queueing requests never wait on the disk.
        lock.unlock();
        const bool ok = r.remove ? RemoveRegularFile(r.path) : WriteFileAtomic(r.path, r.text);
        lock.lock();
        busy = false;
        result = ok;
        done.notify_all();
    }
}

}  // namespace engine
