#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/Vector3.h"
#include <cstdint>
#include <vector>

namespace engine {

class Sprite;

// One live particle. Position and velocity are in the system's simulation space: the system's local
// space (unscaled) for ParticleSimulationSpace::Local, world space for World.
struct Particle {
    Vector3 position;
    Vector3 velocity;
    Color32 startColor{255, 255, 255, 255};
    float startSize = 1;
    // Seconds left; a particle whose remaining lifetime reaches 0 dies at the next update.
    float remainingLifetime = 0;
    float startLifetime = 0;
};

// Where new particles start and which way they fly, in the system's local space.
enum class ParticleShape {
    Sphere, // anywhere inside a ball of shapeRadius, flying outward
    Cone,   // on a disc of shapeRadius across local Z, flying along +Z spread up to shapeAngle at the rim
};

enum class ParticleSimulationSpace { Local, World };

enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

// `count` particles leave at once when a cycle reaches `time` seconds.
struct ParticleBurst {
    float time = 0;
    int count = 30;

    void Describe(Fields& f);
};

// A particle emitter simulated on the CPU once per frame (its frame tick, with the scaled delta
// time); the renderer draws what it holds. Particles live in a buffer of maxParticles reserved when
// the system wakes, so running it allocates nothing.
//
// A cycle lasts `duration` seconds: particles leave at rateOverTime per second and in the bursts;
// a looping system starts the next cycle at once, another one stops emitting and stops playing once
// its last particle has died. Start values (lifetime, speed, size, colour) are the same for every
// particle. Gravity is the physics world's times gravityModifier. Randomness comes from the system's
// own generator, seeded from randomSeed (0: from the object's instance id), so effects never change
// the game's random sequence.
class ParticleSystem : public Component {
public:
    static constexpr int maxParticlesLimit = 100000;

    float duration = 5;
    bool looping = true;
    // Plays whenever the component becomes enabled on an active object.
    bool playOnAwake = true;
    float startLifetime = 5;
    float startSpeed = 5;
    float startSize = 1;
    Color startColor = Color::white();
    float gravityModifier = 0;
    // 0..maxParticlesLimit; read when the system wakes and when it plays.
    int maxParticles = 1000;
    float rateOverTime = 10;
    std::vector<ParticleBurst> bursts;
    ParticleShape shape = ParticleShape::Cone;
    float shapeRadius = 1;
    float shapeAngle = 25; // degrees
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
    std::uint32_t randomSeed = 0;
    // The picture each particle shows, tinted by its colour; none: a soft round dot.
    Ref<Sprite> sprite;

    ParticleSystem();

    // Starts a cycle from time 0 (bursts at time 0 leave inside the call); does nothing while playing.
    // `withChildren`: the systems on active descendants as well.
    void Play(bool withChildren = true);
    // Stops emitting; live particles play out unless the behaviour clears them.
    void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    // Removes every live particle; playing goes on.
    void Clear(bool withChildren = true);
    // Emits `count` particles now (up to maxParticles), playing or not.
    void Emit(int count);

    bool IsPlaying() const { return playing; }
    // Playing, or particles still alive.
    bool IsAlive() const { return playing || !particles.empty(); }
    // Seconds into the current cycle.
    float time() const { return cycleTime; }
    int particleCount() const { return static_cast<int>(particles.size()); }
    // Copies up to `size` live particles into `out`, oldest first; returns how many were copied.
    int GetParticles(Particle* out, int size) const;
    // Replaces the live particles with the first `count` of `source` (at most maxParticles).
    void SetParticles(const Particle* source, int count);

    // Advances the simulation by `dt` seconds (the frame tick's work; tests and previews).
    void Simulate(float dt);

    void Describe(Fields& f) override;

protected:
    void Wake() override;
    void OnEnable() override;
    void OnDisable() override;
    void FrameTick() override;

private:
    template <class F> void ForEachSystem(bool withChildren, F&& action);
    void Reserve();
    void Start();
    void EmitOne();
    void FireBursts(float from, float to);
    float NextRandom();

    std::vector<Particle> particles;
    float cycleTime = 0;
    float emissionCarry = 0; // fraction of a particle owed by rateOverTime
    std::uint64_t randomState = 0;
    bool playing = false;
    bool emitting = false;
};

} // namespace engine
