// The piece images of the cut: the fill that copies a piece out of the picture, the bevel and the
// edge smoother, for one piece or for a whole cut on several threads.
#include "game/board/Raster.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <numeric>
#include <system_error>
#include <thread>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace jigsaw::raster {

namespace {

// For every row of a piece image, a span of columns outside which the row is empty (lo > hi
// when the whole row is), and the rows that hold anything. Wider spans than needed only cost time.
class RowSpans {
public:
    static constexpr int kNone = 1 << 29;
    void Clear(int rows) {
        lo.assign(static_cast<size_t>(rows), kNone);
        hi.assign(static_cast<size_t>(rows), -1);
        y0 = rows;
        y1 = -1;
    }
    void Whole(engine::Point size) {
        lo.assign(static_cast<size_t>(size.y), 0);
        hi.assign(static_cast<size_t>(size.y), size.x - 1);
        y0 = 0;
        y1 = size.y - 1;
    }
    void Add(int x0, int x1, int y) {
        lo[y] = std::min(lo[y], x0);
        hi[y] = std::max(hi[y], x1);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
    }
    int Lo(int y) const { return y >= 0 && y < static_cast<int>(lo.size()) ? lo[y] : kNone; }
    int Hi(int y) const { return y >= 0 && y < static_cast<int>(hi.size()) ? hi[y] : -1; }
    bool Empty() const { return y0 > y1; }
    int y0 = 0, y1 = -1;

private:
    std::vector<int> lo, hi;
};

void MarkPictureBorder(Pixel* mask, engine::Point pic) {
    const int W = pic.x, H = pic.y;
    for (int x = 0; x < W; ++x) {
        mask[x] = WithAlpha(mask[x], 0);
        mask[x + (H - 1) * W] = WithAlpha(mask[x + (H - 1) * W], 0);
    }
    for (int y = 0; y < H; ++y) {
        mask[y * W] = WithAlpha(mask[y * W], 0);
        mask[W - 1 + y * W] = WithAlpha(mask[W - 1 + y * W], 0);
    }
}

// What the fill asks of a picture pixel: Line (a barrier whose colour the rim keeps), Open (not
// a line and not taken yet), Take, and Colour.
struct ScratchCells {
    Pixel* source;
    const Pixel* mask;
    bool Line(int i) const { return Alpha(mask[i]) == 0; }
    bool Open(int i) const { return Alpha(mask[i]) != 0 && Alpha(source[i]) != 0; }
    void Take(int i) { source[i] = WithAlpha(source[i], 0); }
    Pixel Colour(int i) const { return source[i]; }
};

enum : unsigned char { kLine, kOpen, kTaken };

// A picture-sized map of one byte a pixel, cleared unless its maker writes every byte itself.
class ByteMap {
public:
    enum Start { Cleared, Unset };
    explicit ByteMap(engine::Point pic, Start start = Cleared)
        : bytes(start == Cleared ? new unsigned char[static_cast<size_t>(pic.x) * pic.y]()
                                 : new unsigned char[static_cast<size_t>(pic.x) * pic.y]) {}
    unsigned char* Data() const { return bytes.get(); }

private:
    std::unique_ptr<unsigned char[]> bytes;
};

// The fill's view of an opaque picture: the mask's lines, and the picture's border as a line.
ByteMap FillState(const Pixel* mask, const Pixel* picture, engine::Point pic) {
    const int W = pic.x, H = pic.y;
    ByteMap map(pic, ByteMap::Unset);  // every byte is written below
    unsigned char* state = map.Data();
    for (int y = 1; y + 1 < H; ++y) {
        const int row = y * W;
        unsigned char* out = state + row;
        const Pixel* m = mask + row;
        // Without branches, so that the compiler does a row many pixels at a time.
        if (picture) {
            const Pixel* p = picture + row;
            for (int x = 1; x + 1 < W; ++x) out[x] = Alpha(m[x]) == 0 ? kLine : Alpha(p[x]) != 0 ? kOpen : kTaken;
        } else {
            for (int x = 1; x + 1 < W; ++x) out[x] = Alpha(m[x]) == 0 ? kLine : kOpen;
        }
        out[0] = out[W - 1] = kLine;
    }
    std::fill_n(state, W, kLine);
    std::fill_n(state + static_cast<size_t>(H - 1) * W, W, kLine);
    return map;
}

struct StateCells {
    unsigned char* state;
    const Pixel* picture;
    long taken = 0;  // cells taken, for the fill check
    bool Line(int i) const { return state[i] == kLine; }
    bool Open(int i) const { return state[i] == kOpen; }
    void Take(int i) {
        state[i] = kTaken;
        ++taken;
    }
    Pixel Colour(int i) const { return picture[i]; }
    // Eight cells from i on as one number, to step over a run of them all open or all taken.
    std::uint64_t Eight(int i) const {
        std::uint64_t v;
        std::memcpy(&v, state + i, sizeof v);
        return v;
    }
    // Takes the run of n cells from i on, copying their colours opaque to `to` (white where
    // there is no picture), in one go rather than cell by cell.
    void TakeRun(int i, int n, Pixel* to) {
        std::memset(state + i, kTaken, static_cast<size_t>(n));
        taken += n;
        if (!picture) {
            std::fill_n(to, n, 0xFFFFFFFFu);
            return;
        }
        const Pixel* from = picture + i;
        for (int k = 0; k < n; ++k) to[k] = from[k] | 0xFF000000u;
    }
    static constexpr std::uint64_t kEightOpen = 0x0101010101010101ull * kOpen;
    static constexpr std::uint64_t kEightTaken = 0x0101010101010101ull * kTaken;
};

// Cells kept one byte each, which the fill can look at eight at a time.
template <class Cells>
constexpr bool kByTheByte = std::is_base_of_v<StateCells, Cells>;

// The 4-connected fill of one piece, run by spans. What it takes is everything open that the
// seed's neighbours reach inside the piece's own image; every line pixel beside the seed or a
// taken pixel becomes rim. Reads and writes cells only inside the image. `written` receives the
// spans of the image it wrote.
template <class Cells>
void SpanFill(engine::Point seed, engine::Point pic, engine::Point origin, engine::Point tsize, Cells& cells,
              Pixel* target, std::vector<engine::Point>& stack, RowSpans& written) {
    const int W = pic.x, tw = tsize.x;
    // The part of the picture the image covers.
    const int lx = std::max(origin.x, 0), hx = std::min(origin.x + tsize.x, pic.x) - 1;
    const int ly = std::max(origin.y, 0), hy = std::min(origin.y + tsize.y, pic.y) - 1;
    written.Clear(tsize.y);
    auto rim = [&](int x, int y, int i) {
        // Rim pixels keep the picture's colour, invisible, for the edge smoother.
        target[(x - origin.x) + (y - origin.y) * tw] = WithAlpha(cells.Colour(i), 0);
        written.Add(x - origin.x, x - origin.x, y - origin.y);
    };
    auto covered = [&](int x, int y) { return x >= lx && x <= hx && y >= ly && y <= hy; };
    stack.clear();
    const engine::Point around[4] = {
        {seed.x + 1, seed.y}, {seed.x - 1, seed.y}, {seed.x, seed.y + 1}, {seed.x, seed.y - 1}};
    for (const engine::Point& p : around) {
        if (!covered(p.x, p.y)) continue;
        const int i = p.x + p.y * W;
        if (cells.Line(i)) rim(p.x, p.y, i);
        else if (cells.Open(i)) stack.push_back(p);
    }
    while (!stack.empty()) {
        const engine::Point p = stack.back();
        stack.pop_back();
        const int row = p.y * W;
        if (!cells.Open(p.x + row)) continue;
        int a = p.x, b = p.x;
        if constexpr (kByTheByte<Cells>) {
            while (a - 8 >= lx && cells.Eight(a - 8 + row) == StateCells::kEightOpen) a -= 8;
            while (b + 8 <= hx && cells.Eight(b + 1 + row) == StateCells::kEightOpen) b += 8;
        }
        while (a > lx && cells.Open(a - 1 + row)) --a;
        while (b < hx && cells.Open(b + 1 + row)) ++b;
        const int out = (p.y - origin.y) * tw - origin.x;
        if constexpr (kByTheByte<Cells>) {
            cells.TakeRun(a + row, b - a + 1, target + out + a);
        } else {
            for (int x = a; x <= b; ++x) {
                cells.Take(x + row);
                target[out + x] = WithAlpha(cells.Colour(x + row), 255);
            }
        }
        written.Add(a - origin.x, b - origin.x, p.y - origin.y);
        if (a > lx && cells.Line(a - 1 + row)) rim(a - 1, p.y, a - 1 + row);
        if (b < hx && cells.Line(b + 1 + row)) rim(b + 1, p.y, b + 1 + row);
        for (int y : {p.y - 1, p.y + 1}) {
            if (y < ly || y > hy) continue;
            bool run = false;  // inside a run of open pixels already queued
            for (int x = a; x <= b; ++x) {
                const int i = x + y * W;
                if constexpr (kByTheByte<Cells>) {
                    // Eight taken cells end a run; eight open ones start one or carry it on.
                    if (x + 7 <= b) {
                        const std::uint64_t eight = cells.Eight(i);
                        if (eight == StateCells::kEightTaken || eight == StateCells::kEightOpen) {
                            const bool open = eight == StateCells::kEightOpen;
                            if (open && !run) stack.push_back({x, y});
                            run = open;
                            x += 7;
                            continue;
                        }
                    }
                }
                if (cells.Line(i)) {
                    rim(x, y, i);
                    run = false;
                } else if (cells.Open(i)) {
                    if (!run) stack.push_back({x, y});
                    run = true;
                } else {
                    run = false;
                }
            }
        }
    }
}

// Whether none of the eight pixels from p on is empty (alpha 0): the interior of a piece, where
// the bevel and the smoother change nothing, is passed over eight pixels at a time.
inline bool EightShown(const Pixel* p) {
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i a = _mm_srli_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), 24);
    const __m128i b = _mm_srli_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 4)), 24);
    return _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi32(a, zero), _mm_cmpeq_epi32(b, zero))) == 0;
