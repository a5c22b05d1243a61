#include "game/data/PreviewCache.h"

#include "engine/core/Digest.h"
#include "engine/core/Files.h"
#include "engine/platform/ImageCodec.h"

#include <sys/stat.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace jigsaw {

namespace {

using engine::PictureImport;
using Refusal = PictureImport::Refusal;

// Refusals that follow from the file's bytes, and so hold as long as its key does. The names
// are what a .refused file says.
constexpr struct {
    Refusal refusal;
    std::string_view name;
} kKeptRefusals[] = {
    {Refusal::FileTooLarge, "FileTooLarge"},   {Refusal::NotAPicture, "NotAPicture"}, {Refusal::Damaged, "Damaged"},
    {Refusal::TooManyPixels, "TooManyPixels"}, {Refusal::TooSmall, "TooSmall"},
};

constexpr std::string_view kSizeKeyword = "Original size";
constexpr std::size_t kMaxRefusalBytes = 4096;
// The PNG signature and its header chunk: the size chunk follows them.
constexpr std::size_t kHeaderEnd = 8 + 12 + 13;

void PutBe32(std::string& out, std::uint32_t v) {
    for (int shift : {24, 16, 8, 0}) out += static_cast<char>(v >> shift & 0xFF);
}

std::uint32_t Be32(std::string_view s, std::size_t at) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(s[at + i]);
    return v;
}

std::uint32_t Crc(std::string_view bytes) {
    return static_cast<std::uint32_t>(
        crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
}

bool HeaderChunkFirst(std::string_view png) {
    return png.size() > kHeaderEnd && png.substr(8, 8) == std::string_view("\0\0\0\x0DIHDR", 8);
}

// The PNG with a tEXt chunk "Original size" = "<w>x<h>" right after its header chunk.
std::string WithOriginalSize(const std::string& png, int w, int h) {
    if (!HeaderChunkFirst(png)) return {};
    const std::string body = "tEXt" + std::string(kSizeKeyword) + '\0' + std::to_string(w) + "x" + std::to_string(h);
    std::string out = png.substr(0, kHeaderEnd);
    PutBe32(out, static_cast<std::uint32_t>(body.size() - 4));
    out += body;
    PutBe32(out, Crc(body));
    out.append(png, kHeaderEnd);
    return out;
}

bool ParseSide(std::string_view text, int& side) {
    const char* end = text.data() + text.size();
    const auto [at, ec] = std::from_chars(text.data(), end, side);
    return ec == std::errc() && at == end && side > 0 && static_cast<std::uint32_t>(side) <= PictureImport::kMaxSide;
}

// The size the chunk after the header holds, when it is ours and whole.
bool OriginalSize(std::string_view png, int& w, int& h) {
    if (!HeaderChunkFirst(png) || png.size() < kHeaderEnd + 12) return false;
    const std::uint32_t length = Be32(png, kHeaderEnd);
    if (length > 64 || png.size() < kHeaderEnd + 12 + length) return false;
    const std::string_view body = png.substr(kHeaderEnd + 4, 4 + length);
    if (body.substr(0, 4) != "tEXt" || Crc(body) != Be32(png, kHeaderEnd + 8 + length)) return false;
    std::string_view text = body.substr(4);
    if (text.substr(0, kSizeKeyword.size()) != kSizeKeyword || text.size() <= kSizeKeyword.size() ||
        text[kSizeKeyword.size()] != '\0')
        return false;
    text.remove_prefix(kSizeKeyword.size() + 1);
    const std::size_t x = text.find('x');
    return x != std::string_view::npos && ParseSide(text.substr(0, x), w) && ParseSide(text.substr(x + 1), h);
}

// The folder and every missing one above it, private: the previews show the player's photos.
bool MakeFolders(const std::string& folder) {
    for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        const std::string part = folder.substr(0, slash);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
        if (slash == std::string::npos) break;
    }
    struct stat st;
    return ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// A refusal's reason is printed in the log: printable ASCII only, so a file cannot put control
// sequences on the player's terminal.
bool IsPlainText(char c) { return c >= 0x20 && c <= 0x7E; }

// The reason as Load takes it back: one line of plain text.
std::string OneLine(std::string text) {
    for (char& c : text)
        if (!IsPlainText(c)) c = c == '\n' || c == '\r' ? ' ' : '?';
    return text;
}

}  // namespace

std::string PreviewCache::DefaultFolder(const char* home, const char* cacheHome) {
    if (cacheHome && cacheHome[0] == '/') return std::string(cacheHome) + "/jigsaw-table/previews";
    if (home && home[0] == '/') return std::string(home) + "/.cache/jigsaw-table/previews";
    return {};
}

std::string PreviewCache::DefaultFolder() { return DefaultFolder(std::getenv("HOME"), std::getenv("XDG_CACHE_HOME")); }

PreviewCache::PreviewCache(std::string folder, int maxWidth, int maxHeight, std::uint32_t backdrop)
    : folder_(std::move(folder)),
      maxWidth_(std::max(1, maxWidth)),
      maxHeight_(std::max(1, maxHeight)),
      backdrop_(backdrop | 0xFF000000u) {
    while (folder_.size() > 1 && folder_.back() == '/') folder_.pop_back();
}

