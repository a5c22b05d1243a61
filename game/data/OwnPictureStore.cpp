#include "game/data/OwnPictureStore.h"

#include "engine/core/Digest.h"
#include "engine/core/Files.h"
#include "engine/platform/ImageCodec.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <optional>

namespace jigsaw {

namespace {

using engine::PictureImport;

// Far more than a copy of the cut's size ever takes; a larger file in a copy's place is not ours.
constexpr std::size_t kMaxCopyBytes = 8u << 20;
constexpr std::size_t kMaxLargeCopyBytes = 48u << 20;

// Whether the file at `path` is a whole copy of `w` x `h`: its header's size and the JPEG end.
// A write is atomic, so anything else there was put there by someone else and is replaced.
bool HoldsCopy(const std::string& path, int w, int h, std::size_t maxBytes = kMaxCopyBytes) {
    const std::optional<std::string> bytes = engine::ReadWholeFile(path, maxBytes);
    if (!bytes || bytes->size() < 4) return false;
    std::uint32_t hw = 0, hh = 0;
    return engine::ImageHeaderSize(bytes->data(), bytes->size(), hw, hh) && hw == static_cast<std::uint32_t>(w) &&
           hh == static_cast<std::uint32_t>(h) && bytes->compare(bytes->size() - 2, 2, "\xFF\xD9") == 0;
}

// The folder itself, made when missing; its parents must be there.
bool MakeFolder(const std::string& folder, std::string& why) {
    if (::mkdir(folder.c_str(), 0755) == 0) return true;
    const int err = errno;
    struct stat st;
    if (err == EEXIST && ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return true;
    why = err == EEXIST ? "something else than a folder is in its place" : std::strerror(err);
    return false;
}

}  // namespace

OwnPictureStore::OwnPictureStore(std::string folder) : folder_(std::move(folder)) {
    while (folder_.size() > 1 && folder_.back() == '/') folder_.pop_back();
}

OwnPictureStore::Stored OwnPictureStore::Copy(const std::string& sourcePath, std::uint32_t tableColour) const {
    // A photo of tens of megapixels needs some hundred megabytes on the way; without them the
    // player is told, and the game goes on.
    try {
        return CopyOrThrow(sourcePath, tableColour);
    } catch (const std::exception& e) {
        Stored out;
        out.refusal = PictureImport::Refusal::Unreadable;
        out.reason = std::string("the picture could not be read: ") + e.what();
        return out;
    }
}

OwnPictureStore::Stored OwnPictureStore::CopyOrThrow(const std::string& sourcePath, std::uint32_t tableColour) const {
    Stored out;
    PictureImport::Options options;
    options.tableColour = tableColour;
    options.maxWidth = kMaxWidth;
    options.maxHeight = kMaxHeight;
    options.largeLongSide = kLargeLongSide;
    options.largeShortSide = kLargeShortSide;
    PictureImport::Result picture = PictureImport::FromFile(sourcePath, options);
    if (!picture.ok()) {
        out.refusal = picture.refusal;
        out.reason = picture.reason;
        return out;
    }
    out.width = picture.width;
    out.height = picture.height;
    // Named by the pixels rather than the JPEG's bytes: the same picture gets the same name
    // whatever the encoder's version, and a copy already there costs no encoding.
    engine::Digest digest;
    digest.Add(static_cast<std::uint64_t>(picture.width)).Add(static_cast<std::uint64_t>(picture.height));
    digest.Add(picture.pixels.data(), picture.pixels.size() * sizeof(std::uint32_t));
    out.fileName = digest.Hex() + ".jpg";

    auto fail = [&out](std::string reason) {
        out.writeFailed = true;
        out.reason = std::move(reason);
        out.path.clear();
        return out;
    };
    if (folder_.empty()) return fail("there is no folder for the copies");
    out.path = folder_ + "/" + out.fileName;
    if (!HoldsCopy(out.path, out.width, out.height)) {
        std::string why;
        if (!MakeFolder(folder_, why)) return fail("cannot make the folder " + folder_ + ": " + why);
        const std::string jpeg = engine::EncodeJpeg(picture.pixels.data(), picture.width, picture.height, kJpegQuality);
        if (jpeg.empty()) return fail("the copy could not be encoded");
        if (!engine::WriteFileAtomic(out.path, jpeg)) return fail("cannot write " + out.path);
    }
    StoreLarge(picture, out);
    return out;
}

void OwnPictureStore::StoreLarge(PictureImport::Result& picture, Stored& out) const {
    if (picture.largePixels.empty()) return;
    const std::string path = LargePathOf(out.fileName);
    std::vector<std::uint32_t> pixels;
    pixels.swap(picture.largePixels);
    if (!HoldsCopy(path, picture.largeWidth, picture.largeHeight, kMaxLargeCopyBytes)) {
        std::string why;
        if (!MakeFolder(folder_ + "/" + kLargeFolder, why)) {
            out.largeFailure = "cannot make the folder of large copies: " + why;
            return;
        }
        const std::string jpeg =
            engine::EncodeJpeg(pixels.data(), picture.largeWidth, picture.largeHeight, kLargeJpegQuality);
        if (jpeg.empty()) {
            out.largeFailure = "the large copy could not be encoded";
            return;
        }
        if (!engine::WriteFileAtomic(path, jpeg)) {
            out.largeFailure = "cannot write " + path;
            return;
        }
    }
    out.largePath = path;
    out.largeWidth = picture.largeWidth;
    out.largeHeight = picture.largeHeight;
}

bool OwnPictureStore::IsCopyName(std::string_view name) {
    if (name.size() != 20 || name.substr(16) != ".jpg") return false;
    for (char c : name.substr(0, 16))
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

std::string OwnPictureStore::PathOf(std::string_view name) const {
    if (folder_.empty() || !IsCopyName(name)) return {};
    return folder_ + "/" + std::string(name);
}

std::string OwnPictureStore::LargePathOf(std::string_view name) const {
    if (folder_.empty() || !IsCopyName(name)) return {};
    return folder_ + "/" + kLargeFolder + "/" + std::string(name);
}

}  // namespace jigsaw
