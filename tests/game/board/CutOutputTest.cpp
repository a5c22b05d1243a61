// Pins the cut's output pixel for pixel: any change to how piece images, outlines or the scatter
// come out shows here as a changed hash. Faster ways of cutting must keep these values.
#include "game/board/CutGeometry.h"
#include "game/board/Raster.h"
#include "game/board/Board.h"
#include "engine/gui/Sprite.h"
#include "engine/platform/ImageCodec.h"
#include "support/HeadlessGame.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Fnv {
    std::uint64_t h = 0xcbf29ce484222325ull;
    void Add(std::uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            h ^= (v >> (8 * i)) & 0xFFu;
            h *= 0x100000001b3ull;
        }
    }
    void Add(float v) { Add(std::bit_cast<std::uint32_t>(v)); }
    void Add(int v) { Add(static_cast<std::uint32_t>(v)); }
};

// Noise over the whole picture, with the cases a photograph brings: a black band (its rim
// pixels become fully empty), a white band (the bevel clamps), a fully transparent patch (never
// filled) and a half-transparent one.
std::vector<std::uint32_t> PicturePixels(int W, int H) {
    std::vector<std::uint32_t> px(W * H);
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            const int i = x + y * W;
            std::uint32_t p = 0xFF000000u | (static_cast<std::uint32_t>(i) * 2654435761u >> 8);
            if (y >= 300 && y < 340) p = 0xFF000000u;
            if (x >= 500 && x < 540) p = 0xFFFFFFFFu;
            if (x >= 100 && x < 160 && y >= 100 && y < 160) p = 0x00123456u;
            if (x >= 700 && x < 780 && y >= 600 && y < 650) p = (p & 0x00FFFFFFu) | 0x80000000u;
            px[i] = p;
        }
    }
    return px;
}

std::string Picture(testsupport::HeadlessGame& g) {
    const int W = 1024, H = 768;
    const std::vector<std::uint32_t> px = PicturePixels(W, H);
    const std::string file = g.home / "pinned.png";
    engine::SavePng(file.c_str(), px.data(), W, H);
    int w = 0, h = 0;
    std::vector<std::uint32_t> back;
    EXPECT_TRUE(engine::DecodeImageFile(file.c_str(), w, h, back));
    EXPECT_EQ(back, px) << "the picture must reach the cut as made, transparent patch included";
    return file;
}

struct CutHashes {
    std::uint64_t images, placement;
};

CutHashes Cut(testsupport::HeadlessGame& g, const std::string& picture, int shortSidePieces, float distortion,
              bool rotate) {
    jigsaw::Board board;
    board.Init(nullptr, picture.c_str(), shortSidePieces, 0, nullptr, rotate, distortion, 0);
    board.state = jigsaw::BoardPhase::CutDue;
    board.Update();
    Fnv images, placement;
    engine::Renderer* gfx = g->GetGfx();
    for (const jigsaw::Piece* p : board.grid) {
        const std::uint32_t tex = p->sprite->GetTexture();
        const auto* px = static_cast<const std::uint32_t*>(gfx->TextureLock(tex));
        const engine::Point size = gfx->lastTexSize;
        images.Add(size.x);
        images.Add(size.y);
        if (px)
            for (int i = 0; i < size.x * size.y; ++i) images.Add(px[i]);
        gfx->TextureUnlock(tex);
        placement.Add(p->quarterTurns);
        placement.Add(p->flightTarget.x);
        placement.Add(p->flightTarget.y);
        placement.Add(p->sprite->pos.x);
        placement.Add(p->sprite->pos.y);
        for (const PieceOutline* n = p->outline->next; n; n = n->next) {
            placement.Add(n->index);
            placement.Add(n->x);
            placement.Add(n->y);
        }
    }
    return {images.h, placement.h};
}

TEST(CutOutput, EveryPieceImageAndOutlineIsPinned) {
    struct Case {
        int shortSidePieces;
        float distortion;
        bool rotate;
        std::uint64_t images, placement;
    } cases[] = {
        {6, 0.0f, false, 0x129175a760a3382eull, 0x443d5a6abfac0143ull},
        {6, 0.0f, true, 0x129175a760a3382eull, 0x26093c6ec6ca5dd3ull},
        {6, 0.6f, false, 0x33542251323d9da2ull, 0xa1fa655741e2e1ceull},
        {6, 0.6f, true, 0x33542251323d9da2ull, 0x80428d875f0b9192ull},
        {15, 0.0f, false, 0x3c33b92e95e39c78ull, 0x6b772fdf23b5126eull},
        {15, 0.0f, true, 0x3c33b92e95e39c78ull, 0x533aa64f696ec77dull},
        {15, 0.6f, false, 0x0323160b99ddffccull, 0x7f4addb6e2b62c39ull},
        {15, 0.6f, true, 0x0323160b99ddffccull, 0xbe38249f43cd44a6ull},
    };
    testsupport::HeadlessGame g;
    const std::string picture = Picture(g);
    for (const Case& c : cases) {
        const CutHashes h = Cut(g, picture, c.shortSidePieces, c.distortion, c.rotate);
        char got[80];
        std::snprintf(got, sizeof got, "0x%016llxull, 0x%016llxull", static_cast<unsigned long long>(h.images),
                      static_cast<unsigned long long>(h.placement));
        EXPECT_EQ(h.images, c.images) << "Min " << c.shortSidePieces << " distort " << c.distortion << " rotate "
                                      << c.rotate << ": " << got;
        EXPECT_EQ(h.placement, c.placement)
            << "Min " << c.shortSidePieces << " distort " << c.distortion << " rotate " << c.rotate << ": " << got;
    }
}

