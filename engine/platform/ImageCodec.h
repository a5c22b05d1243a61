#pragma once
// Picture files in and out, as 32-bit words 0xAARRGGBB, rows top to bottom: PNG and still WebP
// through SDL2_image, JPEG through libjpeg, an animated WebP's first frame through libwebpdemux.
#include "engine/gfx/ImageDecoder.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// The game's packs hold PNG and JPEG; a player's own picture may be WebP as well.
enum class ImageFormats { PngJpeg, PngJpegWebp };

bool DecodeImage(const void* bytes, std::size_t size, int& w, int& h, std::vector<std::uint32_t>& pixels,
                 std::string* error = nullptr, ImageFormats formats = ImageFormats::PngJpeg);
// Whether the bytes start as a picture of one of `formats` does.
bool HasImageSignature(const void* bytes, std::size_t size, ImageFormats formats);
// The size a PNG, JPEG or WebP header claims, read without decoding; false when none is found.
bool ImageHeaderSize(const void* bytes, std::size_t size, std::uint32_t& w, std::uint32_t& h);
bool DecodeImageFile(const char* path, int& w, int& h, std::vector<std::uint32_t>& pixels,
                     std::string* error = nullptr);
bool SavePng(const char* path, const std::uint32_t* pixels, int w, int h);
// The picture encoded in memory, for a caller that writes it its own way (atomically, say);
// empty on failure. Alpha is kept in the PNG and dropped in the JPEG; quality is 1 to 100.
std::string EncodePng(const std::uint32_t* pixels, int w, int h);
std::string EncodeJpeg(const std::uint32_t* pixels, int w, int h, int quality);

// The decoders above, for the renderer.
class ImageCodec : public ImageDecoder {
public:
    bool Decode(const void* bytes, std::size_t size, int& w, int& h, std::vector<std::uint32_t>& pixels,
                std::string* error) const override {
        return DecodeImage(bytes, size, w, h, pixels, error);
    }
    bool DecodeFile(const char* path, int& w, int& h, std::vector<std::uint32_t>& pixels,
                    std::string* error) const override {
        return DecodeImageFile(path, w, h, pixels, error);
    }
};

}  // namespace engine