#else
    bool shown = true;
    for (int k = 0; k < 8; ++k) shown &= (p[k] >> 24) != 0;
    return shown;
#endif
}

// Whether the eight pixels from p on are all 0: outside a piece, where neither pass acts either.
inline bool EightBlank(const Pixel* p) {
    std::uint64_t v[4];
    std::memcpy(v, p, sizeof v);
    return (v[0] | v[1] | v[2] | v[3]) == 0;
}

// The eight column flags from f on as one number (each flag is 0 or 1).
inline std::uint64_t EightFlags(const unsigned char* f) {
    std::uint64_t v;
    std::memcpy(&v, f, sizeof v);
    return v;
}
constexpr std::uint64_t kEightSet = 0x0101010101010101ull;

// Whether the smoother leaves the eight pixels from (x, y) on as they are: each is shown, or has
// no opaque neighbour. Needs a column on either side of them.
inline bool EightStill(const Pixel* pixels, engine::Point size, int x, int y) {
    const Pixel* p = pixels + x + static_cast<size_t>(y) * size.x;
    const Pixel* up = y > 0 ? p - size.x : nullptr;
    const Pixel* down = y + 1 < size.y ? p + size.x : nullptr;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), opaque = _mm_set1_epi32(255);
    auto alpha = [](const Pixel* at) {
        return _mm_srli_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at)), 24);
    };
    for (int half = 0; half < 8; half += 4) {
        __m128i near =
            _mm_or_si128(_mm_cmpeq_epi32(alpha(p + half - 1), opaque), _mm_cmpeq_epi32(alpha(p + half + 1), opaque));
        if (up) near = _mm_or_si128(near, _mm_cmpeq_epi32(alpha(up + half), opaque));
        if (down) near = _mm_or_si128(near, _mm_cmpeq_epi32(alpha(down + half), opaque));
        if (_mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi32(alpha(p + half), zero), near)) != 0) return false;
    }
    return true;
