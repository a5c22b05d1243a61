// Pictures from packs and files: what reaches the decoder, and what is refused before it.
#include "engine/platform/ImageCodec.h"
#include "support/TestPictures.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using testsupport::JpegKind;
using testsupport::ReadFile;
using testsupport::TempDir;
using testsupport::WriteFile;

std::string Png(const TempDir& dir) {
    std::vector<std::uint32_t> px(6 * 4, 0xFF336699u);
    const std::string path = dir / "p.png";
    EXPECT_TRUE(engine::SavePng(path.c_str(), px.data(), 6, 4));
    return ReadFile(path);
}

bool Decodes(const std::string& bytes) {
    int w = 0, h = 0;
    std::vector<std::uint32_t> px;
    return engine::DecodeImage(bytes.data(), bytes.size(), w, h, px);
}

TEST(ImageCodec, OnlyWholePngAndJpegReachTheDecoder) {
    TempDir dir;
    const std::string png = Png(dir);
    ASSERT_TRUE(Decodes(png));
    // The first chunk (the header) made to claim nearly 2 GiB: the reader would go on for minutes.
    std::string endless = png;
    endless[8] = 0x6F;
    // A 2 x 1 BMP, which the library would decode.
    const std::string bmp(
        "BM\x3e\0\0\0\0\0\0\0\x36\0\0\0\x28\0\0\0\x02\0\0\0\x01\0\0\0\x01\0\x18\0\0\0\0\0\x08\0\0\0"
        "\x13\x0b\0\0\x13\x0b\0\0\0\0\0\0\0\0\0\0\xff\0\0\0\xff\0\0\0",
        62);
    // Headers that claim more pixels than the game holds: the decoders would allocate them first.
    std::string wide = png;
    wide[16] = 0x7F;
    const std::string jpeg("\xFF\xD8\xFF\xE0\x00\x04\x00\x00\xFF\xC0\x00\x11\x08\xEA\x60\xEA\x60\x03", 18);
    const struct {
        const char* what;
        std::string bytes;
    } refused[] = {
        {"a PNG 2 billion pixels wide", wide},
        {"a JPEG frame of 60000 x 60000", jpeg},
        {"a chunk past the end", endless},
        {"no end marker", png.substr(0, png.size() - 12)},
        {"cut inside a chunk", png.substr(0, 40)},
        {"a BMP", bmp},
        // Only a player's own picture may be WebP.
        {"a WebP", ReadFile(std::string(TEST_SOURCE_DIR) + "/tests/engine/platform/fixtures/lossless-320x240.webp")},
    };
    for (const auto& c : refused) EXPECT_FALSE(Decodes(c.bytes)) << c.what;
}

TEST(ImageCodec, OnlyRegularFilesAreRead) {
    TempDir dir;
    WriteFile(dir / "p.png", Png(dir));
    int w = 0, h = 0;
    std::vector<std::uint32_t> px;
    ASSERT_TRUE(engine::DecodeImageFile((dir / "p.png").c_str(), w, h, px));
    EXPECT_EQ(w, 6);
    EXPECT_EQ(h, 4);
    // A device in a picture's place would be read for ever.
    for (const std::string& path : {dir / "missing.png", dir.path(), std::string("/dev/zero")})
        EXPECT_FALSE(engine::DecodeImageFile(path.c_str(), w, h, px)) << path;
}

