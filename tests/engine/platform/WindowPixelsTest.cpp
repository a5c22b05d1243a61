// The mouse's window points as the drawable's pixels, and aimed pixels back to points.
#include "engine/platform/WindowPixels.h"

#include <gtest/gtest.h>

namespace {

using engine::Point;
using engine::WindowPixels;

// One table row: the window's measures, a point in window coordinates and the pixel expected under
// it, with name labelling a failing row.
struct Mapping {
    const char* name;
    WindowPixels window;
    Point point, pixel;
};

TEST(WindowPixels, MapsAPointToThePixelUnderItsMiddle) {
    // A point maps to the pixel under its middle. At double density, point (100, 50) has its
    // middle at (100.5, 50.5), which is (201, 101) in pixels. At 1.5, point 3 gives 3.5 × 1.5 =
    // 5.25, so pixel 5. A size of zero maps one to one.
    const Mapping cases[] = {
        {"equal measures (X11)", {1280, 800, 1280, 800}, {639, 401}, {639, 401}},
        {"double density", {1280, 720, 2560, 1440}, {100, 50}, {201, 101}},
        {"the far corner at double density", {1280, 720, 2560, 1440}, {1279, 719}, {2559, 1439}},
        {"one and a half", {1280, 800, 1920, 1200}, {3, 5}, {5, 8}},
        {"left of and above the window, as a drag reports it", {1280, 720, 2560, 1440}, {-1, -3}, {-1, -5}},
        {"a size not known yet", {0, 0, 0, 0}, {37, 41}, {37, 41}},
    };
    for (const Mapping& c : cases) {
        EXPECT_EQ(c.window.ToPixels(c.point.x, c.point.y), c.pixel) << c.name;
        // The pixel must also map back to the very point it came from.
        EXPECT_EQ(c.window.ToPoints(c.pixel.x, c.pixel.y), c.point) << c.name << ", back";
    }
}

TEST(WindowPixels, EveryPointComesBackFromItsPixelAtAnyDensity) {
    const WindowPixels windows[] = {
        {1000, 700, 1100, 770}, {1000, 700, 1500, 1050}, {1000, 700, 2000, 1400}, {1000, 700, 3000, 2100}};
    for (const WindowPixels& w : windows)
        for (int x = -5; x < w.pointsW + 5; ++x) {
            // Taking y as x modulo the height sweeps y as well. For negative x the remainder is
            // negative in C++, so points left of and above the window are covered too.
            const Point p = w.ToPixels(x, x % w.pointsH);
            ASSERT_EQ(w.ToPoints(p.x, p.y), Point(x, x % w.pointsH)) << "at " << x << " of " << w.pixelsW;
            const double r = static_cast<double>(w.pixelsW) / w.pointsW;
            // The pixel's middle must lie in the point's span [x·r, (x+1)·r), where r is the
            // density: 1.1, 1.5, 2 and 3 here.
            ASSERT_TRUE(p.x + 0.5 >= x * r && p.x + 0.5 < (x + 1) * r)
                << "pixel " << p.x << " is not under point " << x;
        }
}

}  // namespace
