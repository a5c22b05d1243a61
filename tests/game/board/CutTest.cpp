#include "game/board/CutGeometry.h"
#include "game/board/Raster.h"
#include "game/data/PictureList.h"
#include "engine/platform/ImageCodec.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

using engine::Point;
using jigsaw::raster::Pixel;

TEST(CutSize, CountsFollowTheShortSide) {
    struct Case {
        int W, H, shortSidePieces;
        int cx, cy, cw, ch;
    } cases[] = {
        {1024, 768, 6, 8, 6, 128, 128}, {768, 1024, 6, 6, 8, 128, 128}, {600, 600, 5, 5, 5, 120, 120},
        {800, 600, 15, 20, 15, 40, 40}, {896, 504, 3, 5, 3, 179, 168},
    };
    for (const Case& c : cases) {
        jigsaw::CutSize s = jigsaw::ComputeCutSize(c.W, c.H, c.shortSidePieces, 0.5f);
        EXPECT_EQ(s.countX, c.cx) << c.W << "x" << c.H;
        EXPECT_EQ(s.countY, c.cy) << c.W << "x" << c.H;
        EXPECT_EQ(s.cellW, c.cw) << c.W << "x" << c.H;
        EXPECT_EQ(s.cellH, c.ch) << c.W << "x" << c.H;
    }
}

// The book, the options screen and the saves show PiecesFor for a picture; the board cuts the
// same picture into countX x countY. They must agree at every count the cut accepts.
TEST(CutSize, TheCountShownIsTheCountTheBoardCuts) {
    const Point shapes[] = {
        {800, 600},
        {600, 800},
        {896, 560},
        {896, 504},
        {504, 896},
        {600, 600},
        {1023, 767},
        {333, 251},
        {3400, 2560},
        {4000, 3000},
        {1080, 1921},
        {200, 420},  // portrait at 15: 420 * 15 / 200 is
                     // exactly 31.5, once shown as 31 rows and
                     // cut as 32
        {256, 144},
        {256, 160},
        {256, 192},  // the book's previews
    };
    for (const Point& s : shapes) {
        for (int shortSidePieces = jigsaw::kMinPieces; shortSidePieces <= jigsaw::kMaxPieces; ++shortSidePieces) {
            const jigsaw::CutSize cut = jigsaw::ComputeCutSize(s.x, s.y, shortSidePieces, 0.5f);
            EXPECT_EQ(jigsaw::PiecesFor(shortSidePieces, s.x, s.y), cut.countX * cut.countY)
                << s.x << "x" << s.y << " at " << shortSidePieces;
        }
    }
    EXPECT_EQ(jigsaw::PiecesFor(15, 200, 420), 15 * 32);
}

// The book measures a picture by its preview, the board cuts the picture itself: every shipped
// preview has its picture's shape to the pixel, so both count alike at every count.
TEST(CutSize, EveryShippedPreviewCountsLikeItsPicture) {
    auto headerSize = [](const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::vector<char> head(64 * 1024);
        in.read(head.data(), static_cast<std::streamsize>(head.size()));
        std::uint32_t w = 0, h = 0;
        EXPECT_TRUE(engine::ImageHeaderSize(head.data(), static_cast<std::size_t>(in.gcount()), w, h)) << file;
        return Point{static_cast<int>(w), static_cast<int>(h)};
    };
    const std::filesystem::path pictures = std::filesystem::path(TEST_SOURCE_DIR) / "assets/pictures";
    int pairs = 0;
    for (const auto& entry : std::filesystem::directory_iterator(pictures / "low")) {
        const std::filesystem::path preview = pictures / "pre" / entry.path().filename();
        ASSERT_TRUE(std::filesystem::exists(preview)) << preview;
        const Point full = headerSize(entry.path()), small = headerSize(preview);
        for (int shortSidePieces = jigsaw::kMinPieces; shortSidePieces <= jigsaw::kMaxPieces; ++shortSidePieces) {
            const jigsaw::CutSize cut = jigsaw::ComputeCutSize(full.x, full.y, shortSidePieces, 0.0f);
            EXPECT_EQ(jigsaw::PiecesFor(shortSidePieces, small.x, small.y), cut.countX * cut.countY)
                << entry.path().filename() << " at " << shortSidePieces;
        }
        ++pairs;
    }
    EXPECT_GT(pairs, 0);
}

