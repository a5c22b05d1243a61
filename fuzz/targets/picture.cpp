// A picture as the game decodes every member of its picture packs.
#include "FuzzSupport.h"

#include "ST/platform/ImageCodec.h"

ZEL_FUZZ_TARGET(picture) {
    int w = 0, h = 0;
    std::vector<std::uint32_t> pixels;
    std::string error;
    if (ZEL::DecodeImage(data, size, w, h, pixels, &error))
        zelfuzz::Expect(w > 0 && h > 0 && pixels.size() == static_cast<std::size_t>(w) * h, "pixels that do not fill the picture");
    return 0;
}
