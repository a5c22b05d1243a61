#pragma once
// Makes the shelf's previews on a worker thread, so no picture is ever read or decoded on the
// main thread: the main thread asks for the tiles of the page shown and takes what is finished,
// a frame at a time. Kept previews are read by the worker too.
#include "game/data/OwnPictures.h"
#include "game/data/PreviewCache.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace jigsaw {

class PreviewMaker {
public:
    using Done = PreviewCache::Preview;

    explicit PreviewMaker(PreviewCache cache);
    // Drops what is queued and waits for the one preview being made, if any; nothing more.
    ~PreviewMaker();
    PreviewMaker(const PreviewMaker&) = delete;
    PreviewMaker& operator=(const PreviewMaker&) = delete;

    // Queues the entry's preview, after those asked for before; an entry already queued is not
    // queued again.
    void Request(const OwnPictures::Entry& entry);
    // Drops every request not started yet (the page was turned). The one being made is still
    // handed out, and so are those finished and not yet taken.
    void Clear();
    // Hands out one finished preview, the oldest first; false when none is waiting.
    bool TakeReady(Done& out);

private:
    void Work();

    const PreviewCache cache_;
    std::mutex m_;
    std::condition_variable wake_;
    std::deque<OwnPictures::Entry> queue_;
    std::deque<Done> ready_;
    bool stopping_ = false;
    std::thread worker_;  // last: it starts once everything above is there
};

}  // namespace jigsaw