#else
    for (int k = 0; k < 8; ++k) {
        const bool near = Alpha(p[k - 1]) == 255 || Alpha(p[k + 1]) == 255 || (up && Alpha(up[k]) == 255) ||
                          (down && Alpha(down[k]) == 255);
        if (Alpha(p[k]) == 0 && near) return false;
    }
    return true;
#endif
}

inline void Shade(Pixel* pixels, engine::Point size, int x, int y, int delta) {
    if (x < 0 || y < 0 || x >= size.x || y >= size.y) return;
    Pixel& p = pixels[x + y * size.x];
    if (Alpha(p) == 0) return;
    auto ch = [&](int shift) {
        const int v = std::clamp(static_cast<int>((p >> shift) & 0xFFu) + delta, 0, 255);
        return static_cast<Pixel>(v) << shift;
    };
    p = (p & 0xFF000000u) | ch(16) | ch(8) | ch(0);
}

// The bevel of an image that is empty outside `spans`. `inside` is room for one flag per column.
void Bevel(Pixel* pixels, engine::Point size, const RowSpans& spans, std::vector<unsigned char>& inside) {
    const int w = size.x, h = size.y;
    if (spans.Empty()) return;
    int b = 0, s = 0;
    BevelFor(w, &b, &s);
    // Columns: each column only ever touches itself, so running them side by side, row after
    // row, changes nothing but the speed. A column acts only where it turns from empty to not
    // empty or back, which in row y happens within the spans of rows y and y - 1. The scan stops
    // one short of the last row and column.
    inside.assign(static_cast<size_t>(w), 0);
    unsigned char* const flags = inside.data();  // held here: the writes to pixels could be to it
    const int last = std::min(spans.y1 + 1, h - 2);
    for (int y = spans.y0; y <= last; ++y) {
        Pixel* row = pixels + y * w;
        const int x1 = std::min(std::max(spans.Hi(y), spans.Hi(y - 1)), w - 2);
        for (int x = std::min(spans.Lo(y), spans.Lo(y - 1)); x <= x1; ++x) {
            // Within a column's run, or outside one, there is nothing to do; a pixel acted on changes
            // only its column.
            while (x + 7 <= x1) {
                const std::uint64_t eight = EightFlags(flags + x);
                if (eight == kEightSet ? !EightShown(row + x) : eight != 0 || !EightBlank(row + x)) break;
                x += 8;
            }
            if (x > x1) break;
            Pixel& p = row[x];
            if (Alpha(p) != 0 && flags[x]) continue;
            if (p != 0) {
                if (Alpha(p) == 0) p = WithAlpha(p, 255);
                if (!flags[x]) {
                    for (int k = 0; k < b; ++k) Shade(pixels, size, x, y + k, std::abs(s - k * b));
                    flags[x] = 1;
                }
            } else if (flags[x]) {
                for (int k = 1; k <= b; ++k) Shade(pixels, size, x, y - k, -std::abs(s + (1 - b) * k));
                flags[x] = 0;
            }
        }
    }
    for (int y = spans.y0; y <= spans.y1; ++y) {
        Pixel* row = pixels + y * w;
        bool in = false;
        const int x1 = std::min(spans.Hi(y) + 1, w - 2);
        for (int x = spans.Lo(y); x <= x1; ++x) {
            // Within the row's run, or outside it, there is nothing to do: shading changes no
            // pixel's alpha.
            while (x + 7 <= x1 && (in ? EightShown(row + x) : EightBlank(row + x))) x += 8;
            if (x > x1) break;
            Pixel& p = row[x];
            if (Alpha(p) != 0 && in) continue;
            if (p != 0) {
                if (!in) {
                    for (int k = 0; k < b; ++k) Shade(pixels, size, x + k, y, std::abs(s - k * b));
                    in = true;
                }
                if (Alpha(p) == 0) p = WithAlpha(p, 254);
            } else if (in) {
                for (int k = 1; k <= b; ++k) Shade(pixels, size, x - k, y, -std::abs(s + (1 - b) * k));
                in = false;
            }
        }
    }
}