std::string PreviewCache::Key(const OwnPictures::Entry& entry) const {
    engine::Digest d;
    // The decoder's edition: a new one when the same file decodes otherwise (2: CMYK JPEGs in their
    // colours, an animated WebP's first frame, damaged JPEGs refused), so nothing an older one kept
    // hides what this one makes. Entries of an older edition are left as a changed file's are.
    d.Add(std::string_view("preview 2")).Add(static_cast<std::uint64_t>(entry.path.size())).Add(entry.path);
    d.Add(entry.size).Add(static_cast<std::uint64_t>(entry.modified));
    d.Add(static_cast<std::uint64_t>(maxWidth_))
        .Add(static_cast<std::uint64_t>(maxHeight_))
        .Add(std::uint64_t{backdrop_});
    return d.Hex();
}

std::optional<PreviewCache::Preview> PreviewCache::Load(const OwnPictures::Entry& entry) const {
    if (folder_.empty()) return std::nullopt;
    const std::string base = folder_ + "/" + Key(entry);
    Preview p;
    p.path = entry.path;
    // A PNG is at most a little larger than its pixels.
    const std::size_t maxPng = static_cast<std::size_t>(maxWidth_) * maxHeight_ * 5 + 4096;
    if (const std::optional<std::string> png = engine::ReadWholeFile(base + ".png", maxPng)) {
        // The decoder allocates what the header claims: a few hundred bytes may claim 8192 x 8192.
        std::uint32_t claimedW = 0, claimedH = 0;
        if (OriginalSize(*png, p.originalWidth, p.originalHeight) &&
            engine::ImageHeaderSize(png->data(), png->size(), claimedW, claimedH) && claimedW > 0 && claimedH > 0 &&
            claimedW <= static_cast<std::uint32_t>(maxWidth_) && claimedH <= static_cast<std::uint32_t>(maxHeight_) &&
            engine::DecodeImage(png->data(), png->size(), p.width, p.height, p.pixels) && p.width <= maxWidth_ &&
            p.height <= maxHeight_)
            return p;
        return std::nullopt;
    }
    const std::optional<std::string> text = engine::ReadWholeFile(base + ".refused", kMaxRefusalBytes);
    if (!text) return std::nullopt;
    // Exactly what Store writes: a kept refusal's name, then one line of plain text. Anything else
    // was not written by us and is not believed; the picture is tried again.
    const std::string_view t(*text);
    const std::size_t nl = t.find('\n');
    if (nl == std::string_view::npos) return std::nullopt;
    const std::string_view name = t.substr(0, nl);
    std::string_view reason = t.substr(nl + 1);
    if (!reason.empty() && reason.back() == '\n') reason.remove_suffix(1);
    if (!std::all_of(reason.begin(), reason.end(), IsPlainText)) return std::nullopt;
    for (const auto& k : kKeptRefusals) {
        if (name != k.name) continue;
        p.refusal = k.refusal;
        p.reason = reason.empty() ? "refused before" : std::string(reason);
        return p;
    }
    return std::nullopt;
}

PreviewCache::Preview PreviewCache::Make(const OwnPictures::Entry& entry) const {
    Preview p;
    p.path = entry.path;
    PictureImport::Options options;
    options.tableColour = backdrop_;
    options.maxWidth = maxWidth_;
    options.maxHeight = maxHeight_;
    PictureImport::Result r = PictureImport::FromFile(entry.path, options);
    if (!r.ok()) {
        p.refusal = r.refusal;
        p.reason = std::move(r.reason);
        return p;
    }
    p.width = r.width;
    p.height = r.height;
    p.pixels = std::move(r.pixels);
    p.originalWidth = r.uprightWidth;
    p.originalHeight = r.uprightHeight;
    return p;
}

bool PreviewCache::Store(const OwnPictures::Entry& entry, const Preview& preview) const {
    if (folder_.empty()) return false;
    const std::string base = folder_ + "/" + Key(entry);
    if (!preview.ok()) {
        for (const auto& k : kKeptRefusals) {
            if (k.refusal != preview.refusal) continue;
            return MakeFolders(folder_) &&
                   engine::WriteFileAtomic(base + ".refused",
                                           std::string(k.name) + "\n" + OneLine(preview.reason) + "\n");
        }
        return false;
    }
    const std::string png = WithOriginalSize(engine::EncodePng(preview.pixels.data(), preview.width, preview.height),
                                             preview.originalWidth, preview.originalHeight);
    return !png.empty() && MakeFolders(folder_) && engine::WriteFileAtomic(base + ".png", png);
}

PreviewCache::Preview PreviewCache::Get(const OwnPictures::Entry& entry) const {
    if (std::optional<Preview> kept = Load(entry)) return std::move(*kept);
    Preview made = Make(entry);
    Store(entry, made);
    return made;
}

}  // namespace jigsaw