TEST(CutSize, MarginsMakeRoomForKnobsAndDistortion) {
    jigsaw::CutSize s = jigsaw::ComputeCutSize(1024, 768, 6, 5.0f);  // distortion acts as 1.0
    EXPECT_FLOAT_EQ(s.d, 0.2f);
    // trunc(128 * 0.2) * 2 + trunc(128 * 0.3) * 2 = 50 + 76
    EXPECT_EQ(s.pieceW, 128 + 126);
    EXPECT_EQ(s.pieceH, 128 + 126);
    EXPECT_EQ(jigsaw::ComputeCutSize(1024, 768, 6, 0.0f).pieceW, 128 + 76);
}

TEST(CutLayout, TooFewPiecesAreRefused) {
    EXPECT_EQ(jigsaw::ComputeCutLayout(600, 600, 2, 0.5f).size.countX, 0);
    EXPECT_TRUE(jigsaw::ComputeCutLayout(600, 600, 2, 0.5f).cellPoints.empty());
    EXPECT_EQ(jigsaw::ComputeCutLayout(600, 600, 3, 0.5f).size.countX, 3);
}

TEST(CutLayout, NodesStayOnTheGridWithoutDistortionAndMoveDiagonallyWithIt) {
    jigsaw::CutLayout flat = jigsaw::ComputeCutLayout(1024, 768, 6, 0.0f);
    for (int r = 0; r <= 6; ++r)
        for (int c = 0; c <= 8; ++c) EXPECT_EQ(flat.Node(c, r), (Point{128 * c, 128 * r}));

    jigsaw::CutLayout bent = jigsaw::ComputeCutLayout(1024, 768, 6, 1.0f);
    int moved = 0;
    for (int r = 1; r < 6; ++r) {
        for (int c = 1; c < 8; ++c) {
            const Point off = bent.Node(c, r) - Point{128 * c, 128 * r};
            EXPECT_LE(std::abs(off.x), 26);  // a fifth of the cell, plus the truncation pixel
            EXPECT_LE(std::abs(off.x - off.y), 1) << "inner nodes move along the diagonal";
            moved += off.x != 0;
        }
    }
    EXPECT_GT(moved, 20);
    // The outer frame stays straight.
    for (int r = 0; r <= 6; ++r) {
        EXPECT_EQ(bent.Node(0, r).x, 0);
        EXPECT_EQ(bent.Node(8, r).x, 1024);
    }
    for (int c = 0; c <= 8; ++c) {
        EXPECT_EQ(bent.Node(c, 0).y, 0);
        EXPECT_EQ(bent.Node(c, 6).y, 768);
    }
}

TEST(CutLayout, KnobsAreMirroredOnTheTwoPiecesOfAnEdge) {
    jigsaw::CutLayout L = jigsaw::ComputeCutLayout(1024, 768, 6, 0.7f);
    for (int r = 0; r < L.size.countY; ++r) {
        for (int c = 0; c + 1 < L.size.countX; ++c) {
            const Point* left = L.Points(c, r);
            const Point* right = L.Points(c + 1, r);
            for (int i = 0; i < 5; ++i) {
                EXPECT_EQ(left[7 + i] + L.CellCentre(c, r), right[23 - i] + L.CellCentre(c + 1, r));
            }
            EXPECT_EQ(left[6] + L.CellCentre(c, r), right[0] + L.CellCentre(c + 1, r));
            EXPECT_EQ(left[12] + L.CellCentre(c, r), right[18] + L.CellCentre(c + 1, r));
        }
    }
    for (int r = 0; r + 1 < L.size.countY; ++r) {
        for (int c = 0; c < L.size.countX; ++c) {
            const Point* upper = L.Points(c, r);
            const Point* lower = L.Points(c, r + 1);
            for (int i = 1; i <= 5; ++i)
                EXPECT_EQ(upper[18 - i] + L.CellCentre(c, r), lower[i] + L.CellCentre(c, r + 1));
        }
    }
    // Outer sides are straight lines at half a cell.
    EXPECT_EQ(L.Points(0, 2)[21], (Point{-64, 0}));
    EXPECT_EQ(L.Points(7, 2)[9], (Point{64, 0}));
    EXPECT_EQ(L.Points(3, 0)[3], (Point{0, -64}));
    EXPECT_EQ(L.Points(3, 5)[15], (Point{0, 64}));
}

