/*
 * Checks that layer pairs switched off in the collision matrix produce neither trigger contacts
 * nor solid collisions, and that project settings fill the same matrix. Pairs are set through
 * Physics or read from a JSON file by layer name, and the results are seen in contact counts, in a
 * falling body or by asking the matrix directly. The matrix is shared by the whole process, so the
 * fixture resets it after each test.
 */
#include "engine/physics/LayerCollisionMatrix.h"
#include "ContactCount.h"
#include "engine/RegisterEngineTypes.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/data/Resources.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/storage/TemporaryDirectory.h"
#include "engine/testing/World.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace engine {
namespace {

constexpr double step = 0.02;
// The tests expect the settings file's name "Bullet" to resolve to this number.
constexpr int bulletLayer = 10;

using physicstest::ContactCount;

class LayerMatrixTest : public ::testing::Test {
protected:
    // Without this, a pair ignored in one test would still be ignored in the next.
    void TearDown() override { LayerCollisionMatrix::Reset(); }

    // A kinematic trigger sphere on `layer` at x.
    ContactCount& Trigger(const char* name, int layer, float x) {
        SceneObject* o = world.CreateObject(name);
        o->SetLayer(layer);
        o->transform().SetPosition(Vector3(x, 0, 0));
        o->AddComponent<Rigidbody>().SetIsKinematic(true);
        o->AddComponent<SphereCollider>().SetIsTrigger(true);
        return o->AddComponent<ContactCount>();
    }

    testing::World world;
};

TEST_F(LayerMatrixTest, LayersThatDoNotMeetReportNoContactUntilAllowedAndOverlappingAnew) {
    Physics::IgnoreLayerCollision(bulletLayer, bulletLayer);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(bulletLayer, bulletLayer));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(bulletLayer, 0));
    // The three triggers lie within 0.2 of each other, so the layers alone decide which pairs
    // count.
    ContactCount& a = Trigger("A", bulletLayer, 0);
    ContactCount& b = Trigger("B", bulletLayer, 0.2f);
    ContactCount& other = Trigger("Other", 0, 0.1f);
    world.Step(2, step);
    EXPECT_EQ(a.heard, 1); // from Other only
    EXPECT_EQ(b.heard, 1);
    // Other is on layer 0, which still meets the bullet layer, so it hears both A and B.
    EXPECT_EQ(other.heard, 2);
    // Allowed again: the pair counts once the two begin to overlap anew.
    Physics::IgnoreLayerCollision(bulletLayer, bulletLayer, false);
    // B has to leave for a step or more, so that the old overlap ends before it returns.
    b.transform().SetPosition(Vector3(5, 0, 0));
    world.Step(2, step);
    b.transform().SetPosition(Vector3(0.2f, 0, 0));
    world.Step(2, step);
    // The second contact comes from B. Other never left, so its lasting overlap adds nothing.
    EXPECT_EQ(a.heard, 2);
}

TEST_F(LayerMatrixTest, ASolidBodyOnALayerThatDoesNotMeetTheFloorFallsThroughIt) {
    // The floor's layer is never set, so this relies on new objects starting on layer 0.
    Physics::IgnoreLayerCollision(bulletLayer, 0);
    SceneObject* floor = world.CreateObject("Floor");
    floor->AddComponent<BoxCollider>().SetSize(Vector3(20, 1, 20));
    SceneObject* crate = world.CreateObject("Crate");
    crate->SetLayer(bulletLayer);
    crate->transform().SetPosition(Vector3(0, 3, 0));
    crate->AddComponent<Rigidbody>();
    crate->AddComponent<BoxCollider>();
    // Two seconds of falling. The floor spans y from -0.5 to 0.5, so a crate below -1 has passed
    // through it instead of landing.
    world.Step(100, step);
    EXPECT_LT(crate->transform().position().y, -1.0f);
}

TEST_F(LayerMatrixTest, ProjectSettingsApplyByNameAndNameAnUnknownLayer) {
    TemporaryDirectory root;
    std::filesystem::create_directories(root.path() + "/Settings");
    // The stream is a temporary that closes at the end of this statement, so the file is fully
    // written before it is read.
    std::ofstream(root.path() + "/Settings/Physics.json")
        << R"({ "type": "PhysicsSettings", "fields": { "ignoredLayerPairs": [
               { "a": "Bullet", "b": "Bullet" }, { "a": "Enemy", "b": "Nowhere" } ] } })";
    RegisterEngineTypes(TypeRegistry::Get());
    Resources::SetRoot(root.path());
    // One bad pair makes the call return false, yet the valid pair before it is still applied, as
    // the check on the bullet layer below shows.
    EXPECT_FALSE(PhysicsSettings::ApplyProject());
    EXPECT_TRUE(world.Log().Contains(LogLevel::Error, "Settings/Physics: ignoredLayerPairs[1] names the "
                                                      "unknown layer 'Nowhere'"));
    EXPECT_FALSE(LayerCollisionMatrix::Meet(bulletLayer, bulletLayer));
    EXPECT_TRUE(LayerCollisionMatrix::Meet(bulletLayer, 8));
    // Without the file every pair meets again.
    std::filesystem::remove(root.path() + "/Settings/Physics.json");
    Resources::SetRoot(root.path());
    // A missing settings file counts as success and clears the pairs applied earlier.
    EXPECT_TRUE(PhysicsSettings::ApplyProject());
    EXPECT_TRUE(LayerCollisionMatrix::Meet(bulletLayer, bulletLayer));
}

} // namespace
} // namespace engine
