/*
 * Adds the two fade delays to the described fields; the base split does the animating and asks
 * BackgroundFadeDelay for them.
 */
#include "Orvanta/FrameworkUI/UIVerticalMovementInDifferentDirections.h"
#include "engine/data/Fields.h"

namespace Orvanta::FrameworkUI {

void UIVerticalMovementInDifferentDirections::Describe(engine::Fields& f) {
    UIVerticalSplitTransition::Describe(f);
    f("fadeInDelay", fadeInDelay);
    f("fadeOutDelay", fadeOutDelay);
}

} // namespace Orvanta::FrameworkUI
