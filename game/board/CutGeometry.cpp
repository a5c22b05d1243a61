#include "game/board/CutGeometry.h"

#include "game/data/PictureList.h"
#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace jigsaw {

CutSize ComputeCutSize(int W, int H, int shortSidePieces, float distortion) {
    CutSize s;
    if (W <= 0 || H <= 0 || shortSidePieces <= 0) return s;
    const PieceGrid grid = GridFor(shortSidePieces, W, H);  // the count the book and the options show
    s.countX = grid.x;
    s.countY = grid.y;
    s.cellW = static_cast<int>(static_cast<float>(W) / s.countX + 0.5f);
    s.cellH = static_cast<int>(static_cast<float>(H) / s.countY + 0.5f);
    s.d = std::min(distortion, 1.0f) / 5.0f;
    if (!(s.d > 0.0f)) s.d = 0.0f;  // negative or NaN distortion is no distortion
    const int margin = static_cast<int>(s.cellW * s.d) * 2 + static_cast<int>(s.cellH * 0.3) * 2;
    s.pieceW = s.cellW + margin;
    s.pieceH = s.cellH + margin;
    return s;
}

void KnobTemplate(engine::Point* ear) {
    static constexpr engine::Point kEar[7] = {{25, -3}, {48, 0}, {35, 16}, {50, 25}, {65, 16}, {52, 0}, {75, -3}};
    std::copy(kEar, kEar + 7, ear);
}

void PlaceKnobOnEdge(int x1, int y1, int x2, int y2, engine::Point* ear, bool flip, bool nearest) {
    // A turn by 1.57 radians, not quite a right angle: the knobs lean a hair, as they always have.
    const double cs = 0.0007963267107332633, sn = 0.9999996829318346;
    const int dx = x2 - x1, dy = y2 - y1;
    const float rx = static_cast<float>(dx * cs - dy * sn);
    const float ry = static_cast<float>(dy * cs + dx * sn);
    for (int i = 0; i < 7; ++i) {
        const int along = ear[i].x;
        const int across = flip ? -ear[i].y : ear[i].y;
        const float ax = rx * static_cast<float>(across) / 100.0f;
        const float ay = ry * static_cast<float>(across) / 100.0f;
        const float sx = ax + static_cast<float>(along * dx) / 100.0f;
        const float sy = ay + static_cast<float>(along * dy) / 100.0f;
        if (nearest) {
            ear[i].x = static_cast<int>(std::lround(sx + static_cast<float>(x1)));
            ear[i].y = static_cast<int>(std::lround(sy + static_cast<float>(y1)));
        } else {
            ear[i].x = static_cast<int>(sx + static_cast<float>(x1));
            ear[i].y = static_cast<int>(sy + static_cast<float>(y1));
        }
    }
}

engine::Point CutLayout::SeedPoint(int c, int r) const {
    const engine::Point* p = Points(c, r);
    return {(p[7].x + p[23].x) / 2 + size.cellW / 2 + size.cellW * c,
            (p[13].y + p[1].y) / 2 + size.cellH / 2 + size.cellH * r};
}

