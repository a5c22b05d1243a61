#pragma once
// Texts from the tables are translated by hand, and some of them are printf formats. Before such
// a text reaches a formatting function its conversions are compared with the ones the game
// passes arguments for, so a stray "%s" or "%n" can never read or write through a bad pointer.
#include <cstddef>
#include <optional>
#include <string>

namespace jigsaw {

// Longest text a table may hold, in bytes: every text the game draws is a line or a short
// paragraph, and a longer one would only stall the drawing.
inline constexpr std::size_t kMaxTableText = 4096;
// Widest field width or precision a format may ask for: enough to pad a number, never enough to
// make a line of megabytes.
inline constexpr int kMaxFieldWidth = 64;

// True for a text no longer than kMaxTableText (a null text is none).
bool ShortEnoughForTable(const char* text);

// The arguments a printf format consumes, one comma-separated item per argument ("i" for an
// int, "s" for a string, "f" for a double, "p" for a pointer, with a length prefix where one is
// given: "li", "lli", ...). Empty for a text without conversions ("%%" is none). Nullopt when
// the text is no format the game would pass to printf: an unknown or unfinished conversion,
// "%n", positional arguments ("%1$s"), or a width or precision above kMaxFieldWidth.
std::optional<std::string> FormatSignature(const char* text);

// True when `text` takes exactly the arguments `reference` takes (flags, widths and
// precisions may differ; a "*" width is an int argument, and `text` may have one only where
// `reference` has one, so an argument meant to be printed never becomes a width).
bool SameConversions(const char* text, const char* reference);

// printf-style formatting of a text that may come from a file: when `text` is null or does not
// take the arguments of `reference`, `reference` itself is formatted instead. The compiler
// checks the arguments against `reference`, so pass a literal with the intended conversions,
// for example FormatChecked(Texts().tableScore, "%i", score).
std::string FormatChecked(const char* text, const char* reference, ...) __attribute__((format(printf, 2, 3)));

}  // namespace jigsaw