// What the encoders write in memory, the packs' decoder reads back: the PNG exactly, alpha
// included; the JPEG opaque and close, better at a higher quality.
TEST(ImageCodec, EncodedPicturesDecodeAgain) {
    const int w = 97, h = 61;  // odd sizes: rows are not padded and chroma blocks are partial
    std::vector<std::uint32_t> px(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            px[static_cast<std::size_t>(y) * w + x] = static_cast<std::uint32_t>(x * 255 / (w - 1)) << 24 |
                                                      (x < w / 2 ? 0xC03010u : 0x2050E0u) | (y * 4u & 0xFF) << 8;

    const std::string png = engine::EncodePng(px.data(), w, h);
    int dw = 0, dh = 0;
    std::vector<std::uint32_t> back;
    ASSERT_TRUE(engine::DecodeImage(png.data(), png.size(), dw, dh, back));
    EXPECT_EQ(dw, w);
    EXPECT_EQ(dh, h);
    EXPECT_EQ(back, px);

    // Opaque for the JPEG, whose quality shows in how far a channel strays.
    for (std::uint32_t& p : px) p |= 0xFF000000u;
    int worstAt[2] = {0, 0};
    const int qualities[2] = {50, 95};
    for (int q = 0; q < 2; ++q) {
        const std::string jpeg = engine::EncodeJpeg(px.data(), w, h, qualities[q]);
        ASSERT_TRUE(engine::DecodeImage(jpeg.data(), jpeg.size(), dw, dh, back)) << qualities[q];
        ASSERT_EQ(dw, w);
        ASSERT_EQ(dh, h);
        // Away from the one sharp edge in the middle, where any JPEG rings.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                if (std::abs(x - w / 2) < 4) continue;
                const std::uint32_t a = px[static_cast<std::size_t>(y) * w + x],
                                    b = back[static_cast<std::size_t>(y) * w + x];
                ASSERT_EQ(b >> 24, 0xFFu);
                for (int shift : {16, 8, 0})
                    worstAt[q] = std::max(worstAt[q], std::abs(static_cast<int>(a >> shift & 0xFF) -
                                                               static_cast<int>(b >> shift & 0xFF)));
            }
    }
    EXPECT_LE(worstAt[1], 12);
    EXPECT_LT(worstAt[1], worstAt[0]);

    // Nothing to encode, or a quality out of range: nothing comes back.
    EXPECT_TRUE(engine::EncodePng(nullptr, w, h).empty());
    EXPECT_TRUE(engine::EncodePng(px.data(), 0, h).empty());
    EXPECT_TRUE(engine::EncodeJpeg(px.data(), w, -1, 90).empty());
    EXPECT_TRUE(engine::EncodeJpeg(px.data(), w, h, 0).empty());
    EXPECT_TRUE(engine::EncodeJpeg(px.data(), w, h, 101).empty());
}

// Four patches, the first the dark blue a CMYK photo came out of as light red.
constexpr std::uint32_t kPatches[4] = {0xFF020580u, 0xFFE02020u, 0xFFF0C878u, 0xFF808080u};

std::uint32_t Patches(int x, int y) { return kPatches[(x >= 32 ? 1 : 0) + (y >= 24 ? 2 : 0)]; }

struct Decoded {
    bool ok = false;
    int w = 0, h = 0;
    std::vector<std::uint32_t> pixels;
    std::string error;
    std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * w + x]; }
};

Decoded Decode(const std::string& bytes, engine::ImageFormats formats = engine::ImageFormats::PngJpeg) {
    Decoded d;
    d.ok = engine::DecodeImage(bytes.data(), bytes.size(), d.w, d.h, d.pixels, &d.error, formats);
    return d;
}

// Scanners and image editors write CMYK JPEGs, most with an Adobe marker and their ink inverted;
// each comes back in the colours it shows, not its ink taken for red, green and blue.
TEST(ImageCodec, JpegsOfInkComeBackInTheirColours) {
    const struct {
        const char* what;
        JpegKind kind;
    } cases[] = {
        {"CMYK without an Adobe marker", JpegKind::Cmyk},
        {"inverted CMYK with an Adobe marker", JpegKind::AdobeCmyk},
        {"YCCK with an Adobe marker", JpegKind::AdobeYcck},
    };
    for (const auto& c : cases) {
        const Decoded d = Decode(testsupport::JpegOf(64, 48, Patches, c.kind));
        ASSERT_TRUE(d.ok) << c.what << ": " << d.error;
        ASSERT_EQ(d.w, 64) << c.what;
        ASSERT_EQ(d.h, 48) << c.what;
        for (int i = 0; i < 4; ++i) {
            const std::uint32_t got = d.At(16 + 32 * (i % 2), 12 + 24 * (i / 2));
            EXPECT_TRUE(testsupport::Near(got, kPatches[i], 6))
                << c.what << ": " << std::hex << got << " for " << kPatches[i];
            EXPECT_EQ(got >> 24, 0xFFu) << c.what;
        }
    }
}