TEST(CutLayout, KnobBulgesTowardsTheSideItsFlipChooses) {
    Point down[7], up[7];
    jigsaw::KnobTemplate(down);
    jigsaw::KnobTemplate(up);
    // A vertical edge from (100, 0) down to (100, 100).
    jigsaw::PlaceKnobOnEdge(100, 0, 100, 100, down, false);
    jigsaw::PlaceKnobOnEdge(100, 0, 100, 100, up, true);
    EXPECT_LT(down[3].x, 100);  // into the left piece
    EXPECT_GT(up[3].x, 100);    // into the right piece
    EXPECT_EQ(down[3].y, 50);
    EXPECT_EQ(down[3].x, 75);
}

TEST(CutLayout, TheSameOptionsAlwaysGiveTheSameCut) {
    jigsaw::CutLayout a = jigsaw::ComputeCutLayout(800, 600, 9, 0.35f);
    jigsaw::CutLayout b = jigsaw::ComputeCutLayout(800, 600, 9, 0.35f);
    EXPECT_EQ(a.nodes, b.nodes);
    EXPECT_EQ(a.cellPoints, b.cellPoints);
    jigsaw::CutLayout c = jigsaw::ComputeCutLayout(800, 600, 9, 0.36f);
    EXPECT_NE(a.nodes, c.nodes);
}

TEST(CutLayout, RingRunsClockwiseOverEveryEdgePieceOnce) {
    const std::vector<Point> ring = jigsaw::RingOrder(4, 3);
    ASSERT_EQ(ring.size(), 10u);
    EXPECT_EQ(ring.front(), (Point{0, 0}));
    EXPECT_EQ(ring[3], (Point{3, 0}));
    EXPECT_EQ(ring[5], (Point{3, 2}));
    EXPECT_EQ(ring.back(), (Point{0, 1}));
    EXPECT_EQ(jigsaw::RingOrder(8, 6).size(), 24u);
}

TEST(Raster, LineEndsOneShortAndClipsEveryBound) {
    const Point size{10, 4};
    std::vector<Pixel> px(40, 0);
    jigsaw::raster::DrawLine(2, 1, 7, 1, size, px.data(), 0xFFFFFFFF);
    for (int x = 0; x < 10; ++x) EXPECT_EQ(px[x + 10] != 0, x >= 2 && x <= 6) << x;

    // Lines that leave the texture on any side write nothing outside it.
    std::vector<Pixel> guarded(3 * 16 * 16, 0x12345678);
    Pixel* inner = guarded.data() + 16 * 16;
    jigsaw::raster::Fill(0, inner, {16, 16});
    jigsaw::raster::DrawLine(-20, -30, 40, 50, {16, 16}, inner, 0xFFFFFFFF);
    jigsaw::raster::DrawLine(40, -5, -40, 5, {16, 16}, inner, 0xFFFFFFFF);
    Point knob[7];
    jigsaw::KnobTemplate(knob);
    jigsaw::PlaceKnobOnEdge(-50, 8, 70, 8, knob, false);
    jigsaw::raster::DrawCutEdge({-50, 8}, {70, 8}, knob, {16, 16}, inner, 0xFFFFFFFF, 6);
    for (int i = 0; i < 16 * 16; ++i) {
        EXPECT_EQ(guarded[i], 0x12345678u);
        EXPECT_EQ(guarded[2 * 16 * 16 + i], 0x12345678u);
    }
}

