/*
 * Reads a font description (an XML tree of glyph rectangles on one page picture) and keeps each
 * glyph in a singly linked list, with texture coordinates scaled to that page. It measures and
 * draws text by moving one shared sprite from glyph to glyph. Text of either form is turned into
 * UTF-16 and drawn one code unit at a time. The align a caller sets only shifts the next Draw,
 * because each Draw sets it back to TopLeft, even on null text.
 */
#include "engine/gui/BitmapFont.h"

#include "engine/core/Diag.h"
#include "engine/core/PackReader.h"
#include "engine/core/Utf.h"
#include "engine/gui/Sprite.h"
#include "engine/core/XmlFile.h"

#include <pugixml.hpp>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <string>

namespace engine {

namespace {

int Round(float v) { return static_cast<int>(std::lround(v)); }

// Far beyond any glyph page or letter of ours: a description with bigger numbers is damaged, and
// its sums would no longer fit an int.
constexpr int kMaxPagePixels = 16384;
constexpr int kMaxGlyphPixels = 4096;

bool Within(int v, int lo, int hi) { return v >= lo && v <= hi; }

// Pen positions add widths and the spacing the tables set: kept wide, handed out saturated.
int Saturated(long long v) { return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX)); }

// Each code unit adds its glyph's width plus spacing, trailing spacing included; a unit the font
// lacks adds only spacing. Example: with widths 10 and 12 and spacing 4, "ab" measures 30. The sum
// stops at the first newline.
template <class Ch>
int FirstLineLength(const BitmapFont& font, const Ch* text) {
    if (!text) return 0;
    long long len = 0;
    for (const Ch* p = text; *p && *p != Ch('\n'); ++p)
        len += static_cast<long long>(font.GlyphWidth(static_cast<int>(*p))) + font.spacing;
    return Saturated(len);
}

}  // namespace

BitmapFont::BitmapFont(PackReader& pages, const char* file) {
    Diag(std::string("loading font ") + (file ? file : ""));
    pugi::xml_document doc;
    pugi::xml_node root;
    if (file && LoadXmlFile(doc, file)) root = doc.first_child();
    if (!root) {
        Diag(std::string("Cant open file ") + (file ? file : "") + " Font not loaded ");
        // Without a description the font has no glyphs, so every GlyphWidth is 0.
        sprite = new engine::Sprite();
        return;
    }
    size = defaultSize = root.first_child().attribute("size").as_int();
    if (!Within(size, 0, kMaxGlyphPixels)) {
        Diag("font size " + std::to_string(size) + " is no size of a font; 0 is used");
        size = defaultSize = 0;
    }
    if (size == 0) Diag("size==0!!!");
    // Example: size 32 gives spacing 8.
    spacing = size / 4;

    const char* page = root.child("pages").first_child().attribute("file").as_string();
    sprite = new engine::Sprite(pages, page);
    sprite->SetBlendMode(BlendMode::Alpha);
    texture = sprite->GetTexture();
    // A page picture reporting no size is divided by 1 instead, so the coordinates stay finite.
    const float pw = static_cast<float>(sprite->imageSize.x > 0 ? sprite->imageSize.x : 1);
    const float ph = static_cast<float>(sprite->imageSize.y > 0 ? sprite->imageSize.y : 1);

    pugi::xml_node chars = root.child("chars");
    int dropped = 0;
    for (pugi::xml_node c = chars.first_child(); c; c = c.next_sibling()) {
        const int x = c.attribute("x").as_int(), y = c.attribute("y").as_int();
        const int width = c.attribute("width").as_int(), height = c.attribute("height").as_int();
        const int xoffset = c.attribute("xoffset").as_int(), yoffset = c.attribute("yoffset").as_int();
        // A glyph outside these bounds is skipped rather than clamped, and counted for the message
        // below.
        if (!Within(x, 0, kMaxPagePixels) || !Within(y, 0, kMaxPagePixels) || !Within(width, 0, kMaxGlyphPixels) ||
            !Within(height, 0, kMaxGlyphPixels) || !Within(xoffset, -kMaxGlyphPixels, kMaxGlyphPixels) ||
            !Within(yoffset, -kMaxGlyphPixels, kMaxGlyphPixels)) {
            ++dropped;
            continue;
        }
        auto* g = new Glyph;
        g->id = c.attribute("id").as_int();
        g->width = width;
        g->height = height;
        g->xoffset = xoffset;
        g->yoffset = yoffset;
        // Example: x 64 and width 16 on a page 256 wide give texLeft 0.25 and texRight 0.3125.
        g->texLeft = x / pw;
        g->texTop = y / ph;
        g->texRight = (x + g->width) / pw;
        g->texBottom = (y + g->height) / ph;
        // Each glyph is pushed at the front, so for a repeated id Find meets the later entry
        // first.
        g->next = glyphs;
        glyphs = g;
        ++glyphCount;
    }
    if (dropped) Diag(std::to_string(dropped) + " glyphs with impossible measures left out");
    const int declared = chars.attribute("count").as_int();
    // The counts also differ when glyphs were dropped above.
    if (declared != glyphCount) Diag("Count chars " + std::to_string(declared) + " not concide with chars count");
    sprite->SetSizePix(size, size);
    sprite->SetHotSpot(0, 0);
    sprite->SetLayer(100);
    align = engine::Anchor::TopLeft;
    Diag("fontLoaded");
}

