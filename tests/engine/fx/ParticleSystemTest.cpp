/*
 * Checks the life of particles in a ParticleSystem: bursts and steady emission, ageing, motion,
 * cycles, and copying particles out and back in. Make builds a system with round numbers, and
 * world.Step moves time forward in fixed frames, so each expected count can be worked out by hand.
 * Settings are changed before Play or Emit wherever they have to shape the particles made there.
 */
#include "engine/fx/ParticleSystem.h"
#include "engine/core/Transform.h"
#include "engine/testing/World.h"
#include <gtest/gtest.h>
#include <vector>

namespace engine {
namespace {

constexpr double dt = 0.05; // 20 frames a second: rates of 10 emit exactly half a particle a frame

class ParticleSystemTest : public ::testing::Test {
protected:
    testing::World world;

    // A stopped system: 10 per second, a burst of 5 at the start, particles living 1 second, flying
    // straight along +Z at 2 units per second.
    ParticleSystem& Make(SceneObject* parent = nullptr) {
        SceneObject* o = world.CreateObject("Sparks", parent);
        // Kept inactive while the component is added and configured, so that waking happens on the
        // SetActive(true) below and sees these values and not the defaults.
        o->SetActive(false);
        auto& system = o->AddComponent<ParticleSystem>();
        system.playOnAwake = false;
        system.rateOverTime = 10;
        system.bursts = {ParticleBurst{0, 5}};
        system.startLifetime = 1;
        system.startSpeed = 2;
        system.shapeRadius = 0;
        system.shapeAngle = 0;
        o->SetActive(true);
        return system;
    }
};

TEST_F(ParticleSystemTest, PlaysEmitsStopsAndPlaysOut) {
    ParticleSystem& system = Make();
    EXPECT_FALSE(system.IsPlaying());
    EXPECT_EQ(system.particleCount(), 0);

    system.Play();
    EXPECT_TRUE(system.IsPlaying());
    // The burst at time 0 comes with Play itself, before any frame.
    EXPECT_EQ(system.particleCount(), 5);
    world.Step(10, dt);
    // Ten frames at half a particle each add 5 to the burst of 5, and at 0.5 seconds nothing has
    // reached its lifetime of 1 second.
    EXPECT_EQ(system.particleCount(), 10);

    system.Play(); // already playing: no new cycle, no new burst
    EXPECT_EQ(system.particleCount(), 10);

    // Ends emission only: the system is no longer playing but stays alive until its last particle
    // dies.
    system.Stop();
    EXPECT_FALSE(system.IsPlaying());
    EXPECT_TRUE(system.IsAlive());
    world.Step(10, dt);
    // At 1 second the burst has died and the 5 particles emitted over time are left.
    EXPECT_EQ(system.particleCount(), 5);
    // The youngest particle dates from about 0.5 seconds and dies at about 1.5. Eleven frames end
    // at 1.55, one frame past that, so rounding cannot decide the result.
    world.Step(11, dt);
    EXPECT_EQ(system.particleCount(), 0);
    EXPECT_FALSE(system.IsAlive());

    world.Step(3, dt); // spent: nothing to move
    system.Play();
    EXPECT_EQ(system.particleCount(), 5);
    world.Step(10, dt);
    EXPECT_EQ(system.particleCount(), 10) << "a spent system plays again";
    system.Stop(true, ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(system.particleCount(), 0);

    // Particles given to a spent system by hand age and die like the others.
    world.Step(2, dt);
    system.Emit(2);
    // 21 frames are 1.05 seconds, just beyond the lifetime of 1. The 11 frames further down cover
    // 0.55 seconds for a lifetime of 0.5 in the same way.
    world.Step(21, dt);
    EXPECT_EQ(system.particleCount(), 0);
    Particle one;
    one.remainingLifetime = 0.5f;
    system.SetParticles(&one, 1);
    world.Step(11, dt);
    EXPECT_EQ(system.particleCount(), 0);
}

TEST_F(ParticleSystemTest, GetParticlesReturnsHowManyWereCopied) {
    ParticleSystem& system = Make();
    system.Play();
    std::vector<Particle> buffer(8);
    EXPECT_EQ(system.GetParticles(buffer.data(), 8), 5);
    // The result is the smaller of the live count and the room given; no room or a null buffer
    // gives 0.
    EXPECT_EQ(system.GetParticles(buffer.data(), 3), 3);
    EXPECT_EQ(system.GetParticles(buffer.data(), 0), 0);
    EXPECT_EQ(system.GetParticles(nullptr, 8), 0);
    EXPECT_EQ(buffer[0].startColor, Color32(255, 255, 255, 255));
    EXPECT_FLOAT_EQ(buffer[0].remainingLifetime, 1);
    EXPECT_EQ(buffer[0].velocity, Vector3(0, 0, 2));
}

TEST_F(ParticleSystemTest, SetParticlesWritesTheBufferBack) {
    ParticleSystem& system = Make();
    system.Play();
    std::vector<Particle> buffer(7);
    int n = system.GetParticles(buffer.data(), 7);
    ASSERT_EQ(n, 5);
    for (int i = 0; i < 7; ++i) {
        buffer[i].position = Vector3(static_cast<float>(i), 50, 0);
        buffer[i].velocity = Vector3::zero();
        buffer[i].startColor = Color32(10, 20, 30, 40);
        buffer[i].remainingLifetime = 1;
    }
    // Larger than the live count: the extra entries become particles as well.
    system.SetParticles(buffer.data(), 7);
    std::vector<Particle> read(10);
    ASSERT_EQ(system.GetParticles(read.data(), 10), 7);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(read[i].position, Vector3(static_cast<float>(i), 50, 0));
        EXPECT_EQ(read[i].startColor, Color32(10, 20, 30, 40));
    }
    // Particles without lifetime left die at the next update.
    read[0].remainingLifetime = 0;
    // Replaces the whole set: 7 particles become the 2 given here, one with no lifetime left and
    // one with a full second.
    system.SetParticles(read.data(), 2);
    // Without this the next frame would go on emitting and could disturb the count of 1.
    system.Stop();
    world.Step(1, dt);
    ASSERT_EQ(system.particleCount(), 1);
    system.GetParticles(read.data(), 1);
    EXPECT_EQ(read[0].position, Vector3(1, 50, 0));

    // The limit holds for particles handed in as well, so 3 of the 7 are kept.
    system.maxParticles = 3;
    system.SetParticles(buffer.data(), 7);
    EXPECT_EQ(system.particleCount(), 3);
}

TEST_F(ParticleSystemTest, ParticlesFlyAndFall) {
    ParticleSystem& system = Make();
    system.gravityModifier = 1;
    system.bursts = {ParticleBurst{0, 1}};
    system.rateOverTime = 0;
    system.simulationSpace = ParticleSimulationSpace::World;
    // Moved before Play because in world space a particle starts where the system stands at
    // emission, hence the x of 3 checked below.
    system.transform().SetPosition(Vector3(3, 0, 0));
    system.Play();
    world.Step(2, dt);
    Particle p;
    ASSERT_EQ(system.GetParticles(&p, 1), 1);
    // Semi-implicit Euler: velocity first, then position.
    EXPECT_NEAR(p.velocity.y, -9.81f * 0.1f, 1e-4f);
    // The first frame falls by g·dt² and the second by 2·g·dt², which gives the factor 3. Moving
    // before changing the velocity would give a factor of 1.
    EXPECT_NEAR(p.position.y, -9.81f * 0.05f * 0.05f * 3, 1e-4f);
    EXPECT_NEAR(p.position.z, 0.2f, 1e-5f);
    EXPECT_NEAR(p.position.x, 3, 1e-5f);
}

TEST_F(ParticleSystemTest, CyclesRepeatWhileLooping) {
    ParticleSystem& system = Make();
    system.rateOverTime = 0;
    system.startLifetime = 10;
    system.duration = 1;
    system.Play();
    // 19 frames are 0.95 seconds, still inside the first cycle of 1 second. The 20th frame starts
    // the next cycle and its burst, and the lifetime of 10 keeps the first 5 alive beside the new
    // ones.
    world.Step(19, dt);
    EXPECT_EQ(system.particleCount(), 5);
    world.Step(1, dt);
    EXPECT_EQ(system.particleCount(), 10);

    system.Stop(true, ParticleStopBehavior::StopEmittingAndClear);
    system.looping = false;
    system.startLifetime = 0.5f;
    system.Play();
    // Without looping the system stops by itself after 1 second, when its burst, living 0.5
    // seconds, is long gone.
    world.Step(20, dt);
    EXPECT_TRUE(system.IsPlaying() == false);
    EXPECT_EQ(system.particleCount(), 0);
}

TEST_F(ParticleSystemTest, PlayReachesActiveChildrenAndMaxParticlesCaps) {
    ParticleSystem& root = Make();
    ParticleSystem& child = Make(&root.sceneObject());
    ParticleSystem& hidden = Make(&root.sceneObject());
    hidden.sceneObject().SetActive(false);
    root.maxParticles = 3;
    root.Play();
    // The burst of 5 is cut to the limit of 3.
    EXPECT_EQ(root.particleCount(), 3);
    EXPECT_TRUE(child.IsPlaying());
    EXPECT_FALSE(hidden.IsPlaying());
    // False leaves the children alone, so the child plays on, while Clear without an argument
    // reaches them too.
    root.Stop(false);
    EXPECT_TRUE(child.IsPlaying());
    root.Clear();
    EXPECT_EQ(child.particleCount(), 0);
}

TEST_F(ParticleSystemTest, PlayOnAwakePlaysOnEveryActivationAndDeactivationClears) {
    SceneObject* o = world.CreateObject("Hit");
    o->SetActive(false);
    auto& system = o->AddComponent<ParticleSystem>();
    // playOnAwake keeps its default here, and the burst is set while the object is inactive, so
    // activation alone starts it.
    system.bursts = {ParticleBurst{0, 4}};
    o->SetActive(true);
    EXPECT_TRUE(system.IsPlaying());
    EXPECT_EQ(system.particleCount(), 4);
    o->SetActive(false);
    EXPECT_EQ(system.particleCount(), 0);
    o->SetActive(true);
    // 4 and not 8: deactivation dropped the old particles, and the new activation started again
    // with a fresh burst.
    EXPECT_EQ(system.particleCount(), 4);
}

TEST_F(ParticleSystemTest, SphereShapeEmitsOutwardWithinItsRadius) {
    ParticleSystem& system = Make();
    system.shape = ParticleShape::Sphere;
    system.shapeRadius = 2;
    // Emit works without Play and leaves out the burst, so the count is exactly 50.
    system.Emit(50);
    std::vector<Particle> all(50);
    ASSERT_EQ(system.GetParticles(all.data(), 50), 50);
    for (const Particle& p : all) {
        EXPECT_LE(p.position.Magnitude(), 2.0001f);
        EXPECT_NEAR(p.velocity.Magnitude(), 2, 1e-4f);
        // A velocity pointing away from the centre has a dot product with the position of zero or
        // more. The small negative allowance covers rounding for particles very near the centre.
        EXPECT_GT(Vector3::Dot(p.velocity, p.position), -1e-4f);
    }
}

} // namespace
} // namespace engine