// On a large picture the knob's middle, drawn in dots, spreads its dots further apart than a
// pixel; the gaps between them must be closed, or the fill slips through to the other side.
TEST(Raster, AKnobOnALargePictureHasNoGapsForTheFillToSlipThrough) {
    const int W = 1200, H = 800;
    for (int shortSidePieces : {3, 40}) {
        // One edge across the whole picture, its knob as tall as a quarter of it.
        std::vector<Pixel> mask(W * H, 0xFFFFFFFF);
        Point knob[7];
        jigsaw::KnobTemplate(knob);
        jigsaw::PlaceKnobOnEdge(0, 400, W, 420, knob, shortSidePieces == 40);
        jigsaw::raster::DrawCutEdge({0, 400}, {W, 420}, knob, {W, H}, mask.data(), 0x00FFFFFF, shortSidePieces);
        std::vector<Pixel> picture(W * H, 0xFF336699), piece(W * H, 0);
        jigsaw::raster::FloodCopyPiece(W / 2, 5, picture.data(), piece.data(), mask.data(), {W, H}, {W, H}, W / 2,
                                       H / 2);
        auto takenInRows = [&](int y0, int y1) {
            long n = 0;
            for (int i = y0 * W; i < y1 * W; ++i) n += jigsaw::raster::Alpha(piece[i]) == 255;
            return n;
        };
        EXPECT_GT(takenInRows(0, 50), 0) << "Min " << shortSidePieces;
        EXPECT_EQ(takenInRows(H - 50, H), 0) << "the fill got past the line, Min " << shortSidePieces;
    }
}

TEST(Raster, ThickLineKeepsTheLineAndSeamsItsNeighbours) {
    const Point size{5, 5};
    std::vector<Pixel> px(25, 0x00FFFFFF);
    px[0] = px[12] = 0xFFFFFFFF;
    jigsaw::raster::AddSeamAroundLines(0xFFFFFFFF, px.data(), size);
    EXPECT_EQ(px[0], 0xFFFFFFFFu);
    EXPECT_EQ(px[12], 0xFFFFFFFFu);
    for (int i : {1, 5, 7, 11, 13, 17}) EXPECT_EQ(px[i], 0x77FFFFFFu) << i;
    EXPECT_EQ(px[6], 0x00FFFFFFu);
    EXPECT_EQ(px[24], 0x00FFFFFFu);
}

TEST(Raster, BevelWidthAndStrengthByPieceWidth) {
    struct Case {
        int w, b, s;
    } cases[] = {
        {100, 2, 20}, {101, 2, 12}, {150, 2, 12}, {200, 3, 18}, {250, 4, 24}, {260, 5, 30}, {300, 5, 30}, {350, 5, 30},
    };
    for (const Case& c : cases) {
        int b = 0, s = 0;
        jigsaw::raster::BevelFor(c.w, &b, &s);
        EXPECT_EQ(b, c.b) << c.w;
        EXPECT_EQ(s, c.s) << c.w;
    }
}

TEST(Raster, BevelLightsTheTopLeftDarkensTheBottomRightAndClamps) {
    const Point size{20, 20};
    std::vector<Pixel> px(400, 0);
    for (int y = 4; y < 16; ++y)
        for (int x = 4; x < 16; ++x) px[x + y * 20] = 0xFF808080;
    px[10 + 4 * 20] = 0xFFFFFFFF;   // already white on the lit rim
    px[10 + 15 * 20] = 0xFF000000;  // already black on the dark rim
    px[4 + 10 * 20] = 0x00606060;   // a rim pixel left by the fill
    jigsaw::raster::DrawBevel(px.data(), size);
    auto red = [&](int x, int y) { return (px[x + y * 20] >> 16) & 0xFF; };
    EXPECT_GT(red(8, 4), 0x80u);
    EXPECT_LT(red(8, 15), 0x80u);
    EXPECT_GT(red(4, 8), 0x80u);
    EXPECT_LT(red(15, 8), 0x80u);
    EXPECT_EQ(red(10, 10), 0x80u);
    EXPECT_EQ(px[10 + 4 * 20], 0xFFFFFFFFu);
    EXPECT_EQ(px[10 + 15 * 20], 0xFF000000u);
    EXPECT_EQ(jigsaw::raster::Alpha(px[4 + 10 * 20]), 255u);
    for (int i = 0; i < 400; ++i)
        if (i % 20 < 4 || i / 20 < 4) {
            EXPECT_EQ(px[i], 0u) << i;
        }
}

