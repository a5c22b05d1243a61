// The shelf's previews: made off the main thread, kept on disk by path, size and modification
// time, read back without the original, refusals kept too; a page turned drops what was asked,
// and the maker stops without working through its queue.
#include "game/data/OwnPictures.h"
#include "game/data/PreviewCache.h"
#include "game/data/PreviewMaker.h"
#include "engine/platform/ImageCodec.h"
#include "support/TestPictures.h"
#include "support/TestSupport.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

using jigsaw::OwnPictures;
using jigsaw::PreviewCache;
using jigsaw::PreviewMaker;
using Refusal = engine::PictureImport::Refusal;
using testsupport::Near;
using testsupport::TempDir;
using testsupport::WriteFile;

constexpr std::uint32_t kGrey = 0xFF808080u, kRed = 0xFFE02020u, kGreen = 0xFF20C020u;

OwnPictures::Entry EntryOf(const std::string& path) {
    OwnPictures::Entry e;
    e.path = path;
    struct stat st;
    if (::stat(path.c_str(), &st) == 0) {
        e.size = static_cast<std::uint64_t>(st.st_size);
        e.modified = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    }
    return e;
}

std::vector<std::string> Names(const std::string& folder) { return testsupport::VisibleNames(folder); }

// Everything handed out until `count` have come; the deadline only keeps a fault from hanging the suite.
std::vector<PreviewMaker::Done> Take(PreviewMaker& maker, std::size_t count) {
    std::vector<PreviewMaker::Done> out;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (out.size() < count && std::chrono::steady_clock::now() < deadline) {
        PreviewMaker::Done d;
        if (maker.TakeReady(d)) out.push_back(std::move(d));
        else std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(out.size(), count);
    return out;
}

PreviewMaker::Done TakeOne(PreviewMaker& maker) {
    std::vector<PreviewMaker::Done> one = Take(maker, 1);
    return one.empty() ? PreviewMaker::Done{} : std::move(one.front());
}

// A photo big enough that decoding it takes a while (12 megapixels).
std::string BigJpeg() {
    const int w = 4000, h = 3000;
    const std::vector<std::uint32_t> px(static_cast<std::size_t>(w) * h, kGrey);
    return engine::EncodeJpeg(px.data(), w, h, 80);
}

TEST(PreviewCache, FolderFollowsTheDesktopsCacheHome) {
    const struct {
        const char* home;
        const char* cacheHome;
        const char* folder;
    } cases[] = {
        {"/home/ann", "/var/cache/ann", "/var/cache/ann/jigsaw-table/previews"},
        {"/home/ann", nullptr, "/home/ann/.cache/jigsaw-table/previews"},
        {"/home/ann", "", "/home/ann/.cache/jigsaw-table/previews"},
        {"/home/ann", "relative/cache", "/home/ann/.cache/jigsaw-table/previews"},
        {nullptr, "/var/cache/ann", "/var/cache/ann/jigsaw-table/previews"},
        {nullptr, nullptr, ""},
        {"relative", nullptr, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PreviewCache::DefaultFolder(c.home, c.cacheHome), c.folder)
            << (c.home ? c.home : "(none)") << " " << (c.cacheHome ? c.cacheHome : "(none)");
}

TEST(PreviewMaker, APreviewIsMadeOnceThenReadFromTheCache) {
    TempDir pictures, cache;
    const std::string folder = cache / "previews";
    // Upright 800 x 600 with a red corner top left, stored on its side (EXIF orientation 6).
    const std::string photo = pictures / "photo.jpg";
    WriteFile(photo,
              testsupport::WithExifOrientation(
                  testsupport::JpegOf(600, 800, [](int x, int y) { return x < 80 && y >= 720 ? kRed : kGrey; }), 6));
    const OwnPictures::Entry entry = EntryOf(photo);
    const PreviewCache previews(folder, 256, 256);

    PreviewMaker::Done made;
    {
        PreviewMaker maker(previews);
        maker.Request(entry);
        made = TakeOne(maker);
    }
    ASSERT_TRUE(made.ok()) << made.reason;
    EXPECT_EQ(made.path, photo);
    EXPECT_EQ(made.width, 256);
    EXPECT_EQ(made.height, 192);
    EXPECT_EQ(made.originalWidth, 800);
    EXPECT_EQ(made.originalHeight, 600);
    ASSERT_EQ(made.pixels.size(), 256u * 192u);
    EXPECT_TRUE(Near(made.pixels[5 * 256 + 5], kRed));
    EXPECT_TRUE(Near(made.pixels[5 * 256 + 250], kGrey));
    // What is kept is a PNG any viewer opens.
    const std::string png = testsupport::ReadFile(folder + "/" + previews.Key(entry) + ".png");
    int w = 0, h = 0;
    std::vector<std::uint32_t> px;
    ASSERT_TRUE(engine::DecodeImage(png.data(), png.size(), w, h, px));
    EXPECT_EQ(px, made.pixels);

    // The original gone: the preview of the same key still comes, from the cache alone.
    ASSERT_TRUE(testsupport::RemoveInsideTemp(photo));
    {
        PreviewMaker maker(previews);
        maker.Request(entry);
        const PreviewMaker::Done kept = TakeOne(maker);
        ASSERT_TRUE(kept.ok()) << kept.reason;
        EXPECT_EQ(kept.pixels, made.pixels);
        EXPECT_EQ(kept.originalWidth, 800);
        EXPECT_EQ(kept.originalHeight, 600);
    }

    // Another picture at the same path, with its own time: a new preview, and the old one stays.
    WriteFile(photo, testsupport::PngOf(400, 300, [](int, int) { return kGreen; }));
    OwnPictures::Entry changed = EntryOf(photo);
    changed.modified = entry.modified + 1;
    {
        PreviewMaker maker(previews);
        maker.Request(changed);
        maker.Request(entry);
        const std::vector<PreviewMaker::Done> both = Take(maker, 2);
        ASSERT_EQ(both.size(), 2u);
        ASSERT_TRUE(both[0].ok()) << both[0].reason;
        EXPECT_EQ(both[0].originalWidth, 400);
        EXPECT_EQ(both[0].width, 256);
        EXPECT_TRUE(Near(both[0].pixels[0], kGreen));
        EXPECT_EQ(both[1].pixels, made.pixels);
    }
    EXPECT_EQ(Names(folder).size(), 2u);
}

TEST(PreviewMaker, ARefusalComesBackAndIsKept) {
    TempDir pictures, cache;
    const std::string png = testsupport::PngOf(320, 240, [](int, int) { return kGrey; });
    WriteFile(pictures / "text.jpg", "a shopping list, not a photo\n");
    WriteFile(pictures / "small.png", testsupport::PngOf(300, 200, [](int, int) { return kGrey; }));
    WriteFile(pictures / "half.png", png.substr(0, png.size() / 2));
    const struct {
        const char* file;
        Refusal refusal;
    } cases[] = {
        {"text.jpg", Refusal::NotAPicture},
        {"small.png", Refusal::TooSmall},
        {"half.png", Refusal::Damaged},
    };
    const PreviewCache previews(cache.path(), 256, 256);
    std::vector<OwnPictures::Entry> entries;
    {
        PreviewMaker maker(previews);
        for (const auto& c : cases) {
            entries.push_back(EntryOf(pictures / c.file));
            maker.Request(entries.back());
        }
        const std::vector<PreviewMaker::Done> done = Take(maker, std::size(cases));
        for (std::size_t i = 0; i < done.size(); ++i) {
            EXPECT_EQ(done[i].refusal, cases[i].refusal) << cases[i].file << ": " << done[i].reason;
            EXPECT_FALSE(done[i].reason.empty());
            EXPECT_TRUE(done[i].pixels.empty());
        }
    }
    // Each file mended under the same key: the kept refusal still answers, nothing is decoded.
    for (const auto& c : cases) WriteFile(pictures / c.file, png);
    PreviewMaker maker(previews);
    for (const auto& e : entries) maker.Request(e);
    const std::vector<PreviewMaker::Done> again = Take(maker, std::size(cases));
    for (std::size_t i = 0; i < again.size(); ++i) EXPECT_EQ(again[i].refusal, cases[i].refusal) << cases[i].file;

    // A file gone is not kept as refused: once it is there, its preview comes.
    const OwnPictures::Entry gone{pictures / "later.png", "later.png", 123, 456};
    maker.Request(gone);
    EXPECT_EQ(TakeOne(maker).refusal, Refusal::Missing);
    WriteFile(gone.path, png);
    maker.Request(gone);
    EXPECT_TRUE(TakeOne(maker).ok());
}

TEST(PreviewCache, AKeptFileThatIsDamagedIsMadeAgain) {
    TempDir pictures, cache;
    WriteFile(pictures / "a.png", testsupport::PngOf(640, 480, [](int x, int) { return x < 320 ? kRed : kGreen; }));
    const OwnPictures::Entry entry = EntryOf(pictures / "a.png");
    const PreviewCache previews(cache.path(), 128, 128);
    const PreviewCache::Preview made = previews.Get(entry);
    ASSERT_TRUE(made.ok()) << made.reason;
    const std::string kept = cache / (previews.Key(entry) + ".png");
    const std::string whole = testsupport::ReadFile(kept);
    // The size chunk sits right after the header chunk: 33 bytes in, its text after 8 more.
    std::string otherSize = whole;
    otherSize[33 + 8 + 14] = '9';  // the text changed, its checksum not
    std::string noSize = whole.substr(0, 33) + whole.substr(33 + 12 + 21);
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"cut short", whole.substr(0, whole.size() - 20)},
        {"a size that fails its checksum", otherSize},
        {"no size", noSize},
        {"not a PNG", "garbage"},
    };
    ASSERT_EQ(whole.substr(33 + 8, 13), "Original size");
    for (const auto& c : cases) {
        WriteFile(kept, c.bytes);
        EXPECT_FALSE(previews.Load(entry)) << c.what;
        const PreviewCache::Preview again = previews.Get(entry);
        ASSERT_TRUE(again.ok()) << c.what;
        EXPECT_EQ(again.pixels, made.pixels) << c.what;
        EXPECT_EQ(again.originalWidth, 640) << c.what;
        EXPECT_EQ(testsupport::ReadFile(kept), whole) << c.what;
    }
}

