#pragma once
// A piece count typed on the cut options screen. The count is the picture's total, as the screen
// shows it; the strip can only offer the totals of kMinPieces..kMaxPieces along the short side,
// so a typed count becomes the nearest of those, and one outside them the smallest or largest.
#include <string_view>

namespace jigsaw {

struct TypedCount {
    enum class Verdict {
        Taken,    // a whole number within the offered counts (snapped to the nearest)
        Clamped,  // a whole number below the smallest or above the largest count
        Refused,  // no whole number at all: empty, letters, a sign, a fraction
    };
    Verdict verdict = Verdict::Refused;
    int shortSidePieces = 0;  // the slider's value for it; meaningless when refused
};

// `text` as typed (UTF-8) for a `width` x `height` picture. Leading and trailing spaces are
// allowed; a number too long for any integer is a huge count and is clamped.
TypedCount ReadTypedCount(std::string_view text, int width, int height);

}  // namespace jigsaw
