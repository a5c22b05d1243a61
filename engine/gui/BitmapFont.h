#pragma once
// Bitmap fonts: a glyph picture plus its BMFont XML description. Text is UTF-16 inside
// (UTF-8 on the narrow entry points), drawn glyph by glyph with one re-cut sprite.
#include "engine/gui/Anchor.h"

#include <cstdint>
#include <string>

namespace engine {
class Sprite;
}

namespace engine {

class PackReader;

class BitmapFont {
public:
    struct Glyph {
        int id = 0;
        float texLeft = 0, texTop = 0, texRight = 0, texBottom = 0;
        int width = 0, height = 0;
        int xoffset = 0, yoffset = 0;
        Glyph* next = nullptr;
    };

    // The description `file` (a plain file) with its glyph page from `pages`.
    BitmapFont(PackReader& pages, const char* file);
    ~BitmapFont();
    BitmapFont(const BitmapFont&) = delete;
    BitmapFont& operator=(const BitmapFont&) = delete;

    // printf-formatted; the result is cut to the buffer, never written past it.
    void DrawFormatted(int x, int y, const char* fmt, ...) __attribute__((format(printf, 4, 5)));
    void DrawFormatted(int x, int y, const char16_t* fmt, ...);
    void Draw(int x, int y, const char* text);
    void Draw(int x, int y, const char16_t* text);
    int DrawGlyph(int code, int x, int y);

    int TextWidth(const char* text) const;
    int TextWidth(const char16_t* text) const;
    int TextHeight(const char* text) const;
    int GlyphWidth(int code) const;

    void SetSize(float s);
    float GetSize() const;
    void SetColor(int argb);
    int GetColor() const;
    void SetDefaultHeight() { size = defaultSize; }

    const Glyph* Find(int code) const;

    static constexpr int kNarrowMax = 595;
    static constexpr int kWideMax = 599;

    std::uint32_t texture = 0;
    int defaultSize = 0;
    int size = 0;
    int glyphCount = 0;
    int spacing = 0;
    engine::Sprite* sprite = nullptr;
    Glyph* glyphs = nullptr;
    char narrowText[kNarrowMax + 1] = {};
    char16_t wideText[kWideMax + 1] = {};
    // Where the point a text is drawn at lies on the text; back to TopLeft after each draw.
    Anchor align = Anchor::TopLeft;
};

}  // namespace engine
