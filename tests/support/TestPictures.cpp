#include "support/TestPictures.h"

#include "engine/platform/ImageCodec.h"

#include <gtest/gtest.h>
#include "support/ExifSegment.h"

#include <cstdlib>

namespace testsupport {

std::vector<std::uint32_t> PaintPixels(int w, int h, const Paint& paint) {
    std::vector<std::uint32_t> px(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) px[static_cast<std::size_t>(y) * w + x] = paint(x, y);
    return px;
}

std::string PngOf(int w, int h, const Paint& paint) {
    const std::string png = engine::EncodePng(PaintPixels(w, h, paint).data(), w, h);
    EXPECT_FALSE(png.empty());
    return png;
}

std::string JpegOf(int w, int h, const Paint& paint, int quality) {
    const std::string jpeg = engine::EncodeJpeg(PaintPixels(w, h, paint).data(), w, h, quality);
    EXPECT_FALSE(jpeg.empty());
    return jpeg;
}

std::string WithExifOrientation(const std::string& jpeg, int orientation, ExifByteOrder order, bool afterJfif) {
    const std::string app1 = ExifOrientationSegment(orientation, order);
    std::size_t at = 2;
    if (afterJfif) {
        EXPECT_EQ(jpeg.substr(2, 2), "\xFF\xE0");
        at = 4 + (static_cast<std::uint8_t>(jpeg[4]) << 8 | static_cast<std::uint8_t>(jpeg[5]));
    }
    return jpeg.substr(0, at) + app1 + jpeg.substr(at);
}

bool Near(std::uint32_t a, std::uint32_t b, int tolerance) {
    for (int shift : {16, 8, 0})
        if (std::abs(static_cast<int>(a >> shift & 0xFF) - static_cast<int>(b >> shift & 0xFF)) > tolerance)
            return false;
    return true;
}

}  // namespace testsupport