BitmapFont::~BitmapFont() {
    delete sprite;
    while (glyphs) {
        Glyph* n = glyphs->next;
        delete glyphs;
        glyphs = n;
    }
}

// A linear search per code unit, so drawing costs glyph count times text length.
const BitmapFont::Glyph* BitmapFont::Find(int code) const {
    for (const Glyph* g = glyphs; g; g = g->next)
        if (g->id == code) return g;
    return nullptr;
}

int BitmapFont::GlyphWidth(int code) const {
    const Glyph* g = Find(code);
    return g ? g->width : 0;
}

int BitmapFont::TextWidth(const char* text) const { return text ? TextWidth(Utf8ToUtf16(text).c_str()) : 0; }

int BitmapFont::TextWidth(const char16_t* text) const { return FirstLineLength(*this, text); }

// Newlines are counted: null or empty text is one line, and "a\nb" gives 2 * size.
int BitmapFont::TextHeight(const char* text) const {
    int lines = 1;
    for (const char* p = text; p && *p; ++p) lines += *p == '\n';
    return size * lines;
}

void BitmapFont::DrawFormatted(int x, int y, const char* fmt, ...) {
    if (!fmt) return;
    va_list ap;
    va_start(ap, fmt);
    // vsnprintf cuts off what does not fit narrowText and still ends it with a zero.
    std::vsnprintf(narrowText, sizeof narrowText, fmt, ap);
    va_end(ap);
    Draw(x, y, narrowText);
}

void BitmapFont::DrawFormatted(int x, int y, const char16_t* fmt, ...) {
    if (!fmt) return;
    // There is no printf for UTF-16: format the UTF-8 form and convert back, cut to the buffer.
    const std::string f8 = Utf16ToUtf8(fmt);
    char buf[4 * (kWideMax + 1)];
    va_list ap;
    va_start(ap, fmt);
    std::vsnprintf(buf, sizeof buf, f8.c_str(), ap);
    va_end(ap);
    const std::u16string w = Utf8ToUtf16(buf);
    size_t n = std::min<size_t>(w.size(), kWideMax);
    // A cut right after a high surrogate would leave half a pair, so the count steps back one.
    if (n > 0 && n < w.size() && w[n - 1] >= 0xD800 && w[n - 1] <= 0xDBFF) --n;  // keep pairs whole
    std::copy(w.begin(), w.begin() + static_cast<long>(n), wideText);
    wideText[n] = 0;
    Draw(x, y, wideText);
}

void BitmapFont::Draw(int x, int y, const char* text) {
    if (!text) {
        align = engine::Anchor::TopLeft;
        return;
    }
    Draw(x, y, Utf8ToUtf16(text).c_str());
}

void BitmapFont::Draw(int x, int y, const char16_t* text) {
    if (!text || !sprite) {
        align = engine::Anchor::TopLeft;
        return;
    }
    // Offsets from align use the first line's width L and apply to every line.
    const float sx = sprite->scale.x, sy = sprite->scale.y;
    const int L = TextWidth(text);
    int offX = 0, offY = 0;
    switch (align) {
        case Anchor::Centre:
            // Example: with L 61 and sx 2, L/2 is 30 by integer division, so offX is 60.
            offX = Round(sx * static_cast<float>(L / 2));
            offY = Round(sy * size * 0.5f);
            break;
        case Anchor::TopRight:
            offX = L;
            offY = Round(sy);
            break;
        case Anchor::BottomRight:
            offX = L;
            offY = Round(sy * size);
            break;
        case Anchor::LeftCentre: offY = Round(sy * size * 0.5f); break;
        case Anchor::RightCentre:
            offX = L;
            offY = Round(sy * size * 0.5f);
            break;
        default: break;
    }
    long long c = 0;
    int line = 0;
    // c is the pen in unscaled pixels, scaled by sx at each glyph; a newline returns it to 0 and
    // moves down size * sy. Example: with x 100 and sx 2, after a glyph 10 wide and spacing 4 the
    // next glyph starts at 128.
    for (const char16_t* p = text; *p; ++p) {
        if (*p == u'\n') {
            ++line;
            c = 0;
            continue;
        }
        const int adv = DrawGlyph(*p, Round(sx * static_cast<float>(c) + x - offX),
                                  Round(sy * static_cast<float>(size) * static_cast<float>(line) + y - offY));
        c += static_cast<long long>(spacing) + adv;
    }
    align = engine::Anchor::TopLeft;
}

int BitmapFont::DrawGlyph(int code, int x, int y) {
    const Glyph* g = Find(code);
    // A code the font lacks draws nothing but advances by the width of the list's head, the last
    // glyph read.
    if (!g) return glyphs ? glyphs->width : 0;  // no glyphs at all: nothing to advance by
    sprite->SetPos(x, y + g->yoffset);
    sprite->SetTexelCoord(g->texLeft, g->texTop, g->texRight, g->texBottom);
    sprite->SetSizePix(g->width, g->height);
    sprite->Render();
    return g->width;
}

void BitmapFont::SetSize(float s) {
    if (sprite) sprite->SetSize(s, s);
}

// This is the x scale Draw applies to pen steps; it is 1 when there is no sprite.
float BitmapFont::GetSize() const { return sprite ? sprite->scale.x : 1.0f; }

void BitmapFont::SetColor(int argb) {
    if (sprite) sprite->SetColor(argb);
}

int BitmapFont::GetColor() const { return sprite ? sprite->GetColor() : 0; }

}  // namespace engine