TEST(ImageCodec, BaselineProgressiveAndGreyJpegsDecode) {
    const struct {
        const char* what;
        std::string bytes;
        bool grey;
    } cases[] = {
        {"baseline", testsupport::JpegOf(64, 48, Patches), false},
        {"progressive", testsupport::JpegOf(64, 48, Patches, JpegKind::Progressive), false},
        {"grey", testsupport::JpegOf(64, 48, Patches, JpegKind::Grey), true},
    };
    for (const auto& c : cases) {
        const Decoded d = Decode(c.bytes);
        ASSERT_TRUE(d.ok) << c.what << ": " << d.error;
        ASSERT_EQ(d.w, 64) << c.what;
        ASSERT_EQ(d.h, 48) << c.what;
        for (int i = 0; i < 4; ++i) {
            const std::uint32_t green = kPatches[i] >> 8 & 0xFF;
            const std::uint32_t want = c.grey ? 0xFF000000u | green << 16 | green << 8 | green : kPatches[i];
            const std::uint32_t got = d.At(16 + 32 * (i % 2), 12 + 24 * (i / 2));
            EXPECT_TRUE(testsupport::Near(got, want, 6)) << c.what << ": " << std::hex << got << " for " << want;
        }
    }
}

// The decoder would fill what is missing with grey and call the picture whole: a file whose data
// runs out or goes wrong is refused. A header claiming far more than its data could hold is
// refused before its pixels are allocated.
TEST(ImageCodec, JpegsWithMissingOrCorruptDataAreRefused) {
    const testsupport::Paint photo = [](int x, int y) {
        return 0xFF000000u | static_cast<std::uint32_t>(x * 255 / 800) << 16 |
               static_cast<std::uint32_t>(y * 255 / 600);
    };
    const std::string whole = testsupport::JpegOf(800, 600, photo, 90);
    ASSERT_TRUE(Decode(whole).ok);
    // A grey picture in a DC scan and an AC scan; the AC scan again decodes as it did.
    const std::string twoScans = testsupport::JpegOf(320, 240, photo, JpegKind::GreyInTwoScans);
    const std::size_t lastScan = twoScans.rfind("\xFF\xDA"), end = twoScans.size() - 2;
    ASSERT_NE(lastScan, std::string::npos);
    ASSERT_EQ(twoScans.substr(end), "\xFF\xD9");
    auto withScans = [&](int times) {
        std::string out = twoScans.substr(0, end);
        for (int i = 1; i < times; ++i) out += twoScans.substr(lastScan, end - lastScan);
        return out + "\xFF\xD9";
    };
    ASSERT_TRUE(Decode(withScans(2)).ok) << Decode(withScans(2)).error;

    const struct {
        const char* what;
        std::string bytes;
        const char* error;  // what the refusal says, in part
    } cases[] = {
        {"half the data, then the end marker", whole.substr(0, whole.size() / 2) + "\xFF\xD9", "Corrupt JPEG data"},
        {"the end marker alone lost", whole.substr(0, whole.size() - 2), "Premature end"},
        {"8000 x 8000 claimed over 800 x 600 of data", testsupport::WithClaimedSize(whole, 8000, 8000), "too short"},
        {"8000 x 8000 claimed by a progressive picture",
         testsupport::WithClaimedSize(testsupport::JpegOf(800, 600, photo, JpegKind::Progressive), 8000, 8000),
         "too short"},
        {"its AC scan a thousand times", withScans(1000), "more scans"},
    };
    for (const auto& c : cases) {
        const Decoded d = Decode(c.bytes);
        EXPECT_FALSE(d.ok) << c.what;
        EXPECT_NE(d.error.find(c.error), std::string::npos) << c.what << ": " << d.error;
    }
}

// An animated WebP shows its first frame, as picture viewers show it before it plays.
TEST(ImageCodec, AnAnimatedWebpDecodesAsItsFirstFrame) {
    const std::string webp = testsupport::AnimatedWebpOf(
        64, 48, {[](int x, int) { return x < 32 ? 0xFFC82828u : 0x00000000u; }, [](int, int) { return 0xFF28A028u; }});
    ASSERT_FALSE(webp.empty());
    EXPECT_FALSE(Decode(webp).ok) << "only a player's own picture may be WebP";
    const Decoded d = Decode(webp, engine::ImageFormats::PngJpegWebp);
    ASSERT_TRUE(d.ok) << d.error;
    EXPECT_EQ(d.w, 64);
    EXPECT_EQ(d.h, 48);
    EXPECT_EQ(d.At(5, 5), 0xFFC82828u);
    EXPECT_EQ(d.At(50, 40) >> 24, 0u) << "the first frame's clear half stays clear";
    // Cut short, it is refused like any damaged picture.
    EXPECT_FALSE(Decode(webp.substr(0, webp.size() - 20), engine::ImageFormats::PngJpegWebp).ok);
}

}  // namespace