TEST(Raster, SmootherRampsOutFromTheOpaqueEdge) {
    const Point size{4, 2};
    std::vector<Pixel> px = {
        0xFF112233, 0xFF112233, 0xFF445566, 0x00000000, 0xFF112233, 0x00000000, 0x00000000, 0x00000000,
    };
    jigsaw::raster::SmoothAlpha(px.data(), size);
    EXPECT_EQ(px[5], 0xE6112233u);  // two opaque neighbours: 230
    EXPECT_EQ(px[6], 0xD2445566u);  // one opaque neighbour and one at 230: 210, coloured like the opaque one
    EXPECT_EQ(px[3], 0u);           // one opaque neighbour but nothing at 230 beside it
    EXPECT_EQ(px[7], 0u);           // no opaque neighbour at all
}

TEST(Raster, SmootherFillsNotches) {
    std::vector<Pixel> px = {
        0xFF0000FF, 0xFF00FF00, 0xFF0000FF, 0xFFFF0000, 0x00000000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF, 0xFF0000FF,
    };
    jigsaw::raster::SmoothAlpha(px.data(), {3, 3});
    EXPECT_EQ(px[4], 0xFFFFFFFFu);  // the last opaque neighbour found: down
}

TEST(Raster, SmootherCarriesOnFromAPixelAlreadyOnALevel) {
    std::vector<Pixel> px = {
        0xFF112233, 0x00000000, 0xD2445566, 0x00000000, 0x00000000, 0x00000000,
    };
    jigsaw::raster::SmoothAlpha(px.data(), {3, 2});
    EXPECT_EQ(px[1], 0xBE112233u);  // beside 210: the next level down, coloured like the opaque one
    EXPECT_EQ(px[2], 0xD2445566u);
    for (int i : {3, 4, 5}) EXPECT_EQ(px[i], 0u) << i;
}

// A picture cut along its real lines: every pixel that is not on a line lands in exactly one
// piece, so no fill crosses a line and none starts on one.
TEST(Raster, EveryPixelLandsInExactlyOnePiece) {
    for (float distortion : {0.0f, 1.0f}) {
        const int W = 480, H = 360, shortSidePieces = 4;
        jigsaw::CutLayout L = jigsaw::ComputeCutLayout(W, H, shortSidePieces, distortion);
        ASSERT_EQ(L.size.countX, 5);
        std::vector<Pixel> picture(W * H), mask(W * H, 0xFFFFFFFF);
        for (int i = 0; i < W * H; ++i) picture[i] = 0xFF000000u | (i * 2654435761u >> 8);
        jigsaw::DrawCutLines(L, mask.data(), {W, H}, 0x00FFFFFF);
        std::vector<Pixel> scratch = picture;
        const Point tsize{L.size.pieceW + 1, L.size.pieceH + 1};
        long copied = 0;
        for (int r = 0; r < L.size.countY; ++r) {
            for (int c = 0; c < L.size.countX; ++c) {
                std::vector<Pixel> piece(tsize.x * tsize.y, 0);
                const Point seed = L.SeedPoint(c, r), centre = L.CellCentre(c, r);
                ASSERT_NE(jigsaw::raster::Alpha(mask[seed.x + seed.y * W]), 0u) << "seed on a line " << c << "," << r;
                jigsaw::raster::FloodCopyPiece(seed.x, seed.y, scratch.data(), piece.data(), mask.data(), {W, H}, tsize,
                                               centre.x, centre.y);
                long own = 0;
                for (Pixel p : piece) own += jigsaw::raster::Alpha(p) == 255;
                EXPECT_GT(own, L.size.cellW * L.size.cellH / 2) << c << "," << r;
                EXPECT_LT(own, L.size.cellW * L.size.cellH * 2) << c << "," << r;
                copied += own;
            }
        }
        long lines = 0, left = 0;
        for (int i = 0; i < W * H; ++i) {
            lines += jigsaw::raster::Alpha(mask[i]) == 0;
            left += jigsaw::raster::Alpha(scratch[i]) != 0 && jigsaw::raster::Alpha(mask[i]) != 0;
        }
        EXPECT_EQ(left, 0) << "pixels no piece received, distortion " << distortion;
        EXPECT_EQ(copied + lines, long(W) * H) << distortion;
    }
}

