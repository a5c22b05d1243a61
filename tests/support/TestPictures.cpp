/*
 * Produces encoded test images: PNG and JPEG from a paint callback through the engine codec, JPEG
 * variants written directly with libjpeg, and lossless animated WebP. It also edits JPEG bytes,
 * inserting an EXIF orientation segment or rewriting the size in the frame header. Near compares
 * colours channel by channel. Encoding failures show up as test failures through EXPECT, not as
 * exceptions.
 */
#include "support/TestPictures.h"

#include "engine/platform/ImageCodec.h"

#include <gtest/gtest.h>
#include "support/ExifSegment.h"

#include <cstdio>  // jpeglib.h needs FILE declared first
#include <jpeglib.h>
#include <webp/encode.h>
#include <webp/mux.h>

#include <algorithm>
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
    // Without JFIF, the segment goes straight after the two-byte SOI.
    std::size_t at = 2;
    if (afterJfif) {
        EXPECT_EQ(jpeg.substr(2, 2), "\xFF\xE0");
        // Skips SOI, the APP0 marker and APP0's own length, which counts its two length bytes; a
        // length of 16 puts the insert at byte 20.
        at = 4 + (static_cast<std::uint8_t>(jpeg[4]) << 8 | static_cast<std::uint8_t>(jpeg[5]));
    }
    return jpeg.substr(0, at) + app1 + jpeg.substr(at);
}

namespace {

// The ink a colour takes, without a colour profile: black where no channel is lit, the rest of
// each channel's light as cyan, magenta and yellow. 0 is no ink.
void Ink(std::uint32_t rgb, bool inverted, unsigned char* out) {
    const int channel[3] = {static_cast<int>(rgb >> 16 & 0xFF), static_cast<int>(rgb >> 8 & 0xFF),
                            static_cast<int>(rgb & 0xFF)};
    const int most = std::max({channel[0], channel[1], channel[2]});
    for (int i = 0; i < 3; ++i)
        out[i] = static_cast<unsigned char>(most ? (255 * (most - channel[i]) + most / 2) / most : 0);
    out[3] = static_cast<unsigned char>(255 - most);
    if (inverted)
        for (int i = 0; i < 4; ++i) out[i] = static_cast<unsigned char>(255 - out[i]);
}

}  // namespace

std::string JpegOf(int w, int h, const Paint& paint, JpegKind kind, int quality) {
    const bool grey = kind == JpegKind::Grey || kind == JpegKind::GreyInTwoScans;
    const bool ink = kind == JpegKind::Cmyk || kind == JpegKind::AdobeCmyk || kind == JpegKind::AdobeYcck;
    jpeg_compress_struct c;
    jpeg_error_mgr errors;
    c.err = jpeg_std_error(&errors);
    jpeg_create_compress(&c);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&c, &buffer, &size);
    c.image_width = static_cast<JDIMENSION>(w);
    c.image_height = static_cast<JDIMENSION>(h);
    // One component for grey, four for the ink kinds, and three otherwise.
    c.input_components = grey ? 1 : ink ? 4 : 3;
    c.in_color_space = grey ? JCS_GRAYSCALE : ink ? JCS_CMYK : JCS_RGB;
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, quality, TRUE);
    if (kind == JpegKind::Progressive) jpeg_simple_progression(&c);
    // Plain CMYK is written without the Adobe marker; the Adobe kinds keep it.
    if (kind == JpegKind::Cmyk) c.write_Adobe_marker = FALSE;
    if (kind == JpegKind::AdobeYcck) jpeg_set_colorspace(&c, JCS_YCCK);
    // The first scan carries only DC (spectral range 0 to 0), and the second carries AC 1 to 63
    // for the one grey component.
    static const jpeg_scan_info kTwoScans[2] = {{1, {0, 0, 0, 0}, 0, 0, 0, 0}, {1, {0, 0, 0, 0}, 1, 63, 0, 0}};
    if (kind == JpegKind::GreyInTwoScans) {
        c.scan_info = kTwoScans;
        c.num_scans = 2;
    }
    jpeg_start_compress(&c, TRUE);
    std::vector<unsigned char> row(static_cast<std::size_t>(w) * c.input_components);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const std::uint32_t px = paint(x, y);
            unsigned char* at = &row[static_cast<std::size_t>(x) * c.input_components];
            if (grey) {
                // Grey images take the green channel.
                at[0] = static_cast<unsigned char>(px >> 8 & 0xFF);
            } else if (ink) {
                // The two Adobe kinds store inverted ink; plain CMYK does not.
                Ink(px, kind != JpegKind::Cmyk, at);
            } else {
                at[0] = static_cast<unsigned char>(px >> 16 & 0xFF);
                at[1] = static_cast<unsigned char>(px >> 8 & 0xFF);
                at[2] = static_cast<unsigned char>(px & 0xFF);
            }
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&c, rows, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    std::string out(reinterpret_cast<const char*>(buffer), size);
    std::free(buffer);
    return out;
}

