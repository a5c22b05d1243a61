// A player's own pictures: taking a 24-megapixel phone photo (6000 x 4000, stored on its side
// with EXIF orientation 6) as the copy that is played, making its shelf preview, and opening the
// shelf over a folder of 200 photos whose previews are kept: the listing plus the first page's
// 8 previews read by the worker and handed to the main thread.
#include "game/data/OwnPictureStore.h"
#include "game/data/OwnPictures.h"
#include "game/data/PreviewCache.h"
#include "game/data/PreviewMaker.h"
#include "engine/core/Files.h"
#include "engine/platform/ImageCodec.h"
#include "support/ExifSegment.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Size of the shelf's first page: the number of previews requested and awaited per opening.
constexpr int kPage = 8;
// The preview bounds, passed to PreviewCache as both width and height.
constexpr int kPreviewSide = 256;

// A photo-like picture: smooth light with grain, so it compresses as a photo does.
std::vector<std::uint32_t> Photo(int w, int h, std::uint32_t seed) {
    // The product is taken in size_t, so w * h is not computed in int.
    std::vector<std::uint32_t> px(static_cast<std::size_t>(w) * h);
    std::uint32_t n = seed * 2654435761u + 1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            n = n * 1664525u + 1013904223u;
            // The top five bits give 0..31, so the grain runs from -16 to 15 and is added to each
            // channel before clamping to 0..255.
            const int grain = static_cast<int>(n >> 27) - 16;
            auto ch = [grain](int v) { return static_cast<std::uint32_t>(std::clamp(v + grain, 0, 255)); };
            // Bits 16-23 rise with x and bits 8-15 with y, while the low byte is fixed per seed:
            // seed 1 gives 37 and seed 2 gives 74. Alpha is always opaque.
            px[static_cast<std::size_t>(y) * w + x] =
                0xFF000000u | ch(x * 255 / w) << 16 | ch(y * 255 / h) << 8 | ch(static_cast<int>(seed * 37 % 256));
        }
    return px;
}

// The JPEG with an APP1 EXIF block naming the orientation, right after the start marker.
std::string WithOrientation(const std::string& jpeg, int orientation) {
    // Keeps the first two bytes (the start marker), inserts the segment, and then appends the rest
    // unchanged.
    return jpeg.substr(0, 2) + testsupport::ExifOrientationSegment(orientation) + jpeg.substr(2);
}

