#include "engine/platform/ImageCodec.h"

#include "engine/core/FileStore.h"

#include <SDL.h>
#include <SDL_image.h>
#include <webp/decode.h>

#include <cstring>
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

// The game's pictures are PNG or JPEG. The library's other decoders never see a file of ours,
// so nothing a damaged pack holds reaches them (one of them asks for terabytes on a bad header).
// A player's own picture may also be WebP, whose header libwebp reads before any decoding.
SDL_Surface* LoadOurFormats(SDL_RWops* rw, ImageFormats formats) {
    if (!rw) return nullptr;
    SDL_Surface* s = nullptr;
    if (IMG_isPNG(rw)) s = IMG_LoadPNG_RW(rw);
    else if (IMG_isJPG(rw)) s = IMG_LoadJPG_RW(rw);
    else if (formats == ImageFormats::PngJpegWebp && IMG_isWEBP(rw)) s = IMG_LoadWEBP_RW(rw);
    else
        SDL_SetError(formats == ImageFormats::PngJpegWebp ? "not a PNG, JPEG or WebP picture" : "neither PNG nor JPEG");
    SDL_RWclose(rw);
    return s;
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
    return FromSurface(LoadOurFormats(SDL_RWFromConstMem(bytes, static_cast<int>(size)), formats), w, h, pixels, error);
}

bool DecodeImageFile(const char* path, int& w, int& h, std::vector<std::uint32_t>& pixels, std::string* error) {
    if (!path || !*path) {
        if (error) *error = "no file name";
        return false;
    }
    // Read whole, so a picture file gets the same checks as a pack member; only a regular file of
    // a picture's size is read (a device or a named pipe in its place would never end).
    std::string why;
    const std::optional<std::string> bytes = FileStore::ReadWholeFile(path, kMaxPictureFile, &why);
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
