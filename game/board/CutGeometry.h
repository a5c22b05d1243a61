#pragma once
// The geometry of the cut: piece counts and sizes, grid nodes, knobs and each piece's outline.
// It depends only on the picture size, the piece count and the distortion, so the same picture
// and options are cut identically on every run and every machine.
#include "game/board/Raster.h"
#include "engine/core/Point.h"

#include <vector>

namespace jigsaw {

inline constexpr int kOutlinePoints = 24;

struct CutSize {
    int countX = 0, countY = 0;
    int cellW = 0, cellH = 0;
    float d = 0.0f;              // distortion factor, at most 0.2
    int pieceW = 0, pieceH = 0;  // the piece image is (pieceW + 1) x (pieceH + 1)
};

CutSize ComputeCutSize(int W, int H, int shortSidePieces, float distortion);

struct CutEdge {
    bool vertical = false;
    int c = 0, r = 0;  // column and row of the edge as counted by the cut
    engine::Point start, end;
    engine::Point knob[7];
};

struct CutLayout {
    int W = 0, H = 0, shortSidePieces = 0;
    float distortion = 0.0f;  // as asked; the cut may have laid it gentler to tile the picture
    bool sketch = false;      // laid as asked and not checked: a preview's grid, not a cut
    CutSize size;
    std::vector<engine::Point> nodes;       // (countX + 1) x (countY + 1), row after row
    std::vector<CutEdge> edges;             // inner edges in the order they are drawn
    std::vector<engine::Point> cellPoints;  // 24 per piece, pieces in grid order

    const engine::Point& Node(int c, int r) const { return nodes[c + r * (size.countX + 1)]; }
    const engine::Point* Points(int c, int r) const { return &cellPoints[(c + r * size.countX) * kOutlinePoints]; }
    engine::Point CellCentre(int c, int r) const {
        return {size.cellW / 2 + size.cellW * c, size.cellH / 2 + size.cellH * r};
    }
    // Where the fill of a piece starts: between the knob bases of opposite edges.
    engine::Point SeedPoint(int c, int r) const;
    // The least a piece's fill takes in a cut that tiles: a quarter of a cell.
    double LeastFill() const { return static_cast<double>(W) * H / static_cast<double>(size.countX * size.countY) / 4; }
};

void KnobTemplate(engine::Point* ear);
void PlaceKnobOnEdge(int x1, int y1, int x2, int y2, engine::Point* ear, bool flip, bool nearest = false);

// Computes nodes, knobs and outlines. The cut needs an inner edge in each direction, so fewer
// than 3 pieces on the short side is refused (the layout then has no pieces). Where the usual
// knobs and distortion would leave part of the picture in no piece, an empty piece or a scrap of
// one (small cells, a knob past its image), the cut is laid gentler until it tiles: wider images,
// cells sharing the picture out, less distortion, shallower knobs. A sketch skips that check, for
// a preview drawn while the options change.
CutLayout ComputeCutLayout(int W, int H, int shortSidePieces, float distortion, bool sketch = false);
// ComputeCutLayout in two steps, for a cut that checks its own fills: the first way it is laid,
// with `proven` telling whether its geometry shows that it tiles the picture; where not, a cut
// of it whose FillCheck is not whole takes the gentler layout instead.
CutLayout FirstCutLayout(int W, int H, int shortSidePieces, float distortion, bool* proven);
CutLayout GentlerCutLayout(int W, int H, int shortSidePieces, float distortion);

// Draws every inner edge of the layout into a picture-sized layer.
void DrawCutLines(const CutLayout& layout, jigsaw::raster::Pixel* pixels, engine::Point size,
                  jigsaw::raster::Pixel colour);

// The edge pieces clockwise from the top-left corner, as (column, row).
std::vector<engine::Point> RingOrder(int countX, int countY);

}  // namespace jigsaw
