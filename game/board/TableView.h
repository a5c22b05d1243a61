#pragma once
// Which part of the table the screen shows: screen = shift + scale * table. The view never leaves
// the table: zoomed in it keeps inside it, and where the table is narrower than the screen it
// sits in the middle. Its smallest scale shows the whole table, its largest puts two screen pixels
// on a pixel of the picture.
#include "engine/core/Point.h"

namespace jigsaw {

struct TableRect {
    float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
    bool Overlaps(const TableRect& o) const {
        return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
    }
    bool Contains(engine::PointF p) const { return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom; }
};

class TableView {
public:
    static constexpr float kMaxScale = 2.0f;
    // One wheel notch or one press of + or -.
    static constexpr float kZoomStep = 1.25f;

    // Both keep the place shown as far as the new sizes allow.
    void SetScreen(int w, int h);
    void SetTable(float w, float h);
    float TableW() const { return tableW; }
    float TableH() const { return tableH; }

    float Scale() const { return scale; }
    engine::PointF Shift() const { return shift; }
    float MinScale() const;
    float MaxScale() const;
    // Whether the whole table is shown.
    bool Whole() const { return scale <= MinScale(); }

    void ShowAll();
    // The table point at the screen's middle and the scale, as a save keeps them; out-of-range
    // values are brought into range.
    engine::PointF Centre() const;
    void Set(float newScale, engine::PointF centre);
    // Zooms by `factor` keeping the table point under `screenPoint` where it is.
    void ZoomAt(float factor, engine::PointF screenPoint);
    // The table moves with the hand: (dx, dy) screen pixels.
    void Pan(float dx, float dy);
    // The shift `s`, as far as the table allows.
    void SetShift(engine::PointF s);
    // Moves the view the least so that `r` is in it, zooming out when it does not fit.
    void Show(const TableRect& r);

    engine::PointF ToTable(engine::PointF screenPoint) const;
    engine::PointF ToScreen(engine::PointF tablePoint) const;
    // The part of the table on the screen.
    TableRect Visible() const;

private:
    void Clamp();

    float screenW = 1.0f, screenH = 1.0f;
    float tableW = 1.0f, tableH = 1.0f;
    float scale = 1.0f;
    engine::PointF shift{0.0f, 0.0f};
};

}  // namespace jigsaw