// The neighbours of (x, y) with alpha `a` (not 0), and the last opaque one in the order left,
// right, up, down (0 if none). A neighbour outside the image counts as empty.
struct Neighbours {
    int count = 0;
    Pixel opaque = 0;
};

inline Neighbours Around(const Pixel* pixels, engine::Point size, int x, int y, std::uint32_t a) {
    const int i = x + y * size.x;
    const Pixel q[4] = {x > 0 ? pixels[i - 1] : 0u, x + 1 < size.x ? pixels[i + 1] : 0u,
                        y > 0 ? pixels[i - size.x] : 0u, y + 1 < size.y ? pixels[i + size.x] : 0u};
    Neighbours n;
    for (Pixel v : q) {
        n.count += Alpha(v) == a;
        if (Alpha(v) == 255) n.opaque = v;
    }
    return n;
}

// What the smoother keeps between pieces.
struct SmoothRoom {
    std::vector<int> ramp;
    std::vector<unsigned char> onRamp;
    std::vector<int> due[11];  // by level, 210 down to 30
};

// The ramp: in passes for the levels 210, 190, ... 30, a pixel of the list that is still empty
// and has a neighbour of alpha level + 20 takes the colour of its opaque neighbour at that level.
// Only list pixels change, and a pixel set in one pass holds the very alpha the next pass looks
// for, so the order within a pass never matters and each pass need only visit the list pixels
// beside a pixel of its level: those beside such a pixel from the start, and those beside one
// the pass before set.
void Ramp(Pixel* pixels, engine::Point size, SmoothRoom& room) {
    const int w = size.x, h = size.y;
    auto neighbours = [&](int i, auto&& visit) {
        const int x = i % w, y = i / w;
        if (x > 0) visit(i - 1);
        if (x + 1 < w) visit(i + 1);
        if (y > 0) visit(i - w);
        if (y + 1 < h) visit(i + w);
    };
    auto slot = [](std::uint32_t level) { return static_cast<int>((210 - level) / 20); };
    room.onRamp.resize(static_cast<size_t>(w) * h, 0);
    for (std::vector<int>& d : room.due) d.clear();
    for (int i : room.ramp) {
        room.onRamp[i] = 1;
        neighbours(i, [&](int j) {
            const std::uint32_t a = Alpha(pixels[j]);
            if (a >= 50 && a <= 230 && (a - 50) % 20 == 0) room.due[slot(a - 20)].push_back(i);
        });
    }
    for (std::uint32_t level = 210; level >= 30; level -= 20) {
        for (int i : room.due[slot(level)]) {
            if (Alpha(pixels[i]) != 0) continue;
            pixels[i] = WithAlpha(Around(pixels, size, i % w, i / w, 255).opaque, level);
            if (level > 30)
                neighbours(i, [&](int j) {
                    if (room.onRamp[j] && Alpha(pixels[j]) == 0) room.due[slot(level - 20)].push_back(j);
                });
        }
    }
    for (int i : room.ramp) room.onRamp[i] = 0;
}

