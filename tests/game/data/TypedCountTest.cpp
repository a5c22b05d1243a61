// A typed piece count becomes one the strip offers: the nearest, the smallest or the largest,
// and text that is no whole number is refused.
#include "game/data/TypedCount.h"
#include "game/data/PictureList.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using jigsaw::ReadTypedCount;
using Verdict = jigsaw::TypedCount::Verdict;

TEST(TypedCount, IsSnappedClampedOrRefused) {
    // 800 x 600 offers 12 (3 x 4), 20, 35, 48, ..., 88 (8 x 11), 108 (9 x 12), ..., 2120 (40 x 53).
    const struct {
        const char* typed;
        Verdict verdict;
        int shortSidePieces;
    } cases[] = {
        {"12", Verdict::Taken, 3},
        {"108", Verdict::Taken, 9},
        {"100", Verdict::Taken, 9},  // 8 from 108, 12 from 88
        {"97", Verdict::Taken, 8},   // 9 from 88, 11 from 108
        {"98", Verdict::Taken, 8},   // as far from both: the smaller
        {" 2120 ", Verdict::Taken, jigsaw::kMaxPieces},
        {"0012", Verdict::Taken, 3},
        {"11", Verdict::Clamped, jigsaw::kMinPieces},
        {"0", Verdict::Clamped, jigsaw::kMinPieces},
        {"2121", Verdict::Clamped, jigsaw::kMaxPieces},
        {"99999999999999999999999", Verdict::Clamped, jigsaw::kMaxPieces},
        {"", Verdict::Refused, 0},
        {"   ", Verdict::Refused, 0},
        {"abc", Verdict::Refused, 0},
        {"12a", Verdict::Refused, 0},
        {"-5", Verdict::Refused, 0},
        {"+5", Verdict::Refused, 0},
        {"1.5", Verdict::Refused, 0},
        {"1 2", Verdict::Refused, 0},
        {"١٢", Verdict::Refused, 0},  // digits of another script are no count here
    };
    for (const auto& c : cases) {
        const jigsaw::TypedCount count = ReadTypedCount(c.typed, 800, 600);
        EXPECT_EQ(count.verdict, c.verdict) << '"' << c.typed << '"';
        if (c.verdict != Verdict::Refused) {
            EXPECT_EQ(count.shortSidePieces, c.shortSidePieces) << '"' << c.typed << '"';
        }
    }
}

// A panorama and an upright picture offer other counts; every count offered is taken as it is.
TEST(TypedCount, EveryOfferedCountIsTakenAsItIs) {
    for (auto [w, h] : {std::pair{800, 600}, std::pair{1600, 400}, std::pair{480, 640}, std::pair{500, 500}}) {
        for (int m = jigsaw::kMinPieces; m <= jigsaw::kMaxPieces; ++m) {
            const int offered = jigsaw::PiecesFor(m, w, h);
            const jigsaw::TypedCount count = ReadTypedCount(std::to_string(offered), w, h);
            EXPECT_EQ(count.verdict, Verdict::Taken) << w << "x" << h << " " << offered;
            EXPECT_EQ(jigsaw::PiecesFor(count.shortSidePieces, w, h), offered) << w << "x" << h;
        }
    }
}

}  // namespace
