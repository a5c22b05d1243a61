/*
 * Integer and float two-component points with componentwise sums and differences; the float kind
 * also scales by a factor and updates in place, and neither rounds nor normalises anything.
 */
#pragma once

namespace engine {

struct Point {
    int x = 0;
    int y = 0;
    constexpr Point() = default;
    constexpr Point(int x_, int y_) : x(x_), y(y_) {}
    constexpr Point operator+(const Point& o) const { return {x + o.x, y + o.y}; }
    constexpr Point operator-(const Point& o) const { return {x - o.x, y - o.y}; }
    // Defaulted: equal only when both x and y are.
    constexpr bool operator==(const Point&) const = default;
};

struct PointF {
    float x = 0.0f;
    float y = 0.0f;
    constexpr PointF() = default;
    constexpr PointF(float x_, float y_) : x(x_), y(y_) {}
    constexpr PointF operator+(const PointF& o) const { return {x + o.x, y + o.y}; }
    constexpr PointF operator-(const PointF& o) const { return {x - o.x, y - o.y}; }
    constexpr PointF operator*(float k) const { return {x * k, y * k}; }
    // Division by zero follows float rules, so each component becomes infinite or NaN.
    constexpr PointF operator/(float k) const { return {x / k, y / k}; }
    PointF& operator+=(const PointF& o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    PointF& operator-=(const PointF& o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    PointF& operator*=(float k) {
        x *= k;
        y *= k;
        return *this;
    }
    // Exact float comparison: 0.0f and -0.0f compare equal, and a point holding NaN never equals
    // anything, itself included.
    constexpr bool operator==(const PointF&) const = default;
};

}  // namespace engine
