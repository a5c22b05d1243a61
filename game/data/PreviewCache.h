#pragma once
// Small upright pictures of the player's own picture files, for the shelf's tiles, kept on disk
// so a photo is decoded once, not at every visit. A preview is keyed by the file's path, size
// and modification time (and the preview's size and backdrop), so a changed file gets a new one.
//
// In the folder, each key is a name of 16 hexadecimal digits (a hash of the key) and one of:
//   <name>.png      the preview, a PNG whose tEXt chunk "Original size" holds "<w>x<h>", the
//                   picture's upright size before fitting (the pieces offered follow its shape);
//   <name>.refused  a picture that was refused for what it holds: the refusal's name on the
//                   first line, its reason on the second, so a bad file is not decoded again.
// A refusal that says nothing about the file's bytes (gone, unreadable, not a regular file) is
// not kept. Every file is written atomically; an unreadable or malformed one counts as absent.
// Anyone may write into the folder: a preview's size is read from its header before it is
// decoded, and a .refused is believed only in the form it is written in (a kept refusal's name,
// one line of printable ASCII), since it hides the picture and its reason goes to the log.
#include "game/data/OwnPictures.h"
#include "engine/platform/PictureImport.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace jigsaw {

class PreviewCache {
public:
    struct Preview {
        std::string path;  // the entry's
        int width = 0;     // the preview's size
        int height = 0;
        std::vector<std::uint32_t> pixels;  // 0xAARRGGBB, opaque, rows top to bottom
        int originalWidth = 0;              // the picture's upright size before fitting
        int originalHeight = 0;
        engine::PictureImport::Refusal refusal = engine::PictureImport::Refusal::None;
        std::string reason;  // why it was refused, short English text for the log
        bool ok() const { return refusal == engine::PictureImport::Refusal::None; }
    };

    // $XDG_CACHE_HOME/jigsaw-table/previews, else ~/.cache/jigsaw-table/previews; empty when
    // there is no home either (then nothing is kept, previews are still made).
    static std::string DefaultFolder();
    // The same from the given values (null, empty or relative: unset).
    static std::string DefaultFolder(const char* home, const char* cacheHome);

    // Previews fit within maxWidth x maxHeight; transparency is laid over `backdrop`.
    PreviewCache(std::string folder, int maxWidth, int maxHeight, std::uint32_t backdrop = 0xFF000000u);
    const std::string& Folder() const { return folder_; }

    // The 16 hexadecimal digits the entry's files are named by.
    std::string Key(const OwnPictures::Entry& entry) const;
    // The kept preview or refusal; nullopt when none is kept (or it cannot be read).
    std::optional<Preview> Load(const OwnPictures::Entry& entry) const;
    // Decodes the picture file and makes its preview; nothing is read from or written to the cache.
    Preview Make(const OwnPictures::Entry& entry) const;
    // Keeps `preview` (or its refusal) for the entry, making the folder when missing. False when
    // it could not be written, or when the refusal is not one that is kept.
    bool Store(const OwnPictures::Entry& entry, const Preview& preview) const;
    // Load, else Make and Store: a cache that cannot be written still gives the preview.
    Preview Get(const OwnPictures::Entry& entry) const;

private:
    std::string folder_;
    int maxWidth_;
    int maxHeight_;
    std::uint32_t backdrop_;
};

}  // namespace jigsaw
