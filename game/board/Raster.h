#pragma once
// Raster work on 32-bit pixels 0xAARRGGBB (bytes B, G, R, A in memory), row after row, and the
// small geometric helpers of the board. Every write is bounds-checked: a cut line or knob that
// strays outside a texture is clipped, never written past it.
#include "game/board/PieceOutline.h"
#include "engine/core/Point.h"

#include <cstdint>
#include <vector>

namespace jigsaw::raster {

using Pixel = std::uint32_t;

inline std::uint32_t Alpha(Pixel p) { return p >> 24; }
inline Pixel WithAlpha(Pixel p, std::uint32_t a) { return (p & 0x00FFFFFFu) | (a << 24); }

void Fill(Pixel colour, Pixel* pixels, engine::Point size);

void DrawLine(int x0, int y0, int x1, int y1, engine::Point size, Pixel* pixels, Pixel colour);

engine::Point QuadraticBezier(engine::Point p0, engine::Point p1, engine::Point p2, double t);
engine::Point MidpointBezier(engine::Point p0, engine::Point p1, engine::Point p2, double t);
void DrawQuadraticCurve(engine::Point p0, engine::Point p1, engine::Point p2, engine::Point size, Pixel* pixels,
                        Pixel colour);
void DrawMidpointCurve(engine::Point p0, engine::Point p1, engine::Point p2, engine::Point size, Pixel* pixels,
                       Pixel colour);
// One cut line: start node, the seven knob points, end node.
void DrawCutEdge(engine::Point start, engine::Point end, const engine::Point* knob, engine::Point size, Pixel* pixels,
                 Pixel colour, int shortSidePieces);

// Every pixel of the line colour gets its four neighbours (that are not the colour) set to a
// half-transparent white seam.
void AddSeamAroundLines(Pixel colour, Pixel* pixels, engine::Point size);

// The 4-connected flood fill that copies one piece out of the picture. `source` is the scratch
// copy of the picture (its alpha marks visited pixels) and `mask` the cut-line layer, both of
// pictureSize; `target` is the piece image of targetSize; (cx, cy) the piece's cell centre.
void FloodCopyPiece(int sx, int sy, Pixel* source, Pixel* target, Pixel* mask, engine::Point pictureSize,
                    engine::Point targetSize, int cx, int cy);

// One piece of a whole cut: where its fill starts, its cell centre and its image, cleared.
struct PieceJob {
    engine::Point seed, centre;
    Pixel* target = nullptr;
};

// How the pieces of a cut share the picture out, made as CutPieces makes them of an opaque picture:
// pixels off the lines that a fill reached but could not take (its image ends there), pixels the
// pieces' images together cover to less than 230 of 255 (pockets the lines close off, the middle
// of a thick knob), pieces whose fill took nothing, and pieces that took less than `least` pixels.
struct FillCheck {
    long cutOff = 0, thin = 0;
    int empty = 0, scraps = 0;
    bool Whole() const { return cutOff == 0 && thin == 0 && empty == 0 && scraps == 0; }
};
FillCheck CheckFills(const Pixel* mask, engine::Point pictureSize, engine::Point targetSize,
                     const std::vector<PieceJob>& jobs, double least);

// Every piece image of a cut, each exactly as FloodCopyPiece, DrawBevel and SmoothAlpha make it when
// the jobs run one after another over one scratch copy of the picture: a fill that leaks through a
// gap in a line still takes only what the pieces before it left. Neither the picture nor the mask
// changes. Runs on up to `threads` threads (0: one per core); the images never depend on the count.
// With `check`, it also receives CheckFills(mask, ..., least) for these jobs, told from the
// images just made where they show it (an opaque picture with no pixel of colour 0), so a cut
// that has to be checked is not cut twice.
void CutPieces(const Pixel* picture, const Pixel* mask, engine::Point pictureSize, engine::Point targetSize,
               const std::vector<PieceJob>& jobs, int threads, FillCheck* check = nullptr, double least = 0.0);

// Bevel width and strength for a piece image of the given width.
void BevelFor(int width, int* b, int* s);
void DrawBevel(Pixel* pixels, engine::Point size);

void SmoothAlpha(Pixel* pixels, engine::Point size);

// Appends the points to the list, each at its front: the list runs from the last point to the first.
void AppendOutline(const engine::Point* points, PieceOutline* list, int n);
// Even-odd test of a point against an outline, in whole pixels.
bool OutlineContains(int x, int y, const PieceOutline* list);

}  // namespace jigsaw::raster
