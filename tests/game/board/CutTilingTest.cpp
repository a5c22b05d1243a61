// The cut tiles the picture at the sizes and counts the game offers: every pixel off the lines
// lands in one piece's fill, the picture's border is the rim of the pieces along it, the finished
// piece images laid back in place cover every pixel, and every piece holds a fair part of a cell
// (none empty).
#include "game/board/CutGeometry.h"
#include "game/board/Raster.h"
#include "game/data/PictureList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using engine::Point;
using jigsaw::raster::Pixel;

struct Tiling {
    // Pixels some piece's image cut off its fill: off the lines (or on the picture's border),
    // beside a taken pixel, yet in no piece. A strip along the far edges shows here, and so does
    // a fill that slipped through a line and ran to the end of its image.
    long cutOff = 0;
    // Pixels the finished images (bevelled and smoothed) laid back in place cover to less than
    // 230 of 255, so the table would show through the finished puzzle: a pocket the lines close
    // off, the middle of a knob drawn thick.
    long thin = 0;
    int empty = 0;   // pieces whose fill took nothing
    int scraps = 0;  // pieces with less than a quarter of a cell
    bool Whole() const { return cutOff == 0 && thin == 0 && empty == 0 && scraps == 0; }
};

// Cuts an opaque picture piece by piece with the single-piece fill, which takes each pixel out of
// the scratch picture, so no pixel is taken twice, then finishes each image as the cut does (the
// one-by-one images are the cut's own, as its output test shows) and adds its alpha up.
Tiling CheckTiling(const jigsaw::CutLayout& L) {
    Tiling t;
    const int W = L.W, H = L.H, n = L.size.countX * L.size.countY;
    std::vector<Pixel> mask(static_cast<size_t>(W) * H, 0xFFFFFFFFu);
    jigsaw::DrawCutLines(L, mask.data(), {W, H}, 0x00FFFFFF);
    // Colour 1 keeps a rim pixel (alpha 0, colour kept) apart from an untouched one.
    std::vector<Pixel> scratch(mask.size(), 0xFF000001u);
    std::vector<unsigned char> rim(mask.size(), 0);
    std::vector<std::uint16_t> cover(mask.size(), 0);
    const Point tsize{L.size.pieceW + 1, L.size.pieceH + 1};
    std::vector<Pixel> image(static_cast<size_t>(tsize.x) * tsize.y);
    const double cell = static_cast<double>(W) * H / n;
    for (int r = 0; r < L.size.countY; ++r) {
        for (int c = 0; c < L.size.countX; ++c) {
            std::fill(image.begin(), image.end(), 0u);
            const Point seed = L.SeedPoint(c, r), centre = L.CellCentre(c, r);
            jigsaw::raster::FloodCopyPiece(seed.x, seed.y, scratch.data(), image.data(), mask.data(), {W, H}, tsize,
                                           centre.x, centre.y);
            const Point origin{centre.x + tsize.x / 2 - tsize.x, centre.y + tsize.y / 2 - tsize.y};
            long own = 0;
            for (int y = 0; y < tsize.y; ++y) {
                for (int x = 0; x < tsize.x; ++x) {
                    const Pixel p = image[x + y * tsize.x];
                    if (jigsaw::raster::Alpha(p) == 255) ++own;
                    else if (p != 0) rim[(origin.x + x) + (origin.y + y) * static_cast<size_t>(W)] = 1;
                }
            }
            if (own == 0) ++t.empty;
            else if (own < cell / 4) ++t.scraps;
            jigsaw::raster::DrawBevel(image.data(), tsize);
            jigsaw::raster::SmoothAlpha(image.data(), tsize);
            for (int y = std::max(0, -origin.y); y < tsize.y && origin.y + y < H; ++y)
                for (int x = std::max(0, -origin.x); x < tsize.x && origin.x + x < W; ++x) {
                    std::uint16_t& sum = cover[(origin.x + x) + (origin.y + y) * static_cast<size_t>(W)];
                    sum = static_cast<std::uint16_t>(
                        std::min(sum + jigsaw::raster::Alpha(image[x + y * tsize.x]), 1020u));
                }
        }
    }
    t.thin = std::count_if(cover.begin(), cover.end(), [](std::uint16_t a) { return a < 230; });
    auto taken = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < W && y < H &&
               jigsaw::raster::Alpha(scratch[x + y * static_cast<size_t>(W)]) == 0;
    };
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            const size_t i = x + y * static_cast<size_t>(W);
            const bool border = x == 0 || y == 0 || x == W - 1 || y == H - 1;
            if (border ? rim[i] : jigsaw::raster::Alpha(mask[i]) == 0 || taken(x, y)) continue;
            t.cutOff += taken(x - 1, y) || taken(x + 1, y) || taken(x, y - 1) || taken(x, y + 1);
        }
    }
    return t;
}

