/*
 * Trims spaces, refuses anything but digits and reads the digits as a count. A count outside the
 * totals for kMinPieces and kMaxPieces is clamped to that end; otherwise every short-side count in
 * between is tried and the one whose total lies nearest wins.
 */
#include "game/data/TypedCount.h"

#include "game/data/PictureList.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace jigsaw {

TypedCount ReadTypedCount(std::string_view text, int width, int height) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    TypedCount result;
    // An all-space text is empty after trimming and is refused too; a refused result keeps Refused
    // and 0.
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return result;
    // Leading zeros say nothing; past nine digits the count is beyond any cut.
    while (text.size() > 1 && text.front() == '0') text.remove_prefix(1);
    // Ten or more digits stand for 1,000,000,000 instead of being parsed; nine digits are at most
    // 999,999,999, well within long long.
    const long long asked = text.size() > 9 ? 1'000'000'000LL : std::atoll(std::string(text).c_str());
    const long long smallest = PiecesFor(kMinPieces, width, height);
    const long long largest = PiecesFor(kMaxPieces, width, height);
    if (asked < smallest || asked > largest) {
        result.verdict = TypedCount::Verdict::Clamped;
        result.shortSidePieces = asked < smallest ? kMinPieces : kMaxPieces;
        return result;
    }
    result.verdict = TypedCount::Verdict::Taken;
    result.shortSidePieces = kMinPieces;
    long long best = -1;
    for (int m = kMinPieces; m <= kMaxPieces; ++m) {
        const long long distance = std::llabs(PiecesFor(m, width, height) - asked);
        // On a tie the smaller count: the strip's smaller step.
        if (best < 0 || distance < best) {
            best = distance;
            result.shortSidePieces = m;
        }
    }
    return result;
}

}  // namespace jigsaw
