#pragma once
// The renderer's records: textured quads and triangles, float colours, blend modes.
#include <cstdint>

namespace engine {

// 0 opaque, 1 transparency, 2 additive, 3 additive with brightened colour,
// 4 point sprites with transparency, 5 additive point sprites.
using BlendMode = int;

struct QuadVertex {
    float x = 0, y = 0;  // design pixels, y downward
    float u = 0, v = 0;
};

// Corners in the order top-left, bottom-left, bottom-right, top-right.
struct Quad {
    QuadVertex v[4];
    std::uint32_t texture = 0;
    BlendMode blend = 1;
    int layer = 50;
    std::uint32_t color = 0xFFFFFFFFu;
};

struct Triangle {
    QuadVertex v[3];
    std::uint32_t texture = 0;
    BlendMode blend = 1;
    int layer = 50;
    std::uint32_t color = 0xFFFFFFFFu;
};

struct ColorF {
    float r = 0, g = 0, b = 0, a = 0;
    ColorF() = default;
    ColorF(float r_, float g_, float b_, float a_) : r(r_), g(g_), b(b_), a(a_) {}
    explicit ColorF(std::uint32_t argb)
        : r(((argb >> 16) & 0xFF) / 255.0f), g(((argb >> 8) & 0xFF) / 255.0f), b((argb & 0xFF) / 255.0f),
          a((argb >> 24) / 255.0f) {}
    ColorF operator+(const ColorF& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    ColorF operator-(const ColorF& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    ColorF operator*(float k) const { return {r * k, g * k, b * k, a * k}; }
    bool ThisIsColor() const { return r > 0 || g > 0 || b > 0; }
    static std::uint32_t Channel(float v) {
        if (!(v > 0.0f)) return 0;
        if (v >= 1.0f) return 255;
        return static_cast<std::uint32_t>(v * 255.0f + 0.5f);
    }
    std::uint32_t ToARGB() const { return (Channel(a) << 24) | (Channel(r) << 16) | (Channel(g) << 8) | Channel(b); }
};

} // namespace engine
