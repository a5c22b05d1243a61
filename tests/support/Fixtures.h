#pragma once
// Small pictures, fonts and sounds made on the fly for tests.
#include "support/TestSupport.h"

#include <cstdint>
#include <string>

namespace testsupport {

// A picture of `strips` side-by-side strips of stripW x h, each in its own opaque colour.
std::string WriteStrips(const TempDir& dir, const std::string& name, int stripW, int h, int strips);

// A bitmap font of the given size whose glyphs (printable ASCII and the Russian alphabet)
// are all `glyphW` wide, on a white page 64 pixels wide. Each glyph's left texture coordinate
// is its code / 64, so the draws tell which character they show (GlyphCode).
std::string WriteTestFont(const TempDir& dir, int size, int glyphW = 10);

inline int GlyphCode(float leftU) { return static_cast<int>(leftU * 64.0f + 0.5f); }

// A stereo 16-bit tone as a WAV file image, the smallest thing the mixer decodes from memory.
std::string ToneWav(double seconds, double amplitude = 0.5);

}  // namespace testsupport