std::string WithClaimedSize(const std::string& jpeg, int w, int h) {
    // The segments before the frame header are walked by their lengths: a table's bytes may look
    // like a marker.
    std::size_t at = 2;
    // Nine bytes are needed to reach the width in a frame header; the walk stops at the first byte
    // that is not 0xFF.
    while (at + 9 <= jpeg.size() && jpeg[at] == '\xFF') {
        const auto marker = static_cast<unsigned char>(jpeg[at + 1]);
        // C0 to C2 are the baseline, extended and progressive frame headers.
        if (marker >= 0xC0 && marker <= 0xC2) {
            std::string out = jpeg;
            // After the length and the precision byte, height and width follow as big-endian
            // 16-bit values.
            out[at + 5] = static_cast<char>(h >> 8);
            out[at + 6] = static_cast<char>(h & 0xFF);
            out[at + 7] = static_cast<char>(w >> 8);
            out[at + 8] = static_cast<char>(w & 0xFF);
            return out;
        }
        // A segment's length counts its own two bytes, so the next marker lies 2 + length bytes
        // on.
        at += 2 + (static_cast<std::size_t>(static_cast<unsigned char>(jpeg[at + 2])) << 8 |
                   static_cast<unsigned char>(jpeg[at + 3]));
    }
    ADD_FAILURE() << "no frame header";
    return jpeg;
}

std::string AnimatedWebpOf(int w, int h, const std::vector<Paint>& frames) {
    WebPAnimEncoderOptions options;
    if (!WebPAnimEncoderOptionsInit(&options)) return {};
    WebPAnimEncoder* encoder = WebPAnimEncoderNew(w, h, &options);
    WebPConfig config;
    if (!encoder || !WebPConfigInit(&config)) return {};
    config.lossless = 1;
    int timestamp = 0;
    for (const Paint& paint : frames) {
        WebPPicture picture;
        if (!WebPPictureInit(&picture)) return {};
        picture.width = w;
        picture.height = h;
        picture.use_argb = 1;
        EXPECT_TRUE(WebPPictureAlloc(&picture));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) picture.argb[y * picture.argb_stride + x] = paint(x, y);
        EXPECT_TRUE(WebPAnimEncoderAdd(encoder, &picture, timestamp, &config));
        WebPPictureFree(&picture);
        // Frames are 100 ms apart.
        timestamp += 100;
    }
    // A null picture at the final timestamp closes the animation, giving the last frame its 100 ms
    // too.
    EXPECT_TRUE(WebPAnimEncoderAdd(encoder, nullptr, timestamp, nullptr));
    WebPData data;
    WebPDataInit(&data);
    EXPECT_TRUE(WebPAnimEncoderAssemble(encoder, &data));
    std::string out(reinterpret_cast<const char*>(data.bytes), data.size);
    WebPDataClear(&data);
    WebPAnimEncoderDelete(encoder);
    return out;
}

bool Near(std::uint32_t a, std::uint32_t b, int tolerance) {
    // Only red, green and blue are compared; alpha is ignored, and each channel may differ by up
    // to the tolerance.
    for (int shift : {16, 8, 0})
        if (std::abs(static_cast<int>(a >> shift & 0xFF) - static_cast<int>(b >> shift & 0xFF)) > tolerance)
            return false;
    return true;
}

}  // namespace testsupport
