#pragma once
// A file name inside a message or a log line is kept to a length they can hold: a path may run to
// thousands of characters. Its start and its end stay, joined by an ellipsis, and it is cut
// between code points, never inside one.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace jigsaw {

// Code points a file name keeps in a message: room for a few folders and a long file name.
inline constexpr std::size_t kMaxNameInMessage = 100;

// `name` as it is when it has at most `maxCodePoints` code points; else its first and last code
// points joined by "…", maxCodePoints in all (the end, where the file's own name is, gets the odd
// one). A malformed byte counts as one code point.
std::string ShortenName(std::string_view name, std::size_t maxCodePoints = kMaxNameInMessage);

// `name` as it is when `width` of it is at most `maxWidth`; else ShortenName of it with the most
// code points that fit (the ellipsis alone when nothing more does). `width` measures a text in
// the caller's units, such as a font's pixels.
std::string ShortenNameToWidth(std::string_view name, int maxWidth,
                               const std::function<int(const std::string&)>& width);

}  // namespace jigsaw