TEST(Raster, FillKeepsTheRimColourInvisible) {
    // A 6x6 picture with a vertical line at x = 3: the fill from the left keeps the rim.
    const int W = 6, H = 6;
    std::vector<Pixel> picture(W * H, 0xFF336699), mask(W * H, 0xFFFFFFFF);
    for (int y = 0; y < H; ++y) mask[3 + y * W] = 0x00FFFFFF;
    std::vector<Pixel> target(8 * 8, 0);
    jigsaw::raster::FloodCopyPiece(1, 2, picture.data(), target.data(), mask.data(), {W, H}, {8, 8}, 1, 2);
    // Picture point (x, y) maps to target (x - 1 - 4 + 8, y - 2 - 4 + 8).
    auto at = [&](int x, int y) { return target[(x + 3) + (y + 2) * 8]; };
    EXPECT_EQ(at(1, 2), 0xFF336699u);
    EXPECT_EQ(at(2, 2), 0xFF336699u);
    EXPECT_EQ(at(3, 2), 0x00336699u);  // the line pixel: colour kept, alpha 0
    EXPECT_EQ(at(4, 2), 0u);           // never beyond the line
    EXPECT_EQ(at(0, 2), 0x00336699u);  // the picture border is a barrier too
}

// The check the cut lays itself by: two pieces parted by a line down a 12 x 6 picture.
TEST(Raster, TheFillCheckFindsStripsLeftOutEmptyPiecesAndScraps) {
    struct Case {
        const char* what;
        bool gap;      // the line open at one row
        Point image;   // the pieces' image size
        double least;  // the fewest pixels a piece may take
        bool cutOff;
        int empty, scraps;
    } cases[] = {
        {"parted", false, {8, 8}, 10, false, 0, 0},
        {"images too narrow for the pieces", false, {4, 8}, 1, true, 0, 0},
        {"the first fill runs through the gap and takes all", true, {16, 8}, 1, false, 1, 0},
        {"a fill through the gap stops at its image, the next piece takes the rest", true, {8, 8}, 1, false, 0, 0},
        {"pieces smaller than asked", false, {8, 8}, 21, false, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int W = 12, H = 6;
        std::vector<Pixel> mask(W * H, 0xFFFFFFFF);
        for (int y = 0; y < H; ++y)
            if (!c.gap || y != 2) mask[6 + y * W] = 0x00FFFFFF;
        const std::vector<jigsaw::raster::PieceJob> jobs = {{{3, 3}, {3, 3}, nullptr}, {{9, 3}, {9, 3}, nullptr}};
        const jigsaw::raster::FillCheck check = jigsaw::raster::CheckFills(mask.data(), {W, H}, c.image, jobs, c.least);
        EXPECT_EQ(check.cutOff > 0, c.cutOff) << check.cutOff;
        EXPECT_EQ(check.empty, c.empty);
        EXPECT_EQ(check.scraps, c.scraps);
        EXPECT_EQ(check.Whole(), !c.cutOff && c.empty == 0 && c.scraps == 0);
    }
}

TEST(Outline, ListRunsBackwardsAndHitTestIsEvenOdd) {
    const Point square[4] = {{-10, -10}, {10, -10}, {10, 10}, {-10, 10}};
    PieceOutline* head = new PieceOutline;
    jigsaw::raster::AppendOutline(square, head, 4);
    ASSERT_NE(head->next, nullptr);
    EXPECT_EQ(head->next->index, 3);
    EXPECT_FLOAT_EQ(head->next->x, -10.0f);
    struct Case {
        int x, y;
        bool in;
    } cases[] = {
        {0, 0, true}, {9, 9, true}, {-9, 10, true}, {11, 0, false}, {0, -11, false}, {-10, 0, false}, {0, -10, false},
    };
    for (const Case& c : cases) EXPECT_EQ(jigsaw::raster::OutlineContains(c.x, c.y, head), c.in) << c.x << "," << c.y;
    DeleteOutline(head);
}

}  // namespace
