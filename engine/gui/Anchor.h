#pragma once
// A place on a rectangle: where a sprite's hot spot lies on its picture, and where the point a
// text is drawn at lies on the text.
namespace engine {

enum class Anchor {
    Centre = 0,
    TopLeft = 1,
    TopRight = 2,
    BottomLeft = 3,
    BottomRight = 4,
    TopCentre = 5,
    LeftCentre = 7,
    RightCentre = 8,
};

}  // namespace engine
