/*
 * Channel arithmetic is left unclamped; only packing back clamps each channel to 0 to 255.
 */
#pragma once
// A colour as four floats from 0 to 1, made from a packed 0xAARRGGBB.
#include <cstdint>

namespace engine {

struct ColorF {
    float r = 0, g = 0, b = 0, a = 0;
    ColorF() = default;
    ColorF(float r_, float g_, float b_, float a_) : r(r_), g(g_), b(b_), a(a_) {}
    // 0x80FF0000 gives a 128/255 (about 0.502), r 1, g and b 0.
    explicit ColorF(std::uint32_t argb)
        : r(((argb >> 16) & 0xFF) / 255.0f),
          g(((argb >> 8) & 0xFF) / 255.0f),
          b((argb & 0xFF) / 255.0f),
          a((argb >> 24) / 255.0f) {}
    ColorF operator+(const ColorF& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    ColorF operator-(const ColorF& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    ColorF operator*(float k) const { return {r * k, g * k, b * k, a * k}; }
    // Looks at r, g and b only, so fully transparent red still counts.
    bool ThisIsColor() const { return r > 0 || g > 0 || b > 0; }
    static std::uint32_t Channel(float v) {
        // Also sends NaN to 0; in range it rounds to nearest, so 0.5 packs as 128.
        if (!(v > 0.0f)) return 0;
        if (v >= 1.0f) return 255;
        return static_cast<std::uint32_t>(v * 255.0f + 0.5f);
    }
    std::uint32_t ToARGB() const { return (Channel(a) << 24) | (Channel(r) << 16) | (Channel(g) << 8) | Channel(b); }
};

}  // namespace engine