// SDL's allocator as it was, and the largest block asked of it since LargestSdlBlock began.
struct SdlAllocator {
    SDL_malloc_func malloc;
    SDL_calloc_func calloc;
    SDL_realloc_func realloc;
    SDL_free_func free;
};
SdlAllocator plainSdl;
std::atomic<std::size_t> largestSdlBlock{0};

void NoteBlock(std::size_t n) {
    for (std::size_t was = largestSdlBlock; n > was && !largestSdlBlock.compare_exchange_weak(was, n);) {}
}
void* NotedMalloc(std::size_t n) {
    NoteBlock(n);
    return plainSdl.malloc(n);
}
void* NotedCalloc(std::size_t count, std::size_t n) {
    NoteBlock(count * n);
    return plainSdl.calloc(count, n);
}
void* NotedRealloc(void* p, std::size_t n) {
    NoteBlock(n);
    return plainSdl.realloc(p, n);
}
void PlainFree(void* p) { plainSdl.free(p); }

// The largest block SDL is asked for while `run` runs: a decoded picture is an SDL surface first.
std::size_t LargestSdlBlock(const std::function<void()>& run) {
    SDL_GetMemoryFunctions(&plainSdl.malloc, &plainSdl.calloc, &plainSdl.realloc, &plainSdl.free);
    largestSdlBlock = 0;
    SDL_SetMemoryFunctions(NotedMalloc, NotedCalloc, NotedRealloc, PlainFree);
    run();
    SDL_SetMemoryFunctions(plainSdl.malloc, plainSdl.calloc, plainSdl.realloc, plainSdl.free);
    return largestSdlBlock;
}