struct Cut {
    int W, H, shortSidePieces;
    float distortion;
    jigsaw::CutSize size;
    Tiling tiling;
    int plain = 0;  // pieces none of whose sides has a knob
};

// How far a knob's tip stands off the straight line between its edge's ends, in pixels.
double KnobDepth(const jigsaw::CutEdge& e) {
    const double dx = e.end.x - e.start.x, dy = e.end.y - e.start.y;
    const double len = std::hypot(dx, dy);
    if (len == 0.0) return 0.0;
    return std::abs((e.knob[3].x - e.start.x) * dy - (e.knob[3].y - e.start.y) * dx) / len;
}

// Pieces without a knob a pixel deep on any side. A short edge between distorted nodes may have a
// flat knob, but no piece may come out a plain rectangle.
int PlainPieces(const jigsaw::CutLayout& L) {
    const int nx = L.size.countX;
    std::vector<int> knobs(static_cast<size_t>(nx) * L.size.countY, 0);
    for (const jigsaw::CutEdge& e : L.edges) {
        if (KnobDepth(e) < 1.0) continue;
        // A vertical edge c, r lies between pieces (c - 1, r - 1) and (c, r - 1); a horizontal
        // one between (c - 1, r - 1) and (c - 1, r).
        ++knobs[(e.c - 1) + (e.r - 1) * nx];
        ++knobs[e.vertical ? e.c + (e.r - 1) * nx : (e.c - 1) + e.r * nx];
    }
    return static_cast<int>(std::count(knobs.begin(), knobs.end(), 0));
}

// Picture sizes from the smallest the book shows to what a large cut will use, both ways up and
// some odd, and a panorama's copy; every count the cut accepts; no distortion and the most the
// options give. The cuts run on two threads, about twenty seconds in all.
std::vector<Cut> Sweep() {
    const Point sizes[] = {{320, 240},   {333, 251},   {251, 333},   {800, 600}, {896, 504}, {1023, 767},
                           {1080, 1921}, {2560, 1600}, {4000, 3000}, {896, 54},  {54, 896}};
    std::vector<Cut> cuts;
    for (const Point& s : sizes)
        for (int shortSidePieces = jigsaw::kMinPieces; shortSidePieces <= jigsaw::kMaxPieces; ++shortSidePieces)
            for (float distortion : {0.0f, 1.0f}) cuts.push_back({s.x, s.y, shortSidePieces, distortion, {}, {}});
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t k; (k = next.fetch_add(1)) < cuts.size();) {
            Cut& c = cuts[k];
            const jigsaw::CutLayout L = jigsaw::ComputeCutLayout(c.W, c.H, c.shortSidePieces, c.distortion);
            c.size = L.size;
            c.tiling = CheckTiling(L);
            c.plain = PlainPieces(L);
        }
    };
    std::thread helper(work);
    work();
    helper.join();
    return cuts;
}

std::string Describe(const Cut& c) {
    std::ostringstream s;
    s << c.W << "x" << c.H << " Min " << c.shortSidePieces << " distortion " << c.distortion << " (cells "
      << c.size.cellW << "x" << c.size.cellH << "): " << c.tiling.cutOff << " pixels cut off, " << c.tiling.thin
      << " thin, " << c.tiling.empty << " empty pieces, " << c.tiling.scraps << " scraps, " << c.plain
      << " pieces without a knob\n";
    return s.str();
}

// Cells rounded to whole pixels miss the picture's size by up to half a cell a piece; the far
// column and row once took that up and left strips of the picture in no piece, or lay past the
// picture as empty pieces. Small cells bent their lines and knobs into each other, and a knob tip
// could reach past its piece's image. Every cut now tiles exactly, down to cells of 6 pixels.
TEST(CutTiling, EveryPixelIsInOnePieceAtEverySizeAndCount) {
    const std::vector<Cut> cuts = Sweep();
    std::string faults;
    for (const Cut& c : cuts)
        if (!c.tiling.Whole() || c.plain > 0) faults += Describe(c);
    EXPECT_EQ(faults, "");
}

}  // namespace
