/*
 * Holds what drawn UI elements have in common and tests pointer hits against their rectangle.
 * Enabling, disabling, destruction and a real change of the raycast flag are reported to
 * UiChanges, while a colour change is not. Rectangle, canvas and group alpha are looked up on each
 * call instead of being stored.
 */
#include "engine/ui/Graphic.h"
#include "engine/core/ComponentCast.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Fields.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/UiChanges.h"

namespace engine {

Graphic::Graphic() {
    SetTicks(false, false);
}

Graphic::~Graphic() {
    UiChanges::TargetsChanged();
}

void Graphic::OnEnable() {
    UiChanges::TargetsChanged();
}

void Graphic::OnDisable() {
    UiChanges::TargetsChanged();
}

void Graphic::SetRaycastTarget(bool value) {
    if (value == raycastTargetValue) return;
    raycastTargetValue = value;
    UiChanges::TargetsChanged();
}

void Graphic::Describe(Fields& f) {
    f.Property("color", &Graphic::color, &Graphic::SetColor);
    f.Property("raycastTarget", &Graphic::raycastTarget, &Graphic::SetRaycastTarget);
}

LayoutRect* Graphic::rectTransform() const {
    return ComponentCast<LayoutRect>(&transform());
}

Canvas* Graphic::canvas() const {
    return Canvas::Find(sceneObject());
}

float Graphic::drawnAlpha() const {
    return colorValue.a * CanvasGroup::GetAlpha(sceneObject());
}

// Geometry alone decides: neither the raycast flag nor the enabled state is consulted. An object
// without a LayoutRect is never hit.
bool Graphic::Raycast(Vector2 screenPoint, const Camera* eventCamera) const {
    const LayoutRect* rect = rectTransform();
    return rect && LayoutUtility::RectangleContainsScreenPoint(*rect, screenPoint, eventCamera);
}

} // namespace engine
