/*
 * Swaps a board picture for a sharper copy decoded from its large source: a player's own large
 * file, or the member of the same name in the pack of large pictures. LoadFineCutPicture checks
 * the piece count and the picture, then Load reads the bytes through ReadLargeSource and checks
 * the size the header claims against PictureImport's limits before decoding. It asks CutResolution
 * for the target size, decodes, scales when the sizes differ and hands the pixels to the sprite.
 * Every failure returns false before LoadPixels, so the sprite keeps its picture; most failures
 * leave a Diag line.
 */
#include "game/board/FineCutPicture.h"

#include "game/data/Config.h"
#include "game/data/CutResolution.h"
#include "game/data/OwnPictureStore.h"
#include "game/data/PictureSource.h"
#include "engine/core/Diag.h"
#include "engine/core/Files.h"
#include "engine/core/PackReader.h"
#include "engine/gui/Sprite.h"
#include "engine/platform/ImageCodec.h"
#include "engine/platform/PictureImport.h"

#include <cstdint>
#include <new>
#include <optional>
#include <vector>

namespace jigsaw {

namespace {

using engine::PictureImport;

std::string SizeText(int w, int h) { return std::to_string(w) + " x " + std::to_string(h); }

// The large source's bytes, or nothing with the reason in `why`.
std::optional<std::string> ReadLargeSource(const std::string& name, std::string& why) {
    // Own pictures: the name loses its prefix and the store maps it to a path, where an empty path
    // means there is no folder. The read is capped at kMaxFileBytes, and the path is put in front
    // of the reason.
    if (PictureSource::IsOwn(name)) {
        const std::string path = OwnPictureStore(PictureSource::OwnFolder())
                                     .LargePathOf(std::string_view(name).substr(PictureSource::kOwnPrefix.size()));
        if (path.empty()) {
            why = "no folder of own pictures";
            return std::nullopt;
        }
        std::optional<std::string> bytes = engine::ReadWholeFile(path, PictureImport::kMaxFileBytes, &why);
        if (!bytes) why = path + " " + why;
        return bytes;
    }
    // Pack members: the pack is opened with its password and the member is found before it is
    // read, so each failure gets its own reason.
    engine::PackReader pack(Resources().largePicturesPack, kPicturePackPassword);
    if (!pack.IsOpen()) {
        why = std::string("cannot open ") + Resources().largePicturesPack;
        return std::nullopt;
    }
    if (!pack.Find(name)) {
        why = std::string("not in ") + Resources().largePicturesPack;
        return std::nullopt;
    }
    const std::optional<std::vector<char>> bytes = pack.Read(name);
    if (!bytes) {
        why = std::string("unreadable in ") + Resources().largePicturesPack;
        return std::nullopt;
    }
    return std::string(bytes->begin(), bytes->end());
}

bool Load(engine::Sprite& picture, const std::string& name, int min) {
    // The sprite's current size is the base that CutResolution weighs the large source against,
    // and the size each log line says the cut falls back to.
    const int baseW = picture.imageSize.x, baseH = picture.imageSize.y;
    std::string why;
    const std::optional<std::string> bytes = ReadLargeSource(name, why);
    if (!bytes) {
        engine::Diag("fine cut of " + name + ": no large source (" + why + "), cut at " + SizeText(baseW, baseH));
        return false;
    }
    // The decoder allocates what the header claims: checked first, as for any picture from outside.
    std::uint32_t hw = 0, hh = 0;
    if (!engine::ImageHeaderSize(bytes->data(), bytes->size(), hw, hh) || hw == 0 || hh == 0 ||
        hw > PictureImport::kMaxSide || hh > PictureImport::kMaxSide ||
        static_cast<std::uint64_t>(hw) * hh > PictureImport::kMaxPixels) {
        engine::Diag("fine cut of " + name + ": the large source names no size we take, cut at " +
                     SizeText(baseW, baseH));
        return false;
    }
    const CutPictureSize cut = CutResolution(min, baseW, baseH, static_cast<int>(hw), static_cast<int>(hh));
    // No log line here: when CutResolution sees nothing to gain, the base picture is simply kept.
    if (!cut.large) return false;
    int w = 0, h = 0;
    std::vector<std::uint32_t> pixels;
    std::string error;
    // The decode must give the size the header promised, since only that size was checked against
    // the limits.
    if (!engine::DecodeImage(bytes->data(), bytes->size(), w, h, pixels, &error) || w != static_cast<int>(hw) ||
        h != static_cast<int>(hh)) {
        engine::Diag("fine cut of " + name + ": the large source does not decode (" + error + "), cut at " +
                     SizeText(baseW, baseH));
        return false;
    }
    std::vector<std::uint32_t> scaled;
    // Swapping avoids a copy when no scaling is needed.
    if (cut.w == w && cut.h == h) {
        scaled.swap(pixels);
    } else if (!PictureImport::ScaledTo(w, h, pixels, cut.w, cut.h, scaled)) {
        engine::Diag("fine cut of " + name + ": the large source could not be scaled, cut at " +
                     SizeText(baseW, baseH));
        return false;
    }
    // Releases the full-size decode before LoadPixels takes the scaled pixels.
    pixels = {};
    picture.LoadPixels(cut.w, cut.h, std::move(scaled));
    engine::Diag("fine cut of " + name + " at " + SizeText(cut.w, cut.h) + " from its large source of " +
                 SizeText(w, h));
    return true;
}

}  // namespace

bool LoadFineCutPicture(engine::Sprite& picture, const std::string& name, int min) {
    // A cut below kFineCutFrom pieces, or a sprite with no picture, keeps what it has.
    if (min < kFineCutFrom || picture.imageSize.x <= 0 || picture.imageSize.y <= 0) return false;
    try {
        return Load(picture, name, min);
    } catch (const std::bad_alloc&) {
        // A cut of the picture as the book shows it is the next best thing.
        engine::Diag("fine cut of " + name + ": out of memory for the large source");
        return false;
    }
}

}  // namespace jigsaw
