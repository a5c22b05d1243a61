// A player's own picture files: what is refused and why, and what a taken picture looks like.
#include "engine/platform/PictureImport.h"
#include "engine/platform/ImageCodec.h"
#include "support/TestPictures.h"
#include "support/TestSupport.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <libexif/exif-data.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using engine::PictureImport;
using Refusal = PictureImport::Refusal;
using testsupport::Near;
using testsupport::ReadFile;
using testsupport::TempDir;
using testsupport::WriteFile;

using Paint = std::function<std::uint32_t(int x, int y)>;

std::vector<std::uint32_t> Pixels(int w, int h, const Paint& paint) {
    std::vector<std::uint32_t> px(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) px[static_cast<std::size_t>(y) * w + x] = paint(x, y);
    return px;
}

std::string Png(const TempDir& dir, int w, int h, const Paint& paint) {
    const std::vector<std::uint32_t> px = Pixels(w, h, paint);
    const std::string path = dir / "made.png";
    EXPECT_TRUE(engine::SavePng(path.c_str(), px.data(), w, h));
    return ReadFile(path);
}

std::string Jpeg(const TempDir& dir, int w, int h, const Paint& paint) {
    std::vector<std::uint32_t> px = Pixels(w, h, paint);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888);
    const std::string path = dir / "made.jpg";
    EXPECT_TRUE(s && IMG_SaveJPG(s, path.c_str(), 95) == 0) << IMG_GetError();
    SDL_FreeSurface(s);
    return ReadFile(path);
}

PictureImport::Result Take(const std::string& bytes, int maxW = 4096, int maxH = 4096,
                           std::uint32_t table = 0xFF000000u) {
    PictureImport::Options o;
    o.maxWidth = maxW;
    o.maxHeight = maxH;
    o.tableColour = table;
    return PictureImport::FromBytes(bytes.data(), bytes.size(), o);
}

std::uint32_t At(const PictureImport::Result& r, int x, int y) {
    return r.pixels[static_cast<std::size_t>(y) * r.width + x];
}

constexpr std::uint32_t kGrey = 0xFF808080u, kRed = 0xFFE02020u, kGreen = 0xFF20C020u;

