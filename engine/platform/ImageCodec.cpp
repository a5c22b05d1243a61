#include "engine/platform/ImageCodec.h"

#include "engine/core/Files.h"

#include <SDL.h>
#include <SDL_image.h>
#include <webp/decode.h>
#include <webp/demux.h>

#include <cstdio>  // jpeglib.h needs FILE declared first
#include <jpeglib.h>
#include <jerror.h>  // after jpeglib.h, whose configuration says which messages there are

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <utility>

namespace engine {

namespace {

bool FromSurface(SDL_Surface* s, int& w, int& h, std::vector<std::uint32_t>& pixels, std::string* error) {
    if (!s) {
        if (error) *error = IMG_GetError();
        return false;
    }
    // ARGB8888 is one 0xAARRGGBB word per pixel: in memory the bytes B, G, R, A.
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    if (!c) {
        if (error) *error = SDL_GetError();
        return false;
    }
    w = c->w;
    h = c->h;
    pixels.resize(static_cast<std::size_t>(w) * h);
    SDL_LockSurface(c);
    for (int y = 0; y < h; ++y)
        std::memcpy(&pixels[static_cast<std::size_t>(y) * w], static_cast<const char*>(c->pixels) + y * c->pitch,
                    static_cast<std::size_t>(w) * 4);
    SDL_UnlockSurface(c);
    SDL_FreeSurface(c);
    return w > 0 && h > 0;
}

// The largest picture file read from the working folder: several times the largest photograph
// the game ships, far less than a stray disk image.
constexpr std::size_t kMaxPictureFile = 32u << 20;

std::uint32_t Be32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
           static_cast<std::uint32_t>(p[2]) << 8 | static_cast<std::uint32_t>(p[3]);
}

bool IsPng(const unsigned char* p, std::size_t n) { return n >= 8 && std::memcmp(p, "\x89PNG\r\n\x1a\n", 8) == 0; }

// The PNG reader is not told where the bytes end: a chunk that claims more than is there has it
// reading on for minutes. So every chunk up to the end marker must lie within the bytes.
bool PngChunksWithin(const unsigned char* p, std::size_t n) {
    std::size_t at = 8;
    while (n - at >= 12) {
        const std::size_t length = Be32(p + at);
        if (length > n - at - 12) return false;
        if (std::memcmp(p + at + 4, "IEND", 4) == 0) return true;
        at += 12 + length;
    }
    return false;
}

// A damaged header may claim a picture of billions of pixels, and the decoders allocate what it
// claims before they read a row. The game's largest pictures are a few megapixels.
constexpr std::uint32_t kMaxSide = 16384;
constexpr std::uint64_t kMaxPixels = 64u << 20;

bool SizeWithin(std::uint32_t w, std::uint32_t h) {
    return w <= kMaxSide && h <= kMaxSide && static_cast<std::uint64_t>(w) * h <= kMaxPixels;
}

bool IsJpegFrameMarker(unsigned char m) { return m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC; }

// The size of a PNG (its header chunk) or a JPEG (its first frame header), where one is found.
bool PngJpegHeaderSize(const unsigned char* p, std::size_t n, std::uint32_t& w, std::uint32_t& h) {
    if (n >= 24 && IsPng(p, n) && std::memcmp(p + 12, "IHDR", 4) == 0) {
        w = Be32(p + 16);
        h = Be32(p + 20);
        return true;
    }
    if (n < 4 || p[0] != 0xFF || p[1] != 0xD8) return false;
    std::size_t at = 2;
    while (at + 4 <= n) {
        if (p[at] != 0xFF) return false;
        const unsigned char m = p[at + 1];
        if (m == 0xFF) {
            ++at;  // fill byte
            continue;
        }
        if (m == 0x01 || (m >= 0xD0 && m <= 0xD9)) {
            at += 2;
            continue;
        }
        const std::size_t length = static_cast<std::size_t>(p[at + 2]) << 8 | p[at + 3];
        if (IsJpegFrameMarker(m)) {
            if (at + 9 > n) return false;
            h = static_cast<std::uint32_t>(p[at + 5]) << 8 | p[at + 6];
            w = static_cast<std::uint32_t>(p[at + 7]) << 8 | p[at + 8];
            return true;
        }
        if (length < 2) return false;
        at += 2 + length;
    }
    return false;
}

bool IsWebp(const unsigned char* p, std::size_t n) {
    return n >= 12 && std::memcmp(p, "RIFF", 4) == 0 && std::memcmp(p + 8, "WEBP", 4) == 0;
}

// True when the picture can be held: without a readable size the decoder has the last word.
bool HeaderSizeWithin(const unsigned char* p, std::size_t n) {
    std::uint32_t w = 0, h = 0;
    return !ImageHeaderSize(p, n, w, h) || SizeWithin(w, h);
}

// ---------------------------------------------------------------------------------------------
// JPEG, read by libjpeg itself: SDL2_image takes a CMYK picture's four channels for red, green,
// blue and alpha, and lets the decoder fill a picture whose data is missing or corrupt with grey
// and call it whole.

// More scans than any encoder writes (a progressive photo has about ten). Each scan may run over
// the whole picture, so a file of many tiny ones would keep the decoder busy for hours.
constexpr int kMaxJpegScans = 500;

// libjpeg reports an error through error_exit, which must not return: it jumps back to the
// decoding function with the message kept here.
struct JpegErrors {
    jpeg_error_mgr manager;  // first: libjpeg hands back a pointer to it
    std::jmp_buf back;
    char message[JMSG_LENGTH_MAX] = {};
};

// Everything libjpeg touches lives here, on the heap, so nothing the decoding function holds on its
// stack changes between setjmp and a jump back.
struct JpegReader {
    jpeg_decompress_struct info{};
    JpegErrors errors{};
    jpeg_progress_mgr progress{};
    std::vector<JSAMPLE> row;
    bool made = false;
    JpegReader() = default;
    JpegReader(const JpegReader&) = delete;
    JpegReader& operator=(const JpegReader&) = delete;
    ~JpegReader() {
        if (made) jpeg_destroy_decompress(&info);
    }
};

[[noreturn]] void JpegStop(j_common_ptr c, const char* why) {
    auto* errors = reinterpret_cast<JpegErrors*>(c->err);
    std::snprintf(errors->message, sizeof errors->message, "%s", why);
    std::longjmp(errors->back, 1);
}

[[noreturn]] void JpegError(j_common_ptr c) {
    auto* errors = reinterpret_cast<JpegErrors*>(c->err);
    c->err->format_message(c, errors->message);
    std::longjmp(errors->back, 1);
}

// The warnings that say part of the picture is missing or corrupt: the decoder would go on with
// grey or garbage in its place. Others (an unknown JFIF version, a bad colour profile, stray bytes
// between segments) leave the picture whole.
bool SaysDataIsDamaged(int code) {
    switch (code) {
        case JWRN_JPEG_EOF:
        case JWRN_HIT_MARKER:
        case JWRN_HUFF_BAD_CODE:
        case JWRN_ARITH_BAD_CODE:
        case JWRN_MUST_RESYNC:
        case JWRN_BOGUS_PROGRESSION:
        case JWRN_NOT_SEQUENTIAL: return true;
        default: return false;
    }
}

// Warnings of damage end the decoding; the rest, and the decoder's traces, are not printed.
void JpegMessage(j_common_ptr c, int level) {
    if (level < 0 && SaysDataIsDamaged(c->err->msg_code)) JpegError(c);
}

void JpegProgress(j_common_ptr c) {
    if (reinterpret_cast<j_decompress_ptr>(c)->input_scan_number > kMaxJpegScans)
        JpegStop(c, "the JPEG has more scans than any picture");
}

// The fewest bits of coded data a JPEG of this size and layout can hold. In a sequential Huffman
// scan every block codes at least its DC difference and an end of block, a code of a bit or more
// each; a progressive picture's first scan codes at least a bit for each block of a component.
// Arithmetic coding may spend less than a bit on a block: no bound.
std::uint64_t FewestDataBits(const jpeg_decompress_struct& info) {
    if (info.arith_code || info.num_components <= 0) return 0;
    std::uint64_t all = 0, fewest = std::numeric_limits<std::uint64_t>::max();
    for (int c = 0; c < info.num_components; ++c) {
        const std::uint64_t blocks =
            static_cast<std::uint64_t>(info.comp_info[c].width_in_blocks) * info.comp_info[c].height_in_blocks;
        all += blocks;
        fewest = std::min(fewest, blocks);
    }
    return info.progressive_mode ? fewest : 2 * all;
}

std::uint32_t Argb(unsigned r, unsigned g, unsigned b) { return 0xFF000000u | r << 16 | g << 8 | b; }

// Ink to light, without a colour profile, as picture viewers do. An Adobe marker means the
// channels are stored inverted (0 is full ink), as image editors and most scanners write them.
std::uint32_t FromCmyk(const JSAMPLE* p, bool inverted) {
    const unsigned flip = inverted ? 0 : 255;  // what is left of the light: 255 - ink
    const unsigned c = p[0] ^ flip, m = p[1] ^ flip, y = p[2] ^ flip, k = p[3] ^ flip;
    return Argb((c * k + 127) / 255, (m * k + 127) / 255, (y * k + 127) / 255);
}

bool DecodeJpeg(const unsigned char* p, std::size_t n, int& w, int& h, std::vector<std::uint32_t>& pixels,
                std::string* error) {
    const auto reader = std::make_unique<JpegReader>();
    jpeg_decompress_struct& info = reader->info;
    const auto common = reinterpret_cast<j_common_ptr>(&info);
    info.err = jpeg_std_error(&reader->errors.manager);
    reader->errors.manager.error_exit = JpegError;
    reader->errors.manager.emit_message = JpegMessage;
    reader->progress.progress_monitor = JpegProgress;
    if (setjmp(reader->errors.back)) {
        // Nothing half decoded is handed back, and its pixels go now, not with the caller's vector.
        w = h = 0;
        pixels = std::vector<std::uint32_t>();
        if (error) *error = reader->errors.message;
        return false;
    }
    reader->made = true;  // a failed create leaves the struct as zeroed, which destroy takes
    jpeg_create_decompress(&info);
    info.progress = &reader->progress;
    jpeg_mem_src(&info, p, static_cast<unsigned long>(n));
    jpeg_read_header(&info, TRUE);
    if (!SizeWithin(info.image_width, info.image_height))
        JpegStop(common, "the picture claims more pixels than any picture of the game");
    // A header may claim far more pixels than its data could fill: refused before they are allocated.
    if (static_cast<std::uint64_t>(info.src->bytes_in_buffer) * 8 < FewestDataBits(info))
        JpegStop(common, "the JPEG's data is far too short for the size it claims");
    const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;  // libjpeg turns YCCK into CMYK
    jpeg_start_decompress(&info);
    const bool inverted = cmyk && info.saw_Adobe_marker;
    const int channels = info.output_components;
    if (channels != (cmyk ? 4 : 3)) JpegStop(common, "unexpected JPEG channels");
    w = static_cast<int>(info.output_width);
    h = static_cast<int>(info.output_height);
    pixels.resize(static_cast<std::size_t>(w) * h);
    reader->row.resize(static_cast<std::size_t>(w) * channels);
    while (info.output_scanline < info.output_height) {
        const std::size_t y = info.output_scanline;
        JSAMPROW row = reader->row.data();
        if (jpeg_read_scanlines(&info, &row, 1) != 1) JpegStop(common, "no scanline");
        std::uint32_t* out = &pixels[y * w];
        const JSAMPLE* in = row;
        for (int x = 0; x < w; ++x, in += channels) out[x] = cmyk ? FromCmyk(in, inverted) : Argb(in[0], in[1], in[2]);
    }
    jpeg_finish_decompress(&info);  // reads on to the end marker: damage after the last row counts too
    return w > 0 && h > 0;
}

// ---------------------------------------------------------------------------------------------
// WebP

bool IsAnimatedWebp(const unsigned char* p, std::size_t n) {
    WebPBitstreamFeatures features;
    return WebPGetFeatures(p, n, &features) == VP8_STATUS_OK && features.has_animation;
}

// An animated WebP is taken as its first frame, laid on its canvas, as picture viewers show it
// before it plays. The canvas is the size its header claims, checked before.
bool DecodeFirstWebpFrame(const unsigned char* p, std::size_t n, int& w, int& h, std::vector<std::uint32_t>& pixels,
                          std::string* error) {
    auto fail = [error](const char* why) {
        if (error) *error = why;
        return false;
    };
    WebPAnimDecoderOptions options;
    if (!WebPAnimDecoderOptionsInit(&options)) return fail("the WebP decoder cannot be set up");
    options.color_mode = MODE_RGBA;
    options.use_threads = 0;
    const WebPData data{p, n};
    const std::unique_ptr<WebPAnimDecoder, void (*)(WebPAnimDecoder*)> decoder(WebPAnimDecoderNew(&data, &options),
                                                                               WebPAnimDecoderDelete);
    if (!decoder) return fail("the animated WebP's frames cannot be read");
    WebPAnimInfo about;
    if (!WebPAnimDecoderGetInfo(decoder.get(), &about) || about.canvas_width == 0 || about.canvas_height == 0 ||
        !SizeWithin(about.canvas_width, about.canvas_height))
        return fail("the animated WebP names no canvas we can hold");
    std::uint8_t* rgba = nullptr;
    int timestamp = 0;
    if (!WebPAnimDecoderGetNext(decoder.get(), &rgba, &timestamp) || !rgba)
        return fail("the animated WebP's first frame does not decode");
    w = static_cast<int>(about.canvas_width);
    h = static_cast<int>(about.canvas_height);
    pixels.resize(static_cast<std::size_t>(w) * h);
    for (std::uint32_t& px : pixels) {
        px = static_cast<std::uint32_t>(rgba[3]) << 24 | static_cast<std::uint32_t>(rgba[0]) << 16 |
             static_cast<std::uint32_t>(rgba[1]) << 8 | rgba[2];
        rgba += 4;
    }
    return true;
}

// The game's pictures are PNG or JPEG. The library's other decoders never see a file of ours,
// so nothing a damaged pack holds reaches them (one of them asks for terabytes on a bad header).
// A player's own picture may also be WebP, whose header libwebp reads before any decoding.
bool DecodeOurFormats(const unsigned char* p, std::size_t n, ImageFormats formats, int& w, int& h,
                      std::vector<std::uint32_t>& pixels, std::string* error) {
    SDL_RWops* rw = SDL_RWFromConstMem(p, static_cast<int>(n));
    if (!rw) {
        if (error) *error = SDL_GetError();
        return false;
    }
    SDL_Surface* s = nullptr;
    bool done = false, ok = false;
    if (IMG_isPNG(rw)) {
        s = IMG_LoadPNG_RW(rw);
    } else if (IMG_isJPG(rw)) {
        ok = DecodeJpeg(p, n, w, h, pixels, error);
        done = true;
    } else if (formats == ImageFormats::PngJpegWebp && IMG_isWEBP(rw)) {
        if (IsAnimatedWebp(p, n)) {
            ok = DecodeFirstWebpFrame(p, n, w, h, pixels, error);
            done = true;
        } else {
            s = IMG_LoadWEBP_RW(rw);
        }
    } else {
        SDL_SetError(formats == ImageFormats::PngJpegWebp ? "not a PNG, JPEG or WebP picture" : "neither PNG nor JPEG");
    }
    SDL_RWclose(rw);
    return done ? ok : FromSurface(s, w, h, pixels, error);
}

// SDL has read-only and fixed-size memory streams only; the savers write into this one, which
// grows as they go.
struct Growing {
    std::string bytes;
    std::size_t at = 0;
};

Growing& Of(SDL_RWops* rw) { return *static_cast<Growing*>(rw->hidden.unknown.data1); }

Sint64 GrowingSize(SDL_RWops* rw) { return static_cast<Sint64>(Of(rw).bytes.size()); }

Sint64 GrowingSeek(SDL_RWops* rw, Sint64 offset, int whence) {
    Growing& g = Of(rw);
    Sint64 base = 0;
    if (whence == RW_SEEK_CUR) base = static_cast<Sint64>(g.at);
    else if (whence == RW_SEEK_END) base = static_cast<Sint64>(g.bytes.size());
    if (base + offset < 0) return SDL_SetError("seek before the start");
    g.at = static_cast<std::size_t>(base + offset);
    return static_cast<Sint64>(g.at);
}

size_t GrowingRead(SDL_RWops*, void*, size_t, size_t) {
    SDL_SetError("the stream is written only");
    return 0;
}

size_t GrowingWrite(SDL_RWops* rw, const void* p, size_t size, size_t count) {
    Growing& g = Of(rw);
    if (size == 0 || count == 0) return 0;
    const std::size_t n = size * count;
    if (g.bytes.size() < g.at + n) g.bytes.resize(g.at + n);
    std::memcpy(g.bytes.data() + g.at, p, n);
    g.at += n;
    return count;
}

int GrowingClose(SDL_RWops* rw) {
    SDL_FreeRW(rw);
    return 0;
}

// Runs `save` on a surface over the pixels (not copied) and a growing stream. The stream is
// closed here, not by the saver: some of its failures return before they would close it.
template <typename Save>
std::string Encode(const std::uint32_t* pixels, int w, int h, Save save) {
    if (!pixels || w <= 0 || h <= 0 || !SizeWithin(static_cast<std::uint32_t>(w), static_cast<std::uint32_t>(h)))
        return {};
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(pixels), w, h, 32, w * 4,
                                                        SDL_PIXELFORMAT_ARGB8888);
    if (!s) return {};
    Growing out;
    SDL_RWops* rw = SDL_AllocRW();
    bool ok = false;
    if (rw) {
        rw->type = SDL_RWOPS_UNKNOWN;
        rw->size = GrowingSize;
        rw->seek = GrowingSeek;
        rw->read = GrowingRead;
        rw->write = GrowingWrite;
        rw->close = GrowingClose;
        rw->hidden.unknown.data1 = &out;
        ok = save(s, rw) == 0;
        SDL_RWclose(rw);
    }
    SDL_FreeSurface(s);
    if (!ok) return {};
    return std::move(out.bytes);
}

}  // namespace

