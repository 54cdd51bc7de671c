/*
 * Simulates particles on the CPU in one vector per system. Play reaches Start, which resets the
 * cycle and fires the bursts due at time 0; each frame tick then calls Simulate, which moves and
 * removes particles before emitting new ones. `emitting` says whether new particles leave, while
 * `playing` can outlast it until the last particle dies. Reserve must run before particles are
 * emitted, since it validates maxParticles, sizes the buffer and seeds the generator.
 */
#include "engine/fx/ParticleSystem.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/Fields.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Sprite.h"
#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

void ParticleBurst::Describe(Fields& f) {
    f("time", time);
    f("count", count);
}

ParticleSystem::ParticleSystem() {
    SetTicks(true, false);
}

// Runs `action` on this system and, if asked, on those of active descendants. An inactive child is
// skipped with its whole subtree. Other systems on this same object are not visited, because the
// walk starts at its children.
template <class F> void ParticleSystem::ForEachSystem(bool withChildren, F&& action) {
    action(*this);
    if (!withChildren) return;
    // Walks the hierarchy by hand: no list is built, so playing an effect allocates nothing.
    auto walk = [&action](auto& self, const SceneObject& object) -> void {
        for (const auto& child : object.children()) {
            if (!child->activeInHierarchy()) continue;
            for (const auto& c : child->components())
                if (auto* system = dynamic_cast<ParticleSystem*>(c.get())) action(*system);
            self(self, *child);
        }
    };
    walk(walk, sceneObject());
}

