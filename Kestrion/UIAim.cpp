/*
 * Reads four authored references from data under their field names and turns its ticks off, having
 * nothing to update.
 */
#include "Kestrion/UIAim.h"
#include "Kestrion/Weapon.h"
#include "engine/data/Fields.h"
#include "engine/scene/Camera.h"
#include "engine/ui/Image.h"

namespace Orvanta::Kestrion {

UIAim::UIAim() {
    SetTicks(false, false);
}

void UIAim::Describe(engine::Fields& f) {
    f("aim", aim);
    f("camera1", camera1);
    f("camera2", camera2);
    f("weapon", weapon);
}

} // namespace Orvanta::Kestrion
