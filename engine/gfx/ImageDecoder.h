#pragma once
// How the renderer turns picture files into pixels; the platform supplies the codec, so the
// texture store never sees an image library.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class ImageDecoder {
public:
    virtual ~ImageDecoder() = default;
    // Pixels as 32-bit words 0xAARRGGBB, rows top to bottom; false, with `error` set when given,
    // for anything that is not a picture. Called from the loading thread too.
    virtual bool Decode(const void* bytes, std::size_t size, int& w, int& h, std::vector<std::uint32_t>& pixels,
                        std::string* error) const = 0;
    virtual bool DecodeFile(const char* path, int& w, int& h, std::vector<std::uint32_t>& pixels,
                            std::string* error) const = 0;
};

}  // namespace engine
