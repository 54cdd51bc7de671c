#pragma once
#include "engine/core/EventArgs.h"
#include "engine/math/Vector2.h"

namespace Orvanta::Kestrion {

// A drag event of one pointer: its id (touches 0..n, the mouse −1) and where it is now, in screen
// pixels from the bottom-left corner.
class InputEventArgs : public engine::EventArgs {
public:
    InputEventArgs() = default;
    InputEventArgs(int pointerId, engine::Vector2 screenPosition)
        : PointerId(pointerId), ScreenPosition(screenPosition) {}

    int PointerId = 0;
    engine::Vector2 ScreenPosition;
};

} // namespace Orvanta::Kestrion
