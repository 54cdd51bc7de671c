/*
 * Loads the "Sea" test scene, steps it by hand and reads crest heights and positions straight from
 * the field's child transforms. The fixture registers the types and sets the asset root in its
 * constructor, ahead of the scene loads in the test bodies, and unloads the resources afterwards.
 * One test moves the main camera and watches the crests follow it; the other covers a field that
 * has nothing to draw.
 */
#include "Kestrion/WaveField.h"
#include "Kestrion/RegisterTypes.h"
#include "Orvanta/RegisterTypes.h"
#include "engine/RegisterEngineTypes.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/data/Resources.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/Camera.h"
#include "engine/testing/World.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Orvanta::Kestrion {
namespace {

// The fixture's sea: a 6 x 6 grid of crests 10 units apart, waves of 0.5 units, and a second field
// without a crest template.
class WaveFieldTest : public ::testing::Test {
protected:
    WaveFieldTest() {
        engine::TypeRegistry& registry = engine::TypeRegistry::Get();
        engine::RegisterEngineTypes(registry);
        Orvanta::RegisterTypes(registry);
        Orvanta::Kestrion::RegisterTypes(registry);
        engine::Resources::SetRoot(KESTRION_TEST_DATA_DIR "/kestrion/sea");
    }
    ~WaveFieldTest() override { engine::Resources::UnloadAll(); }

    WaveField* Field(const char* name) {
        engine::SceneObject* object = engine::Engine::Get().ActiveScene().Find(name);
        return object ? object->GetComponent<WaveField>() : nullptr;
    }

    engine::testing::World world;
};

TEST_F(WaveFieldTest, CrestsRiseAndFallAroundTheCameraWhereverItGoes) {
    ASSERT_TRUE(world.LoadScene("Sea"));
    WaveField* field = Field("Waves");
    ASSERT_NE(field, nullptr);
    ASSERT_EQ(field->CrestCount(), 36);
    engine::Transform& camera = engine::Camera::main()->transform();
    const engine::Transform& crests = field->transform();
    // Both start beyond the 0.5 wave height, so the first crest read replaces them.
    float lowest = 1, highest = -1;
    // The second eye is far away and off the 10-unit grid. A field left at the origin would fail
    // the 40-unit limits there.
    for (const engine::Vector3 eye : {engine::Vector3(0, 5, 0), engine::Vector3(123, 5, 457)}) {
        camera.SetPosition(eye);
        for (int frame = 0; frame < 60; ++frame) {
            world.Step(1, 1.0 / 15);
            for (std::size_t i = 0; i < crests.childCount(); ++i) {
                const engine::Vector3 at = crests.GetChild(i)->position();
                // Centred on the camera in whole steps: within four steps either way.
                EXPECT_LE(std::abs(at.x - eye.x), 40.0f);
                EXPECT_LE(std::abs(at.z - eye.z), 40.0f);
                EXPECT_LE(std::abs(at.y), 0.5f + 1e-4f);
                lowest = std::min(lowest, at.y);
                highest = std::max(highest, at.y);
            }
        }
    }
    // Without these two limits a motionless sea at height 0 would pass the checks above.
    EXPECT_LT(lowest, -0.4f);
    EXPECT_GT(highest, 0.4f);
}

TEST_F(WaveFieldTest, AFieldWithoutACrestSaysSoAndStaysFlat) {
    ASSERT_TRUE(world.LoadScene("Sea"));
    WaveField* flat = Field("FlatSea");
    ASSERT_NE(flat, nullptr);
    EXPECT_EQ(flat->CrestCount(), 0);
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Error, "WaveField 'FlatSea'"));
    // No expectation follows: the frames only have to run through with no crests.
    world.Step(3, 1.0 / 60);
}

} // namespace
} // namespace Orvanta::Kestrion
