#include "support/TestPictures.h"

#include "ST/platform/ImageCodec.h"

#include <gtest/gtest.h>
#include <libexif/exif-data.h>

#include <cstdlib>

namespace testsupport {

std::vector<std::uint32_t> PaintPixels(int w, int h, const Paint& paint) {
    std::vector<std::uint32_t> px(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) px[static_cast<std::size_t>(y) * w + x] = paint(x, y);
    return px;
}

std::string PngOf(int w, int h, const Paint& paint) {
    const std::string png = ZEL::EncodePng(PaintPixels(w, h, paint).data(), w, h);
    EXPECT_FALSE(png.empty());
    return png;
}

std::string JpegOf(int w, int h, const Paint& paint, int quality) {
    const std::string jpeg = ZEL::EncodeJpeg(PaintPixels(w, h, paint).data(), w, h, quality);
    EXPECT_FALSE(jpeg.empty());
    return jpeg;
}

std::string WithExifOrientation(const std::string& jpeg, int orientation, ExifByteOrder order, bool afterJfif) {
    ExifData* exif = exif_data_new();
    exif_data_set_byte_order(exif, order);
    ExifEntry* e = exif_entry_new();
    exif_content_add_entry(exif->ifd[EXIF_IFD_0], e);
    exif_entry_initialize(e, EXIF_TAG_ORIENTATION);
    exif_set_short(e->data, order, static_cast<ExifShort>(orientation));
    exif_entry_unref(e);
    unsigned char* block = nullptr;
    unsigned int size = 0;
    exif_data_save_data(exif, &block, &size);
    exif_data_unref(exif);
    std::string app1 = "\xFF\xE1";
    app1 += static_cast<char>((size + 2) >> 8);
    app1 += static_cast<char>((size + 2) & 0xFF);
    app1.append(reinterpret_cast<const char*>(block), size);
    std::free(block);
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

} // namespace testsupport
