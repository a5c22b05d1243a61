/*
 * Keeps the mapping screen = shift + scale * table within range. Every setter changes the scale or
 * the shift and then calls Clamp, which holds the scale between MinScale and MaxScale and bounds
 * the shift on each axis. SetScreen and SetTable first note whether the whole table was shown and
 * which table point was in the middle, and bring that back after the resize.
 */
#include "game/board/TableView.h"

#include <algorithm>
#include <cmath>

namespace jigsaw {

void TableView::SetScreen(int w, int h) {
    const bool whole = Whole();
    const engine::PointF c = Centre();
    // Sizes of at least 1 keep the scale ratios from dividing by zero.
    screenW = static_cast<float>(std::max(1, w));
    screenH = static_cast<float>(std::max(1, h));
    if (whole) ShowAll();
    else Set(scale, c);
}

void TableView::SetTable(float w, float h) {
    const bool whole = Whole();
    const engine::PointF c = Centre();
    // A size that is not finite falls back to 1.
    tableW = std::max(1.0f, std::isfinite(w) ? w : 1.0f);
    tableH = std::max(1.0f, std::isfinite(h) ? h : 1.0f);
    if (whole) ShowAll();
    else Set(scale, c);
}

// The scale that fits the table on both axes: a 1920x1080 screen and a 3840x1080 table give
// min(0.5, 1) = 0.5.
float TableView::MinScale() const { return std::min(screenW / tableW, screenH / tableH); }

// Never below MinScale, so a table much smaller than the screen can still be shown whole.
float TableView::MaxScale() const { return std::max(MinScale(), kMaxScale); }

void TableView::ShowAll() {
    scale = MinScale();
    Clamp();
}

engine::PointF TableView::Centre() const { return ToTable({screenW / 2.0f, screenH / 2.0f}); }

void TableView::Set(float newScale, engine::PointF centre) {
    // A scale that is not finite shows the whole table, and a centre that is not finite falls back
    // to the table's middle.
    scale = std::isfinite(newScale) ? std::clamp(newScale, MinScale(), MaxScale()) : MinScale();
    const float cx = std::isfinite(centre.x) ? centre.x : tableW / 2.0f;
    const float cy = std::isfinite(centre.y) ? centre.y : tableH / 2.0f;
    shift = engine::PointF(screenW / 2.0f - scale * cx, screenH / 2.0f - scale * cy);
    Clamp();
}

void TableView::ZoomAt(float factor, engine::PointF screenPoint) {
    // Turns away zero, negative, NaN (which fails the > test) and infinite factors.
    if (!(factor > 0.0f) || !std::isfinite(factor)) return;
    const engine::PointF t = ToTable(screenPoint);
    scale = std::clamp(scale * factor, MinScale(), MaxScale());
    // Chosen so that screenPoint = shift + scale * t still holds at the new scale.
    shift = engine::PointF(screenPoint.x - scale * t.x, screenPoint.y - scale * t.y);
    Clamp();
}

void TableView::Pan(float dx, float dy) {
    shift = engine::PointF(shift.x + dx, shift.y + dy);
    Clamp();
}

void TableView::SetShift(engine::PointF s) {
    shift = s;
    Clamp();
}

void TableView::Show(const TableRect& r) {
    const float w = r.right - r.left, h = r.bottom - r.top;
    // A little room around it, so the pieces are not on the screen's edge.
    const float room = 1.2f;
    // Too big at this scale once 20% of room is added: zoom to fit and centre on it.
    if (w * room * scale > screenW || h * room * scale > screenH) {
        const float fit = std::min(screenW / (w * room), screenH / (h * room));
        Set(fit, {(r.left + r.right) / 2.0f, (r.top + r.bottom) / 2.0f});
        return;
    }
    const TableRect v = Visible();
    const float mx = (v.right - v.left - w) / 2.0f, my = (v.bottom - v.top - h) / 2.0f;
    float dx = 0.0f, dy = 0.0f;
    // Otherwise pan just enough to bring the far edge in, plus up to 20% of the rectangle's size
    // as margin, but never more than half the spare visible width.
    if (r.left < v.left) dx = v.left - r.left + std::min(mx, (room - 1.0f) * w);
    else if (r.right > v.right) dx = v.right - r.right - std::min(mx, (room - 1.0f) * w);
    if (r.top < v.top) dy = v.top - r.top + std::min(my, (room - 1.0f) * h);
    else if (r.bottom > v.bottom) dy = v.bottom - r.bottom - std::min(my, (room - 1.0f) * h);
    // The offsets are in table units and Pan takes screen pixels.
    Pan(dx * scale, dy * scale);
}

engine::PointF TableView::ToTable(engine::PointF p) const { return {(p.x - shift.x) / scale, (p.y - shift.y) / scale}; }

engine::PointF TableView::ToScreen(engine::PointF p) const { return {shift.x + scale * p.x, shift.y + scale * p.y}; }

TableRect TableView::Visible() const {
    const engine::PointF a = ToTable({0.0f, 0.0f}), b = ToTable({screenW, screenH});
    return {a.x, a.y, b.x, b.y};
}

void TableView::Clamp() {
    scale = std::clamp(scale, MinScale(), MaxScale());
    auto axis = [this](float& s, float screen, float table) {
        const float shown = table * scale;
        // A table narrower than the screen is centred (800 shown on 1000 gives a shift of 100); a
        // wider one keeps its shift between screen - shown and 0, so no gap shows at either edge.
        if (shown <= screen) s = (screen - shown) / 2.0f;
        else s = std::clamp(s, screen - shown, 0.0f);
    };
    axis(shift.x, screenW, tableW);
    axis(shift.y, screenH, tableH);
}

}  // namespace jigsaw