// A kept preview of a few hundred bytes whose header claims 8192 x 8192: were it decoded before
// its size is looked at, opening the shelf would take 256 MB for its pixels.
TEST(PreviewCache, AKeptPreviewClaimingAHugeSizeIsNotDecoded) {
    TempDir pictures, cache;
    WriteFile(pictures / "a.png", testsupport::PngOf(320, 240, [](int, int) { return kGreen; }));
    const OwnPictures::Entry entry = EntryOf(pictures / "a.png");
    const PreviewCache previews(cache.path(), 64, 64);
    ASSERT_TRUE(previews.Get(entry).ok());
    const std::string kept = cache / (previews.Key(entry) + ".png");
    std::string forged = testsupport::ReadFile(kept);
    ASSERT_EQ(forged.substr(12, 4), "IHDR");
    for (int at : {16, 20}) forged.replace(static_cast<std::size_t>(at), 4, std::string("\0\0\x20\0", 4));
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(forged.data() + 12), 17);
    for (int i = 0; i < 4; ++i) forged[29 + static_cast<std::size_t>(i)] = static_cast<char>(crc >> (24 - 8 * i));
    WriteFile(kept, forged);

    std::optional<PreviewCache::Preview> loaded;
    const std::size_t largest = LargestSdlBlock([&] { loaded = previews.Load(entry); });
    EXPECT_FALSE(loaded);
    EXPECT_LT(largest, std::size_t{1} << 20) << "decoded before its size was looked at";
    // Made again from the picture, and kept right.
    const PreviewCache::Preview again = previews.Get(entry);
    ASSERT_TRUE(again.ok()) << again.reason;
    EXPECT_EQ(again.width, 64);
    EXPECT_TRUE(previews.Load(entry));
}

