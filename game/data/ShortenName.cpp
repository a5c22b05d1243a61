#include "game/data/ShortenName.h"

#include "engine/core/Utf.h"

#include <cstdint>

namespace jigsaw {

namespace {

// The byte offset `count` code points on from `at`.
std::size_t Skip(std::string_view s, std::size_t at, std::size_t count) {
    for (; count > 0 && at < s.size(); --count) {
        std::uint32_t codePoint = 0;
        if (!engine::DecodeUtf8(s, at, codePoint)) ++at;
    }
    return at;
}

std::size_t CountCodePoints(std::string_view s) {
    std::size_t count = 0;
    for (std::size_t at = 0; at < s.size(); at = Skip(s, at, 1)) ++count;
    return count;
}

}  // namespace

std::string ShortenName(std::string_view name, std::size_t maxCodePoints) {
    const std::size_t count = CountCodePoints(name);
    if (count <= maxCodePoints) return std::string(name);
    if (maxCodePoints == 0) return {};
    const std::size_t kept = maxCodePoints - 1;  // one goes to the ellipsis
    const std::size_t head = kept / 2, tail = kept - head;
    return std::string(name.substr(0, Skip(name, 0, head))) + "\u2026" +
           std::string(name.substr(Skip(name, 0, count - tail)));
}

std::string ShortenNameToWidth(std::string_view name, int maxWidth,
                               const std::function<int(const std::string&)>& width) {
    std::string whole(name);
    if (width(whole) <= maxWidth) return whole;
    // The widest shortening that fits; a shortening is no wider than a longer one.
    std::size_t fits = 1, tooMany = CountCodePoints(name);
    while (tooMany - fits > 1) {
        const std::size_t middle = fits + (tooMany - fits) / 2;
        if (width(ShortenName(name, middle)) <= maxWidth) fits = middle;
        else tooMany = middle;
    }
    return ShortenName(name, fits);
}

}  // namespace jigsaw
