// Pictures from packs and files: what reaches the decoder, and what is refused before it.
#include "ST/platform/ImageCodec.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using testsupport::ReadFile;
using testsupport::TempDir;
using testsupport::WriteFile;

std::string Png(const TempDir& dir) {
    std::vector<std::uint32_t> px(6 * 4, 0xFF336699u);
    const std::string path = dir / "p.png";
    EXPECT_TRUE(ZEL::SavePng(path.c_str(), px.data(), 6, 4));
    return ReadFile(path);
}

bool Decodes(const std::string& bytes) {
    int w = 0, h = 0;
    std::vector<std::uint32_t> px;
    return ZEL::DecodeImage(bytes.data(), bytes.size(), w, h, px);
}

TEST(ImageCodec, OnlyWholePngAndJpegReachTheDecoder) {
    TempDir dir;
    const std::string png = Png(dir);
    ASSERT_TRUE(Decodes(png));
    // The first chunk (the header) made to claim nearly 2 GiB: the reader would go on for minutes.
    std::string endless = png;
    endless[8] = 0x6F;
    // A 2 x 1 BMP, which the library would decode.
    const std::string bmp("BM\x3e\0\0\0\0\0\0\0\x36\0\0\0\x28\0\0\0\x02\0\0\0\x01\0\0\0\x01\0\x18\0\0\0\0\0\x08\0\0\0"
                          "\x13\x0b\0\0\x13\x0b\0\0\0\0\0\0\0\0\0\0\xff\0\0\0\xff\0\0\0", 62);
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
        {"a WebP", ReadFile(std::string(ZEL_TEST_SOURCE_DIR) + "/tests/ST/platform/fixtures/lossless-320x240.webp")},
    };
    for (const auto& c : refused) EXPECT_FALSE(Decodes(c.bytes)) << c.what;
}

TEST(ImageCodec, OnlyRegularFilesAreRead) {
    TempDir dir;
    WriteFile(dir / "p.png", Png(dir));
    int w = 0, h = 0;
    std::vector<std::uint32_t> px;
    ASSERT_TRUE(ZEL::DecodeImageFile((dir / "p.png").c_str(), w, h, px));
    EXPECT_EQ(w, 6);
    EXPECT_EQ(h, 4);
    // A device in a picture's place would be read for ever.
    for (const std::string& path : {dir / "missing.png", dir.path(), std::string("/dev/zero")})
        EXPECT_FALSE(ZEL::DecodeImageFile(path.c_str(), w, h, px)) << path;
}

} // namespace