namespace {

// Where the grid lines of column (or row) c run before distortion: whole cells from the corner,
// or the picture's length shared out so the cells differ by one pixel at most.
int GridLine(int c, int cell, int count, int length, bool shared) {
    if (!shared) return cell * c;
    return static_cast<int>(static_cast<long long>(length) * c / count);
}

// Whether the grid laid in whole cells from the top-left corner covers the picture: the far
// border lies inside the images of the last column and row, and their fills start inside the
// picture. Cells rounded to whole pixels can miss the picture's size by up to half a cell a
// piece, which the last column and row then have to take up.
bool CornerGridFits(const CutLayout& L) {
    const CutSize& s = L.size;
    const int lastX = s.countX - 1, lastY = s.countY - 1;
    const engine::Point far = L.CellCentre(lastX, lastY);
    if (L.W > far.x + (s.pieceW + 1) / 2 || L.H > far.y + (s.pieceH + 1) / 2) return false;
    // The fills of the last column and row start inside the picture, past the column or row
    // before.
    for (int r = 0; r < s.countY; ++r) {
        const engine::Point seed = L.SeedPoint(lastX, r);
        if (seed.x > L.W - 1 || seed.x <= L.Node(lastX, r).x || seed.x <= L.Node(lastX, r + 1).x) return false;
    }
    for (int c = 0; c < s.countX; ++c) {
        const engine::Point seed = L.SeedPoint(c, lastY);
        if (seed.y > L.H - 1 || seed.y <= L.Node(c, lastY).y || seed.y <= L.Node(c + 1, lastY).y) return false;
    }
    return true;
}

// Lays the cut on grid lines from GridLine. Piece images keep their places a whole cell apart,
// as the board joins them; with shared lines a piece's part of the picture drifts off its
// image's centre by up to the drift given, which its image is widened by.
void LayCut(CutLayout& L, bool shared, engine::Point drift, int knob, bool nearest) {
    const CutSize& s = L.size;
    const int W = L.W, H = L.H;
    const int nx = s.countX + 1;
    L.nodes.assign(static_cast<size_t>(nx) * (s.countY + 1), engine::Point{});
    L.edges.clear();
    L.size.pieceW += 2 * drift.x;
    L.size.pieceH += 2 * drift.y;
    for (int r = 0; r <= s.countY; ++r) {
        for (int c = 0; c <= s.countX; ++c) {
            const int k = c + r * nx;
            float j = 0.0f;
            if (s.d != 0.0f) {
                const float q = static_cast<float>(engine::Random::KeyedValue(k) % 10000) * 0.0001f;
                j = static_cast<float>(s.cellW) * s.d * q;
            }
            if (engine::Random::KeyedCoin(k)) j = -j;
            engine::Point n{static_cast<int>(static_cast<float>(GridLine(c, s.cellW, s.countX, W, shared)) + j),
                            static_cast<int>(static_cast<float>(GridLine(r, s.cellH, s.countY, H, shared)) + j)};
            if (c == 0) n.x = 0;
            if (c == s.countX) n.x = W;
            if (r == 0) n.y = 0;
            if (r == s.countY) n.y = H;
            L.nodes[k] = n;
        }
    }

    L.cellPoints.assign(static_cast<size_t>(s.countX) * s.countY * kOutlinePoints, engine::Point{});
    auto pts = [&](int c, int r) { return &L.cellPoints[(c + r * s.countX) * kOutlinePoints]; };
    auto rel = [&](engine::Point p, int c, int r) { return p - L.CellCentre(c, r); };
    // The outer sides: half a cell out from the image centre on the corner grid, where they
    // always were; on shared lines, the picture's own edges.
    const int hw = s.cellW / 2, hh = s.cellH / 2;
    auto rightSide = [&](int c) { return shared ? W - L.CellCentre(c, 0).x : hw; };
    auto bottomSide = [&](int r) { return shared ? H - L.CellCentre(0, r).y : hh; };

    int e = 0;
    auto makeEdge = [&](bool vertical, int c, int r, engine::Point a, engine::Point b) {
        CutEdge edge;
        edge.vertical = vertical;
        edge.c = c;
        edge.r = r;
        edge.start = a;
        edge.end = b;
        KnobTemplate(edge.knob);
        if (knob != 100)
            for (engine::Point& p : edge.knob) p.y = p.y * knob / 100;
        const bool flip = !engine::Random::KeyedCoin(e);
        PlaceKnobOnEdge(a.x, a.y, b.x, b.y, edge.knob, flip, nearest);
        if (nearest) {
            // A shallow knob on a short edge may round onto the line: its tip keeps a pixel.
            engine::Point& tip = edge.knob[3];
            const long long dx = b.x - a.x, dy = b.y - a.y;
            if ((tip.x - a.x) * dy == (tip.y - a.y) * dx) {
                const int side = flip ? -1 : 1;
                tip.x += side * ((dy < 0) - (dy > 0));
                tip.y += side * ((dx > 0) - (dx < 0));
            }
        }
        ++e;
        L.edges.push_back(edge);
        return L.edges.back();
    };

    for (int c = 1; c <= s.countX - 1; ++c) {
        for (int r = 1; r <= s.countY; ++r) {
            const engine::Point A = L.Node(c, r - 1), B = L.Node(c, r);
            const CutEdge edge = makeEdge(true, c, r, A, B);
            engine::Point* left = pts(c - 1, r - 1);
            engine::Point* right = pts(c, r - 1);
            left[6] = rel(A, c - 1, r - 1);
            left[12] = rel(B, c - 1, r - 1);
            right[0] = rel(A, c, r - 1);
            right[18] = rel(B, c, r - 1);
            for (int i = 1; i <= 5; ++i) {
                left[6 + i] = rel(edge.knob[i], c - 1, r - 1);
                right[24 - i] = rel(edge.knob[i], c, r - 1);
            }
            if (c == 1) {
                const int cy = L.CellCentre(0, r - 1).y;
                left[0] = {-hw, L.Node(0, r - 1).y - cy};
                left[18] = {-hw, L.Node(0, r).y - cy};
                for (int i = 19; i <= 23; ++i) left[i] = {-hw, 0};
            }
            if (c == s.countX - 1) {
                const int cy = L.CellCentre(c, r - 1).y, side = rightSide(c);
                right[6] = {side, L.Node(s.countX, r - 1).y - cy};
                right[12] = {side, L.Node(s.countX, r).y - cy};
                for (int i = 7; i <= 11; ++i) right[i] = {side, 0};
            }
        }
    }
    for (int r = 1; r <= s.countY - 1; ++r) {
        for (int c = 1; c <= s.countX; ++c) {
            const CutEdge edge = makeEdge(false, c, r, L.Node(c - 1, r), L.Node(c, r));
            engine::Point* upper = pts(c - 1, r - 1);
            engine::Point* lower = pts(c - 1, r);
            for (int i = 1; i <= 5; ++i) {
                upper[18 - i] = rel(edge.knob[i], c - 1, r - 1);
                lower[i] = rel(edge.knob[i], c - 1, r);
            }
            if (r == 1)
                for (int i = 1; i <= 5; ++i) upper[i] = {0, -hh};
            if (r == s.countY - 1) {
                const int side = bottomSide(r);
                for (int i = 13; i <= 17; ++i) lower[i] = {0, side};
            }
        }
    }
}

// One way to lay a cut: the grid from the corner where it fits or shared out, the images as wide
// as the cut has always made them or wide enough for every knob, and the distortion and knob
// depth as asked or gentler.
struct CutShape {
    bool shared = false, roomy = false;
    float distortion = 1.0f;  // of the asked distortion
    int knob = 100;           // knob depth in percent
    bool nearest = false;     // knob points rounded to the nearest pixel, not towards zero
};

// How far the lines of the pieces reach from their cell centres, each way: the knobs as they are
// drawn (their tips lie short of their middle points), the nodes and the picture's own border.
struct Reach {
    int left = 0, right = 0, up = 0, down = 0;
    void Add(engine::Point p, engine::Point centre) {
        left = std::max(left, centre.x - p.x);
        right = std::max(right, p.x - centre.x);
        up = std::max(up, centre.y - p.y);
        down = std::max(down, p.y - centre.y);
    }
};

Reach LineReach(const CutLayout& L) {
    const CutSize& s = L.size;
    Reach reach;
    std::vector<engine::Point> drawn;
    for (const CutEdge& e : L.edges) {
        drawn.assign({e.start, e.end, e.knob[0], e.knob[6]});
        for (int i = 0; i < 5; ++i)
            for (int t = 0; t <= 16; ++t)
                drawn.push_back(jigsaw::raster::MidpointBezier(e.knob[i], e.knob[i + 1], e.knob[i + 2], t / 16.0));
        // A vertical edge parts pieces (c - 1, r - 1) and (c, r - 1), a horizontal one pieces
        // (c - 1, r - 1) and (c - 1, r).
        const engine::Point a = L.CellCentre(e.c - 1, e.r - 1);
        const engine::Point b = e.vertical ? L.CellCentre(e.c, e.r - 1) : L.CellCentre(e.c - 1, e.r);
        for (const engine::Point& p : drawn) {
            reach.Add(p, a);
            reach.Add(p, b);
        }
    }
    for (int r = 0; r < s.countY; ++r) {
        reach.Add({0, L.CellCentre(0, r).y}, L.CellCentre(0, r));
        reach.Add({L.W - 1, L.CellCentre(s.countX - 1, r).y}, L.CellCentre(s.countX - 1, r));
    }
    for (int c = 0; c < s.countX; ++c) {
        reach.Add({L.CellCentre(c, 0).x, 0}, L.CellCentre(c, 0));
        reach.Add({L.CellCentre(c, s.countY - 1).x, L.H - 1}, L.CellCentre(c, s.countY - 1));
    }
    return reach;
}

// The least image size (pieceW or pieceH, from `size` up) whose image holds `before` pixels of
// line before its centre and `after` after it, with two pixels to spare: an image of n + 1
// pixels spans centre - (n + 1 - (n + 1) / 2) .. centre + (n + 1) / 2 - 1.
int RoomFor(int size, int before, int after) {
    auto fits = [&](int n) { return n + 1 - (n + 1) / 2 >= before + 2 && (n + 1) / 2 - 1 >= after + 2; };
    while (!fits(size)) ++size;
    return size;
}

CutLayout LayoutOf(int W, int H, int shortSidePieces, float distortion, CutShape shape) {
    CutLayout L;
    L.W = W;
    L.H = H;
    L.shortSidePieces = shortSidePieces;
    L.size = ComputeCutSize(W, H, shortSidePieces, distortion * shape.distortion);
    const CutSize& s = L.size;
    if (s.countX < 3 || s.countY < 3) {
        L.size.countX = L.size.countY = 0;
        return L;
    }
    LayCut(L, false, {0, 0}, shape.knob, shape.nearest);
    if (shape.shared || !CornerGridFits(L)) {
        // The corner grid leaves part of the picture out or lays pieces past it: share the
        // picture's length out over the cells instead. The counts and the random draws stay.
        engine::Point drift{0, 0};
        for (int c = 0; c <= s.countX; ++c)
            drift.x = std::max(drift.x, std::abs(GridLine(c, s.cellW, s.countX, W, true) - s.cellW * c));
        for (int r = 0; r <= s.countY; ++r)
            drift.y = std::max(drift.y, std::abs(GridLine(r, s.cellH, s.countY, H, true) - s.cellH * r));
        L.size = ComputeCutSize(W, H, shortSidePieces, distortion * shape.distortion);
        LayCut(L, true, drift, shape.knob, shape.nearest);
    }
    if (shape.roomy) {
        const Reach reach = LineReach(L);
        L.size.pieceW = RoomFor(L.size.pieceW, reach.left, reach.right);
        L.size.pieceH = RoomFor(L.size.pieceH, reach.up, reach.down);
    }
    return L;
}

// Whether the pieces share the picture out: each pixel off the lines in one piece's fill, every
// pixel covered by the finished images laid back in place, no piece with less than a quarter of
// a cell.
bool Tiles(const CutLayout& L) {
    const int W = L.W, H = L.H;
    std::vector<jigsaw::raster::Pixel> mask(static_cast<size_t>(W) * H, 0xFFFFFFFFu);
    DrawCutLines(L, mask.data(), {W, H}, 0x00FFFFFF);
    std::vector<jigsaw::raster::PieceJob> jobs;
    for (int r = 0; r < L.size.countY; ++r)
        for (int c = 0; c < L.size.countX; ++c) jobs.push_back({L.SeedPoint(c, r), L.CellCentre(c, r), nullptr});
    return jigsaw::raster::CheckFills(mask.data(), {W, H}, {L.size.pieceW + 1, L.size.pieceH + 1}, jobs, L.LeastFill())
        .Whole();
}

}  // namespace

