/*
 * Scales the turning rate by the frame time, so frame rate doesn't matter.
 */
#include "engine/data/DemoSpinner.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

void DemoSpinner::FrameTick() {
    transform().Rotate(degreesPerSecond * Time::deltaTime());
}

} // namespace engine