// The smoother of an image that is empty outside `spans`.
void Smooth(Pixel* pixels, engine::Point size, const RowSpans& spans, SmoothRoom& work) {
    const int w = size.x, h = size.y;
    std::vector<int>& ramp = work.ramp;
    ramp.clear();
    if (spans.Empty()) return;
    // Only a pixel beside an opaque one changes. In row y those lie within the spans of rows
    // y - 1 (as this pass left it), y and y + 1, widened by one in row y, and right of a pixel
    // this pass just made opaque.
    int aboveLo = RowSpans::kNone, aboveHi = -1;
    for (int y = std::max(spans.y0 - 1, 0); y <= std::min(spans.y1 + 1, h - 1); ++y) {
        const int x0 = std::max(std::min({aboveLo, spans.Lo(y) - 1, spans.Lo(y + 1)}), 0);
        const int x1 = std::min(std::max({aboveHi, spans.Hi(y) + 1, spans.Hi(y + 1)}), w - 1);
        int rowLo = spans.Lo(y), rowHi = spans.Hi(y);
        bool madeOpaque = false;
        for (int x = x0; x < w && (x <= x1 || madeOpaque); ++x) {
            // Only empty pixels beside an opaque one change, each by itself.
            if (x > 0 && x + 7 <= std::min(x1, w - 2) && EightStill(pixels, size, x, y)) {
                do x += 8;
                while (x + 7 <= std::min(x1, w - 2) && EightStill(pixels, size, x, y));
                if (x > x1) break;  // as after a shown pixel: nothing was made opaque
            }
            madeOpaque = false;
            Pixel& p = pixels[x + y * w];
            if (Alpha(p) != 0) continue;
            const Neighbours n = Around(pixels, size, x, y, 255);
            if (n.count == 1) {
                ramp.push_back(x + y * w);
            } else if (n.count == 2) {
                p = WithAlpha(n.opaque, 230);
            } else if (n.count >= 3) {
                p = n.opaque;
                madeOpaque = true;
                rowLo = std::min(rowLo, x);
                rowHi = std::max(rowHi, x);
            }
        }
        aboveLo = rowLo;
        aboveHi = rowHi;
    }
    Ramp(pixels, size, work);
}