std::uint64_t HashPixels(const std::uint32_t* px, size_t n) {
    Fnv h;
    for (size_t i = 0; i < n; ++i) h.Add(px[i]);
    return h.h;
}

// The cut lines as the options screen previews them (thick white on a clear layer), as the board
// leaves them after the cut, and drawn on black, where a line's dotted middle is drawn only over
// pixels that are already set.
TEST(CutOutput, TheGridLinesArePinned) {
    struct Case {
        int shortSidePieces;
        float distortion;
        std::uint64_t preview, afterCut, onBlack;
    } cases[] = {
        {6, 0.6f, 0xb87d7f210221ccc8ull, 0x1b49f72f4dfa8f45ull, 0x46b89ffb1ee63419ull},
        {15, 0.0f, 0xdaeea50eeaca937dull, 0x25d11c563a4839adull, 0xe627747f71be4119ull},
        {30, 1.0f, 0x82c7a550f27fe6bdull, 0xc6ed0b2456b6c6b1ull, 0x89081a96b44636bdull},
    };
    testsupport::HeadlessGame g;
    const std::string picture = Picture(g);
    engine::Renderer* gfx = g->GetGfx();
    auto layer = [&](const jigsaw::Board& b) {
        const std::uint32_t tex = b.gridLayer->GetTexture();
        const auto* px = static_cast<const std::uint32_t*>(gfx->TextureLock(tex));
        const engine::Point size = gfx->lastTexSize;
        const std::uint64_t h = px ? HashPixels(px, static_cast<size_t>(size.x) * size.y) : 0;
        gfx->TextureUnlock(tex);
        return h;
    };
    for (const Case& c : cases) {
        jigsaw::Board board;
        board.Init(nullptr, picture.c_str(), c.shortSidePieces, 0, nullptr, false, c.distortion, 0);
        board.DrawCutPreview(0xFFFFFFFF, 1, 0);
        const std::uint64_t preview = layer(board);
        board.state = jigsaw::BoardPhase::CutDue;
        board.Update();
        const std::uint64_t afterCut = layer(board);
        std::vector<std::uint32_t> black(1024 * 768, 0u);
        jigsaw::DrawCutLines(board.layout, black.data(), {1024, 768}, 0xFFFFFFFF);
        const std::uint64_t onBlack = HashPixels(black.data(), black.size());
        char got[80];
        std::snprintf(got, sizeof got, "0x%016llxull, 0x%016llxull, 0x%016llxull",
                      static_cast<unsigned long long>(preview), static_cast<unsigned long long>(afterCut),
                      static_cast<unsigned long long>(onBlack));
        EXPECT_EQ(preview, c.preview) << "Min " << c.shortSidePieces << ": " << got;
        EXPECT_EQ(afterCut, c.afterCut) << "Min " << c.shortSidePieces << ": " << got;
        EXPECT_EQ(onBlack, c.onBlack) << "Min " << c.shortSidePieces << ": " << got;
    }
}

// The images of a whole cut, made one piece after another through the single-piece calls or all
// at once through CutPieces on the given number of threads.
std::uint64_t CutImages(const jigsaw::CutLayout& L, const std::vector<std::uint32_t>& picture, int threads) {
    const engine::Point pic{L.W, L.H}, tsize{L.size.pieceW + 1, L.size.pieceH + 1};
    std::vector<std::uint32_t> mask(picture.size(), 0xFFFFFFFFu);
    jigsaw::DrawCutLines(L, mask.data(), pic, 0x00FFFFFF);
    const int n = L.size.countX * L.size.countY;
    std::vector<std::uint32_t> images(static_cast<size_t>(n) * tsize.x * tsize.y, 0u);
    std::vector<jigsaw::raster::PieceJob> jobs;
    for (int r = 0; r < L.size.countY; ++r)
        for (int c = 0; c < L.size.countX; ++c)
            jobs.push_back({L.SeedPoint(c, r), L.CellCentre(c, r), &images[jobs.size() * tsize.x * tsize.y]});
    if (threads == 0) {
        std::vector<std::uint32_t> scratch = picture;
        for (const jigsaw::raster::PieceJob& j : jobs) {
            jigsaw::raster::FloodCopyPiece(j.seed.x, j.seed.y, scratch.data(), j.target, mask.data(), pic, tsize,
                                           j.centre.x, j.centre.y);
            jigsaw::raster::DrawBevel(j.target, tsize);
            jigsaw::raster::SmoothAlpha(j.target, tsize);
        }
    } else {
        jigsaw::raster::CutPieces(picture.data(), mask.data(), pic, tsize, jobs, threads);
    }
    return HashPixels(images.data(), images.size());
}