// A kept refusal hides the picture while its key holds, and its reason goes to the log: only a
// file in the form it is written in (a kept refusal's name, one line of printable text) is
// believed. Anything else is passed over and the picture tried again.
TEST(PreviewCache, AKeptRefusalIsBelievedOnlyAsItIsWritten) {
    TempDir pictures, cache;
    WriteFile(pictures / "a.png", testsupport::PngOf(320, 240, [](int, int) { return kGreen; }));
    const OwnPictures::Entry entry = EntryOf(pictures / "a.png");
    const PreviewCache previews(cache.path(), 64, 64);
    const std::string base = cache / previews.Key(entry);
    const struct {
        const char* what;
        std::string bytes;
    } forged[] = {
        {"an unknown refusal", "Cursed\nthe picture is cursed\n"},
        {"a refusal that is never kept", "Missing\nthe file is gone\n"},
        {"a name with a carriage return", "Damaged\r\nthe picture is cut short\n"},
        {"a reason that retitles the terminal", "Damaged\n\x1b]0;owned\x07\n"},
        {"a reason of two lines", "Damaged\nthe first\nthe second\n"},
        {"a reason that is not ASCII", "Damaged\nbad \xff\xfe bytes\n"},
        {"a name alone", "Damaged"},
    };
    for (const auto& f : forged) {
        testsupport::RemoveInsideTemp(base + ".png");
        WriteFile(base + ".refused", f.bytes);
        EXPECT_FALSE(previews.Load(entry)) << f.what;
        const PreviewCache::Preview p = previews.Get(entry);
        EXPECT_TRUE(p.ok()) << f.what << ": " << p.reason;
    }
    testsupport::RemoveInsideTemp(base + ".png");

    // What Store writes is believed, a reason of any bytes made one printable line on the way.
    PreviewCache::Preview refused;
    refused.path = entry.path;
    refused.refusal = Refusal::Damaged;
    refused.reason = "the picture does not decode:\n\x1b[31mred\r\xff";
    ASSERT_TRUE(previews.Store(entry, refused));
    const std::optional<PreviewCache::Preview> kept = previews.Load(entry);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->refusal, Refusal::Damaged);
    EXPECT_EQ(kept->reason, "the picture does not decode: ?[31mred ?");
    // With no reason: refused all the same.
    WriteFile(base + ".refused", "TooSmall\n");
    ASSERT_TRUE(previews.Load(entry));
    EXPECT_EQ(previews.Load(entry)->refusal, Refusal::TooSmall);
}

