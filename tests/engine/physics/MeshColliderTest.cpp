/*
 * Checks colliders shaped by a mesh: which side of a triangle stops a ray, when a changed mesh
 * takes effect and how often a touching body is told. The fixture sets up a world with one quad
 * wall at z = 5, and the tests swap its mesh, turn it or slide a ball through it. A mesh given
 * through SetSharedMesh is seen by the next raycast at once, while a changed transform gets a
 * world step before rays are cast. Contacts are counted by a small listener on the ball.
 */
#include "engine/physics/MeshCollider.h"
#include "engine/core/Transform.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/SkinnedMeshRenderer.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/testing/AllocationCounter.h"
#include "engine/testing/SkinnedPlate.h"
#include "engine/testing/World.h"
#include <gtest/gtest.h>
#include <memory>

namespace engine {
namespace {

constexpr double step = 0.02;

// A 2 × 2 quad in the XY plane about `centre`, facing −Z.
std::shared_ptr<Mesh> Wall(Vector3 centre) {
    auto mesh = std::make_shared<Mesh>();
    const Vector3 corners[] = {centre + Vector3(-1, -1, 0), centre + Vector3(1, -1, 0),
                               centre + Vector3(1, 1, 0), centre + Vector3(-1, 1, 0)};
    // The four corners make one face whose normal is passed explicitly as −Z, the side from which
    // the ray tests expect a hit.
    mesh->AddFace(corners, 4, Vector3::back());
    return mesh;
}

// Counts contact calls without looking at the other collider, which is enough to tell one entry
// from a report repeated on later steps.
struct Touches : Component {
    int count = 0;

protected:
    void OnTriggerContact(Collider&) override { ++count; }
};

class MeshColliderTest : public ::testing::Test {
protected:
    MeshColliderTest() {
        object = world.CreateObject("Wall");
        // Placed before the collider is added, so rays meet the wall at z = 5 without a world step
        // first.
        object->transform().SetPosition({0, 0, 5});
        collider = &object->AddComponent<MeshCollider>();
        collider->SetSharedMesh(Wall({}));
    }

    bool Hits(Vector3 origin, Vector3 direction, RaycastHit* hit = nullptr) {
        RaycastHit local;
        // The mask −1 has all its bits set, so no layer is left out. Callers that need just the
        // yes or no get a throwaway hit.
        return Physics::Raycast(origin, direction, 100, -1, hit ? hit : &local);
    }

