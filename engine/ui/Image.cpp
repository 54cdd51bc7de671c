/*
 * Keeps the sprite and fill settings of an image and turns them into the polygon that shows, in
 * fractions of the rectangle. GetFillPolygon handles empty and full fills first, then the straight
 * cuts, and builds a sector for what remains.
 */
#include "engine/ui/Image.h"
#include "engine/data/Fields.h"
#include "engine/math/Mathf.h"
#include "engine/ui/LayoutRect.h"
#include <cmath>

namespace engine {
namespace {

// Where the ray from the centre at `degrees` (counter-clockwise from +x) leaves the unit square.
Vector2 SquareEdgePoint(float degrees) {
    const float radians = degrees * Mathf::Deg2Rad;
    const Vector2 d{std::cos(radians), std::sin(radians)};
    // Scales the longer component to 0.5, the distance from centre to side. At 45° both are about
    // 0.707, so reach is 0.707 and the point is (1, 1); the clamp absorbs rounding.
    const float reach = 0.5f / Mathf::Max(Mathf::Abs(d.x), Mathf::Abs(d.y));
    return {Mathf::Clamp01(0.5f + d.x * reach), Mathf::Clamp01(0.5f + d.y * reach)};
}

} // namespace

Image::Image() = default;

void Image::Describe(Fields& f) {
    Graphic::Describe(f);
    f("sprite", spriteRef);
    f("type", typeValue);
    f("fillMethod", fillMethodValue);
    f("fillOrigin", fillOriginValue);
    f.Property("fillAmount", &Image::fillAmount, &Image::SetFillAmount);
    f("fillClockwise", fillClockwiseValue);
    f("preserveAspect", preserveAspectValue);
}

void Image::SetFillAmount(float value) {
    fillAmountValue = Mathf::Clamp01(value);
}

void Image::SetNativeSize() {
    LayoutRect* rect = rectTransform();
    Sprite* s = sprite();
    if (!rect || !s) return;
    // Equal anchors span nothing of the parent, so the size delta alone becomes the size.
    rect->SetAnchorMax(rect->anchorMin());
    rect->SetSizeDelta(s->size());
}

int Image::GetFillPolygon(Vector2 (&points)[maxFillPoints]) const {
    const float a = typeValue == ImageType::Filled ? fillAmountValue : 1.0f;
    if (a <= 0) return 0;
    auto box = [&](float x0, float y0, float x1, float y1) {
        points[0] = {x0, y0};
        points[1] = {x1, y0};
        points[2] = {x1, y1};
        points[3] = {x0, y1};
        return 4;
    };
    // A full radial fill leaves here too, so a sector needs at most the centre, two edge points
    // and four corners: seven.
    if (a >= 1) return box(0, 0, 1, 1);
    switch (fillMethodValue) {
    case FillMethod::Horizontal:
        return fillOriginValue == 1 ? box(1 - a, 0, 1, 1) : box(0, 0, a, 1);
    case FillMethod::Vertical:
        return fillOriginValue == 1 ? box(0, 1 - a, 1, 1) : box(0, 0, 1, a);
    case FillMethod::Radial360:
        break;
    }
    static constexpr float originAngles[4] = {-90, 0, 90, 180}; // bottom, right, top, left
    const float sweep = a * 360;
    // The mask keeps the index inside the table: origin 5 reads as 1.
    const float origin = originAngles[fillOriginValue & 3];
    // A clockwise fill ends at its origin, which keeps the points counter-clockwise. Origin 2,
    // clockwise, amount 0.25 runs from 0° to 90°: centre, (1, 0.5), corner (1, 1), (0.5, 1).
    const float from = fillClockwiseValue ? origin - sweep : origin;
    const float to = from + sweep;
    int n = 0;
    points[n++] = {0.5f, 0.5f};
    points[n++] = SquareEdgePoint(from);
    // Corners lie at 45° + k·90°; take those strictly inside the sector, in order.
    for (float corner = std::floor((from - 45) / 90) * 90 + 45 + 90; corner < to; corner += 90)
        if (corner > from) points[n++] = SquareEdgePoint(corner);
    points[n++] = SquareEdgePoint(to);
    return n;
}

} // namespace engine
