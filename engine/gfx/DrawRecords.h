#pragma once
// The renderer's records: textured quads and triangles, float colours, blend modes.
#include <cstdint>
#include "engine/gfx/ColorF.h"

namespace engine {

// How a draw mixes with what is under it; the device is handed the number.
enum class BlendMode {
    Opaque = 0,
    Alpha = 1,  // transparency
    Additive = 2,
    AdditiveBright = 3,  // additive, the colour brightened
    PointAlpha = 4,      // point sprites with transparency
    PointAdditive = 5,   // additive point sprites
};

struct QuadVertex {
    float x = 0, y = 0;  // design pixels, y downward
    float u = 0, v = 0;
};

// Corners in the order top-left, bottom-left, bottom-right, top-right.
struct Quad {
    QuadVertex v[4];
    std::uint32_t texture = 0;
    BlendMode blend = BlendMode::Alpha;
    int layer = 50;
    std::uint32_t color = 0xFFFFFFFFu;
};

struct Triangle {
    QuadVertex v[3];
    std::uint32_t texture = 0;
    BlendMode blend = BlendMode::Alpha;
    int layer = 50;
    std::uint32_t color = 0xFFFFFFFFu;
};

}  // namespace engine
