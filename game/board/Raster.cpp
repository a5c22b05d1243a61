#include "game/board/Raster.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace jigsaw::raster {

namespace {

inline bool Inside(int x, int y, engine::Point size) { return x >= 0 && y >= 0 && x < size.x && y < size.y; }

inline void Put(Pixel* pixels, engine::Point size, int x, int y, Pixel colour) {
    if (Inside(x, y, size)) pixels[x + y * size.x] = colour;
}

inline int Sign(int v) { return (v > 0) - (v < 0); }

inline engine::Point Half(engine::Point a, engine::Point b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }

}  // namespace

void Fill(Pixel colour, Pixel* pixels, engine::Point size) {
    if (size.x > 0 && size.y > 0) std::fill(pixels, pixels + size.x * size.y, colour);
}

namespace {
// The line as the cut has always drawn it: it can stop a pixel short of (x1, y1).
// Returns the last pixel it put.
engine::Point Line(int x0, int y0, int x1, int y1, engine::Point size, Pixel* pixels, Pixel colour) {
    const int dx = x1 - x0, dy = y1 - y0;
    const int sx = Sign(dx), sy = Sign(dy);
    const int adx = std::abs(dx), ady = std::abs(dy);
    const int n = std::max(adx, ady);
    int ax = 0, ay = 0, x = x0, y = y0;
    Put(pixels, size, x, y, colour);
    for (int i = 0; i < n; ++i) {
        ax += adx;
        ay += ady;
        if (ax > n) {
            ax -= n;
            x += sx;
        }
        if (ay > n) {
            ay -= n;
            y += sy;
        }
        Put(pixels, size, x, y, colour);
    }
    return {x, y};
}

inline int Apart(engine::Point a, engine::Point b) { return std::max(std::abs(a.x - b.x), std::abs(a.y - b.y)); }
}  // namespace

void DrawLine(int x0, int y0, int x1, int y1, engine::Point size, Pixel* pixels, Pixel colour) {
    Line(x0, y0, x1, y1, size, pixels, colour);
}

namespace {

// The three control points of a quadratic curve, as the curve formula converts them.
struct ControlPoints {
    double x[3], y[3];
    ControlPoints(engine::Point p0, engine::Point p1, engine::Point p2)
        : x{double(p0.x), double(p1.x), double(p2.x)}, y{double(p0.y), double(p1.y), double(p2.y)} {}
};

// The weights (1 - t)^2, 2t(1 - t) and t^2 of one value of t, as the curve formula rounds them.
struct BezierWeights {
    double uu, tu2, tt;
    explicit BezierWeights(double t) : uu((1.0 - t) * (1.0 - t)), tu2(2.0 * t * (1.0 - t)), tt(t * t) {}
    engine::Point At(const ControlPoints& p) const {
        const double x = uu * p.x[0] + tu2 * p.x[1] + tt * p.x[2];
        const double y = uu * p.y[0] + tu2 * p.y[1] + tt * p.y[2];
        return {static_cast<int>(x), static_cast<int>(y)};
    }
};

// Every polyline steps through the same values of t, so their weights are worked out once.
const std::vector<BezierWeights>& PolylineSteps() {
    static const std::vector<BezierWeights> steps = [] {
        std::vector<BezierWeights> w;
        for (double t = 0.0; t < 1.0; t += 0.01) w.emplace_back(t);
        return w;
    }();
    return steps;
}

// The curve of p0, p1, p2 as a polyline, one line per step of t. Most steps of a short curve stay
// on one pixel; such a step only sets the point the next line starts from, so that waits for the
// end, in case no line follows.
void DrawPolyline(engine::Point p0, engine::Point p1, engine::Point p2, engine::Point size, Pixel* pixels,
                  Pixel colour) {
    const ControlPoints p(p0, p1, p2);
    engine::Point prev = BezierWeights(0.0).At(p);
    engine::Point last = prev;  // the last pixel put
    bool pending = false;
    for (const BezierWeights& w : PolylineSteps()) {
        const engine::Point cur = w.At(p);
        if (cur == prev) {
            pending = true;
            continue;
        }
        last = Line(prev.x, prev.y, cur.x, cur.y, size, pixels, colour);
        pending = false;
        prev = cur;
    }
    if (pending) {
        Put(pixels, size, prev.x, prev.y, colour);
        last = prev;
    }
    // The steps stop short of t = 1 and each line a pixel short of its end, so on a large piece
    // the curve could end two pixels before the next one starts: a hole through which one piece's
    // fill ran into its neighbour. Close such a hole, and only such a hole.
    const engine::Point end = BezierWeights(1.0).At(p);
    if (Apart(last, end) > 1) {
        Line(last.x, last.y, end.x, end.y, size, pixels, colour);
        Put(pixels, size, end.x, end.y, colour);
    }
}

}  // namespace

