/*
 * Loads a bullet template from the test data and checks that its physics values survive loading
 * and cloning, and that clones join the physics world. The fixture registers the engine's types
 * and sets the resource root before a test loads anything, since loading depends on both. Raycasts
 * with distances worked out from the data then confirm where the clone's colliders sit. A separate
 * lookup checks that the type registry uses the same layer numbers as the layer table.
 */
#include "engine/physics/RegisterPhysicsTypes.h"
#include "engine/RegisterEngineTypes.h"
#include "engine/core/Transform.h"
#include "engine/data/Instantiate.h"
#include "engine/data/Resources.h"
#include "engine/data/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/testing/World.h"
#include <gtest/gtest.h>

namespace engine {
namespace {

class AuthoredPhysicsTest : public ::testing::Test {
protected:
    AuthoredPhysicsTest() {
        RegisterEngineTypes(TypeRegistry::Get());
        // The two literals are joined at compile time, so the macro has to expand to a string
        // literal.
        Resources::SetRoot(KESTRION_TEST_DATA_DIR "/physics");
    }
    // A destructor's body runs before the members are destroyed, so the templates are unloaded
    // while `world` still exists.
    ~AuthoredPhysicsTest() override { Resources::UnloadAll(); }

    testing::World world;
};

TEST_F(AuthoredPhysicsTest, TemplatesKeepTheirFieldsAndClonesTakePart) {
    SceneObject* bullet = Resources::LoadTemplate("Prefabs/Bullet");
    ASSERT_NE(bullet, nullptr);
    EXPECT_EQ(PhysicsWorld::Get().colliderCount(), 0); // a template is not in the world

    SceneObject* clone = Instantiate(bullet, Vector3(0, 0, -3), Quaternion::identity());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->tag(), "Bullet");
    EXPECT_EQ(clone->layer(), LayerMask::NameToLayer("Player"));
    auto* body = clone->GetComponent<Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->isKinematic());
    EXPECT_FLOAT_EQ(body->mass(), 0.5f);
    EXPECT_FALSE(body->useGravity());
    EXPECT_FLOAT_EQ(body->drag(), 1);
    EXPECT_FLOAT_EQ(body->angularDrag(), 0.5f);
    auto* sphere = clone->GetComponent<SphereCollider>();
    EXPECT_TRUE(sphere->isTrigger());
    EXPECT_FLOAT_EQ(sphere->radius(), 0.1f);
    EXPECT_EQ(sphere->center(), Vector3(0, 0, 0.2f));
    // The hull is a child object, and its colliders must attach to the Rigidbody on the clone's
    // root.
    SceneObject* hull = clone->Find("Hull");
    auto* capsule = hull->GetComponent<CapsuleCollider>();
    EXPECT_FLOAT_EQ(capsule->radius(), 0.05f);
    EXPECT_FLOAT_EQ(capsule->height(), 0.4f);
    EXPECT_EQ(capsule->direction(), 2);
    EXPECT_EQ(hull->GetComponent<BoxCollider>()->size(), Vector3(0.1f, 0.2f, 0.3f));
    EXPECT_EQ(capsule->attachedRigidbody(), body);

    // In the world at the clone's pose: the trigger sphere (layer Player) sits 0.2 ahead of the
    // hull's capsule and box (layer Default).
    EXPECT_EQ(PhysicsWorld::Get().colliderCount(), 3);
    RaycastHit hit;
    // The sphere's near side is at −3 + 0.2 + 0.1 = −2.7, so the ray runs 7.7.
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, 5), Vector3::back(), &hit));
    EXPECT_EQ(hit.collider, sphere);
    EXPECT_NEAR(hit.distance, 5 - (-3 + 0.2f + 0.1f), 1e-4f);
    ASSERT_TRUE(
        Physics::Raycast(Vector3(0, 0, 5), Vector3::back(), &hit, 400, LayerMask::GetMask("Default")));
    // Along Z the capsule reaches half its height, 0.2, and the box half its depth, 0.15, so the
    // capsule is met first, after 7.8.
    EXPECT_EQ(hit.collider, capsule);
    EXPECT_NEAR(hit.distance, 5 - (-3 + 0.2f), 1e-4f);

    // A second copy is a body of its own.
    SceneObject* other = Instantiate(bullet, Vector3(10, 0, 0), Quaternion::identity());
    // Three colliders per copy; the template itself still adds none.
    EXPECT_EQ(PhysicsWorld::Get().colliderCount(), 6);
    // The copied hull must refer to its own copy's body and not to the template's or the first
    // clone's.
    EXPECT_EQ(other->Find("Hull")->GetComponent<BoxCollider>()->attachedRigidbody(),
              other->GetComponent<Rigidbody>());
}

TEST_F(AuthoredPhysicsTest, DataFilesNameLayersFromTheLayerTable) {
    // The registry has to agree with LayerMask, including −1 for a name that is not in the table.
    EXPECT_EQ(TypeRegistry::Get().FindLayer("Enemy"), 8);
    EXPECT_EQ(TypeRegistry::Get().FindLayer("Ignore Raycast"), 2);
    EXPECT_EQ(TypeRegistry::Get().FindLayer("Nowhere"), -1);
}

} // namespace
} // namespace engine