// The picture point of a piece image's first pixel.
engine::Point ImageOrigin(engine::Point centre, engine::Point tsize) {
    return {centre.x + tsize.x / 2 - tsize.x, centre.y + tsize.y / 2 - tsize.y};
}

}  // namespace

void FloodCopyPiece(int sx, int sy, Pixel* source, Pixel* target, Pixel* mask, engine::Point pic, engine::Point tsize,
                    int cx, int cy) {
    if (pic.x <= 0 || pic.y <= 0 || tsize.x <= 0 || tsize.y <= 0) return;
    // The picture's own border is a barrier.
    MarkPictureBorder(mask, pic);
    ScratchCells cells{source, mask};
    std::vector<engine::Point> stack;
    RowSpans written;
    SpanFill({sx, sy}, pic, ImageOrigin({cx, cy}, tsize), tsize, cells, target, stack, written);
}

void BevelFor(int width, int* b, int* s) {
    // 0.02 in single precision is a hair below 0.02: a multiple of 50 gives one less.
    *b = static_cast<int>(static_cast<double>(width) * static_cast<double>(0.02f));
    *s = 6 * *b;
    if (*b < 2) {
        *b = 2;
        *s = 20;
    }
    if (*b > 5) {
        *b = 5;
        *s = 30;
    }
}

void DrawPointInTex(int x, int y, Pixel* pixels, engine::Point size, int delta) { Shade(pixels, size, x, y, delta); }

void DrawBevel(Pixel* pixels, engine::Point size) {
    if (size.x <= 0 || size.y <= 0) return;
    RowSpans whole;
    whole.Whole(size);
    std::vector<unsigned char> inside;
    Bevel(pixels, size, whole, inside);
}

int GetPowerPixel(const Pixel* pixels, engine::Point size, int y, int x, std::uint32_t a) {
    const int nx[4] = {x - 1, x + 1, x, x};
    const int ny[4] = {y, y, y - 1, y + 1};
    int n = 0;
    for (int i = 0; i < 4; ++i) {
        if (nx[i] >= 0 && ny[i] >= 0 && nx[i] < size.x && ny[i] < size.y && Alpha(pixels[nx[i] + ny[i] * size.x]) == a)
            ++n;
    }
    return n;
}

Pixel GetAnyPix(const Pixel* pixels, engine::Point size, int y, int x) {
    return Around(pixels, size, x, y, 255).opaque;
}

void SmoothAlpha(Pixel* pixels, engine::Point size) {
    if (size.x <= 0 || size.y <= 0) return;
    RowSpans whole;
    whole.Whole(size);
    SmoothRoom room;
    Smooth(pixels, size, whole, room);
}

namespace {

// Two pieces whose images overlap in the picture may compete for the same pixels where a line
// has a gap; the earlier job must then fill first. Returns, for every job, the earlier jobs it
// waits for, and an order to take the jobs in that puts every job after those it waits for
// while keeping neighbours that wait for each other apart.
void Schedule(const std::vector<PieceJob>& jobs, engine::Point tsize, std::vector<std::vector<int>>& waits,
              std::vector<int>& order) {
    const int n = static_cast<int>(jobs.size());
    waits.assign(static_cast<size_t>(n), {});
    std::vector<int> byX(static_cast<size_t>(n));
    std::iota(byX.begin(), byX.end(), 0);
    std::sort(byX.begin(), byX.end(), [&](int a, int b) { return jobs[a].centre.x < jobs[b].centre.x; });
    // All images have one size, so two overlap when their centres are closer than it on both axes.
    for (int p = 0; p < n; ++p) {
        const int k = byX[p];
        for (int q = p - 1; q >= 0 && jobs[k].centre.x - jobs[byX[q]].centre.x < tsize.x; --q) {
            const int j = byX[q];
            if (std::abs(jobs[k].centre.y - jobs[j].centre.y) >= tsize.y) continue;
            waits[std::max(j, k)].push_back(std::min(j, k));
        }
    }
    // Each job's depth in the chains of waiting; jobs of one depth never wait for each other.
    std::vector<int> depth(static_cast<size_t>(n), 0);
    for (int k = 0; k < n; ++k)
        for (int j : waits[k]) depth[k] = std::max(depth[k], depth[j] + 1);
    order.resize(static_cast<size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return depth[a] < depth[b]; });
}

}  // namespace

