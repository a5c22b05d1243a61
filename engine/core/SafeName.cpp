/*
 * Decodes the name one code point at a time and fails at the first malformed sequence, control
 * character or slash of either kind.
 */
#include "engine/core/SafeName.h"

#include "engine/core/Utf.h"

namespace engine {

bool IsPlainName(std::string_view s) {
    if (s.empty() || s == "." || s == "..") return false;
    std::size_t i = 0;
    std::uint32_t cp = 0;
    while (i < s.size()) {
        if (!DecodeUtf8(s, i, cp)) return false;
        if (cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || cp == '/' || cp == '\\') return false;
    }
    return true;
}

}  // namespace engine