// Made once, removed at exit.
struct Scratch {
    Scratch() {
        const char* tmp = std::getenv("TMPDIR");
        // Uses TMPDIR when it is set and non-empty, else /tmp. mkdtemp rewrites the XXXXXX in
        // place, so it needs the string's mutable buffer.
        std::string tmpl = std::string(tmp && *tmp ? tmp : "/tmp") + "/jigsaw-bench-pictures.XXXXXX";
        dir = mkdtemp(tmpl.data());
        photo = dir + "/photo.jpg";
        // The full 6000 x 4000 photo is encoded at quality 90 and then tagged with orientation 6,
        // so readers must rotate it.
        const std::vector<std::uint32_t> px = Photo(6000, 4000, 1);
        engine::WriteFileAtomic(photo, WithOrientation(engine::EncodeJpeg(px.data(), 6000, 4000, 90), 6));
        shelf = dir + "/shelf";
        fs::create_directories(shelf);
        for (int i = 0; i < 200; ++i) {
            // Seeds 2..201 keep every shelf picture apart from the large photo (seed 1).
            // Multiplying by the odd 37 modulo 256 also gives each of these 200 seeds its own
            // low-byte level.
            const std::vector<std::uint32_t> small = Photo(1024, 768, static_cast<std::uint32_t>(i + 2));
            char name[32];
            // Zero-padded names from /IMG_0000.jpg to /IMG_0199.jpg, appended to the shelf path.
            std::snprintf(name, sizeof name, "/IMG_%04d.jpg", i);
            engine::WriteFileAtomic(shelf + name, engine::EncodeJpeg(small.data(), 1024, 768, 90));
        }
    }
    ~Scratch() {
        // The error_code overload keeps a failed removal at exit from throwing out of a
        // destructor.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    std::string dir, photo, shelf;
};

Scratch& Files() {
    // Built on first use by whichever benchmark runs first and destroyed at exit, so all three
    // benchmarks share one set of files.
    static Scratch s;
    return s;
}

// Lists the photo's own folder and returns the entry whose path matches, or a default Entry when
// none does.
jigsaw::OwnPictures::Entry EntryOf(const std::string& path) {
    for (const auto& e : jigsaw::OwnPictures::List(fs::path(path).parent_path()).entries)
        if (e.path == path) return e;
    return {};
}

void BM_ImportPhoto(benchmark::State& state) {
    const Scratch& s = Files();
    const jigsaw::OwnPictureStore store(s.dir + "/store");
    state.counters["photo MB"] = static_cast<double>(fs::file_size(s.photo)) / 1e6;
    for (auto _ : state) {
        const jigsaw::OwnPictureStore::Stored copy = store.Copy(s.photo, 0xFF204060u);
        if (!copy.ok()) state.SkipWithError(copy.reason.c_str());
        // The copy's removal is left out of the timing, so only the import itself is measured.
        state.PauseTiming();
        std::remove(copy.path.c_str());  // so every round encodes and writes
        state.ResumeTiming();
    }
}

void BM_MakePreview(benchmark::State& state) {
    const Scratch& s = Files();
    // A folder of its own, so deleting this preview never touches the warmed cache that
    // BM_CachedShelf reads.
    const jigsaw::PreviewCache cache(s.dir + "/previews-once", kPreviewSide, kPreviewSide);
    const jigsaw::OwnPictures::Entry entry = EntryOf(s.photo);
    for (auto _ : state) {
        const jigsaw::PreviewCache::Preview p = cache.Get(entry);
        if (!p.ok()) state.SkipWithError(p.reason.c_str());
        state.PauseTiming();
        // Deletes the stored PNG, named by the entry's key, so the next Get must decode and scale
        // the photo again.
        std::remove((cache.Folder() + "/" + cache.Key(entry) + ".png").c_str());
        state.ResumeTiming();
    }
}

void BM_CachedShelf(benchmark::State& state) {
    const Scratch& s = Files();
    const jigsaw::PreviewCache cache(s.dir + "/previews", kPreviewSide, kPreviewSide);
    // Lists the shelf once before timing and checks that all 200 pictures are present.
    const jigsaw::OwnPictures::Listing first = jigsaw::OwnPictures::List(s.shelf);
    if (first.entries.size() != static_cast<std::size_t>(state.range(0)))
        state.SkipWithError("the shelf is not all there");
    // Warms the cache with every entry's preview, so the timed rounds read kept previews instead
    // of making them.
    for (const auto& e : first.entries) cache.Get(e);
    for (auto _ : state) {
        const jigsaw::OwnPictures::Listing listing = jigsaw::OwnPictures::List(s.shelf);
        jigsaw::PreviewMaker maker(cache);
        for (int i = 0; i < kPage; ++i) maker.Request(listing.entries[static_cast<std::size_t>(i)]);
        int handed = 0;
        jigsaw::PreviewMaker::Done done;
        // Waits, yielding, until all eight results come back. Failures are counted too, so the
        // loop ends even when a preview fails.
        while (handed < kPage) {
            if (maker.TakeReady(done)) {
                if (!done.ok()) state.SkipWithError(done.reason.c_str());
                ++handed;
            } else {
                std::this_thread::yield();
            }
        }
        benchmark::DoNotOptimize(done.pixels.data());
    }
}

}  // namespace

// Wall time is used because the preview work runs on the maker's worker thread. Two iterations per
// repetition keep these long rounds few.
BENCHMARK(BM_ImportPhoto)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2)->Repetitions(5);
BENCHMARK(BM_MakePreview)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2)->Repetitions(5);
BENCHMARK(BM_CachedShelf)->Arg(200)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5);

BENCHMARK_MAIN();