namespace {

// The cut as it has always been laid, then gentler and gentler ways: the first that tiles the
// picture is taken.
constexpr CutShape kShapes[] = {
    {},
    {false, true},
    {true, true},
    {true, true, 0.5f},
    {true, true, 0.0f},
    {true, true, 0.0f, 100, true},
    {true, true, 0.0f, 70, true},
    {true, true, 0.0f, 50, true},
    {true, true, 0.0f, 35, true},
    {true, true, 0.0f, 20, true},
    {true, true, 0.0f, 10, true},
};

}  // namespace

CutLayout FirstCutLayout(int W, int H, int shortSidePieces, float distortion, bool* proven) {
    CutLayout L = LayoutOf(W, H, shortSidePieces, distortion, kShapes[0]);
    // Cells of 64 pixels and more tile as laid unless a knob reaches past its image, so there
    // only that is looked at; smaller cells are cut to see.
    bool shown = L.size.countX < 3;
    if (!shown && std::min(L.size.cellW, L.size.cellH) >= 64) {
        const Reach reach = LineReach(L);
        shown = RoomFor(L.size.pieceW, reach.left, reach.right) == L.size.pieceW &&
                RoomFor(L.size.pieceH, reach.up, reach.down) == L.size.pieceH;
    }
    if (proven) *proven = shown;
    L.distortion = distortion;
    return L;
}

