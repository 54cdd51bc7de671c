#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace Orvanta::Waypoint {
class WaypointSimpleAgent;
}

namespace Orvanta::Kestrion {

// A decorative flier: once the level starts it follows its path and spins about its own axes.
class FirePlane : public engine::Component {
public:
    void Describe(engine::Fields& f) override;

    // Starts the path agent, then the spin.
    void Play();
    bool IsPlaying() const { return isPlay; }

protected:
    void FrameTick() override;

private:
    engine::Ref<Waypoint::WaypointSimpleAgent> agent;
    // Degrees per second about the local X, Y and Z axes.
    engine::Vector3 rotateVector{0, 0, 1};
    bool isPlay = false;
};

} // namespace Orvanta::Kestrion
