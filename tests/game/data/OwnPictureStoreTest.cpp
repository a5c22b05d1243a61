// The copy of a player's picture that is played: upright, opaque, no larger than the cut, named
// by its pixels so one picture has one copy, written only into its folder; every refusal of the
// import comes back, and so does a copy that could not be written.
#include "game/data/OwnPictureStore.h"
#include "engine/core/Digest.h"
#include "engine/platform/ImageCodec.h"
#include "engine/platform/PictureImport.h"
#include "support/TestPictures.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace {

using jigsaw::OwnPictureStore;
using Refusal = engine::PictureImport::Refusal;
using testsupport::JpegOf;
using testsupport::Near;
using testsupport::PngOf;
using testsupport::TempDir;
using testsupport::WriteFile;

constexpr std::uint32_t kGrey = 0xFF808080u, kRed = 0xFFE02020u, kTable = 0xFF204060u;

std::vector<std::string> Names(const std::string& folder) { return testsupport::VisibleNames(folder); }

struct Decoded {
    int w = 0, h = 0;
    std::vector<std::uint32_t> px;
    std::uint32_t At(int x, int y) const { return px[static_cast<std::size_t>(y) * w + x]; }
};

// The copy as the game's own decoder (the one for packs) reads it.
Decoded ReadCopy(const OwnPictureStore::Stored& s) {
    Decoded d;
    const std::string bytes = testsupport::ReadFile(s.path);
    EXPECT_TRUE(engine::DecodeImage(bytes.data(), bytes.size(), d.w, d.h, d.px)) << s.path;
    return d;
}

TEST(OwnPictureStore, CopiesAreUprightOpaqueAndFitTheCut) {
    TempDir src, data;
    const std::string folder = data / "pictures";
    const OwnPictureStore store(folder);

    // Left half clear, right half red: the clear half shows the table.
    WriteFile(src / "clear.png", PngOf(400, 300, [](int x, int) { return x < 200 ? 0x00FFFFFFu : kRed; }));
    // Upright 480 x 360 with a red corner top left; stored a quarter turn to the left, as a
    // phone held upright stores it (EXIF orientation 6): the red corner is bottom left there.
    WriteFile(src / "phone.jpg",
              testsupport::WithExifOrientation(
                  JpegOf(360, 480, [](int x, int y) { return x < 48 && y >= 432 ? kRed : kGrey; }), 6));
    WriteFile(src / "wide.jpg", JpegOf(1800, 1200, [](int, int) { return kGrey; }));
    WriteFile(src / "tall.png", PngOf(1000, 2000, [](int, int) { return kGrey; }));

    const struct {
        const char* file;
        int w, h;
        std::uint32_t topLeft, topRight;
    } cases[] = {
        {"clear.png", 400, 300, kTable, kRed},
        {"phone.jpg", 480, 360, kRed, kGrey},
        {"wide.jpg", 896, 597, kGrey, kGrey},  // the width limits
        {"tall.png", 300, 600, kGrey, kGrey},  // the height limits
    };
    for (const auto& c : cases) {
        const OwnPictureStore::Stored s = store.Copy(src / c.file, kTable);
        ASSERT_TRUE(s.ok()) << c.file << ": " << s.reason;
        EXPECT_TRUE(std::regex_match(s.fileName, std::regex("[0-9a-f]{16}\\.jpg"))) << s.fileName;
        EXPECT_EQ(s.path, folder + "/" + s.fileName);
        EXPECT_EQ(s.width, c.w) << c.file;
        EXPECT_EQ(s.height, c.h) << c.file;
        const Decoded d = ReadCopy(s);
        ASSERT_EQ(d.w, c.w) << c.file;
        ASSERT_EQ(d.h, c.h) << c.file;
        EXPECT_TRUE(Near(d.At(10, 10), c.topLeft)) << c.file << std::hex << " " << d.At(10, 10);
        EXPECT_TRUE(Near(d.At(d.w - 10, 10), c.topRight)) << c.file << std::hex << " " << d.At(d.w - 10, 10);
        EXPECT_TRUE(Near(d.At(d.w - 10, d.h - 10), c.topRight)) << c.file;
    }
    EXPECT_EQ(Names(folder).size(), 4u);
}

