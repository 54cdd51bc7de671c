/*
 * Spins a flier once Play has started its path agent and set isPlay.
 */
#include "Kestrion/FirePlane.h"
#include "Orvanta/Waypoint/WaypointSimpleAgent.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/Fields.h"

namespace Orvanta::Kestrion {

void FirePlane::Describe(engine::Fields& f) {
    f("agent", agent);
    f("rotateVector", rotateVector);
}

void FirePlane::Play() {
    if (auto* a = agent.Get()) a->Play();
    isPlay = true;
}

void FirePlane::FrameTick() {
    // Scaling by deltaTime keeps the spin independent of frame rate.
    if (isPlay) transform().Rotate(rotateVector * engine::Time::deltaTime());
}

} // namespace Orvanta::Kestrion
