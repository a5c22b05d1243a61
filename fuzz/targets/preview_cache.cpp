// A kept preview read back from the cache folder: the PNG with its size chunk, or the record of
// a refusal. The first byte picks which of the two the rest of the input is.
#include "FuzzSupport.h"

#include "game/data/PreviewCache.h"

#include <cstdio>
#include <optional>

FUZZ_TARGET(preview_cache) {
    if (size == 0) return 0;
    static const std::string dir = fuzzsupport::FreshFolder("previews");
    static const jigsaw::PreviewCache cache(dir, 64, 64);
    static const jigsaw::OwnPictures::Entry entry{dir + "/../photo.jpg", "photo.jpg", 1000, 1};
    static const std::string base = dir + "/" + cache.Key(entry);
    const bool refused = data[0] & 1;
    std::remove((base + ".png").c_str());
    std::remove((base + ".refused").c_str());
    if (!fuzzsupport::WriteBytes(base + (refused ? ".refused" : ".png"), data + 1, size - 1)) return 0;
    const std::optional<jigsaw::PreviewCache::Preview> p = cache.Load(entry);
    if (!p) return 0;
    fuzzsupport::Expect(p->path == entry.path, "a preview of another picture");
    if (p->ok()) {
        fuzzsupport::Expect(p->width > 0 && p->height > 0 && p->width <= 64 && p->height <= 64,
                            "a preview larger than asked for");
        fuzzsupport::Expect(p->pixels.size() == static_cast<std::size_t>(p->width) * p->height,
                            "pixels that do not fill the preview");
        fuzzsupport::Expect(p->originalWidth > 0 && p->originalHeight > 0, "a preview without the original's size");
    } else {
        fuzzsupport::Expect(!p->reason.empty(), "a refusal without a reason");
        fuzzsupport::Expect(p->refusal != engine::PictureImport::Refusal::Missing &&
                                p->refusal != engine::PictureImport::Refusal::Unreadable &&
                                p->refusal != engine::PictureImport::Refusal::NotAFile,
                            "a refusal kept that says nothing about the file");
    }
    return 0;
}