TEST(OwnPictureStore, ThePicturePlayedAgainReusesItsCopy) {
    TempDir src, data;
    const OwnPictureStore store(data.path());
    const std::string png =
        PngOf(640, 480, [](int x, int y) { return x < 320 ? (y < 100 ? 0x40FFFFFFu : kRed) : kGrey; });
    WriteFile(src / "a.png", png);
    WriteFile(src / "same-elsewhere.png", png);

    const OwnPictureStore::Stored first = store.Copy(src / "a.png", kTable);
    ASSERT_TRUE(first.ok()) << first.reason;
    // Marked old, so a write would show in its time.
    const timespec old[2] = {{1000000000, 0}, {1000000000, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, first.path.c_str(), old, 0), 0);

    for (const char* file : {"a.png", "same-elsewhere.png"}) {
        const OwnPictureStore::Stored again = store.Copy(src / file, kTable);
        ASSERT_TRUE(again.ok()) << again.reason;
        EXPECT_EQ(again.fileName, first.fileName) << file;
    }
    struct stat st;
    ASSERT_EQ(::stat(first.path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mtim.tv_sec, 1000000000) << "a copy already there was written again";
    EXPECT_EQ(Names(data.path()), std::vector<std::string>{first.fileName});

    // Over another table colour the picture is another one.
    const OwnPictureStore::Stored otherTable = store.Copy(src / "a.png", 0xFFFFFFFFu);
    ASSERT_TRUE(otherTable.ok());
    EXPECT_NE(otherTable.fileName, first.fileName);

    // A copy cut short (by someone else: ours are written whole) is written again.
    const std::string whole = testsupport::ReadFile(first.path);
    WriteFile(first.path, whole.substr(0, whole.size() / 2));
    ASSERT_TRUE(store.Copy(src / "a.png", kTable).ok());
    EXPECT_EQ(testsupport::ReadFile(first.path), whole);
    EXPECT_EQ(Names(data.path()).size(), 2u);
}

TEST(OwnPictureStore, ACopyThatCannotBeWrittenIsAFailure) {
    TempDir src, data;
    WriteFile(src / "a.png", PngOf(320, 240, [](int, int) { return kGrey; }));
    WriteFile(data / "a-file", "not a folder");
    ::mkdir((data / "locked").c_str(), 0555);

    const struct {
        const char* what;
        std::string folder;
    } cases[] = {
        {"no folder at all", ""},
        {"a file in the folder's place", data / "a-file"},
        // Only the folder itself is made, never a chain of them.
        {"the folder's parent missing", data / "missing/pictures"},
        {"a folder no one may write", data / "locked"},
    };
    testsupport::PermissionBitsCount bits;
    for (const auto& c : cases) {
        if (c.folder == data / "locked" && !bits.Counts()) continue;  // root writes past the bits
        const OwnPictureStore::Stored s = OwnPictureStore(c.folder).Copy(src / "a.png", kTable);
        EXPECT_FALSE(s.ok()) << c.what;
        EXPECT_TRUE(s.writeFailed) << c.what;
        EXPECT_EQ(s.refusal, Refusal::None) << c.what;
        EXPECT_FALSE(s.reason.empty()) << c.what;
        EXPECT_TRUE(s.path.empty()) << c.what;
    }
    struct stat st;
    EXPECT_NE(::stat((data / "missing").c_str(), &st), 0);
    EXPECT_TRUE(Names(data / "locked").empty());
}

TEST(OwnPictureStore, EveryRefusalOfTheImportComesBack) {
    TempDir src, data;
    const std::string folder = data / "pictures";
    const std::string png = PngOf(320, 240, [](int, int) { return kGrey; });
    // The header of a PNG made to claim 100000 x 100000, and nothing after it.
    std::string huge = png.substr(0, 33);
    for (int at : {16, 20}) huge.replace(at, 4, std::string("\x00\x01\x86\xA0", 4));
    WriteFile(src / "huge.png", huge + std::string("\0\0\0\0IEND\xAE\x42\x60\x82", 12));
    WriteFile(src / "text.png", "no picture in here\n");
    WriteFile(src / "half.png", png.substr(0, png.size() / 2));
    WriteFile(src / "small.png", PngOf(319, 240, [](int, int) { return kGrey; }));
    ::mkdir((src / "folder.png").c_str(), 0755);
    testsupport::PutSpecial(src / "big.png", testsupport::Special::Huge, png);
    testsupport::PutSpecial(src / "locked.png", testsupport::Special::Unreadable, png);

    const struct {
        const char* file;
        Refusal refusal;
    } cases[] = {
        {"gone.png", Refusal::Missing},     {"folder.png", Refusal::NotAFile},   {"big.png", Refusal::FileTooLarge},
        {"text.png", Refusal::NotAPicture}, {"half.png", Refusal::Damaged},      {"huge.png", Refusal::TooManyPixels},
        {"small.png", Refusal::TooSmall},   {"locked.png", Refusal::Unreadable},
    };
    const OwnPictureStore store(folder);
    testsupport::PermissionBitsCount bits;
    for (const auto& c : cases) {
        if (c.refusal == Refusal::Unreadable && !bits.Counts()) continue;
        const OwnPictureStore::Stored s = store.Copy(src / c.file, kTable);
        EXPECT_EQ(s.refusal, c.refusal) << c.file << ": " << s.reason;
        EXPECT_FALSE(s.writeFailed) << c.file;
        EXPECT_FALSE(s.ok()) << c.file;
        EXPECT_FALSE(s.reason.empty()) << c.file;
        EXPECT_TRUE(s.path.empty() && s.fileName.empty()) << c.file;
    }
    // Nothing was written, not even the folder.
    struct stat st;
    EXPECT_NE(::stat(folder.c_str(), &st), 0);
}

// A picture larger than the copy also keeps a large copy for fine cuts, upright, within
// 4608 x 2592 turned to its shape; the copy itself, its name and its size are what they were.
TEST(OwnPictureStore, APictureLargerThanTheCopyKeepsALargeCopyBesideIt) {
    TempDir src, data;
    const std::string folder = data / "pictures";
    const OwnPictureStore store(folder);
    auto corner = [](int x, int y) { return x < 200 && y < 200 ? kRed : kGrey; };
    WriteFile(src / "wide.png", PngOf(6000, 4000, corner));
    WriteFile(src / "tall.png", PngOf(1000, 2000, corner));
    // Upright 2400 x 1800 with the red corner top left, stored a quarter turn to the left.
    WriteFile(src / "phone.jpg",
              testsupport::WithExifOrientation(
                  JpegOf(1800, 2400, [](int x, int y) { return x < 200 && y >= 2200 ? kRed : kGrey; }), 6));
    WriteFile(src / "small.png", PngOf(640, 480, corner));

    const struct {
        const char* file;
        int w, h;            // the copy
        int largeW, largeH;  // the large copy; 0: none
    } cases[] = {
        {"wide.png", 896, 597, 3888, 2592},
        {"tall.png", 300, 600, 1000, 2000},
        {"phone.jpg", 800, 600, 2400, 1800},
        {"small.png", 640, 480, 0, 0},
    };
    for (const auto& c : cases) {
        const OwnPictureStore::Stored s = store.Copy(src / c.file, kTable);
        ASSERT_TRUE(s.ok()) << c.file << ": " << s.reason;
        EXPECT_TRUE(s.largeFailure.empty()) << c.file << ": " << s.largeFailure;
        // The copy as it always was: its name is its pixels' as an import to the copy's size gives them.
        engine::PictureImport::Options plain;
        plain.tableColour = kTable;
        plain.maxWidth = OwnPictureStore::kMaxWidth;
        plain.maxHeight = OwnPictureStore::kMaxHeight;
        const engine::PictureImport::Result fitted = engine::PictureImport::FromFile(src / c.file, plain);
        engine::Digest digest;
        digest.Add(static_cast<std::uint64_t>(fitted.width)).Add(static_cast<std::uint64_t>(fitted.height));
        digest.Add(fitted.pixels.data(), fitted.pixels.size() * sizeof(std::uint32_t));
        EXPECT_EQ(s.fileName, digest.Hex() + ".jpg") << c.file;
        EXPECT_EQ(ReadCopy(s).w, c.w) << c.file;
        EXPECT_EQ(ReadCopy(s).h, c.h) << c.file;

        const std::string large = store.LargePathOf(s.fileName);
        EXPECT_EQ(large, folder + "/.large/" + s.fileName);
        if (c.largeW == 0) {
            EXPECT_TRUE(s.largePath.empty()) << c.file;
            EXPECT_FALSE(std::filesystem::exists(large)) << c.file;
            continue;
        }
        EXPECT_EQ(s.largePath, large) << c.file;
        OwnPictureStore::Stored asLarge;
        asLarge.path = large;
        const Decoded d = ReadCopy(asLarge);
        EXPECT_EQ(d.w, c.largeW) << c.file;
        EXPECT_EQ(d.h, c.largeH) << c.file;
        EXPECT_EQ(s.largeWidth, c.largeW) << c.file;
        EXPECT_EQ(s.largeHeight, c.largeH) << c.file;
        if (d.w > 0) {
            EXPECT_TRUE(Near(d.At(20, 20), kRed)) << c.file << std::hex << " " << d.At(20, 20);
            EXPECT_TRUE(Near(d.At(d.w - 20, d.h - 20), kGrey)) << c.file;
        }
    }
    EXPECT_EQ(Names(folder).size(), 4u) << "the folder holds the copies only";
}

// A copy made before there were large copies gets its large copy when the picture is played
// again, and stays as it is; a large copy that cannot be written leaves the copy playable.
TEST(OwnPictureStore, TheLargeCopyComesLaterOrNotAtAll) {
    TempDir src, data;
    const OwnPictureStore store(data.path());
    WriteFile(src / "a.png", PngOf(1600, 1200, [](int x, int) { return x < 800 ? kRed : kGrey; }));
    const OwnPictureStore::Stored first = store.Copy(src / "a.png", kTable);
    ASSERT_TRUE(first.ok());
    ASSERT_FALSE(first.largePath.empty());
    testsupport::RemoveInsideTemp(data / ".large");
    const timespec old[2] = {{1000000000, 0}, {1000000000, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, first.path.c_str(), old, 0), 0);

    const OwnPictureStore::Stored again = store.Copy(src / "a.png", kTable);
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(again.fileName, first.fileName);
    EXPECT_EQ(again.largePath, first.largePath);
    EXPECT_TRUE(std::filesystem::exists(again.largePath));
    struct stat st;
    ASSERT_EQ(::stat(first.path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mtim.tv_sec, 1000000000) << "the copy was written again";

    testsupport::RemoveInsideTemp(data / ".large");
    WriteFile(data / ".large", "a file where the folder goes");
    const OwnPictureStore::Stored blocked = store.Copy(src / "a.png", kTable);
    EXPECT_TRUE(blocked.ok()) << "the copy plays without its large copy";
    EXPECT_FALSE(blocked.largeFailure.empty());
    EXPECT_TRUE(blocked.largePath.empty());
}

// A save names its copy; only a copy's name leads to a file, and only inside the folder.
TEST(OwnPictureStore, OnlyACopysNameIsAPath) {
    const OwnPictureStore store("/data/pictures/");
    EXPECT_EQ(store.Folder(), "/data/pictures");
    EXPECT_EQ(store.PathOf("0123456789abcdef.jpg"), "/data/pictures/0123456789abcdef.jpg");
    for (const char* name : {"", ".jpg", "0123456789abcdef.png", "0123456789ABCDEF.jpg", "0123456789abcde.jpg",
                             "0123456789abcdef0.jpg", "../../etc/passwd", "../23456789abcdef.jpg",
                             "/123456789abcdef.jpg", "0123456789abcdef.jpg/", "0123456789abcdeg.jpg"}) {
        EXPECT_FALSE(OwnPictureStore::IsCopyName(name)) << name;
        EXPECT_EQ(store.PathOf(name), "") << name;
    }
    EXPECT_EQ(OwnPictureStore("").PathOf("0123456789abcdef.jpg"), "");
}

}  // namespace