TEST(PictureImport, RefusesWhatIsNoPictureItCanTake) {
    TempDir dir;
    const Paint grey = [](int, int) { return kGrey; };
    const std::string png = Png(dir, 320, 240, grey);
    const std::string jpeg = Jpeg(dir, 320, 240, grey);
    const std::string webp =
        ReadFile(std::string(TEST_SOURCE_DIR) + "/tests/engine/platform/fixtures/lossless-320x240.webp");
    ASSERT_TRUE(Take(png).ok());
    ASSERT_TRUE(Take(jpeg).ok());
    ASSERT_TRUE(Take(testsupport::JpegOf(320, 240, grey, testsupport::JpegKind::Progressive)).ok());
    ASSERT_TRUE(Take(webp).ok());

    // Headers that claim what no picture of ours is: the decoder would allocate it first.
    std::string png100k = Png(dir, 320, 240, grey).substr(0, 33);  // signature and header chunk
    for (int at : {16, 20}) {
        png100k[at] = 0;
        png100k[at + 1] = 1;
        png100k[at + 2] = static_cast<char>(0x86);
        png100k[at + 3] = static_cast<char>(0xA0);
    }
    png100k += std::string("\0\0\0\0IEND\xAE\x42\x60\x82", 12);
    std::string jpeg65k = jpeg;
    const std::size_t sof = jpeg65k.find("\xFF\xC0");
    ASSERT_NE(sof, std::string::npos);
    jpeg65k[sof + 5] = jpeg65k[sof + 7] = static_cast<char>(0xFD);
    // The lossless WebP's header made to say 16000 x 16000: 14 bits each, less one, after 0x2F.
    std::string webp16k = webp;
    ASSERT_EQ(webp16k.substr(12, 4), "VP8L");
    std::uint32_t bits = static_cast<std::uint8_t>(webp16k[21]) | static_cast<std::uint8_t>(webp16k[22]) << 8 |
                         static_cast<std::uint8_t>(webp16k[23]) << 16 |
                         static_cast<std::uint32_t>(static_cast<std::uint8_t>(webp16k[24])) << 24;
    bits = (bits & 0xF0000000u) | 15999u | 15999u << 14;
    for (int i = 0; i < 4; ++i) webp16k[21 + i] = static_cast<char>(bits >> (8 * i));

    const struct {
        const char* what;
        std::string bytes;
        Refusal refusal;
    } cases[] = {
        {"an empty file", "", Refusal::NotAPicture},
        {"a text", "just some words, nothing more\n", Refusal::NotAPicture},
        {"a BMP, which we do not take", std::string("BM\x3e\0\0\0\0\0\0\0\x36\0\0\0\x28\0\0\0", 18),
         Refusal::NotAPicture},
        {"a PNG signature alone", png.substr(0, 8), Refusal::Damaged},
        {"a PNG cut in half", png.substr(0, png.size() / 2), Refusal::Damaged},
        {"a JPEG cut before its frame header", jpeg.substr(0, sof), Refusal::Damaged},
        {"a JPEG cut in half", jpeg.substr(0, jpeg.size() / 2), Refusal::Damaged},
        // The decoder would fill the rest with grey; the second would take 64 megapixels of it.
        {"half a JPEG with its end marker after it", jpeg.substr(0, jpeg.size() / 2) + "\xFF\xD9", Refusal::Damaged},
        {"a JPEG claiming 8000 x 8000 over 800 x 600 of data",
         testsupport::WithClaimedSize(Jpeg(dir, 800, 600, grey), 8000, 8000), Refusal::Damaged},
        {"a WebP cut in half", webp.substr(0, webp.size() / 2), Refusal::Damaged},
        {"a PNG claiming 100000 x 100000", png100k, Refusal::TooManyPixels},
        {"a JPEG claiming 64768 x 64768", jpeg65k, Refusal::TooManyPixels},
        {"a WebP claiming 16000 x 16000", webp16k, Refusal::TooManyPixels},
        {"a PNG of 319 x 240", Png(dir, 319, 240, grey), Refusal::TooSmall},
        {"a JPEG of 320 x 239", Jpeg(dir, 320, 239, grey), Refusal::TooSmall},
        {"a PNG of 200 x 1000", Png(dir, 200, 1000, grey), Refusal::TooSmall},
    };
    for (const auto& c : cases) {
        const auto start = std::chrono::steady_clock::now();
        const PictureImport::Result r = Take(c.bytes);
        EXPECT_EQ(static_cast<int>(r.refusal), static_cast<int>(c.refusal)) << c.what << ": " << r.reason;
        EXPECT_FALSE(r.reason.empty()) << c.what;
        EXPECT_TRUE(r.pixels.empty()) << c.what;
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1)) << c.what;
    }
    // Upright or on its side, 320 x 240 is enough.
    EXPECT_TRUE(Take(Png(dir, 240, 320, grey)).ok());
}

TEST(PictureImport, RefusesPathsThatHoldNoPictureFile) {
    TempDir dir;
    const std::string png = Png(dir, 320, 240, [](int, int) { return kGrey; });
    WriteFile(dir / "ok.png", png);
    ASSERT_TRUE(PictureImport::FromFile(dir / "ok.png", {}).ok());
    // A name is bytes to us: malformed UTF-8 and a newline open like any other.
    WriteFile(dir / "bad\xff\nname.png", png);
    EXPECT_TRUE(PictureImport::FromFile(dir / "bad\xff\nname.png", {}).ok());

    using testsupport::Special;
    const struct {
        Special kind;
        Refusal refusal;
    } cases[] = {
        {Special::Fifo, Refusal::NotAFile},         {Special::LinkToZero, Refusal::NotAFile},
        {Special::Folder, Refusal::NotAFile},       {Special::Huge, Refusal::FileTooLarge},
        {Special::Unreadable, Refusal::Unreadable},
    };
    for (const auto& c : cases) {
        const std::string path = dir / (std::string("special") + std::to_string(static_cast<int>(c.kind)) + ".png");
        testsupport::PutSpecial(path, c.kind, png);
        // Only the pipe gets a guard: it opens its path for writing.
        std::optional<testsupport::FifoGuard> guard;
        if (c.kind == Special::Fifo) guard.emplace(path, 5.0);
        testsupport::PermissionBitsCount bits;
        if (c.kind == Special::Unreadable && !bits.Counts()) continue;  // root past the bits reads it
        const PictureImport::Result r = PictureImport::FromFile(path, {});
        EXPECT_EQ(static_cast<int>(r.refusal), static_cast<int>(c.refusal)) << SpecialName(c.kind) << ": " << r.reason;
        if (guard) {
            EXPECT_FALSE(guard->Released()) << "the read waited on the pipe";
        }
    }
    // Listed, then removed before the player chose it.
    WriteFile(dir / "gone.png", png);
    ASSERT_TRUE(testsupport::RemoveInsideTemp(dir / "gone.png"));
    EXPECT_EQ(static_cast<int>(PictureImport::FromFile(dir / "gone.png", {}).refusal),
              static_cast<int>(Refusal::Missing));
}

