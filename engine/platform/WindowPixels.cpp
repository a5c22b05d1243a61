#include "engine/platform/WindowPixels.h"

#include <cmath>

namespace engine {

namespace {

// The unit of the other measure under the middle of this one: a pixel and the point holding it
// map to each other both ways, and a point left of or above the window stays outside it.
int Scaled(int v, int to, int from) {
    if (to <= 0 || from <= 0 || to == from) return v;
    return static_cast<int>(std::floor((static_cast<double>(v) + 0.5) * to / from));
}

}  // namespace

Point WindowPixels::ToPixels(int x, int y) const { return {Scaled(x, pixelsW, pointsW), Scaled(y, pixelsH, pointsH)}; }

Point WindowPixels::ToPoints(int x, int y) const { return {Scaled(x, pointsW, pixelsW), Scaled(y, pointsH, pixelsH)}; }

Point WindowPixels::SizeInPixels(int w, int h) const {
    if (pointsW <= 0 || pointsH <= 0 || pixelsW <= 0 || pixelsH <= 0) return {w, h};
    return {static_cast<int>(std::lround(static_cast<double>(w) * pixelsW / pointsW)),
            static_cast<int>(std::lround(static_cast<double>(h) * pixelsH / pointsH))};
}

}  // namespace engine
