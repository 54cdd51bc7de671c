/*
 * Computes a canvas's pixels per unit from its size in pixels. Canvas::Layout asks for the factor;
 * enabling or disabling the scaler lays the canvas out at once if it is active.
 */
#include "engine/ui/CanvasScaler.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Fields.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"
#include <cmath>

namespace engine {

CanvasScaler::CanvasScaler() {
    SetTicks(false, false);
}

void CanvasScaler::Describe(Fields& f) {
    f("uiScaleMode", uiScaleMode);
    f("scaleFactor", scaleFactor);
    f("referenceResolution", referenceResolution);
    f("screenMatchMode", screenMatchMode);
    f("matchWidthOrHeight", matchWidthOrHeight);
}

float CanvasScaler::ComputeScaleFactor(Vector2 pixels) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor;
    // Keeps zero and negative sizes out of the divisions and logarithms below.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || pixels.x <= 0 || pixels.y <= 0) return 1;
    const float ratioX = pixels.x / referenceResolution.x;
    const float ratioY = pixels.y / referenceResolution.y;
    switch (screenMatchMode) {
    case ScreenMatchMode::MatchWidthOrHeight: {
        // For 1600x600 pixels and a reference of 800x600 the ratios are 2 and 1, their logs 1 and
        // 0; a match of 0.5 gives 2^0.5, about 1.41.
        const float blend =
            Mathf::LerpUnclamped(std::log2(ratioX), std::log2(ratioY), Mathf::Clamp01(matchWidthOrHeight));
        return std::exp2(blend);
    }
    case ScreenMatchMode::Expand:
        return Mathf::Min(ratioX, ratioY);
    case ScreenMatchMode::Shrink:
        return Mathf::Max(ratioX, ratioY);
    }
    return 1;
}

void CanvasScaler::OnEnable() {
    if (Canvas* canvas = GetComponent<Canvas>(); canvas && canvas->isActiveAndEnabled()) canvas->Relayout();
}

void CanvasScaler::OnDisable() {
    if (Canvas* canvas = GetComponent<Canvas>(); canvas && canvas->isActiveAndEnabled()) {
        // Must precede Relayout, which reads the field; otherwise the scaler's last factor would
        // stay on the canvas.
        canvas->scaleFactor = 1;
        canvas->Relayout();
    }
}

} // namespace engine