    testing::World world;
    SceneObject* object = nullptr;
    MeshCollider* collider = nullptr;
};

TEST_F(MeshColliderTest, RaysMeetTheTrianglesFromTheFrontOnly) {
    RaycastHit hit;
    ASSERT_TRUE(Hits({0.5f, 0.5f, 0}, Vector3::forward(), &hit));
    EXPECT_EQ(hit.collider, collider);
    EXPECT_NEAR(hit.distance, 5, 1e-4f);
    EXPECT_LT((hit.normal - Vector3::back()).Magnitude(), 1e-4f);
    EXPECT_FALSE(Hits({1.5f, 0, 0}, Vector3::forward())); // beside the wall
    EXPECT_FALSE(Hits({0, 0, 10}, Vector3::back()));      // from behind

    // The object's scale and turn apply.
    object->transform().SetLocalScale({3, 1, 1});
    world.Step(1, step);
    // Scaled by 3, the half-width of 1 becomes 3, so x = 2.5 now lies on the wall.
    EXPECT_TRUE(Hits({2.5f, 0, 0}, Vector3::forward()));
    object->transform().SetEulerAngles({0, 180, 0});
    world.Step(1, step);
    // Turned by 180° about Y the wall faces +Z, so the two ray directions swap their results.
    EXPECT_TRUE(Hits({0, 0, 10}, Vector3::back()));
    EXPECT_FALSE(Hits({0, 0, 0}, Vector3::forward()));
}

TEST_F(MeshColliderTest, ANewSharedMeshOrNewTrianglesInTheSameMeshTakeEffect) {
    EXPECT_TRUE(Hits({0, 0, 0}, Vector3::forward()));
    collider->SetSharedMesh(Wall({4, 0, 0}));
    EXPECT_FALSE(Hits({0, 0, 0}, Vector3::forward()));
    EXPECT_TRUE(Hits({4, 0, 0}, Vector3::forward()));

    // The same mesh changed in place counts once it is assigned again.
    auto mesh = Wall({});
    collider->SetSharedMesh(mesh);
    for (Vector3& v : mesh->vertices)
        v.x += 10;
    // Editing the vertices leaves the collider on its old triangles until the same pointer is
    // assigned again.
    EXPECT_TRUE(Hits({0, 0, 0}, Vector3::forward()));
    collider->SetSharedMesh(mesh);
    EXPECT_FALSE(Hits({0, 0, 0}, Vector3::forward()));
    EXPECT_TRUE(Hits({10, 0, 0}, Vector3::forward()));

    // No mesh and a mesh without faces both leave nothing to hit; the previous triangles must not
    // linger.
    collider->SetSharedMesh(nullptr);
    EXPECT_FALSE(Hits({10, 0, 0}, Vector3::forward()));
    collider->SetSharedMesh(std::make_shared<Mesh>());
    EXPECT_FALSE(Hits({10, 0, 0}, Vector3::forward()));
}

TEST_F(MeshColliderTest, AMovingBodyTouchesTheMeshOnceAsATrigger) {
    collider->SetIsTrigger(true);
    SceneObject* ball = world.CreateObject("Ball");
    ball->transform().SetPosition({0, 0, 0});
    auto& body = ball->AddComponent<Rigidbody>();
    body.SetIsKinematic(true);
    body.SetUseGravity(false);
    ball->AddComponent<SphereCollider>();
    auto& touches = ball->AddComponent<Touches>();
    world.Step(2, step);
    EXPECT_EQ(touches.count, 0);
    // The ball overlaps the wall at 4.8, 5 and 5.2 on consecutive steps. That is a single entry,
    // so the count stays at 1, even after two more steps at rest.
    for (float z : {2.0f, 4.0f, 4.8f, 5.0f, 5.2f}) {
        ball->transform().SetPosition({0, 0, z});
        world.Step(1, step);
    }
    world.Step(2, step);
    EXPECT_EQ(touches.count, 1);

    // Moved away by a new mesh, the wall no longer touches the ball: it can touch it again later.
    collider->SetSharedMesh(Wall({0, 0, 20}));
    // The object stands at z = 5, so the offset of 20 puts the wall at 25, clear of the ball at
    // 5.2. These steps let the old contact end before the wall returns.
    world.Step(2, step);
    collider->SetSharedMesh(Wall({}));
    world.Step(2, step);
    EXPECT_EQ(touches.count, 2);
}

TEST_F(MeshColliderTest, WithoutAMeshItTakesTheMeshRenderersShape) {
    SceneObject* box = world.CreateObject("Box");
    // Inactive while it is put together, so the collider first becomes active with the renderer's
    // mesh already set.
    box->SetActive(false);
    box->transform().SetPosition({0, 10, 0});
    box->AddComponent<MeshRenderer>().SetMesh(PrimitiveMesh::Box);
    auto& boxCollider = box->AddComponent<MeshCollider>();
    box->SetActive(true);
    ASSERT_NE(boxCollider.sharedMesh(), nullptr);
    EXPECT_EQ(boxCollider.sharedMesh()->vertexCount(), Mesh::Primitive(PrimitiveMesh::Box).vertexCount());
    RaycastHit hit;
    ASSERT_TRUE(Hits({0, 10, -3}, Vector3::forward(), &hit));
    // The box's near face lies at z = −0.5, so a ray from −3 runs 2.5.
    EXPECT_NEAR(hit.distance, 2.5f, 1e-4f);
}

TEST_F(MeshColliderTest, FollowingABendingSkinnedMeshAllocatesNothingOnceRunning) {
    auto& renderer = object->AddComponent<SkinnedMeshRenderer>();
    SceneObject* root = world.CreateObject("Root", object);
    SceneObject* tip = world.CreateObject("Tip", root);
    tip->transform().SetLocalPosition({0, 2, 0});
    renderer.bones = {&root->transform(), &tip->transform()};
    renderer.SetSharedMesh(testing::SkinnedPlate());
    auto baked = std::make_shared<Mesh>();
    SceneObject* ball = world.CreateObject("Ball");
    ball->transform().SetPosition({0, 1, 5}); // in the plate, so the pair is tested every step
    ball->AddComponent<Rigidbody>().SetIsKinematic(true);
    ball->AddComponent<SphereCollider>();
    auto& touches = ball->AddComponent<Touches>();
    collider->SetIsTrigger(true);
    // Bakes into the same mesh object on each frame and assigns it again, which is what makes the
    // collider take the moved vertices.
    auto frames = [&](int count) {
        for (int i = 0; i < count; ++i) {
            root->transform().SetLocalEulerAngles({0, 0, static_cast<float>(i % 90)});
            renderer.BakeMesh(*baked);
            collider->SetSharedMesh(baked);
            world.Step(1, step);
        }
    };
    // These frames let buffers grow to size. The counted batch replays the same angles, 0° to 59°,
    // so it has no reason to need larger ones.
    frames(60);
    testing::AllocationCounter::Start();
    frames(60);
    // Stopped before the checks, so that allocations made by the assertions are not counted.
    testing::AllocationCounter::Stop();
    EXPECT_EQ(testing::AllocationCounter::Count(), 0);
    // One contact over 120 steps: assigning the mesh again must not end and restart a touch that
    // still holds.
    EXPECT_EQ(touches.count, 1);
}

} // namespace
} // namespace engine
