/*
 * Runs one worker thread that takes requested entries off a queue in order and gets each preview
 * through the cache, either the kept one or a newly made and stored one. It puts each result on a
 * ready list that the main thread drains through TakeReady. The queue, the ready list and the stop
 * flag are shared under one mutex. The condition variable wakes the worker when a request arrives
 * or when the maker is destroyed.
 */
#include "game/data/PreviewMaker.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

namespace jigsaw {

namespace {

// Two requests name the same preview when the path, size and modification time all match, so a
// file changed on disk is queued again as a new request.
bool SameKey(const OwnPictures::Entry& a, const OwnPictures::Entry& b) {
    return a.path == b.path && a.size == b.size && a.modified == b.modified;
}

}  // namespace

PreviewMaker::PreviewMaker(PreviewCache cache) : cache_(std::move(cache)), worker_([this] { Work(); }) {}

PreviewMaker::~PreviewMaker() {
    {
        std::lock_guard<std::mutex> lock(m_);
        stopping_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    // The join waits for a preview still being made, because Work only sees stopping_ after
    // cache_.Get returns.
    worker_.join();
}

void PreviewMaker::Request(const OwnPictures::Entry& entry) {
    {
        std::lock_guard<std::mutex> lock(m_);
        if (std::any_of(queue_.begin(), queue_.end(), [&](const OwnPictures::Entry& e) { return SameKey(e, entry); }))
            return;
        queue_.push_back(entry);
    }
    wake_.notify_one();
}

void PreviewMaker::Clear() {
    std::lock_guard<std::mutex> lock(m_);
    queue_.clear();
}

bool PreviewMaker::TakeReady(Done& out) {
    std::lock_guard<std::mutex> lock(m_);
    if (ready_.empty()) return false;
    out = std::move(ready_.front());
    ready_.pop_front();
    return true;
}

void PreviewMaker::Work() {
    std::unique_lock<std::mutex> lock(m_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_) return;
        const OwnPictures::Entry entry = std::move(queue_.front());
        queue_.pop_front();
        // The lock is released while the preview is loaded or decoded, so Request, Clear and
        // TakeReady never wait for a slow picture.
        lock.unlock();
        Done done;
        try {
            done = cache_.Get(entry);
        } catch (const std::exception& e) {
            // A photo of tens of megapixels needs some hundred megabytes on the way; without them
            // the tile says so, and the next visit tries again (such a refusal is not kept).
            done = Done{};
            done.path = entry.path;
            done.refusal = engine::PictureImport::Refusal::Unreadable;
            done.reason = std::string("the picture could not be read: ") + e.what();
        }
        lock.lock();
        ready_.push_back(std::move(done));
    }
}

}  // namespace jigsaw