namespace {

// Whether a cut of this picture shows its fills as the fill check sees them: the check cuts an
// opaque picture with no pixel of colour 0 (a rim pixel of colour 0 would be empty to the bevel).
bool ImagesShowFills(const Pixel* picture, engine::Point pic) {
    const Pixel* end = picture + static_cast<size_t>(pic.x) * pic.y;
    bool plain = true;
    for (const Pixel* p = picture; p != end; ++p) plain &= (*p >> 24) == 255 && (*p & 0x00FFFFFFu) != 0;
    return plain;
}

// Adds a finished image's alpha into a picture-sized cover map, up to 255: the check only asks
// whether a pixel is covered to 230. Nothing is written more than a row outside the image's spans.
void AddCover(const Pixel* image, engine::Point tsize, engine::Point origin, engine::Point pic, const RowSpans& spans,
              unsigned char* cover) {
    if (spans.Empty()) return;
    const int y0 = std::max({spans.y0 - 1, 0, -origin.y}),
              y1 = std::min({spans.y1 + 1, tsize.y - 1, pic.y - 1 - origin.y});
    const int x0 = std::max(0, -origin.x), x1 = std::min(tsize.x - 1, pic.x - 1 - origin.x);
    for (int y = y0; y <= y1; ++y) {
        const Pixel* row = image + static_cast<size_t>(y) * tsize.x;
        unsigned char* out = cover + static_cast<size_t>(origin.y + y) * pic.x + origin.x;
        for (int x = x0; x <= x1; ++x) out[x] = static_cast<unsigned char>(std::min(out[x] + Alpha(row[x]), 255u));
    }
}

// What is open after every fill but borders a taken pixel: the fill that reached it ran out of image.
long CutOffPixels(const unsigned char* state, engine::Point pic) {
    const int W = pic.x, H = pic.y;
    long cutOff = 0;
    for (int y = 1; y + 1 < H; ++y) {
        for (int x = 1; x + 1 < W; ++x) {
            const size_t i = x + static_cast<size_t>(y) * W;
            if (state[i] != kOpen) continue;
            cutOff +=
                state[i - 1] == kTaken || state[i + 1] == kTaken || state[i - W] == kTaken || state[i + W] == kTaken;
        }
    }
    return cutOff;
}

}  // namespace