TEST(PreviewMaker, ACacheThatCannotBeWrittenStillGivesPreviews) {
    TempDir pictures, cache;
    WriteFile(pictures / "a.png", testsupport::PngOf(320, 240, [](int, int) { return kGreen; }));
    WriteFile(cache / "a-file", "in the folder's place");
    ::mkdir((cache / "locked").c_str(), 0555);
    testsupport::PermissionBitsCount bits;  // before the worker starts, so it holds there too
    for (const std::string& folder : {std::string(), cache / "a-file", cache / "a-file/previews", cache / "locked"}) {
        PreviewMaker maker(PreviewCache(folder, 64, 64));
        maker.Request(EntryOf(pictures / "a.png"));
        const PreviewMaker::Done d = TakeOne(maker);
        EXPECT_TRUE(d.ok()) << folder << ": " << d.reason;
        EXPECT_EQ(d.width, 64) << folder;
        EXPECT_EQ(d.originalWidth, 320) << folder;
    }
    if (bits.Counts()) {
        EXPECT_TRUE(Names(cache / "locked").empty());
    }
}

// Asked for A, B, C and D, then the page turned and E asked for: whatever came before E, none of
// B, C and D did (A may have been in hand already), and nothing of them was written.
TEST(PreviewMaker, ClearDropsWhatIsQueued) {
    TempDir pictures, cache;
    WriteFile(pictures / "big.jpg", BigJpeg());
    WriteFile(pictures / "e.png", testsupport::PngOf(320, 240, [](int, int) { return kGreen; }));
    const PreviewCache previews(cache.path(), 256, 256);
    OwnPictures::Entry queued[4];
    for (int i = 0; i < 4; ++i) {
        queued[i] = EntryOf(pictures / "big.jpg");
        queued[i].modified += i;  // four keys of one slow picture
    }
    PreviewMaker maker(previews);
    for (const auto& e : queued) maker.Request(e);
    maker.Clear();
    maker.Request(EntryOf(pictures / "e.png"));
    std::vector<PreviewMaker::Done> done;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while ((done.empty() || done.back().path != pictures / "e.png") && std::chrono::steady_clock::now() < deadline) {
        PreviewMaker::Done d;
        if (maker.TakeReady(d)) done.push_back(std::move(d));
        else std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_FALSE(done.empty());
    EXPECT_EQ(done.back().path, pictures / "e.png");
    EXPECT_LE(done.size(), 2u) << "more than the one in hand came before the page's own";
    for (int i = 1; i < 4; ++i) {
        struct stat st;
        EXPECT_NE(::stat((cache / (previews.Key(queued[i]) + ".png")).c_str(), &st), 0) << i;
    }
}

// Leaving the shelf with a page of slow photos asked for: the maker finishes the one in hand at
// most, and leaves nothing running (the sanitizer build sees a leak or a thread left behind).
TEST(PreviewMaker, DestroyedWithWorkQueuedItStopsAfterTheOneInHand) {
    TempDir pictures, cache;
    WriteFile(pictures / "big.jpg", BigJpeg());
    const PreviewCache previews(cache.path(), 256, 256);
    {
        PreviewMaker maker(previews);
        OwnPictures::Entry e = EntryOf(pictures / "big.jpg");
        for (int i = 0; i < 8; ++i, ++e.modified) maker.Request(e);
    }
    EXPECT_LE(Names(cache.path()).size(), 1u);
}

}  // namespace
