#pragma once
// Writes one file atomically on a thread of its own, so a frame never waits for the disk. Only
// the newest request matters: a write or removal asked for while another waits replaces it. The
// owner learns each finished request's result by polling, and can wait for the last one (before
// the process ends).
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace engine {

class BackgroundWriter {
public:
    BackgroundWriter();
    ~BackgroundWriter();  // finishes what was asked, then stops
    BackgroundWriter(const BackgroundWriter&) = delete;
    BackgroundWriter& operator=(const BackgroundWriter&) = delete;

    // Writes `text` to `path` (WriteFileAtomic), replacing a request not yet started.
    void Write(std::string path, std::string text);
    // Removes `path` (a regular file only), replacing a request not yet started.
    void Remove(std::string path);
    // Waits until nothing is waiting or being written.
    void Finish();
    // The result of the last request finished since the previous call; nullopt when none finished.
    std::optional<bool> TakeResult();

private:
    struct Request {
        std::string path, text;
        bool remove = false;
    };
    void Work();

    std::mutex m;
    std::condition_variable wake, done;
    std::optional<Request> waiting;
    bool busy = false, stopping = false;
    std::optional<bool> result;
    std::thread worker;
};

}  // namespace engine