void CutPieces(const Pixel* picture, const Pixel* mask, engine::Point pic, engine::Point tsize,
               const std::vector<PieceJob>& jobs, int threads, FillCheck* check, double least) {
    const int n = static_cast<int>(jobs.size());
    if (check) *check = FillCheck{};
    if (pic.x <= 0 || pic.y <= 0 || tsize.x <= 0 || tsize.y <= 0 || n == 0) return;
    // The fill's view of the picture, one byte a pixel; taking a pixel touches only this map.
    // The picture's border is a line here, the mask itself stays as drawn.
    const ByteMap state = FillState(mask, picture, pic);
    // The check comes out of the cut's own images where they show what it looks at.
    const bool shared = check && ImagesShowFills(picture, pic);

    std::vector<std::vector<int>> waits;
    std::vector<int> order;
    Schedule(jobs, tsize, waits, order);
    const std::unique_ptr<std::atomic<bool>[]> filled(new std::atomic<bool>[static_cast<size_t>(n)]);
    for (int k = 0; k < n; ++k) filled[k].store(false, std::memory_order_relaxed);
    std::atomic<int> next{0};
    if (threads <= 0) threads = static_cast<int>(std::thread::hardware_concurrency());
    threads = std::clamp(threads, 1, n);
    std::vector<long> taken(shared ? static_cast<size_t>(n) : 0);
    // One cover map a thread, made here: a thread cannot report running out of memory.
    std::vector<ByteMap> covers;
    for (int t = 0; shared && t < threads; ++t) covers.emplace_back(pic);

    auto work = [&](int worker) {
        StateCells cells{state.Data(), picture};
        std::vector<engine::Point> stack;
        std::vector<unsigned char> inside;
        RowSpans spans;
        SmoothRoom smooth;
        for (;;) {
            const int slot = next.fetch_add(1, std::memory_order_relaxed);
            if (slot >= n) return;
            const int k = order[slot];
            const PieceJob& job = jobs[k];
            for (int j : waits[k]) filled[j].wait(false, std::memory_order_acquire);
            cells.taken = 0;
            const engine::Point origin = ImageOrigin(job.centre, tsize);
            SpanFill(job.seed, pic, origin, tsize, cells, job.target, stack, spans);
            filled[k].store(true, std::memory_order_release);
            filled[k].notify_all();
            Bevel(job.target, tsize, spans, inside);
            Smooth(job.target, tsize, spans, smooth);
            if (shared) {
                taken[k] = cells.taken;
                AddCover(job.target, tsize, origin, pic, spans, covers[worker].Data());
            }
        }
    };
    std::vector<std::thread> helpers;
    for (int t = 1; t < threads; ++t) {
        try {
            helpers.emplace_back(work, t);
        } catch (const std::system_error&) {
            break;  // fewer threads make the same images
        }
    }
    work(0);
    for (std::thread& t : helpers) t.join();
    if (!check) return;
    if (!shared) {
        *check = CheckFills(mask, pic, tsize, jobs, least);
        return;
    }
    for (long t : taken) {
        if (t == 0) ++check->empty;
        else if (static_cast<double>(t) < least) ++check->scraps;
    }
    const size_t size = static_cast<size_t>(pic.x) * pic.y;
    unsigned char* cover = covers[0].Data();
    for (size_t w = 1; w <= helpers.size(); ++w) {
        const unsigned char* more = covers[w].Data();
        for (size_t i = 0; i < size; ++i) cover[i] = static_cast<unsigned char>(std::min(cover[i] + more[i], 255));
    }
    for (size_t i = 0; i < size; ++i) check->thin += cover[i] < 230;
    check->cutOff = CutOffPixels(state.Data(), pic);
}

FillCheck CheckFills(const Pixel* mask, engine::Point pic, engine::Point tsize, const std::vector<PieceJob>& jobs,
                     double least) {
    FillCheck check;
    if (pic.x <= 0 || pic.y <= 0 || tsize.x <= 0 || tsize.y <= 0) return check;
    const ByteMap state = FillState(mask, nullptr, pic);
    // Counts what each fill takes; each piece's image is made in one scratch image, as the cut
    // makes it, and its alpha added up over the picture.
    struct White : StateCells {
        Pixel Colour(int) const { return 0xFFFFFFFFu; }
    } cells{{state.Data(), nullptr}};
    const ByteMap cover(pic);
    std::vector<engine::Point> stack;
    std::vector<unsigned char> inside;
    RowSpans spans;
    SmoothRoom smooth;
    std::vector<Pixel> scratch(static_cast<size_t>(tsize.x) * tsize.y, 0u);
    for (const PieceJob& job : jobs) {
        cells.taken = 0;
        const engine::Point origin = ImageOrigin(job.centre, tsize);
        SpanFill(job.seed, pic, origin, tsize, cells, scratch.data(), stack, spans);
        if (cells.taken == 0) ++check.empty;
        else if (static_cast<double>(cells.taken) < least) ++check.scraps;
        Bevel(scratch.data(), tsize, spans, inside);
        Smooth(scratch.data(), tsize, spans, smooth);
        AddCover(scratch.data(), tsize, origin, pic, spans, cover.Data());
        // The image is empty again for the next piece: only the rows around its spans were written.
        if (!spans.Empty())
            std::fill(scratch.begin() + static_cast<long>(std::max(spans.y0 - 1, 0)) * tsize.x,
                      scratch.begin() + static_cast<long>(std::min(spans.y1 + 2, tsize.y)) * tsize.x, 0u);
    }
    const unsigned char* covered = cover.Data();
    for (size_t i = 0; i < static_cast<size_t>(pic.x) * pic.y; ++i) check.thin += covered[i] < 230;
    check.cutOff = CutOffPixels(state.Data(), pic);
    return check;
}

}  // namespace jigsaw::raster