std::string EncodePng(const std::uint32_t* pixels, int w, int h) {
    return Encode(pixels, w, h, [](SDL_Surface* s, SDL_RWops* rw) { return IMG_SavePNG_RW(s, rw, 0); });
}

std::string EncodeJpeg(const std::uint32_t* pixels, int w, int h, int quality) {
    if (quality < 1 || quality > 100) return {};
    return Encode(pixels, w, h, [quality](SDL_Surface* s, SDL_RWops* rw) { return IMG_SaveJPG_RW(s, rw, 0, quality); });
}

bool HasImageSignature(const void* bytes, std::size_t size, ImageFormats formats) {
    const auto* p = static_cast<const unsigned char*>(bytes);
    if (!p) return false;
    const bool jpeg = size >= 3 && p[0] == 0xFF && p[1] == 0xD8 && p[2] == 0xFF;
    return jpeg || IsPng(p, size) || (formats == ImageFormats::PngJpegWebp && IsWebp(p, size));
}

bool ImageHeaderSize(const void* bytes, std::size_t size, std::uint32_t& w, std::uint32_t& h) {
    const auto* p = static_cast<const unsigned char*>(bytes);
    if (!p) return false;
    if (IsWebp(p, size)) {
        int ww = 0, hh = 0;
        if (!WebPGetInfo(p, size, &ww, &hh) || ww <= 0 || hh <= 0) return false;
        w = static_cast<std::uint32_t>(ww);
        h = static_cast<std::uint32_t>(hh);
        return true;
    }
    return PngJpegHeaderSize(p, size, w, h);
}