// Where fills leak into their neighbours, what a piece receives depends on the pieces cut before
// it: every thread count must still give the images of the one-by-one cut.
TEST(CutOutput, EveryThreadCountGivesTheOneByOneImagesAlsoWhereFillsLeak) {
    struct Case {
        int W, H, shortSidePieces;
        float distortion;
        std::uint64_t images;
    } cases[] = {
        {1024, 768, 3, 0.0f, 0x499d3917ae628465ull},  // large pieces (their lines once had holes)
        {896, 504, 3, 0.6f, 0xc34ce4ed1b708662ull},   // cells wider than tall
        {480, 640, 9, 1.0f, 0x467849d7b96afd08ull},   // portrait, many small pieces
        {800, 600, 28, 0.0f, 0x5c015783ea520f50ull},  // cells too wide for the picture, its last column once leaked
    };
    for (const Case& c : cases) {
        const jigsaw::CutLayout L = jigsaw::ComputeCutLayout(c.W, c.H, c.shortSidePieces, c.distortion);
        const std::vector<std::uint32_t> picture = PicturePixels(c.W, c.H);
        const std::uint64_t oneByOne = CutImages(L, picture, 0);
        char got[40];
        std::snprintf(got, sizeof got, "0x%016llxull", static_cast<unsigned long long>(oneByOne));
        EXPECT_EQ(oneByOne, c.images) << c.W << "x" << c.H << " Min " << c.shortSidePieces << ": " << got;
        for (int threads : {1, 2, 3, 7})
            EXPECT_EQ(CutImages(L, picture, threads), oneByOne)
                << c.W << "x" << c.H << " Min " << c.shortSidePieces << ", " << threads << " threads";
    }
}

// Large pieces: the ends of the cut's curves once left two-pixel holes in the lines, the fills ran
// through them and a piece came out as its whole image, a plain rectangle. Every piece must now
// hold about one cell of the picture.
TEST(CutOutput, LargePiecesKeepToTheirOwnLines) {
    struct Case {
        int W, H, shortSidePieces;
        float distortion;
    } cases[] = {{1024, 768, 3, 0.0f}, {1024, 768, 4, 0.3f}, {896, 504, 3, 0.6f}, {1600, 1200, 3, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.W) + "x" + std::to_string(c.H) + " Min " + std::to_string(c.shortSidePieces));
        const jigsaw::CutLayout L = jigsaw::ComputeCutLayout(c.W, c.H, c.shortSidePieces, c.distortion);
        const std::vector<std::uint32_t> picture(static_cast<size_t>(c.W) * c.H, 0xFF336699u);
        const engine::Point pic{c.W, c.H}, tsize{L.size.pieceW + 1, L.size.pieceH + 1};
        std::vector<std::uint32_t> mask(picture.size(), 0xFFFFFFFFu);
        jigsaw::DrawCutLines(L, mask.data(), pic, 0x00FFFFFF);
        const size_t one = static_cast<size_t>(tsize.x) * tsize.y;
        std::vector<std::uint32_t> images(one * L.size.countX * L.size.countY, 0u);
        std::vector<jigsaw::raster::PieceJob> jobs;
        for (int r = 0; r < L.size.countY; ++r)
            for (int col = 0; col < L.size.countX; ++col)
                jobs.push_back({L.SeedPoint(col, r), L.CellCentre(col, r), &images[jobs.size() * one]});
        jigsaw::raster::CutPieces(picture.data(), mask.data(), pic, tsize, jobs, 1);
        const double cell = static_cast<double>(L.size.cellW) * L.size.cellH;
        for (size_t k = 0; k < jobs.size(); ++k) {
            long opaque = 0;
            for (size_t i = 0; i < one; ++i) opaque += (images[k * one + i] >> 24) == 255;
            EXPECT_GT(opaque, 0.6 * cell) << "piece " << k;
            EXPECT_LT(opaque, 1.4 * cell) << "piece " << k;
        }
    }
}

}  // namespace
