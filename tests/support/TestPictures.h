#pragma once
// Pictures made in memory for the tests: painted pixels, encoded as PNG or JPEG, a JPEG given
// the EXIF orientation a camera would write, JPEGs of the kinds only other programs write, and an
// animated WebP.
#include <libexif/exif-byte-order.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace testsupport {

using Paint = std::function<std::uint32_t(int x, int y)>;

std::vector<std::uint32_t> PaintPixels(int w, int h, const Paint& paint);
std::string PngOf(int w, int h, const Paint& paint);
std::string JpegOf(int w, int h, const Paint& paint, int quality = 95);

// The JPEG with an EXIF block naming `orientation`, written by libexif in `order`, in an APP1
// segment: right after the start marker as cameras put it, or after the JFIF segment as some
// editors do.
std::string WithExifOrientation(const std::string& jpeg, int orientation, ExifByteOrder order = EXIF_BYTE_ORDER_INTEL,
                                bool afterJfif = false);

// JPEGs written by libjpeg itself, of kinds the game's own encoder never writes.
enum class JpegKind {
    Progressive,     // the usual progression of scans
    Grey,            // one channel: the paint's green
    Cmyk,            // four channels of ink, stored as they are, without an Adobe marker
    AdobeCmyk,       // with an Adobe marker and stored inverted, as image editors write them
    AdobeYcck,       // the same, turned into YCCK by the encoder
    GreyInTwoScans,  // progressive: DC, then every AC coefficient at full precision; the same AC
                     // scan repeated after it decodes without a warning
};
std::string JpegOf(int w, int h, const Paint& paint, JpegKind kind, int quality = 95);

// The JPEG with its frame header made to claim w x h, its data as it was.
std::string WithClaimedSize(const std::string& jpeg, int w, int h);

// A lossless animated WebP, w x h, one frame for each paint, a tenth of a second apart.
std::string AnimatedWebpOf(int w, int h, const std::vector<Paint>& frames);

// Colours as JPEG gives them back: each channel within `tolerance` steps.
bool Near(std::uint32_t a, std::uint32_t b, int tolerance = 24);

}  // namespace testsupport
