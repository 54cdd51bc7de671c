#pragma once
#include "engine/core/Component.h"
#include "engine/math/Vector2.h"

namespace engine {

enum class ScaleMode {
    // Canvas units are `scaleFactor` pixels whatever the screen.
    ConstantPixelSize = 0,
    // The canvas is scaled so that `referenceResolution` fits the screen as `screenMatchMode` says.
    ScaleWithScreenSize = 1,
};

enum class ScreenMatchMode {
    // Blends matching the width (0) and the height (1) by `matchWidthOrHeight`, on a log scale so
    // that doubling one side and halving the other cancel out.
    MatchWidthOrHeight = 0,
    // The whole reference resolution stays visible (the smaller ratio).
    Expand = 1,
    // The reference resolution fills the screen, cropping (the larger ratio).
    Shrink = 2,
};

// Sets the scale factor of the root canvas on its object, so UI authored for one resolution fits
// others. Field changes apply at the canvas's next layout (every frame, or Canvas::Relayout).
class CanvasScaler : public Component {
public:
    CanvasScaler();

    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    // ConstantPixelSize: pixels per canvas unit.
    float scaleFactor = 1;
    // ScaleWithScreenSize: the resolution the UI was authored for, in canvas units.
    Vector2 referenceResolution{800, 600};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    // 0 matches the width, 1 the height, between them a log-scale blend.
    float matchWidthOrHeight = 0;

    void Describe(Fields& f) override;

    // The scale factor for a canvas covering `pixels`.
    float ComputeScaleFactor(Vector2 pixels) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
