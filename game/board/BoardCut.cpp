#include "game/board/Board.h"

#include "game/board/BoardEnv.h"
#include "game/data/CutResolution.h"
#include "game/data/LogLines.h"
#include "engine/core/Diag.h"
#include "engine/gui/Sprite.h"

#include <algorithm>
#include <cmath>

// The cut: the picture into piece images along the layout's lines, and the pieces laid out.
namespace jigsaw {

namespace {
// The cut draws its lines into the white grid layer in this colour: the fill's barriers.
constexpr std::uint32_t kCutLine = 0x00FFFFFF;
}  // namespace

void Board::DrawCutPreview(std::uint32_t colour, int thick, std::uint32_t texture) {
    if (!picture) return;
    const engine::Point size = picture->imageSize;
    // The cut just laid for these options is the one to draw; laying it again would look at
    // the fills again. The options' preview of a fine cut is drawn over the book's picture while
    // the sliders move; the cut itself is laid on the large picture, so a sketch does there.
    const bool sketch = thick == 1 && shortSidePieces >= kFineCutFrom;
    if (layout.W != size.x || layout.H != size.y || layout.shortSidePieces != shortSidePieces ||
        layout.distortion != distortion || (layout.sketch && !sketch))
        layout = ComputeCutLayout(size.x, size.y, shortSidePieces, distortion, sketch);
    cellPoints = layout.cellPoints;
    engine::Renderer* gfx = env::Gfx();
    const std::uint32_t target = texture ? texture : (gridLayer ? gridLayer->GetTexture() : 0);
    auto* px = reinterpret_cast<jigsaw::raster::Pixel*>(gfx->TextureLock(target));
    if (!px) return;
    const engine::Point tsize = gfx->lastTexSize;
    if (texture == 0) jigsaw::raster::Fill(0x00FFFFFF, px, tsize);
    DrawCutLines(layout, px, tsize, colour);
    if (thick == 1) jigsaw::raster::AddSeamAroundLines(colour, px, tsize);
    gfx->TextureUnlock(target);
}

std::vector<std::uint32_t> Board::CutPieceTextures(const std::uint32_t* picturePixels, bool* tiles) {
    engine::Renderer* gfx = env::Gfx();
    const CutSize& cs = layout.size;
    const engine::Point tsize{cs.pieceW + 1, cs.pieceH + 1};
    // The mask first: the piece textures must be the last ones touched, their sprites take that size.
    const std::uint32_t mtex = gridLayer->GetTexture();
    auto* mask = reinterpret_cast<jigsaw::raster::Pixel*>(gfx->TextureLock(mtex));
    // Created empty, all at once.
    std::vector<std::uint32_t> textures = gfx->TexturesCreateInAtlas(tsize.x, tsize.y, cs.countX * cs.countY);
    textures.resize(static_cast<size_t>(cs.countX) * cs.countY, 0u);
    std::vector<jigsaw::raster::PieceJob> jobs;
    for (int r = 0; r < cs.countY; ++r) {
        for (int c = 0; c < cs.countX; ++c) {
            auto* target = reinterpret_cast<jigsaw::raster::Pixel*>(gfx->TextureLock(textures[c + r * cs.countX]));
            if (target && mask) jobs.push_back({layout.SeedPoint(c, r), layout.CellCentre(c, r), target});
        }
    }
    jigsaw::raster::FillCheck check;
    const bool whole = jobs.size() == textures.size();
    jigsaw::raster::CutPieces(picturePixels, mask, picture->imageSize, tsize, jobs, cutThreads,
                              tiles && whole ? &check : nullptr, layout.LeastFill());
    if (tiles && !whole) {
        // Without every image the cut cannot tell; the layout is checked on its own.
        const CutLayout checked = ComputeCutLayout(layout.W, layout.H, shortSidePieces, distortion);
        *tiles = checked.size.pieceW == cs.pieceW && checked.size.pieceH == cs.pieceH &&
                 checked.cellPoints == layout.cellPoints && checked.nodes == layout.nodes;
    } else if (tiles) {
        *tiles = check.Whole();
    }
    for (std::uint32_t tex : textures) gfx->TextureUnlock(tex);
    if (mask) gfx->TextureUnlock(mtex);
    return textures;
}

void Board::Cut() {
    engine::Random& rng = env::Random();
    rng.Seed(0.0f);
    engine::Renderer* gfx = env::Gfx();
    if (!picture || !gridLayer) return;
    const engine::Point size = picture->imageSize;
    bool proven = false;
    if (layout = FirstCutLayout(size.x, size.y, shortSidePieces, distortion, &proven); layout.size.countX < 3) {
        engine::Diag("the cut is refused: too few pieces on a side");
        return;
    }
    engine::Diag(log_lines::kCut + std::to_string(layout.size.countX * layout.size.countY) + " pieces");
    auto* src = reinterpret_cast<const jigsaw::raster::Pixel*>(gfx->TextureLock(picture->GetTexture()));
    if (!src) return;

    auto drawLines = [&] {
        if (auto* m = reinterpret_cast<jigsaw::raster::Pixel*>(gfx->TextureLock(gridLayer->GetTexture()))) {
            jigsaw::raster::Fill(0xFFFFFFFF, m, gfx->lastTexSize);
            gfx->TextureUnlock(gridLayer->GetTexture());
        }
        DrawCutPreview(kCutLine, 0, gridLayer->GetTexture());
    };
    drawLines();
    ClearPieces();
    // A layout its geometry does not show to tile is checked by its own cut; only where it leaves
    // part of the picture in no piece is the cut laid gentler and made again.
    bool tiles = true;
    std::vector<std::uint32_t> textures = CutPieceTextures(src, proven ? nullptr : &tiles);
    if (!tiles) {
        for (std::uint32_t tex : textures) gfx->TextureFree(tex);
        layout = GentlerCutLayout(size.x, size.y, shortSidePieces, distortion);
        drawLines();
        textures = CutPieceTextures(src);
    }
    pieceColours = CellColours(src, size, layout.size.countX, layout.size.countY);
    gfx->TextureUnlock(picture->GetTexture());
    // Nothing reads a piece's image back: once drawn it lives on the device only. Play only draws
    // the picture too (the guide, the floating picture, the finish).
    for (std::uint32_t tex : textures) gfx->TextureKeepOnDeviceOnly(tex);
    gfx->TextureKeepOnDeviceOnly(picture->GetTexture());
    const CutSize& cs = layout.size;
    countX = cs.countX;
    countY = cs.countY;
    edgeStyle = 0;
    lastGroupNumber = 0;
    LayTable();
    LayPieces(textures);
    // The layer ends white with the lines in 0, as filling it white and drawing the same lines in
    // 0 would leave it; the cut left its lines untouched, so recolouring them is enough.
    if (auto* m = reinterpret_cast<jigsaw::raster::Pixel*>(gfx->TextureLock(gridLayer->GetTexture()))) {
        const engine::Point ls = gfx->lastTexSize;
        for (jigsaw::raster::Pixel* p = m; p != m + ls.x * ls.y; ++p) *p = *p == kCutLine ? 0u : 0xFFFFFFFFu;
        gfx->TextureUnlock(gridLayer->GetTexture());
    }
    stats.Reset(countX, countY);
    BuildEdgeRing();
    ringStepTime = 0.8f / static_cast<float>(countX + countY - 2);
    winFlashes = 12;
}

void Board::LayPieces(const std::vector<std::uint32_t>& textures) {
    engine::Random& rng = env::Random();
    const CutSize& cs = layout.size;
    const engine::Point middle = TableMiddle();
    const int radius = std::max(middle.x, middle.y) + 200;
    const std::vector<TableRect> keepClear = bigTable ? ScatterKeepClear(cs.cellW, cs.cellH) : std::vector<TableRect>();
    for (int r = 0; r < countY; ++r) {
        for (int c = 0; c < countX; ++c) {
            PieceSetup o;
            o.texture = textures[c + r * countX];
            o.col = c;
            o.row = r;
            o.edge = r == 0 || c == 0 || c == countX - 1 || r == countY - 1;
            o.quarterTurns = turningAllowed ? rng.Int(0, 3, 0) : 0;
            if (bigTable) {
                const engine::Point at = ScatterSpot(rng, keepClear, cs.cellW, cs.cellH);
                o.destX = at.x;
                o.destY = at.y;
            } else {
                o.destX = rng.Int(clipLeft + cs.cellW / 2, clipRight - cs.cellW / 2, 0);
                o.destY = rng.Int(clipTop + cs.cellH / 2, clipBottom - cs.cellH / 2, 0);
            }
            const float angle = rng.Float(0.0f, 6.2831855f, 0);
            o.startX = middle.x + static_cast<int>(std::cos(angle) * radius);
            o.startY = middle.y + static_cast<int>(std::sin(angle) * radius);
            o.cellW = cs.cellW;
            o.cellH = cs.cellH;
            auto* piece = new Piece;
            auto* outline = new PieceOutline;
            jigsaw::raster::AppendOutline(layout.Points(c, r), outline, kOutlinePoints);
            piece->SetOutline(outline);
            piece->Setup(o, rng.Float(0.5f, 0.8f, 0));
            order.push_back(piece);
            grid.push_back(piece);
        }
    }
}

void Board::BuildEdgeRing() {
    ring.clear();
    for (const engine::Point& p : RingOrder(countX, countY)) ring.push_back(grid[p.x + p.y * countX]);
}

}  // namespace jigsaw
