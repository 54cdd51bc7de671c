#pragma once
#include "Kestrion/InputEventArgs.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {
class Image;
class LayoutRect;
} // namespace engine

namespace Orvanta::Kestrion {

class PlayerManager;

// The aim marker of the gameplay canvas. On each drag event the marker is placed from the
// pointer's absolute screen position (x and y mapped from -200..200 onto the two ranges, y
// reversed, then clamped) around the anchored position it had at its first frame; every frame its
// image is tinted red while the craft's active weapon rests its aim on an enemy, white otherwise.
class UIAimHandler : public engine::Component {
public:
    static constexpr engine::Color kCaptureColor{0.9f, 0.1f, 0.1f, 1.0f};

    // The marker's rectangle; its own when not set.
    engine::Ref<engine::LayoutRect> rectTransform;
    engine::Ref<engine::Image> aim;
    // Limits of the marker's offset from its first position, canvas units (min, max).
    engine::Vector2 horizontalRange{-400, 400};
    engine::Vector2 verticalRange{-400, 400};

    void Describe(engine::Fields& f) override;

protected:
    void Wake() override;
    void OnEnable() override;
    void OnDisable() override;
    void FirstFrame() override;
    void FrameTick() override;

private:
    void InputManager_OnStartDrag(const InputEventArgs& e);
    void InputManager_OnDrag(const InputEventArgs& e);
    void InputManager_OnEndDrag(const InputEventArgs& e);

    engine::Ref<PlayerManager> playerManager;
    engine::Vector2 basicOffset;
};

} // namespace Orvanta::Kestrion
