#include "engine/core/Transform.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/TrailRenderer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/testing/AllocationCounter.h"
#include "engine/testing/World.h"
#include <gtest/gtest.h>

namespace engine {
namespace {

using testing::AllocationCounter;

// Pulls its body back towards x = 0 every physics step, so it swings through the origin.
struct Spring : Component {
    Rigidbody* body = nullptr;

protected:
    void PhysicsTick() override {
        body->AddForce(Vector3(-4 * transform().position().x, 0, 0), ForceMode::Acceleration);
    }
};

struct ContactCounter : Component {
    int contacts = 0;

protected:
    void OnTriggerContact(Collider&) override { ++contacts; }
};

TEST(PhysicsAllocation, ABodySwingingThroughATriggerWithParticlesAndATrailAllocatesNothingOnceRunning) {
    testing::World world;
    SceneObject* gate = world.CreateObject("Gate");
    auto& gateBox = gate->AddComponent<BoxCollider>();
    gateBox.SetSize(Vector3(1, 2, 2));
    gateBox.SetIsTrigger(true);
    auto& gateContacts = gate->AddComponent<ContactCounter>();

    SceneObject* ball = world.CreateObject("Ball");
    ball->transform().SetPosition(Vector3(5, 0, 0));
    auto& body = ball->AddComponent<Rigidbody>();
    body.SetUseGravity(false);
    ball->AddComponent<SphereCollider>().SetRadius(0.5f);
    ball->AddComponent<Spring>().body = &body;
    auto& sparks = ball->AddComponent<ParticleSystem>();
    sparks.rateOverTime = 200;
    sparks.startLifetime = 1;
    sparks.simulationSpace = ParticleSimulationSpace::World;
    sparks.gravityModifier = 1;
    auto& trail = ball->AddComponent<TrailRenderer>();
    trail.time = 1;
    trail.minVertexDistance = 0;

    // Warm up: three passes through the gate (a swing lasts π seconds), so pair caches, contact
    // manifolds, particle and trail buffers reach their working size.
    world.Step(240);
    gateContacts.contacts = 0;
    AllocationCounter::Start();
    world.Step(300);
    AllocationCounter::Stop();

    EXPECT_EQ(AllocationCounter::Count(), 0);
    EXPECT_GE(gateContacts.contacts, 3) << "the ball kept entering the trigger";
    EXPECT_GT(sparks.particleCount(), 100);
    EXPECT_GT(trail.positionCount(), 30);
    EXPECT_FALSE(body.IsSleeping());
}

} // namespace
} // namespace engine