bool DecodeImage(const void* bytes, std::size_t size, int& w, int& h, std::vector<std::uint32_t>& pixels,
                 std::string* error, ImageFormats formats) {
    if (!bytes || size == 0 || size > 0x7FFFFFFF) {
        if (error) *error = "no data";
        return false;
    }
    const auto* p = static_cast<const unsigned char*>(bytes);
    if (IsPng(p, size) && !PngChunksWithin(p, size)) {
        if (error) *error = "a PNG chunk reaches past the end of the picture";
        return false;
    }
    if (!HeaderSizeWithin(p, size)) {
        if (error) *error = "the picture claims more pixels than any picture of the game";
        return false;
    }
    return DecodeOurFormats(p, size, formats, w, h, pixels, error);
}

bool DecodeImageFile(const char* path, int& w, int& h, std::vector<std::uint32_t>& pixels, std::string* error) {
    if (!path || !*path) {
        if (error) *error = "no file name";
        return false;
    }
    // Read whole, so a picture file gets the same checks as a pack member; only a regular file of
    // a picture's size is read (a device or a named pipe in its place would never end).
    std::string why;
    const std::optional<std::string> bytes = ReadWholeFile(path, kMaxPictureFile, &why);
    if (!bytes) {
        if (error) *error = std::string("no picture file: ") + path + " (" + why + ")";
        return false;
    }
    return DecodeImage(bytes->data(), bytes->size(), w, h, pixels, error);
}

bool SavePng(const char* path, const std::uint32_t* pixels, int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(pixels), w, h, 32, w * 4,
                                                        SDL_PIXELFORMAT_ARGB8888);
    if (!s) return false;
    const bool ok = IMG_SavePNG(s, path) == 0;
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace engine
