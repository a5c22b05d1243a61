// A picture as the game decodes every member of its picture packs, and as it takes a player's own
// picture file: size checks, decoding (WebP too), EXIF orientation, table colour and downscale.
#include "FuzzSupport.h"

#include "engine/platform/ImageCodec.h"
#include "engine/platform/PictureImport.h"

#include <algorithm>

FUZZ_TARGET(picture) {
    int w = 0, h = 0;
    std::vector<std::uint32_t> pixels;
    std::string error;
    if (engine::DecodeImage(data, size, w, h, pixels, &error)) {
        fuzzsupport::Expect(w > 0 && h > 0 && pixels.size() == static_cast<std::size_t>(w) * h,
                            "pixels that do not fill the picture");
        // A small picture goes the own-picture way after decoding too, which the size floor below
        // would keep most inputs from: turned by its tag, laid over the table, halved.
        const int orientation = engine::PictureImport::ExifOrientation(data, size);
        fuzzsupport::Expect(orientation >= 1 && orientation <= 8, "an orientation out of range");
        engine::PictureImport::Orient(orientation, w, h, pixels);
        engine::PictureImport::OverTable(0xFF205030u, pixels);
        fuzzsupport::Expect(engine::PictureImport::FitWithin(std::max(1, w / 2), std::max(1, h / 2), w, h, pixels),
                            "a picture that cannot be scaled down");
        fuzzsupport::Expect(pixels.size() == static_cast<std::size_t>(w) * h, "a scaled picture of the wrong size");
    }

    engine::PictureImport::Options options;
    options.maxWidth = 400;
    options.maxHeight = 300;
    const engine::PictureImport::Result r = engine::PictureImport::FromBytes(data, size, options);
    if (r.ok()) {
        fuzzsupport::Expect(r.width > 0 && r.height > 0 && r.width <= 400 && r.height <= 300,
                            "a picture larger than asked for");
        fuzzsupport::Expect(r.pixels.size() == static_cast<std::size_t>(r.width) * r.height,
                            "pixels that do not fill the picture");
        for (std::uint32_t px : r.pixels) fuzzsupport::Expect(px >> 24 == 0xFF, "a pixel left transparent");
    } else {
        fuzzsupport::Expect(!r.reason.empty(), "a refusal without a reason");
    }
    return 0;
}