CutLayout GentlerCutLayout(int W, int H, int shortSidePieces, float distortion) {
    CutLayout L;
    for (size_t k = 1; k < std::size(kShapes); ++k) {
        L = LayoutOf(W, H, shortSidePieces, distortion, kShapes[k]);
        if (L.size.countX < 3 || Tiles(L)) break;
    }
    L.distortion = distortion;
    return L;
}

CutLayout ComputeCutLayout(int W, int H, int shortSidePieces, float distortion, bool sketch) {
    bool proven = false;
    CutLayout L = FirstCutLayout(W, H, shortSidePieces, distortion, &proven);
    if (!sketch && !proven && !Tiles(L)) L = GentlerCutLayout(W, H, shortSidePieces, distortion);
    L.sketch = sketch;
    return L;
}

void DrawCutLines(const CutLayout& layout, jigsaw::raster::Pixel* pixels, engine::Point size,
                  jigsaw::raster::Pixel colour) {
    for (const CutEdge& e : layout.edges)
        jigsaw::raster::DrawCutEdge(e.start, e.end, e.knob, size, pixels, colour, layout.shortSidePieces);
}

std::vector<engine::Point> RingOrder(int countX, int countY) {
    std::vector<engine::Point> ring;
    if (countX < 2 || countY < 2) return ring;
    for (int c = 0; c <= countX - 2; ++c) ring.push_back({c, 0});
    for (int r = 0; r <= countY - 2; ++r) ring.push_back({countX - 1, r});
    for (int c = countX - 1; c >= 1; --c) ring.push_back({c, countY - 1});
    for (int r = countY - 1; r >= 1; --r) ring.push_back({0, r});
    return ring;
}

}  // namespace jigsaw
