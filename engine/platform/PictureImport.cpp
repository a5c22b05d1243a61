#include "engine/platform/PictureImport.h"

#include "engine/core/Files.h"
#include "engine/platform/ImageCodec.h"

#include <libexif/exif-data.h>
#include <stb_image_resize.h>

#include <algorithm>
#include <optional>

namespace engine {

namespace {

using Result = PictureImport::Result;
using Refusal = PictureImport::Refusal;

Result Refuse(Refusal refusal, std::string reason) {
    Result r;
    r.refusal = refusal;
    r.reason = std::move(reason);
    return r;
}

bool IsJpeg(const unsigned char* p, std::size_t n) { return n >= 3 && p[0] == 0xFF && p[1] == 0xD8 && p[2] == 0xFF; }

// The JPEG decoder takes a file cut short for a whole one and fills the rest with grey. A whole
// one has its end marker after the scan data (where a 0xFF byte is always followed by 0x00 or a
// restart marker, so the pair cannot occur by chance).
bool JpegHasEnd(const unsigned char* p, std::size_t n) {
    std::size_t at = 2;
    while (at + 4 <= n) {
        if (p[at] != 0xFF) return false;
        const unsigned char m = p[at + 1];
        if (m == 0xFF) {
            ++at;
            continue;
        }
        if (m == 0x01 || (m >= 0xD0 && m <= 0xD8)) {
            at += 2;
            continue;
        }
        if (m == 0xD9) return false;  // an end before any scan
        const std::size_t length = static_cast<std::size_t>(p[at + 2]) << 8 | p[at + 3];
        if (m == 0xDA) {
            const unsigned char* end = p + n;
            const unsigned char eoi[] = {0xFF, 0xD9};
            return std::search(p + at + 2, end, eoi, eoi + 2) != end;
        }
        if (length < 2) return false;
        at += 2 + length;
    }
    return false;
}

}  // namespace

Result PictureImport::FromFile(const std::string& path, const Options& options) {
    std::string why;
    const std::optional<std::string> bytes = ReadWholeFile(path, kMaxFileBytes, &why);
    if (!bytes) {
        if (why == kMissing) return Refuse(Refusal::Missing, "the file is gone");
        if (why == kNotRegular) return Refuse(Refusal::NotAFile, "not a regular file");
        if (why == kTooLarge) return Refuse(Refusal::FileTooLarge, "the file is larger than 64 MB");
        return Refuse(Refusal::Unreadable, "the file " + why);
    }
    return FromBytes(bytes->data(), bytes->size(), options);
}

Result PictureImport::FromBytes(const void* bytes, std::size_t size, const Options& options) {
    const auto* p = static_cast<const unsigned char*>(bytes);
    if (!p || size == 0) return Refuse(Refusal::NotAPicture, "the file is empty");
    if (size > kMaxFileBytes) return Refuse(Refusal::FileTooLarge, "the file is larger than 64 MB");
    if (!HasImageSignature(p, size, ImageFormats::PngJpegWebp))
        return Refuse(Refusal::NotAPicture, "not a PNG, JPEG or WebP picture");

    // The decoder allocates the whole picture from what its header claims, so that is checked
    // first; a picture whose size cannot be read is never handed to it.
    std::uint32_t hw = 0, hh = 0;
    if (!ImageHeaderSize(p, size, hw, hh) || hw == 0 || hh == 0)
        return Refuse(Refusal::Damaged, "the picture's header names no size");
    if (hw > kMaxSide || hh > kMaxSide || static_cast<std::uint64_t>(hw) * hh > kMaxPixels)
        return Refuse(Refusal::TooManyPixels, "the picture claims " + std::to_string(hw) + " x " + std::to_string(hh) +
                                                  " pixels, more than we hold");
    if (std::max(hw, hh) < static_cast<std::uint32_t>(kMinLongSide) ||
        std::min(hw, hh) < static_cast<std::uint32_t>(kMinShortSide))
        return Refuse(Refusal::TooSmall,
                      "the picture is " + std::to_string(hw) + " x " + std::to_string(hh) + ", smaller than 320 x 240");

    if (IsJpeg(p, size) && !JpegHasEnd(p, size)) return Refuse(Refusal::Damaged, "the picture is cut short");

    Result r;
    std::string error;
    if (!DecodeImage(p, size, r.width, r.height, r.pixels, &error, ImageFormats::PngJpegWebp))
        return Refuse(Refusal::Damaged, "the picture does not decode: " + error);
    // The header checked is the one decoded (a JPEG may hold more than one frame header).
    if (static_cast<std::uint32_t>(r.width) != hw || static_cast<std::uint32_t>(r.height) != hh)
        return Refuse(Refusal::Damaged, "the picture decodes to another size than its header says");

    // A photo on its side is scaled before it is turned, within the limits turned alike, so the
    // turn moves a few hundred thousand pixels, not millions.
    OverTable(options.tableColour, r.pixels);
    const int orientation = IsJpeg(p, size) ? ExifOrientation(p, size) : 1;
    const bool onSide = orientation >= 5;
    r.uprightWidth = onSide ? r.height : r.width;
    r.uprightHeight = onSide ? r.width : r.height;
    const int firstW = onSide ? options.maxHeight : options.maxWidth,
              firstH = onSide ? options.maxWidth : options.maxHeight;
    if (options.largeLongSide > 0 && options.largeShortSide > 0 && (r.width > firstW || r.height > firstH)) {
        // From the decoded picture itself, not from the first fit: each is one scaling away.
        const bool wide = r.width >= r.height;
        int lw = r.width, lh = r.height;
        FittedSize(wide ? options.largeLongSide : options.largeShortSide,
                   wide ? options.largeShortSide : options.largeLongSide, lw, lh);
        if (lw == r.width && lh == r.height) {
            r.largePixels = r.pixels;
        } else if (!ScaledTo(r.width, r.height, r.pixels, lw, lh, r.largePixels)) {
            return Refuse(Refusal::Damaged, "the picture could not be scaled down");
        }
        Orient(orientation, lw, lh, r.largePixels);
        r.largeWidth = lw;
        r.largeHeight = lh;
    }
    if (!FitWithin(firstW, firstH, r.width, r.height, r.pixels))
        return Refuse(Refusal::Damaged, "the picture could not be scaled down");
    Orient(orientation, r.width, r.height, r.pixels);
    return r;
}

int PictureImport::ExifOrientation(const void* bytes, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(bytes);
    if (!p || !IsJpeg(p, size) || size > kMaxFileBytes) return 1;
    ExifData* exif = exif_data_new_from_data(p, static_cast<unsigned int>(size));
    if (!exif) return 1;
    int orientation = 1;
    if (ExifEntry* e = exif_content_get_entry(exif->ifd[EXIF_IFD_0], EXIF_TAG_ORIENTATION)) {
        if (e->format == EXIF_FORMAT_SHORT && e->components >= 1 && e->data && e->size >= 2) {
            const int v = exif_get_short(e->data, exif_data_get_byte_order(exif));
            if (v >= 1 && v <= 8) orientation = v;
        }
    }
    exif_data_unref(exif);
    return orientation;
}

void PictureImport::Orient(int orientation, int& w, int& h, std::vector<std::uint32_t>& pixels) {
    if (orientation < 2 || orientation > 8 || w <= 0 || h <= 0 ||
        pixels.size() != static_cast<std::size_t>(w) * static_cast<std::size_t>(h))
        return;
    const bool swap = orientation >= 5;
    const int ow = swap ? h : w, oh = swap ? w : h;
    std::vector<std::uint32_t> out(pixels.size());
    // For each upright pixel, the stored one it shows (the EXIF tag names where the stored
    // picture's first row and column belong).
    for (int y = 0; y < oh; ++y) {
        for (int x = 0; x < ow; ++x) {
            int sx = x, sy = y;
            switch (orientation) {
                case 2:
                    sx = w - 1 - x;
                    sy = y;
                    break;  // mirrored left to right
                case 3:
                    sx = w - 1 - x;
                    sy = h - 1 - y;
                    break;  // upside down
                case 4:
                    sx = x;
                    sy = h - 1 - y;
                    break;  // mirrored top to bottom
                case 5:
                    sx = y;
                    sy = x;
                    break;  // mirrored across the diagonal
                case 6:
                    sx = y;
                    sy = h - 1 - x;
                    break;  // stored a quarter turn to the left
                case 7:
                    sx = w - 1 - y;
                    sy = h - 1 - x;
                    break;  // mirrored across the other diagonal
                case 8:
                    sx = w - 1 - y;
                    sy = x;
                    break;  // stored a quarter turn to the right
                default: break;
            }
            out[static_cast<std::size_t>(y) * ow + x] = pixels[static_cast<std::size_t>(sy) * w + sx];
        }
    }
    pixels.swap(out);
    w = ow;
    h = oh;
}

void PictureImport::OverTable(std::uint32_t table, std::vector<std::uint32_t>& pixels) {
    const std::uint32_t tr = table >> 16 & 0xFF, tg = table >> 8 & 0xFF, tb = table & 0xFF;
    for (std::uint32_t& px : pixels) {
        const std::uint32_t a = px >> 24;
        if (a == 255) continue;
        auto mix = [a](std::uint32_t c, std::uint32_t t) { return (c * a + t * (255 - a) + 127) / 255; };
        px = 0xFF000000u | mix(px >> 16 & 0xFF, tr) << 16 | mix(px >> 8 & 0xFF, tg) << 8 | mix(px & 0xFF, tb);
    }
}

void PictureImport::FittedSize(int maxW, int maxH, int& w, int& h) {
    if (maxW <= 0 || maxH <= 0 || w <= 0 || h <= 0 || (w <= maxW && h <= maxH)) return;
    // The same factor both ways, so the shape stays; the side that limits gets exactly its size.
    const double scale = std::min(static_cast<double>(maxW) / w, static_cast<double>(maxH) / h);
    const int ow = std::clamp(static_cast<int>(w * scale + 0.5), 1, maxW);
    const int oh = std::clamp(static_cast<int>(h * scale + 0.5), 1, maxH);
    w = ow;
    h = oh;
}

bool PictureImport::FitWithin(int maxW, int maxH, int& w, int& h, std::vector<std::uint32_t>& pixels) {
    if (maxW <= 0 || maxH <= 0 || w <= 0 || h <= 0) return false;
    if (w <= maxW && h <= maxH) return true;
    int ow = w, oh = h;
    FittedSize(maxW, maxH, ow, oh);
    std::vector<std::uint32_t> out;
    if (!ScaledTo(w, h, pixels, ow, oh, out)) return false;
    pixels.swap(out);
    w = ow;
    h = oh;
    return true;
}

bool PictureImport::ScaledTo(int w, int h, const std::vector<std::uint32_t>& pixels, int ow, int oh,
                             std::vector<std::uint32_t>& out) {
    if (w <= 0 || h <= 0 || ow <= 0 || oh <= 0 || ow > w || oh > h ||
        pixels.size() != static_cast<std::size_t>(w) * static_cast<std::size_t>(h))
        return false;
    out.assign(static_cast<std::size_t>(ow) * static_cast<std::size_t>(oh), 0u);
    // The four bytes of a word are filtered alike; the picture is opaque by now, so no channel is
    // treated as alpha. The box filter averages every source pixel a target pixel covers.
    return stbir_resize_uint8_generic(reinterpret_cast<const unsigned char*>(pixels.data()), w, h, w * 4,
                                      reinterpret_cast<unsigned char*>(out.data()), ow, oh, ow * 4, 4,
                                      STBIR_ALPHA_CHANNEL_NONE, 0, STBIR_EDGE_CLAMP, STBIR_FILTER_BOX,
                                      STBIR_COLORSPACE_LINEAR, nullptr) != 0;
}

}  // namespace engine
