#pragma once
#include "engine/math/Vector2.h"
#include <iosfwd>

namespace engine {

// An axis-aligned rectangle: corner (x, y) and size (width, height). xMin is x and xMax is
// x + width (likewise for y), so a negative width puts xMax left of xMin.
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float width, float height) : x(x), y(y), width(width), height(height) {}
    constexpr Rect(Vector2 position, Vector2 size)
        : x(position.x), y(position.y), width(size.x), height(size.y) {}
    static constexpr Rect MinMaxRect(float xMin, float yMin, float xMax, float yMax) {
        return {xMin, yMin, xMax - xMin, yMax - yMin};
    }

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 position() const { return {x, y}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 min() const { return {xMin(), yMin()}; }
    constexpr Vector2 max() const { return {xMax(), yMax()}; }
    constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }

    // True when xMin ≤ p.x < xMax and yMin ≤ p.y < yMax (half-open, so tiled rectangles never share a
    // point). A rectangle with a negative size contains nothing unless `allowInverse` is set, which
    // treats it as the same area with its size made positive.
    constexpr bool Contains(Vector2 p, bool allowInverse = false) const {
        if (allowInverse) {
            Rect n = Normalized();
            return n.Contains(p);
        }
        return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax();
    }
    // True when the two areas share interior points; rectangles that only touch do not overlap.
    // Negative sizes are made positive first.
    constexpr bool Overlaps(const Rect& other) const {
        Rect a = Normalized();
        Rect b = other.Normalized();
        return a.xMin() < b.xMax() && a.xMax() > b.xMin() && a.yMin() < b.yMax() && a.yMax() > b.yMin();
    }
    // The same area with width and height made non-negative.
    constexpr Rect Normalized() const {
        Rect n = *this;
        if (n.width < 0) n.x += n.width, n.width = -n.width;
        if (n.height < 0) n.y += n.height, n.height = -n.height;
        return n;
    }
};

constexpr bool operator==(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
constexpr bool operator!=(const Rect& a, const Rect& b) {
    return !(a == b);
}

std::ostream& operator<<(std::ostream& out, const Rect& r);

} // namespace engine