TEST(PictureImport, WebpFromTheDebianEncoderDecodes) {
    // Made by cwebp -lossless: 320 x 240, a red square top left, green above blue.
    const PictureImport::Result r =
        Take(ReadFile(std::string(TEST_SOURCE_DIR) + "/tests/engine/platform/fixtures/lossless-320x240.webp"));
    ASSERT_TRUE(r.ok()) << r.reason;
    EXPECT_EQ(r.width, 320);
    EXPECT_EQ(r.height, 240);
    EXPECT_EQ(At(r, 10, 10), 0xFFC82828u);
    EXPECT_EQ(At(r, 200, 60), 0xFF28A028u);
    EXPECT_EQ(At(r, 200, 200), 0xFF2828C8u);
}

// A picture viewer shows an animated WebP's first frame before it plays; so does the shelf, and
// the puzzle is cut from it. Where the frame is clear, the table shows through.
TEST(PictureImport, AnAnimatedWebpIsTakenAsItsFirstFrame) {
    const std::string webp = testsupport::AnimatedWebpOf(
        320, 240, {[](int x, int) { return x < 160 ? kRed : 0x00000000u; }, [](int, int) { return kGreen; }});
    const PictureImport::Result r = Take(webp, 4096, 4096, 0xFF204060u);
    ASSERT_TRUE(r.ok()) << r.reason;
    EXPECT_EQ(r.width, 320);
    EXPECT_EQ(r.height, 240);
    EXPECT_EQ(At(r, 10, 10), kRed);
    EXPECT_EQ(At(r, 300, 200), 0xFF204060u);
}

