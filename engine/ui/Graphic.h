#pragma once
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {

class Camera;
class Canvas;
class LayoutRect;

// Base of the drawn UI elements (images and texts): a tint colour and whether the element is a
// target of pointer events. It fills its object's LayoutRect.
class Graphic : public Component {
public:
    Graphic();
    ~Graphic() override;

    Color color() const { return colorValue; }
    void SetColor(Color value) { colorValue = value; }
    // True (default): pointer events that hit the rectangle stop here.
    bool raycastTarget() const { return raycastTargetValue; }
    void SetRaycastTarget(bool value);

    // The object's LayoutRect, or nullptr on an object without one.
    LayoutRect* rectTransform() const;
    // The nearest enabled canvas on the object or above it.
    Canvas* canvas() const;
    // The colour's alpha times the alphas of the canvas groups over the object: what is drawn.
    float drawnAlpha() const;
    // True when `screenPoint` (pixels) seen through `eventCamera` (null: overlay) lies inside the
    // rectangle.
    virtual bool Raycast(Vector2 screenPoint, const Camera* eventCamera) const;

    void Describe(Fields& f) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Color colorValue = Color::white();
    bool raycastTargetValue = true;
};

} // namespace engine
