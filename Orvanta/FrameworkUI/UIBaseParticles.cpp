/*
 * Flies an emitter's live particles along curves to given end points, as a routine that advances
 * once a frame. CurveMovement settles the counts and hands over to Fly, which leases a set of
 * buffers and records where the particles start. Each frame Fly reads the particles afresh,
 * overwrites the position and colour of the moved ones and writes them back. Leases draw on the
 * component's spare buffers and refill them, so flights running side by side never share a set.
 */
#include "Orvanta/FrameworkUI/UIBaseParticles.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/fx/ParticleSystem.h"
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace Orvanta::FrameworkUI {

namespace {

// How many particles the flight can move: `particlesCount`, or fewer when an end array is shorter.
int MovableCount(const engine::ParticleSystem& system, int particlesCount, std::size_t positions,
                 std::size_t colors) {
    // The count must not be negative, or the cast would wrap to a huge size; CurveMovement clamps
    // it first.
    const std::size_t wanted = static_cast<std::size_t>(particlesCount);
    // Any index below this minimum is valid in both end arrays: 10 particles wanted with 8
    // positions and 12 colours gives 8.
    const std::size_t covered = std::min({wanted, positions, colors});
    if (covered < wanted)
        engine::Log::Warning("CurveMovement on '" + system.sceneObject().name() +
                             "': " + std::to_string(particlesCount) + " particles asked for, but only " +
                             std::to_string(positions) + " end positions and " + std::to_string(colors) +
                             " end colours; moving " + std::to_string(covered));
    return static_cast<int>(covered);
}

// Reads the live particles into `buffer`; entries past the live ones are fresh, as in a new buffer.
int ReadParticles(const engine::ParticleSystem& system, std::vector<engine::Particle>& buffer) {
    const int read = system.GetParticles(buffer.data(), static_cast<int>(buffer.size()));
    // The buffer may still hold particles from an earlier read or flight. With 10 slots and 6 live
    // particles, slots 6 to 9 are reset.
    std::fill(buffer.begin() + read, buffer.end(), engine::Particle{});
    return read;
}

} // namespace

// One flight's hold on a set of buffers: a spare one when there is one, else a new one; back to the
// spares when the flight ends, if the component still lives.
class UIBaseParticles::BuffersLease {
public:
    BuffersLease(UIBaseParticles& owner, std::size_t particles, std::size_t moved) : owner(&owner) {
        if (owner.spareBuffers.empty()) {
            buffers = std::make_unique<FlightBuffers>();
        } else {
            buffers = std::move(owner.spareBuffers.back());
            owner.spareBuffers.pop_back();
        }
        // Resizing allocates only when a vector's capacity is too small, so a reserved or reused
        // set of sufficient size costs no allocation.
        buffers->particles.resize(particles);
        buffers->startPositions.resize(moved);
        buffers->startColors.resize(moved);
    }
    ~BuffersLease() {
        // The lease lives in the routine's frame, so this runs on every exit from Fly after the
        // lease is taken, and also if the suspended frame is destroyed. When the component is
        // gone, the buffers are simply freed with the lease.
        if (UIBaseParticles* alive = owner.Get()) alive->spareBuffers.push_back(std::move(buffers));
    }
    BuffersLease(const BuffersLease&) = delete;
    BuffersLease& operator=(const BuffersLease&) = delete;

    FlightBuffers& operator*() const { return *buffers; }

private:
    engine::Ref<UIBaseParticles> owner;
    std::unique_ptr<FlightBuffers> buffers;
};

UIBaseParticles::UIBaseParticles() {
    SetTicks(false, false);
}

void UIBaseParticles::ReserveFlights(int flights, int particlesCount) {
    const std::size_t count = static_cast<std::size_t>(std::max(particlesCount, 0));
    // Negative arguments are clamped to 0 before the casts, and the loop below then adds nothing
    // for a negative number of flights.
    spareBuffers.reserve(spareBuffers.size() + static_cast<std::size_t>(std::max(flights, 0)));
    for (int i = 0; i < flights; ++i) {
        auto buffers = std::make_unique<FlightBuffers>();
        buffers->particles.reserve(count);
        buffers->startPositions.reserve(count);
        buffers->startColors.reserve(count);
        spareBuffers.push_back(std::move(buffers));
    }
    // A flight made by this lambda has a null emitter, so if run it ends at its first check,
    // without taking buffers or calling a callback.
    engine::Routine::ReserveFrames(static_cast<std::size_t>(std::max(flights, 0)),
                                   [this] { return Fly({}, 0, 0, {}, {}, {}, 0, {}); });
}

engine::Routine UIBaseParticles::CurveMovement(engine::ParticleSystem& emitter, int particlesCount,
                                               engine::Vector3 offset,
                                               std::span<const engine::Vector3> finishPositions,
                                               std::span<const engine::Color32> finishColors, float duration,
                                               Callback callback) {
    // This is a plain function, not a coroutine, so the counts are settled and any warning is
    // logged at the call itself.
    const int count = std::max(particlesCount, 0);
    const int moved = MovableCount(emitter, count, finishPositions.size(), finishColors.size());
    return Fly(&emitter, count, moved, offset, finishPositions, finishColors, duration, std::move(callback));
}

// The parameters are taken by value because the coroutine frame keeps its own copies across
// suspensions. A span copies only a pointer and a length, so the arrays themselves stay the
// caller's responsibility.
engine::Routine UIBaseParticles::Fly(engine::Ref<engine::ParticleSystem> system, int count, int movedCount,
                                     engine::Vector3 offset, std::span<const engine::Vector3> finishPositions,
                                     std::span<const engine::Color32> finishColors, float duration,
                                     Callback callback) {
    if (!system) co_return;
    const std::size_t moved = static_cast<std::size_t>(movedCount);
    const BuffersLease lease(*this, static_cast<std::size_t>(count), moved);
    std::vector<engine::Particle>& buffer = (*lease).particles;
    std::vector<engine::Vector3>& startPositions = (*lease).startPositions;
    std::vector<engine::Color32>& startColors = (*lease).startColors;
    ReadParticles(*system, buffer);
    // moved never exceeds count, so the index stays inside the buffer. A slot with no live
    // particle at this moment records the values of a default Particle as its start.
    for (std::size_t i = 0; i < moved; ++i) {
        startPositions[i] = buffer[i].position;
        startColors[i] = buffer[i].startColor;
    }

    float currentTime = 0;
    // A duration of 0 or less skips the loop, so the division below never sees a zero duration.
    while (currentTime < duration) {
        // Reading again each frame keeps the particles' other fields as the system has them; only
        // position and colour are replaced.
        if (ReadParticles(*system, buffer) > 0) {
            const float t = currentTime / duration, u = 1 - t;
            for (std::size_t i = 0; i < moved; ++i) {
                const engine::Vector3 p0 = startPositions[i], p1 = finishPositions[i];
                const engine::Vector3 control{p0.x + offset.x, p0.y + offset.y, 0};
                buffer[i].startColor = engine::Color32::Lerp(startColors[i], finishColors[i], t);
                // Quadratic Bézier curve. With start x 0, offset x 4, end x 10 and t 0.5, x is 0 +
                // 0.5 * 4 + 0.25 * 10 = 4.5.
                buffer[i].position = {u * u * p0.x + 2 * t * u * control.x + t * t * p1.x,
                                      u * u * p0.y + 2 * t * u * control.y + t * t * p1.y, 0};
            }
            system->SetParticles(buffer.data(), count);
        }
        // Time is added after the step, so the first step is drawn at t = 0 and the last one below
        // t = 1; the exact end position is set after the loop.
        currentTime += engine::Time::deltaTime();
        co_await engine::EndOfFrame{};
        // The emitter may have been destroyed during the wait. The buffers still go back, but the
        // callback is not called.
        if (!system) co_return;
    }

    if (ReadParticles(*system, buffer) > 0) {
        for (std::size_t i = 0; i < moved; ++i)
            buffer[i].position = finishPositions[i];
        system->SetParticles(buffer.data(), count);
    }
    system->Stop();
    system->sceneObject().SetActive(false);
    // The buffers are still leased during the callback and return to the spares only once it is
    // done.
    callback();
}

} // namespace Orvanta::FrameworkUI
