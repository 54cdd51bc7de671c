// 500 sphere triggers (radius 0.1) flying at 20 units/s through 50 static boxes (2 × 1 × 2) spread
// over 200 × 200 units, at 50 Hz, 500 steps per iteration: once through our components and the frame,
// once through Bullet's own collision world doing the same overlap test directly (the peer). As in
// the shipped game, the spheres are bullets, on a layer that does not meet itself: the peer's
// spheres likewise test only against the boxes.
#include "engine/physics/Physics.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/testing/AllocationCounter.h"
#include "engine/testing/World.h"
#include <algorithm>
#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>
#include <cstdint>
#include <random>
#include <vector>

namespace {

// Counts and times spheres entering boxes in two ways that share one layout and one movement rule.
// With components, Mover moves each sphere and HitCounter adds up the contacts; with plain Bullet,
// a step function moves the spheres from arrays and compares sorted lists of touching pairs. Both
// run one batch of steps untimed, set the hit count to zero, start the allocation counter and only
// then time, so their hits, allocations and time per step can be set side by side.
constexpr int sphereCount = 500;
constexpr int boxCount = 50;
constexpr float half = 100; // the area is −100..100 in X and Z
constexpr float speed = 20;
constexpr float radius = 0.1f;
constexpr double stepSeconds = 0.02;
constexpr int stepsPerIteration = 500;
constexpr int bulletLayer = 10;

// Starting state for both benchmarks. Index i in starts and in velocities is the same sphere.
struct Layout {
    std::vector<engine::Vector3> boxes;
    std::vector<engine::Vector3> starts;
    std::vector<engine::Vector3> velocities;
};

// The fixed seed gives both benchmarks the same scene within one build. The draws form one
// sequence, so adding or reordering one changes everything drawn after it.
Layout MakeLayout() {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> coordinate(-half, half);
    std::uniform_real_distribution<float> heading(0, 2 * engine::Mathf::PI);
    Layout layout;
    for (int i = 0; i < boxCount; ++i)
        layout.boxes.emplace_back(coordinate(rng), 0, coordinate(rng));
    for (int i = 0; i < sphereCount; ++i) {
        layout.starts.emplace_back(coordinate(rng), 0, coordinate(rng));
        float a = heading(rng);
        // Cosine and sine give a direction of length 1 in the XZ plane, so the speed is 20 for
        // each heading; a heading of 0 gives (20, 0, 0).
        layout.velocities.emplace_back(std::cos(a) * speed, 0, std::sin(a) * speed);
    }
    return layout;
}

// Straight flight, wrapping at the edges of the area.
engine::Vector3 Advance(engine::Vector3 p, engine::Vector3 v, float dt) {
    p += v * dt;
    // Shifts by one full width at most, which is enough because a step covers 20 × 0.02 = 0.4
    // units. For example, 100.3 becomes −99.7.
    auto wrap = [](float c) { return c > half ? c - 2 * half : (c < -half ? c + 2 * half : c); };
    return {wrap(p.x), p.y, wrap(p.z)};
}

// Moves its object with the same Advance as the Bullet version. Each tick covers the constant
// stepSeconds, not a time read from the world, so the world has to be stepped with that value for
// the speed to hold.
struct Mover : engine::Component {
    engine::Vector3 velocity;

protected:
    void PhysicsTick() override {
        transform().SetPosition(Advance(transform().position(), velocity, static_cast<float>(stepSeconds)));
    }
};

// Adds each trigger contact to a counter owned by the benchmark. hits must be set before the first
// contact, as it is dereferenced without a check. Only the boxes carry this component, so a
// touching pair is not counted from the sphere's side too.
struct HitCounter : engine::Component {
    std::int64_t* hits = nullptr;

protected:
    void OnTriggerContact(engine::Collider&) override { ++*hits; }
};

// Stops counting and reports the allocations counted per step.
void ReportAllocations(benchmark::State& state) {
    // Counting stops first, because adding an entry to state.counters can itself allocate.
    engine::testing::AllocationCounter::Stop();
    state.counters["allocs/step"] = static_cast<double>(engine::testing::AllocationCounter::Count()) /
                                    static_cast<double>(state.iterations() * stepsPerIteration);
}

void BM_TriggersThroughComponents(benchmark::State& state) {
    engine::testing::World world;
    Layout layout = MakeLayout();
    std::int64_t hits = 0;
    for (engine::Vector3 p : layout.boxes) {
        engine::SceneObject* box = world.CreateObject("Box");
        box->transform().SetPosition(p);
        box->AddComponent<engine::BoxCollider>().SetSize(engine::Vector3(2, 1, 2));
        box->AddComponent<HitCounter>().hits = &hits;
    }
    for (int i = 0; i < sphereCount; ++i) {
        engine::SceneObject* bullet = world.CreateObject("Bullet");
        bullet->SetLayer(bulletLayer);
        bullet->transform().SetPosition(layout.starts[i]);
        bullet->AddComponent<engine::Rigidbody>().SetIsKinematic(true);
        auto& sphere = bullet->AddComponent<engine::SphereCollider>();
        sphere.SetRadius(radius);
        sphere.SetIsTrigger(true);
        bullet->AddComponent<Mover>().velocity = layout.velocities[i];
    }
    // Without this the spheres would also be paired with each other, up to 500 × 499 / 2 = 124,750
    // pairs, and the Bullet version, whose filter excludes them, would be doing less work.
    engine::Physics::IgnoreLayerCollision(bulletLayer, bulletLayer);
    world.Step(stepsPerIteration, stepSeconds); // warm up: pair caches and lists reach their size
    hits = 0;
    engine::testing::AllocationCounter::Start();
    for (auto _ : state)
        world.Step(stepsPerIteration, stepSeconds);
    ReportAllocations(state);
    state.counters["enters/iteration"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
    // An inverted rate is time divided by count: 2 iterations in 0.1 s are 1000 steps, shown as
    // 100 µs per step.
    state.counters["per_step"] = benchmark::Counter(
        static_cast<double>(state.iterations() * stepsPerIteration),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}
BENCHMARK(BM_TriggersThroughComponents)->Unit(benchmark::kMillisecond);

// The floor: the same objects straight in a btCollisionWorld, moved from arrays, with the overlap
// test every trigger system needs (contacts at distance ≤ 0, compared with the previous step's pairs).
void BM_TriggersBulletFloor(benchmark::State& state) {
    Layout layout = MakeLayout();
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btCollisionWorld world(&dispatcher, &broadphase, &configuration);
    // With this off, Bullet refreshes bounds only for active objects. The boxes are put to sleep
    // below and cost nothing here, while the spheres must stay active.
    world.setForceUpdateAllAabbs(false);
    // Bullet takes half extents, so this is the same 2 × 1 × 2 box as in the component version.
    btBoxShape boxShape(btVector3(1, 0.5f, 1));
    btSphereShape sphereShape(radius);
    std::vector<btCollisionObject> boxes(boxCount);
    std::vector<btCollisionObject> spheres(sphereCount);
    for (int i = 0; i < boxCount; ++i) {
        btCollisionObject& o = boxes[i];
        o.setCollisionShape(&boxShape);
        o.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        // The position must be set before the box is added: bounds are computed on adding, and a
        // sleeping box does not get them refreshed.
        o.setWorldTransform(btTransform(btQuaternion::getIdentity(),
                                        btVector3(layout.boxes[i].x, layout.boxes[i].y, layout.boxes[i].z)));
        o.forceActivationState(ISLAND_SLEEPING);
        o.setUserIndex(i);
        // Group 1 meeting only group 2, and the reverse for the spheres, leaves box and sphere
        // pairs alone; both sides must accept a pair.
        world.addCollisionObject(&o, 1, 2);
    }
    std::vector<engine::Vector3> positions = layout.starts;
    for (int i = 0; i < sphereCount; ++i) {
        btCollisionObject& o = spheres[i];
        o.setCollisionShape(&sphereShape);
        o.setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT |
                            btCollisionObject::CF_NO_CONTACT_RESPONSE);
        // Keeps the spheres active, so that their bounds follow them on each detection pass.
        o.forceActivationState(DISABLE_DEACTIVATION);
        // Boxes have indices 0 to 49 and spheres 50 to 549, so the smaller index of a box and
        // sphere pair is the box.
        o.setUserIndex(boxCount + i);
        world.addCollisionObject(&o, 2, 1);
    }
    std::vector<std::uint64_t> previous;
    std::vector<std::uint64_t> current;
    previous.reserve(1024);
    current.reserve(1024);
    std::int64_t hits = 0;
    // One step by hand: move the spheres, detect, gather the touching pairs, then count those
    // absent from the step before. On return, previous is sorted and free of duplicates, as the
    // next call's binary search needs.
    auto step = [&] {
        for (int i = 0; i < sphereCount; ++i) {
            positions[i] = Advance(positions[i], layout.velocities[i], static_cast<float>(stepSeconds));
            spheres[i].getWorldTransform().setOrigin(
                btVector3(positions[i].x, positions[i].y, positions[i].z));
        }
        world.performDiscreteCollisionDetection();
        current.clear();
        for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
            const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
            // Bullet also keeps contact points that are close but not touching, with a positive
            // distance, so a manifold alone does not prove an overlap.
            for (int c = 0; c < manifold->getNumContacts(); ++c)
                if (manifold->getContactPoint(c).getDistance() <= 0) {
                    auto a = static_cast<std::uint64_t>(manifold->getBody0()->getUserIndex());
                    auto b = static_cast<std::uint64_t>(manifold->getBody1()->getUserIndex());
                    // Putting the smaller index in the upper 32 bits gives one key whichever body
                    // comes first: box 3 and sphere 50 give 3 × 2^32 + 50.
                    current.push_back(std::min(a, b) << 32 | std::max(a, b));
                }
        }
        std::sort(current.begin(), current.end());
        // Several contact points of one pair give equal keys. unique removes only neighbours,
        // hence the sort before it.
        current.erase(std::unique(current.begin(), current.end()), current.end());
        // A pair counts on the step it appears and not while it lasts. The upper half of the key
        // must be a box index, below 50.
        for (std::uint64_t key : current)
            if (!std::binary_search(previous.begin(), previous.end(), key) && (key >> 32) < boxCount) ++hits;
        // Swapping keeps the memory of both lists, so later steps reuse it.
        previous.swap(current);
    };
    for (int s = 0; s < stepsPerIteration; ++s)
        step();
    hits = 0;
    engine::testing::AllocationCounter::Start();
    for (auto _ : state)
        for (int s = 0; s < stepsPerIteration; ++s)
            step();
    ReportAllocations(state);
    state.counters["enters/iteration"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
    state.counters["per_step"] = benchmark::Counter(
        static_cast<double>(state.iterations() * stepsPerIteration),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
    // The world holds plain pointers, and the vectors, declared after it, are destroyed first.
    // Removing the objects keeps its destructor from reaching freed ones.
    for (auto& o : spheres)
        world.removeCollisionObject(&o);
    for (auto& o : boxes)
        world.removeCollisionObject(&o);
}
BENCHMARK(BM_TriggersBulletFloor)->Unit(benchmark::kMillisecond);

} // namespace