void ParticleSystem::Play(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem& s) {
        // A system that has stopped emitting by itself but still has live particles counts as
        // playing, so it is not restarted.
        if (!s.playing) s.Start();
    });
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
    ForEachSystem(withChildren, [behavior](ParticleSystem& s) {
        // Cleared at once even when particles live on. Simulate still moves them, and a Play in
        // the meantime starts a new cycle alongside them.
        s.playing = false;
        s.emitting = false;
        if (behavior == ParticleStopBehavior::StopEmittingAndClear) s.particles.clear();
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEachSystem(withChildren, [](ParticleSystem& s) { s.particles.clear(); });
}

void ParticleSystem::Emit(int count) {
    Reserve();
    SetFrameTickIdle(false);
    for (int i = 0; i < count; ++i)
        EmitOne();
}

int ParticleSystem::GetParticles(Particle* out, int size) const {
    if (!out || size <= 0) return 0;
    int n = std::min(size, particleCount());
    std::copy_n(particles.begin(), n, out);
    return n;
}

void ParticleSystem::SetParticles(const Particle* source, int count) {
    Reserve();
    SetFrameTickIdle(false);
    // A null source gives 0 and so empties the system; with maxParticles 1000, a count of 5000
    // gives 1000.
    int n = source ? std::clamp(count, 0, maxParticles) : 0;
    particles.assign(source, source + n);
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0) return;
    // A spent system (a muzzle flash between shots) has nothing to move: skip the gravity's transform.
    if (!emitting && particles.empty()) {
        playing = false;
        // Until Start, Emit or SetParticles gives it something to do.
        SetFrameTickIdle(true);
        return;
    }
    Vector3 gravity = Physics::gravity() * gravityModifier;
    // Most effects feel no gravity: a zero vector needs no turning into local space.
    if (simulationSpace == ParticleSimulationSpace::Local && gravityModifier != 0)
        gravity = transform().InverseTransformDirection(gravity);
    // Velocity changes before position, so this step's gravity already affects the move. Particles
    // emitted further down are first moved in the next update.
    for (Particle& p : particles) {
        p.remainingLifetime -= dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    // Order kept: callers pair particles with their own per-index data between frames.
    std::erase_if(particles, [](const Particle& p) { return p.remainingLifetime <= 0; });

    if (!emitting) {
        if (playing && particles.empty()) playing = false;
        return;
    }
    float from = cycleTime;
    cycleTime += dt;
    // The fraction left over is carried on, so low rates still emit at short steps. At rate 10 and
    // dt 0.25, 2.5 are owed: 2 leave and 0.5 is kept, and the next update owes 3.0 and emits 3.
    float emitted = emissionCarry + std::max(rateOverTime, 0.0f) * dt;
    int count = static_cast<int>(emitted);
    emissionCarry = emitted - static_cast<float>(count);
    for (int i = 0; i < count; ++i)
        EmitOne();
    // Stops at the cycle's end; the loop below fires what belongs to the next cycle. With duration
    // 5 and a step from 4.9 to 5.1, this covers (4.9, 5], and the loop then covers times up to
    // 0.1.
    FireBursts(from, std::min(cycleTime, duration));
    while (cycleTime >= duration) {
        // A duration of 0 or less ends emission even when looping, since subtracting it would
        // never bring cycleTime below it and the loop would not end.
        if (!looping || duration <= 0) {
            cycleTime = duration > 0 ? duration : 0;
            emitting = false;
            if (particles.empty()) playing = false;
            break;
        }
        cycleTime -= duration;
        // The span excludes its start, so -1 is passed to include bursts at time 0.
        FireBursts(-1, cycleTime);
    }
}

void ParticleSystem::Wake() {
    Reserve();
}

void ParticleSystem::OnEnable() {
    // Children are left out because their own OnEnable applies their own playOnAwake.
    if (playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
    Stop(false, ParticleStopBehavior::StopEmittingAndClear);
}

void ParticleSystem::FrameTick() {
    Simulate(Time::deltaTime());
}

void ParticleSystem::Reserve() {
    if (maxParticles < 0 || maxParticles > maxParticlesLimit) {
        Log::Error("ParticleSystem on '" + sceneObject().name() + "': maxParticles " +
                   std::to_string(maxParticles) + " is outside 0.." + std::to_string(maxParticlesLimit) +
                   "; using " + std::to_string(std::clamp(maxParticles, 0, maxParticlesLimit)));
        maxParticles = std::clamp(maxParticles, 0, maxParticlesLimit);
    }
    particles.reserve(static_cast<std::size_t>(maxParticles));
    // Seeds once per component, so replays continue the random sequence instead of repeating it,
    // and a later change of randomSeed has no effect.
    if (randomState == 0) {
        std::uint64_t seed = randomSeed != 0 ? randomSeed : InstanceId();
        // The final `| 1` keeps the state nonzero; from zero, xorshift would yield only zeros.
        randomState = seed * 0x9E3779B97F4A7C15ull | 1;
    }
}

void ParticleSystem::Start() {
    Reserve();
    SetFrameTickIdle(false);
    playing = true;
    emitting = true;
    cycleTime = 0;
    emissionCarry = 0;
    FireBursts(-1, 0);
}

void ParticleSystem::FireBursts(float from, float to) {
    // A burst leaves in the update whose span (from, to] holds its time.
    for (const ParticleBurst& burst : bursts)
        if (burst.time > from && burst.time <= to)
            for (int i = 0; i < burst.count; ++i)
                EmitOne();
}

float ParticleSystem::NextRandom() {
    // xorshift64*: small, fast and good enough for effects.
    randomState ^= randomState >> 12;
    randomState ^= randomState << 25;
    randomState ^= randomState >> 27;
    // The shift keeps the top 24 bits, which a float holds exactly, so the result is at least 0
    // and always below 1.
    return static_cast<float>((randomState * 0x2545F4914F6CDD1Dull) >> 40) / static_cast<float>(1 << 24);
}

void ParticleSystem::EmitOne() {
    // At the cap the new particle is dropped and live ones are kept.
    if (particleCount() >= maxParticles) return;
    Vector3 position;
    Vector3 direction;
    if (shape == ParticleShape::Sphere) {
        // Draws points in a cube until one falls inside the unit ball, which spreads them evenly
        // through its volume.
        do {
            position = Vector3(NextRandom() * 2 - 1, NextRandom() * 2 - 1, NextRandom() * 2 - 1);
        } while (position.SqrMagnitude() > 1);
        direction = position.Normalized();
        // The exact centre has no outward direction, so up is used.
        if (direction == Vector3::zero()) direction = Vector3::up();
        position *= shapeRadius;
    } else {
        float angle = NextRandom() * 2 * Mathf::PI;
        // The square root spreads particles evenly over the disc's area. A draw of 0.25 gives
        // distance 0.5, so a quarter of them land in the inner half, which has a quarter of the
        // area.
        float distance = std::sqrt(NextRandom());
        Vector3 disc(std::cos(angle) * distance, std::sin(angle) * distance, 0);
        // The clamp stays short of 90 degrees, where the tangent blows up. The tilt grows from the
        // centre outward: with shapeAngle 45 the spread is 1, so a particle at the rim leaves at
        // 45 degrees and one halfway out at about 27.
        float spread = std::tan(Mathf::Clamp(shapeAngle, 0.0f, 89.9f) * Mathf::Deg2Rad);
        direction = Vector3(disc.x * spread, disc.y * spread, 1).Normalized();
        position = disc * shapeRadius;
    }
    Particle p;
    if (simulationSpace == ParticleSimulationSpace::World) {
        const Transform& t = transform();
        Quaternion rotation = t.rotation();
        // Only rotation and position are applied, so the object's scale does not change the
        // emitting shape.
        position = t.position() + rotation * position;
        direction = rotation * direction;
    }
    p.position = position;
    p.velocity = direction * startSpeed;
    p.startColor = Color32(startColor);
    p.startSize = startSize;
    p.startLifetime = startLifetime;
    p.remainingLifetime = startLifetime;
    particles.push_back(p);
}

// Lists the authored settings only; live particles, cycle time and generator state are left out.
void ParticleSystem::Describe(Fields& f) {
    f("duration", duration);
    f("looping", looping);
    f("playOnAwake", playOnAwake);
    f("startLifetime", startLifetime);
    f("startSpeed", startSpeed);
    f("startSize", startSize);
    f("startColor", startColor);
    f("gravityModifier", gravityModifier);
    f("maxParticles", maxParticles);
    f("rateOverTime", rateOverTime);
    f("bursts", bursts);
    f("shape", shape);
    f("shapeRadius", shapeRadius);
    f("shapeAngle", shapeAngle);
    f("simulationSpace", simulationSpace);
    f("randomSeed", randomSeed);
    f("sprite", sprite);
}

} // namespace engine
