/*
 * Checks that particle systems and trails written in asset files reach the running components. The
 * fixture registers the engine types and points Resources at the fx data; a test then loads a
 * template, clones it with Instantiate and compares the clone's fields with the file. Enum names
 * are looked up directly in the TypeRegistry.
 */
#include "engine/fx/RegisterFxTypes.h"
#include "engine/RegisterEngineTypes.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Resources.h"
#include "engine/data/TypeRegistry.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/TrailRenderer.h"
#include "engine/testing/World.h"
#include <gtest/gtest.h>

namespace engine {
namespace {

class AuthoredEffectsTest : public ::testing::Test {
protected:
    AuthoredEffectsTest() {
        RegisterEngineTypes(TypeRegistry::Get());
        Resources::SetRoot(KESTRION_TEST_DATA_DIR "/fx");
    }
    // The body of the destructor runs before the members are destroyed, so the world still exists
    // while the loaded assets are released.
    ~AuthoredEffectsTest() override { Resources::UnloadAll(); }

    testing::World world;
};

TEST_F(AuthoredEffectsTest, TemplatesKeepTheirFieldsAndClonesPlayOnAwake) {
    SceneObject* sparks = Resources::LoadTemplate("Prefabs/Sparks");
    ASSERT_NE(sparks, nullptr);
    // The fields are checked on the clone, so one test covers both reading the file and copying
    // the template.
    SceneObject* clone = Instantiate(sparks, Vector3(1, 2, 3), Quaternion::identity());
    ASSERT_NE(clone, nullptr);
    auto* system = clone->GetComponent<ParticleSystem>();
    ASSERT_NE(system, nullptr);
    EXPECT_FLOAT_EQ(system->duration, 1);
    EXPECT_FALSE(system->looping);
    EXPECT_FLOAT_EQ(system->startLifetime, 0.5f);
    EXPECT_FLOAT_EQ(system->startSpeed, 3);
    EXPECT_FLOAT_EQ(system->startSize, 0.2f);
    EXPECT_EQ(system->startColor, Color(1, 0.5f, 0, 1));
    EXPECT_FLOAT_EQ(system->gravityModifier, 0.5f);
    EXPECT_EQ(system->maxParticles, 50);
    ASSERT_EQ(system->bursts.size(), 2u);
    EXPECT_FLOAT_EQ(system->bursts[1].time, 0.5f);
    EXPECT_EQ(system->bursts[1].count, 3);
    EXPECT_EQ(system->shape, ParticleShape::Sphere);
    EXPECT_EQ(system->simulationSpace, ParticleSimulationSpace::World);
    EXPECT_EQ(system->randomSeed, 7u);

    // Played on waking, the first burst around the clone's world position.
    EXPECT_TRUE(system->IsPlaying());
    // No frame has been stepped, so these 12 came from waking alone; the burst at 0.5 seconds is
    // still to come.
    ASSERT_EQ(system->particleCount(), 12);
    Particle p;
    system->GetParticles(&p, 1);
    // The clone stands about 3.7 from the origin, so particles placed around the origin would fail
    // this check.
    EXPECT_LE(Vector3::Distance(p.position, Vector3(1, 2, 3)), 0.2001f);
    // The green of 0.5 becomes 127.5 of 255 and is rounded up to 128.
    EXPECT_EQ(p.startColor, Color32(255, 128, 0, 255));

    auto* trail = clone->GetComponent<TrailRenderer>();
    ASSERT_NE(trail, nullptr);
    EXPECT_FLOAT_EQ(trail->time, 0.3f);
    EXPECT_FLOAT_EQ(trail->endWidth, 0.05f);
    EXPECT_EQ(trail->capacity, 32);
    EXPECT_EQ(Color32(trail->startColor), Color32(255, 204, 0, 255));
}

TEST_F(AuthoredEffectsTest, ParticleEnumsReadByName) {
    // Starts at -1 so that a lookup that reports success without writing a value would show.
    long long value = -1;
    EXPECT_TRUE(TypeRegistry::Get().FindEnumValue(typeid(ParticleShape), "Cone", value));
    EXPECT_EQ(value, static_cast<long long>(ParticleShape::Cone));
    EXPECT_TRUE(TypeRegistry::Get().FindEnumValue(typeid(ParticleSimulationSpace), "Local", value));
    EXPECT_EQ(value, static_cast<long long>(ParticleSimulationSpace::Local));
}

} // namespace
} // namespace engine
