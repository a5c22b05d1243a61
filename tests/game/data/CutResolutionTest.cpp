// The size a picture is cut at: the book's picture up to 15 pieces along the short side; above,
// pieces of 64 pixels or more from the large source, in the book picture's shape and grid, never
// more than the source has.
#include "game/data/CutResolution.h"
#include "game/data/PictureList.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using jigsaw::CutPictureSize;
using jigsaw::CutResolution;

TEST(CutResolution, SizesForEveryShapeAndSource) {
    const struct {
        const char* what;
        int min, baseW, baseH, srcW, srcH;
        int w, h;
        bool large;
    } cases[] = {
        {"4:3 at 15", 15, 800, 600, 3413, 2560, 800, 600, false},
        {"4:3 at 16", 16, 800, 600, 3413, 2560, 1365, 1024, true},
        {"4:3 at 40", 40, 800, 600, 3413, 2560, 3413, 2560, true},
        {"4:3 at 40, a larger source", 40, 800, 600, 6000, 4500, 3413, 2560, true},
        {"16:10 at 40", 40, 896, 560, 5120, 3200, 4096, 2560, true},
        {"16:10 at 16", 16, 896, 560, 4096, 2560, 1664, 1040, true},
        {"16:9 at 40", 40, 896, 504, 5120, 2880, 4551, 2560, true},
        {"3:4 at 40", 40, 600, 800, 3000, 4000, 2560, 3413, true},
        {"2:3 own picture at 40", 40, 400, 600, 2592, 3888, 2560, 3840, true},
        {"a small source is cut at its own size", 40, 800, 600, 2048, 1536, 2048, 1536, true},
        {"16:10 source a pixel off its shape", 40, 896, 560, 2572, 1608, 2572, 1608, true},
        {"a source no larger than the picture", 40, 800, 600, 800, 600, 800, 600, false},
        {"a source smaller than the picture", 40, 896, 600, 640, 480, 896, 600, false},
        {"no source", 40, 800, 600, 0, 0, 800, 600, false},
        {"no picture", 40, 0, 0, 3413, 2560, 0, 0, false},
        {"3 pieces", 3, 800, 600, 3413, 2560, 800, 600, false},
    };
    for (const auto& c : cases) {
        const CutPictureSize s = CutResolution(c.min, c.baseW, c.baseH, c.srcW, c.srcH);
        EXPECT_EQ(s.w, c.w) << c.what;
        EXPECT_EQ(s.h, c.h) << c.what;
        EXPECT_EQ(s.large, c.large) << c.what;
    }
}

// Every count above 15 of the shipped shapes, from sources the size of the shipped large
// pictures or smaller: the grid shown, pieces of 64 pixels where the source has them, the shape.
TEST(CutResolution, EveryFineCountKeepsTheGridTheShapeAndTheSource) {
    const struct { int w, h; } bases[] = {{800, 600}, {896, 560}, {896, 504}, {600, 800}, {896, 597}, {450, 600}};
    for (const auto& b : bases) {
        for (int min = jigsaw::kFineCutFrom; min <= jigsaw::kMaxPieces; ++min) {
            const jigsaw::PieceGrid grid = jigsaw::GridFor(min, b.w, b.h);
            for (const double srcScale : {8.0, 5.0, 2.5, 1.6}) {
                const int sw = static_cast<int>(b.w * srcScale), sh = static_cast<int>(b.h * srcScale);
                const CutPictureSize s = CutResolution(min, b.w, b.h, sw, sh);
                const std::string what = std::to_string(b.w) + "x" + std::to_string(b.h) + " at " +
                                         std::to_string(min) + " from " + std::to_string(sw) + "x" + std::to_string(sh);
                ASSERT_TRUE(s.large) << what;
                const jigsaw::PieceGrid cut = jigsaw::GridFor(min, s.w, s.h);
                EXPECT_EQ(cut.x, grid.x) << what;
                EXPECT_EQ(cut.y, grid.y) << what;
                EXPECT_LE(s.w, sw) << what;
                EXPECT_LE(s.h, sh) << what;
                EXPECT_NEAR(static_cast<double>(s.w) / s.h, static_cast<double>(b.w) / b.h, 1.0 / std::min(s.w, s.h))
                    << what;
                const double cell = std::min(static_cast<double>(s.w) / grid.x, static_cast<double>(s.h) / grid.y);
                if (s.w < sw && s.h < sh) EXPECT_GE(cell, 63.5) << what;
                else EXPECT_LT(cell, 64.5) << what << ": a source too small is cut whole";
            }
        }
    }
}

}  // namespace
