/*
 * Builds one PNG from many screenshots. It allocates a light grey canvas sized from the column
 * count and the number of rows the files need. It decodes each file and box-filters it into its
 * cell, keeping its shape and centring it, or greys the cell when decoding fails. When the system
 * font loads, it writes each label under its cell with FreeType. Sheet holds the pixels as packed
 * 0xAARRGGBB in row-major order, and Thumbnail and Label both clip their writes to it before the
 * sheet is saved.
 */
#include "ContactSheet.h"

#include "engine/platform/ImageCodec.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdint>
#include <filesystem>

namespace screens {

namespace {

// The labels use a font of the system; without it the sheet has no labels, nothing else changes.
const char* const kLabelFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Fill clamps the half-open rectangle [x0, x1) × [y0, y1) to the sheet, so a cell that runs past
// an edge is cut rather than written out of range.
struct Sheet {
    int w, h;
    std::vector<std::uint32_t> px;
    void Fill(int x0, int y0, int x1, int y1, std::uint32_t c) {
        for (int y = std::max(0, y0); y < std::min(h, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(w, x1); ++x) px[static_cast<size_t>(y) * w + x] = c;
    }
};

// Box-filtered: every source pixel counts, so thin lines and small text stay visible.
void Thumbnail(const std::vector<std::uint32_t>& src, int sw, int sh, Sheet& dst, int dx, int dy, int tw, int th) {
    // Each destination pixel averages source rows y*sh/th up to (y+1)*sh/th, and at least one row
    // when enlarging. For sh = 768 and th = 240, row 0 averages rows 0 to 2 and row 1 rows 3 to 5.
    for (int y = 0; y < th; ++y) {
        const int sy0 = y * sh / th, sy1 = std::max(sy0 + 1, (y + 1) * sh / th);
        for (int x = 0; x < tw; ++x) {
            const int sx0 = x * sw / tw, sx1 = std::max(sx0 + 1, (x + 1) * sw / tw);
            std::uint64_t r = 0, g = 0, b = 0, n = 0;
            for (int yy = sy0; yy < sy1; ++yy)
                for (int xx = sx0; xx < sx1; ++xx) {
                    const std::uint32_t p = src[static_cast<size_t>(yy) * sw + xx];
                    r += (p >> 16) & 0xFF;
                    g += (p >> 8) & 0xFF;
                    b += p & 0xFF;
                    ++n;
                }
            // n is at least 1 because both ranges hold at least one pixel; each channel is the
            // mean of its block, and alpha is forced opaque.
            const std::uint32_t c = 0xFF000000u | static_cast<std::uint32_t>(r / n) << 16 |
                                    static_cast<std::uint32_t>(g / n) << 8 | static_cast<std::uint32_t>(b / n);
            // Only the right and bottom edges are checked, because the callers place cells at
            // non-negative offsets.
            if (dx + x < dst.w && dy + y < dst.h) dst.px[static_cast<size_t>(dy + y) * dst.w + dx + x] = c;
        }
    }
}

// Each byte of text is loaded as one character code. The glyph's bitmap_top is its height above
// the baseline, and its advance is in 26.6 fixed point, so >> 6 gives whole pixels.
void Label(FT_Face face, const std::string& text, Sheet& dst, int x, int baseline) {
    for (unsigned char ch : text) {
        if (FT_Load_Char(face, ch, FT_LOAD_RENDER) != 0) continue;
        const FT_GlyphSlot g = face->glyph;
        for (unsigned row = 0; row < g->bitmap.rows; ++row)
            for (unsigned col = 0; col < g->bitmap.width; ++col) {
                const int px = x + g->bitmap_left + static_cast<int>(col),
                          py = baseline - g->bitmap_top + static_cast<int>(row);
                if (px < 0 || py < 0 || px >= dst.w || py >= dst.h) continue;
                const unsigned a = g->bitmap.buffer[row * static_cast<unsigned>(g->bitmap.pitch) + col];
                // Coverage a is turned into a grey, 255 - a, which overwrites the sheet's pixel
                // rather than blending with it.
                const std::uint32_t v = 255 - a;  // dark text on the light strip
                dst.px[static_cast<size_t>(py) * dst.w + px] = 0xFF000000u | v << 16 | v << 8 | v;
            }
        x += static_cast<int>(g->advance.x >> 6);
    }
}

}  // namespace

bool WriteContactSheet(const std::vector<std::string>& files, const std::vector<std::string>& labels,
                       const std::string& out, int columns, int thumbW) {
    // With thumbW = 320 the thumbnails are 240 high. Four columns make 8 + 4 × 328 = 1320 pixels;
    // five files make two rows, 8 + 2 × (240 + 22 + 8) = 548 high. An empty list still gets one
    // row.
    const int thumbH = thumbW * 3 / 4, labelH = 22, gap = 8;
    const int n = static_cast<int>(files.size());
    const int rows = std::max(1, (n + columns - 1) / columns);
    Sheet s{gap + columns * (thumbW + gap), gap + rows * (thumbH + labelH + gap), {}};
    s.px.assign(static_cast<size_t>(s.w) * s.h, 0xFFE8E8E8u);

    FT_Library lib = nullptr;
    FT_Face face = nullptr;
    // If either FreeType step fails, face stays null and every label is skipped; the thumbnails
    // are drawn just the same.
    if (FT_Init_FreeType(&lib) == 0 && FT_New_Face(lib, kLabelFont, 0, &face) == 0) FT_Set_Pixel_Sizes(face, 0, 14);
    for (int i = 0; i < n; ++i) {
        const int x = gap + (i % columns) * (thumbW + gap), y = gap + (i / columns) * (thumbH + labelH + gap);
        int w = 0, h = 0;
        std::vector<std::uint32_t> px;
        if (engine::DecodeImageFile(files[static_cast<size_t>(i)].c_str(), w, h, px) && w > 0 && h > 0) {
            // Kept in shape: a wide screen gets a lower thumbnail.
            const int th = std::min(thumbH, thumbW * h / w), tw = std::min(thumbW, thumbH * w / h);
            Thumbnail(px, w, h, s, x + (thumbW - tw) / 2, y + (thumbH - th) / 2, tw, th);
        } else {
            s.Fill(x, y, x + thumbW, y + thumbH, 0xFF909090u);
        }
        // The baseline sits 16 into the 22-pixel strip under the thumbnail; files beyond the end
        // of labels get none.
        if (face && i < static_cast<int>(labels.size()))
            Label(face, labels[static_cast<size_t>(i)], s, x + 2, y + thumbH + 16);
    }
    if (face) FT_Done_Face(face);
    if (lib) FT_Done_FreeType(lib);
    // The output's folder is created first, so the sheet can go into a directory that does not
    // exist yet.
    std::filesystem::create_directories(std::filesystem::path(out).parent_path());
    return engine::SavePng(out.c_str(), s.px.data(), s.w, s.h);
}

}  // namespace screens