// A photo whose upright view has a red corner top left and a green one top right, stored as a
// camera held some way would store it: each EXIF orientation names where the stored picture's
// first row and column belong, so the table says which stored corners the two colours sit in.
TEST(PictureImport, TurnsJpegsUprightByTheirExifOrientation) {
    enum Corner { TL, TR, BL, BR };
    const struct {
        int orientation;
        Corner red, green;  // the stored corners that show as top left and top right
    } cases[] = {
        {1, TL, TR}, {2, TR, TL}, {3, BR, BL}, {4, BL, BR}, {5, TL, BL}, {6, BL, TL}, {7, BR, TR}, {8, TR, BR},
    };
    TempDir dir;
    for (const auto& c : cases) {
        // The upright view is 480 x 360; stored on its side for 5 to 8.
        const int w = c.orientation >= 5 ? 360 : 480, h = c.orientation >= 5 ? 480 : 360;
        auto in = [w, h](Corner k, int x, int y) {
            const int cx = (k == TR || k == BR) ? w - 1 - x : x, cy = (k == BL || k == BR) ? h - 1 - y : y;
            return cx < 48 && cy < 48;
        };
        const Paint paint = [&](int x, int y) { return in(c.red, x, y) ? kRed : in(c.green, x, y) ? kGreen : kGrey; };
        const ExifByteOrder order = c.orientation % 2 ? EXIF_BYTE_ORDER_INTEL : EXIF_BYTE_ORDER_MOTOROLA;
        const std::string bytes =
            testsupport::WithExifOrientation(Jpeg(dir, w, h, paint), c.orientation, order, c.orientation > 4);
        ASSERT_EQ(PictureImport::ExifOrientation(bytes.data(), bytes.size()), c.orientation);
        const PictureImport::Result r = Take(bytes);
        ASSERT_TRUE(r.ok()) << r.reason;
        ASSERT_EQ(r.width, 480) << "orientation " << c.orientation;
        ASSERT_EQ(r.height, 360) << "orientation " << c.orientation;
        EXPECT_TRUE(Near(At(r, 20, 20), kRed)) << "orientation " << c.orientation;
        EXPECT_TRUE(Near(At(r, 459, 20), kGreen)) << "orientation " << c.orientation;
        EXPECT_TRUE(Near(At(r, 20, 339), kGrey)) << "orientation " << c.orientation;
        EXPECT_TRUE(Near(At(r, 459, 339), kGrey)) << "orientation " << c.orientation;
    }
    // Scaled down on the way: the limits hold for the upright picture, whose whole size is told.
    {
        const std::string sideways = testsupport::WithExifOrientation(
            Jpeg(dir, 480, 360, [](int x, int y) { return x < 48 && y >= 312 ? kRed : kGrey; }), 6);
        const PictureImport::Result r = Take(sideways, 300, 300);
        ASSERT_TRUE(r.ok()) << r.reason;
        EXPECT_EQ(r.width, 225);
        EXPECT_EQ(r.height, 300);
        EXPECT_EQ(r.uprightWidth, 360);
        EXPECT_EQ(r.uprightHeight, 480);
        EXPECT_TRUE(Near(At(r, 5, 5), kRed));
        EXPECT_TRUE(Near(At(r, 220, 5), kGrey));
    }
    // No EXIF block at all: as stored.
    const std::string plain = Jpeg(dir, 480, 360, [](int x, int y) { return x < 48 && y < 48 ? kRed : kGrey; });
    EXPECT_EQ(PictureImport::ExifOrientation(plain.data(), plain.size()), 1);
}

TEST(PictureImport, LaysTransparencyOverTheTableColour) {
    TempDir dir;
    // Left third clear, middle third half-covered white, right third opaque red.
    const std::string png = Png(dir, 330, 240, [](int x, int) {
        return x < 110 ? 0x00FFFFFFu : x < 220 ? 0x80FFFFFFu : 0xFFFF0000u;
    });
    const PictureImport::Result r = Take(png, 4096, 4096, 0xFF204060u);
    ASSERT_TRUE(r.ok()) << r.reason;
    EXPECT_EQ(At(r, 50, 100), 0xFF204060u);
    EXPECT_EQ(At(r, 160, 100), 0xFF90A0B0u);  // halfway between the table and white
    EXPECT_EQ(At(r, 300, 100), 0xFFFF0000u);
}

TEST(PictureImport, ScalesDownByAveragingAndNeverUp) {
    TempDir dir;
    const std::string board = Png(dir, 640, 480, [](int x, int y) { return (x + y) % 2 ? 0xFFFFFFFFu : 0xFF000000u; });
    const PictureImport::Result half = Take(board, 320, 320);
    ASSERT_TRUE(half.ok()) << half.reason;
    ASSERT_EQ(half.width, 320);
    ASSERT_EQ(half.height, 240);
    // Every target pixel covers two black and two white ones: grey everywhere, as nearest
    // neighbour would never give.
    for (std::uint32_t px : half.pixels) ASSERT_TRUE(Near(px, 0xFF808080u, 2)) << std::hex << px;

    // The limiting side gets exactly its size, the shape stays.
    const PictureImport::Result wide = Take(Png(dir, 1000, 500, [](int, int) { return kGrey; }), 400, 400);
    ASSERT_TRUE(wide.ok());
    EXPECT_EQ(wide.width, 400);
    EXPECT_EQ(wide.height, 200);
    EXPECT_EQ(wide.uprightWidth, 1000);
    EXPECT_EQ(wide.uprightHeight, 500);
    // Smaller than the limit: untouched.
    const PictureImport::Result small = Take(board, 2000, 2000);
    ASSERT_TRUE(small.ok());
    EXPECT_EQ(small.width, 640);
    EXPECT_EQ(small.height, 480);
}

}  // namespace
