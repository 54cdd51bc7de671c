#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/math/Color32.h"
#include "engine/math/Vector3.h"
#include "engine/tween/InlineFunction.h"
#include <memory>
#include <span>
#include <vector>

namespace Orvanta::FrameworkUI {

// Base of a screen-particles component on a UI manager's scene object; the manager finds it at wake
// and hands it out as ParticlesManager. Subclasses fly an emitter's live particles to end points with
// the CurveMovement routine.
class UIBaseParticles : public engine::Component {
public:
    // Called when a flight has ended; may be empty. Small callables only (never allocates).
    using Callback = engine::InlineFunction<void(), 32>;

protected:
    UIBaseParticles();

    // A routine (start it with StartRoutine) that flies the first `particlesCount` live particles of
    // `system` from where they are when it starts to `finishPositions[i]` in `duration` seconds,
    // along the quadratic curve whose control point is the start shifted by `offset` in x and y (z is
    // held at 0 during the flight), blending each start colour towards `finishColors[i]`. One step a
    // frame, at the end of the frame; a frame with no live particles moves nothing but counts its time.
    // At the end every particle is placed exactly on its end point, the emitter is stopped and switched
    // off and `callback` is called. With `duration` ≤ 0 all of that happens at once. Positions are in
    // the emitter's simulation space. The two arrays must outlive the flight; when one is shorter than
    // `particlesCount` a warning is logged and only as many particles as both cover are moved (the
    // others are written back as they are). The
    // working buffers are sized once at the start (taken from those ReserveFlights kept, when they
    // suffice): the flight allocates nothing per frame. A flight whose emitter is destroyed ends quietly.
    engine::Routine CurveMovement(engine::ParticleSystem& system, int particlesCount, engine::Vector3 offset,
                                  std::span<const engine::Vector3> finishPositions,
                                  std::span<const engine::Color32> finishColors, float duration,
                                  Callback callback);

    // Keeps working buffers for `flights` flights of up to `particlesCount` particles each, and their
    // routine frames, so that starting that many flights at once later allocates nothing.
    void ReserveFlights(int flights, int particlesCount);

private:
    // The working state of one flight; returned to `spareBuffers` when the flight ends.
    struct FlightBuffers {
        std::vector<engine::Particle> particles;
        std::vector<engine::Vector3> startPositions;
        std::vector<engine::Color32> startColors;
    };
    class BuffersLease;

    // The flight itself, on `count` particles of which the first `moved` have end points.
    engine::Routine Fly(engine::Ref<engine::ParticleSystem> system, int count, int moved,
                        engine::Vector3 offset, std::span<const engine::Vector3> finishPositions,
                        std::span<const engine::Color32> finishColors, float duration, Callback callback);

    std::vector<std::unique_ptr<FlightBuffers>> spareBuffers;
};

} // namespace Orvanta::FrameworkUI
