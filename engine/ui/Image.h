#pragma once
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

enum class ImageType {
    // The whole sprite stretched over the rectangle.
    Simple = 0,
    // Only the part `fillAmount` of the sprite, cut as `fillMethod` says.
    Filled = 1,
};

enum class FillMethod {
    // Cut by a vertical line; fillOrigin 0 fills from the left, 1 from the right.
    Horizontal = 0,
    // Cut by a horizontal line; fillOrigin 0 fills from the bottom, 1 from the top.
    Vertical = 1,
    // A sector about the centre; fillOrigin 0 starts at the bottom, 1 right, 2 top, 3 left.
    Radial360 = 2,
};

// A UI element that draws a sprite (or a plain colour without one) tinted by its colour.
class Image : public Graphic {
public:
    Image();

    Sprite* sprite() const { return spriteRef.Get(); }
    void SetSprite(Sprite* value) { spriteRef = value; }
    // In data files inside "fields": {"type": "Image", "fields": {"type": "Filled"}}.
    ImageType type() const { return typeValue; }
    void SetType(ImageType value) { typeValue = value; }
    FillMethod fillMethod() const { return fillMethodValue; }
    void SetFillMethod(FillMethod value) { fillMethodValue = value; }
    int fillOrigin() const { return fillOriginValue; }
    void SetFillOrigin(int value) { fillOriginValue = value; }
    // 0..1; values outside are clamped.
    float fillAmount() const { return fillAmountValue; }
    void SetFillAmount(float value);
    // Radial fills turn clockwise (default) or counter-clockwise from their origin.
    bool fillClockwise() const { return fillClockwiseValue; }
    void SetFillClockwise(bool value) { fillClockwiseValue = value; }
    // Draws the sprite at its own aspect ratio, centred in the rectangle.
    bool preserveAspect() const { return preserveAspectValue; }
    void SetPreserveAspect(bool value) { preserveAspectValue = value; }

    // Sizes the rectangle to the sprite's pixel size.
    void SetNativeSize();

    // The visible part of the rectangle, as fractions of it ((0, 0) bottom-left, (1, 1) top-right):
    // a polygon in counter-clockwise order that a triangle fan from its first point covers exactly
    // (a rectangle, or for radial fills a sector whose first point is the centre). Returns the
    // number of points: 0 when nothing shows, 4 for a rectangle, at most maxFillPoints.
    static constexpr int maxFillPoints = 7;
    int GetFillPolygon(Vector2 (&points)[maxFillPoints]) const;

    void Describe(Fields& f) override;

private:
    Ref<Sprite> spriteRef;
    ImageType typeValue = ImageType::Simple;
    FillMethod fillMethodValue = FillMethod::Horizontal;
    int fillOriginValue = 0;
    float fillAmountValue = 1;
    bool fillClockwiseValue = true;
    bool preserveAspectValue = false;
};

} // namespace engine
