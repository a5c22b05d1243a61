#pragma once
// A window measured in points and drawn in pixels: on a high-density display the drawable has
// more pixels than the window has points. The game lays out and draws in pixels, so the mouse's
// points are mapped to them (and aimed pixels back to points). Where the two are equal, as under
// X11, the mapping changes nothing.
#include "engine/core/Point.h"

namespace engine {

struct WindowPixels {
    int pointsW = 0, pointsH = 0;  // the window's size as the window system measures it
    int pixelsW = 0, pixelsH = 0;  // its drawable's

    // The drawable pixel under a window point (outside the window too, as a drag reports it). A
    // size not known yet maps nothing.
    Point ToPixels(int x, int y) const;
    // The window point that holds a drawable pixel.
    Point ToPoints(int x, int y) const;
    // A size in points as pixels, rounded.
    Point SizeInPixels(int w, int h) const;
};

}  // namespace engine
