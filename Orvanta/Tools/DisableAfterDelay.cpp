/*
 * Starts a routine on the first frame that waits and then deactivates the object. The delay is
 * read when the routine reaches its wait, so values set before then count.
 */
#include "Orvanta/Tools/DisableAfterDelay.h"
#include "engine/data/Fields.h"

namespace Orvanta::Tools {

DisableAfterDelay::DisableAfterDelay() {
    SetTicks(false, false);
}

void DisableAfterDelay::Describe(engine::Fields& f) {
    f("delay", delay);
}

void DisableAfterDelay::FirstFrame() {
    StartRoutine(Co_Disable(), "DisableAfterDelay");
}

engine::Routine DisableAfterDelay::Co_Disable() {
    co_await engine::WaitForSeconds{delay};
    sceneObject().SetActive(false);
}

} // namespace Orvanta::Tools
