/*
 * Flies hand-placed particles along quadratic curves to given end points and colours, and checks
 * them frame by frame. A test places particles in the still emitter, starts the flight as a
 * routine on the flyer and steps the world. The emitter adds no motion of its own, so positions
 * come from the curve alone. When the flight is over the emitter is stopped and switched off and
 * the callback raises the fixture's counter.
 */
#include "Orvanta/FrameworkUI/UIBaseParticles.h"
#include "FrameworkUITestSupport.h"
#include "engine/fx/ParticleSystem.h"
#include <vector>

namespace {

using namespace fuitest;
using engine::Color32;
using engine::Particle;
using engine::Vector3;

// Makes the inherited routine callable from the tests.
class Flyer : public Orvanta::FrameworkUI::UIBaseParticles {
public:
    using UIBaseParticles::CurveMovement;
};

// One still emitter (no emission, no speed, long lives) holding the particles a test places, and a
// flyer; frames of 0.125 s, so eight frames make a one-second flight exactly.
class UIBaseParticlesTest : public FrameworkUITest {
protected:
    // An eighth is exact in binary floating point, so frame times add up without rounding and
    // positions can be compared for equality.
    static constexpr double step = 0.125;

    UIBaseParticlesTest() {
        engine::SceneObject* object = world.CreateObject("Coins", nullptr, true);
        // The object is off while the emitter is set up, so playOnAwake is already false when it
        // comes on.
        object->SetActive(false);
        emitter = &object->AddComponent<engine::ParticleSystem>();
        emitter->playOnAwake = false;
        emitter->rateOverTime = 0;
        emitter->startSpeed = 0;
        emitter->maxParticles = 8;
        object->SetActive(true);
        flyer = &world.CreateObject("Flyer", nullptr, true)->AddComponent<Flyer>();
        world.Step(1, step);
    }
    // Replaces the emitter's particles. A life of 100 s far outlasts the one-second flights, so
    // none expires on the way.
    void Place(std::vector<Vector3> positions) {
        std::vector<Particle> particles(positions.size());
        for (std::size_t i = 0; i < positions.size(); ++i) {
            particles[i].position = positions[i];
            particles[i].remainingLifetime = particles[i].startLifetime = 100;
        }
        emitter->SetParticles(particles.data(), static_cast<int>(particles.size()));
    }
    Particle At(int i) const {
        Particle particles[8];
        EXPECT_GT(emitter->GetParticles(particles, 8), i);
        return particles[i];
    }
    // The end points and colours come from the fixture's members, so a test that wants others has
    // to change them before this call.
    void Fly(int count, Vector3 offset, float duration) {
        flyer->StartRoutine(
            flyer->CurveMovement(*emitter, count, offset, finish, colors, duration, [this] { ++ended; }));
    }

    engine::ParticleSystem* emitter = nullptr;
    Flyer* flyer = nullptr;
    std::vector<Vector3> finish{{200, 0, 0}, {0, -80, 0}};
    std::vector<Color32> colors{{0, 0, 0, 255}, {0, 0, 0, 255}};
    int ended = 0;
};

TEST_F(UIBaseParticlesTest,
       HalfwayAParticleIsOnTheCurveThroughTheShiftedStartAndAtTheEndTheEmitterStopsAndGoesOff) {
    Place({{0, 0, 0}});
    Fly(1, {0, 100, 0}, 1);
    world.Step(4, step);
    // A quarter of the end, half of the control point: (0.25 · 200, 0.5 · 100).
    EXPECT_EQ(At(0).position, Vector3(50, 50, 0));
    // Halfway to black the colour channels read 128, which is 127.5 rounded up, while alpha is 255
    // at both ends.
    EXPECT_EQ(At(0).startColor, Color32(128, 128, 128, 255));
    EXPECT_EQ(ended, 0);

    world.Step(3, step);
    // At t = 7/8 the end point weighs t² = 0.765625 and the control point 2t(1 − t) = 0.21875,
    // which gives (153.125, 21.875).
    EXPECT_EQ(At(0).position, Vector3(200 * 0.875f * 0.875f, 2 * 0.875f * 0.125f * 100, 0));
    world.Step(1, step);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(emitter->IsPlaying());
    EXPECT_FALSE(emitter->sceneObject().activeSelf());
}

TEST_F(UIBaseParticlesTest, WithoutAnOffsetParticlesFlyStraight) {
    Place({{0, 0, 0}, {0, 40, 0}});
    Fly(2, {0, 0, 0}, 1);
    world.Step(2, step);
    // Along the line from start to end, at t² of the way (the control point sits on the start).
    EXPECT_EQ(At(0).position, Vector3(12.5f, 0, 0));
    // The second particle covers 0.0625 of the 120 units from 40 down to −80: 40 − 7.5 = 32.5.
    EXPECT_EQ(At(1).position, Vector3(0, 32.5f, 0));
}

// No frame is stepped here: the flight must be over by the time Fly returns, with no division by
// the duration showing up as a wait.
TEST_F(UIBaseParticlesTest, ANonPositiveDurationStopsAndCallsBackAtOnce) {
    for (const float duration : {0.0f, -1.0f}) {
        // The pass before switched the emitter off, so it has to come on again before particles
        // are placed.
        emitter->sceneObject().SetActive(true);
        Place({{5, 5, 5}});
        Fly(1, {0, 100, 0}, duration);
        EXPECT_FALSE(emitter->sceneObject().activeSelf()) << duration;
    }
    EXPECT_EQ(ended, 2);
}

// The shortest array sets how many particles move. Here finish has one entry and colors three for
// a count of 3, so the first particle flies, the others stay where they were placed, and a single
// warning gives the number moved.
TEST_F(UIBaseParticlesTest, EndArraysShorterThanTheCountAreWarnedOfAndOnlyCoveredParticlesMove) {
    Place({{0, 0, 0}, {0, 0, 0}, {30, 30, 0}});
    finish.pop_back();
    colors.push_back({0, 0, 0, 255});
    Fly(3, {0, 0, 0}, 1);
    world.Step(2, step);
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Warning, "moving 1"));
    EXPECT_EQ(world.Log().Count(engine::LogLevel::Warning), 1);
    EXPECT_EQ(At(0).position, Vector3(12.5f, 0, 0));
    EXPECT_EQ(At(1).position, Vector3(0, 0, 0));
    EXPECT_EQ(At(2).position, Vector3(30, 30, 0));
}

} // namespace