engine::Point QuadraticBezier(engine::Point p0, engine::Point p1, engine::Point p2, double t) {
    return BezierWeights(t).At(ControlPoints(p0, p1, p2));
}

engine::Point MidpointBezier(engine::Point p0, engine::Point p1, engine::Point p2, double t) {
    return QuadraticBezier(Half(p0, p1), p1, Half(p1, p2), t);
}

void DrawQuadraticCurve(engine::Point p0, engine::Point p1, engine::Point p2, engine::Point size, Pixel* pixels,
                        Pixel colour) {
    DrawPolyline(p0, p1, p2, size, pixels, colour);
}

void DrawMidpointCurve(engine::Point p0, engine::Point p1, engine::Point p2, engine::Point size, Pixel* pixels,
                       Pixel colour) {
    DrawPolyline(Half(p0, p1), p1, Half(p1, p2), size, pixels, colour);
}

void DrawCutEdge(engine::Point start, engine::Point end, const engine::Point* k, engine::Point size, Pixel* pixels,
                 Pixel colour, int shortSidePieces) {
    const engine::Point m0 = Half(k[0], start);
    const engine::Point m6 = Half(end, k[6]);
    const double step = shortSidePieces * 0.002;
    if (step > 0.0) {
        // The knob's middle in dots, each only over a pixel already set. On pictures up to about
        // a thousand pixels wide the dots touch; on larger ones the fill would slip between
        // them, so a gap between two dots is closed with a straight run of them.
        auto dot = [&](engine::Point p) {
            if (Inside(p.x, p.y, size) && pixels[p.x + p.y * size.x] != 0) pixels[p.x + p.y * size.x] = colour;
        };
        engine::Point last{};
        bool first = true;
        auto next = [&](engine::Point p) {
            const int dx = p.x - last.x, dy = p.y - last.y, n = std::max(std::abs(dx), std::abs(dy));
            if (!first && n > 1)
                for (int s = 1; s < n; ++s)
                    dot({last.x + static_cast<int>(std::lround(static_cast<double>(dx) * s / n)),
                         last.y + static_cast<int>(std::lround(static_cast<double>(dy) * s / n))});
            dot(p);
            last = p;
            first = false;
        };
        for (int i = 0; i < 5; ++i)
            for (double t = 0.0; t <= 1.0; t += step) next(MidpointBezier(k[i], k[i + 1], k[i + 2], t));
        next(Half(k[5], k[6]));  // where the knob's last part begins
    }
    DrawMidpointCurve(start, k[0], k[1], size, pixels, colour);
    DrawMidpointCurve(k[5], k[6], end, size, pixels, colour);
    DrawQuadraticCurve(m6, Half(end, m6), end, size, pixels, colour);
    DrawQuadraticCurve(start, Half(start, m0), m0, size, pixels, colour);
}

void AddSeamAroundLines(Pixel colour, Pixel* pixels, engine::Point size) {
    const Pixel seam = 0x77FFFFFFu;
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
            if (pixels[x + y * size.x] != colour) continue;
            const int nx[4] = {x - 1, x + 1, x, x};
            const int ny[4] = {y, y, y - 1, y + 1};
            for (int i = 0; i < 4; ++i) {
                if (Inside(nx[i], ny[i], size) && pixels[nx[i] + ny[i] * size.x] != colour)
                    pixels[nx[i] + ny[i] * size.x] = seam;
            }
        }
    }
}

void AppendOutline(const engine::Point* points, PieceOutline* list, int n) {
    for (int i = 0; i < n; ++i) {
        auto* node = new PieceOutline{i, static_cast<float>(points[i].x), static_cast<float>(points[i].y), list->next};
        list->next = node;
    }
}

bool OutlineContains(int x, int y, const PieceOutline* list) {
    if (!list || !list->next) return false;
    bool inside = false;
    const PieceOutline* first = list->next;
    for (const PieceOutline* a = first; a; a = a->next) {
        const PieceOutline* b = a->next ? a->next : first;
        const int xa = static_cast<int>(a->x), ya = static_cast<int>(a->y);
        const int xb = static_cast<int>(b->x), yb = static_cast<int>(b->y);
        if ((ya < y && y <= yb) || (yb < y && y <= ya)) {
            if (xa + (y - ya) * (xb - xa) / (yb - ya) < x) inside = !inside;
        }
    }
    return inside;
}

}  // namespace jigsaw::raster
