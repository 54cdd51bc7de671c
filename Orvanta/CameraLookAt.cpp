/*
 * Aims its object at the target each frame, fetching the reference anew.
 */
#include "Orvanta/CameraLookAt.h"
#include "engine/data/Fields.h"

void CameraLookAt::Describe(engine::Fields& f) {
    f("target", target);
}

void CameraLookAt::FrameTick() {
    if (engine::Transform* t = target.Get()) transform().LookAt(*t);
}
