#include "engine/physics/LayerBroadphase.h"
#include "ContactCount.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerCollisionMatrix.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/testing/World.h"
#include <gtest/gtest.h>

namespace engine {
namespace {

constexpr double step = 0.02;
constexpr int bulletLayer = 10;

using physicstest::ContactCount;

// Flies along X, so that the moving tree always holds bullets.
struct Drift : Component {
protected:
    void PhysicsTick() override { transform().SetPosition(transform().position() + Vector3(0.3f, 0, 0)); }
};

// How the target waits for the bullet that arrives on it.
enum class Target {
    StaticBox,              // resting since long
    StillKinematicBody,     // moving kind, not moving
    KinematicBodyWokenLate, // enabled just before the bullet arrives
    BoxReparentedOnArrival, // resting, put under another object: it rejoins (moving tree) in the step
    StaticBoxMovedOnto,     // resting, moved by hand onto the bullet's arrival point
    StillBullet,            // on the bullet layer, which does not meet itself
};

struct Case {
    Target target;
    int heard;
};

class LayerBroadphaseTest : public ::testing::TestWithParam<Case> {
protected:
    void TearDown() override { LayerCollisionMatrix::Reset(); }

    SceneObject* Bullet(const char* name, Vector3 at) {
        SceneObject* o = world.CreateObject(name);
        o->SetLayer(bulletLayer);
        o->transform().SetPosition(at);
        o->AddComponent<Rigidbody>().SetIsKinematic(true);
        auto& sphere = o->AddComponent<SphereCollider>();
        sphere.SetRadius(0.1f);
        sphere.SetIsTrigger(true);
        return o;
    }

    SceneObject* Box(const char* name, Vector3 at, bool kinematic) {
        SceneObject* o = world.CreateObject(name);
        o->transform().SetPosition(at);
        if (kinematic) o->AddComponent<Rigidbody>().SetIsKinematic(true);
        o->AddComponent<BoxCollider>();
        return o;
    }

    testing::World world;
};

// A bullet teleported onto a target among a swarm of bullets that do not meet each other: the
// broadphase skips walks only where no pair can come of them.
TEST_P(LayerBroadphaseTest, ABulletArrivingOnATargetAmongOtherBulletsIsHeardWhereTheLayersMeet) {
    const Case c = GetParam();
    Physics::IgnoreLayerCollision(bulletLayer, bulletLayer);
    for (int i = 0; i < 8; ++i)
        Bullet("Swarm", Vector3(-20, 0, 10.0f + static_cast<float>(i)))->AddComponent<Drift>();
    SceneObject* bullet = Bullet("Bullet", Vector3(-5, 0, 0));
    SceneObject* target = nullptr;
    SceneObject* holder = world.CreateObject("Holder");
    switch (c.target) {
    case Target::StaticBox:
        target = Box("Target", Vector3(0, 0, 0), false);
        break;
    case Target::StillKinematicBody:
        target = Box("Target", Vector3(0, 0, 0), true);
        break;
    case Target::KinematicBodyWokenLate:
        target = Box("Target", Vector3(0, 0, 0), true);
        target->SetActive(false);
        break;
    case Target::BoxReparentedOnArrival:
        target = Box("Target", Vector3(0, 0, 0), false);
        break;
    case Target::StaticBoxMovedOnto:
        target = Box("Target", Vector3(0, 0, 30), false);
        break;
    case Target::StillBullet:
        target = Bullet("Target", Vector3(0, 0, 0));
        break;
    }
    auto& count = target->AddComponent<ContactCount>();
    world.Step(3, step); // the resting colliders settle in the resting tree

    if (c.target == Target::KinematicBodyWokenLate) target->SetActive(true);
    if (c.target == Target::BoxReparentedOnArrival) target->SetParent(holder);
    if (c.target == Target::StaticBoxMovedOnto) target->transform().SetPosition(Vector3(0, 0, 0));
    bullet->transform().SetPosition(Vector3(0, 0, 0));
    world.Step(1, step);
    bullet->transform().SetPosition(Vector3(-5, 0, 0));
    world.Step(2, step);
    EXPECT_EQ(count.heard, c.heard);
}

INSTANTIATE_TEST_SUITE_P(Targets, LayerBroadphaseTest,
                         ::testing::Values(Case{Target::StaticBox, 1}, Case{Target::StillKinematicBody, 1},
                                           Case{Target::KinematicBodyWokenLate, 1},
                                           Case{Target::BoxReparentedOnArrival, 1},
                                           Case{Target::StaticBoxMovedOnto, 1}, Case{Target::StillBullet, 0}));

} // namespace
} // namespace engine
