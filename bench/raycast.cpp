// 10,000 ray casts of 400 units against the "Enemy" layer, in a level-sized scene: 50 enemy boxes
// (2 × 1 × 2) spread over 200 × 200 units among 50 scenery boxes and 500 sphere triggers (bullets) on
// the default layer. Once through Physics::Raycast, once through Bullet's own rayTest on the same
// objects with a group filter (the floor).
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/testing/World.h"
#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>
#include <random>
#include <vector>

namespace {

// Times the same set of rays against the same scene through Physics::Raycast and through Bullet's
// rayTest. MakeLayout draws positions and rays from a fixed seed, then each benchmark builds its
// own world from them before the timed loop. Only enemy boxes may be hit; scenery and bullets are
// there to be filtered out, by a layer mask in one case and a collision group in the other. Both
// report hits per iteration and time per ray, so equal work can be checked as well as speed.
constexpr int enemyCount = 50;
constexpr int sceneryCount = 50;
constexpr int bulletCount = 500;
constexpr int rayCount = 10000;
constexpr float half = 100;
constexpr float rayLength = 400;

// Scene and rays for both benchmarks. origins and directions go together by index: entry i of each
// makes ray i.
struct Layout {
    std::vector<engine::Vector3> enemies;
    std::vector<engine::Vector3> scenery;
    std::vector<engine::Vector3> bullets;
    std::vector<engine::Vector3> origins;
    std::vector<engine::Vector3> directions;
};

// The seed is fixed, so both benchmarks get the same layout within one build. Objects and ray
// origins all lie at height 0.
Layout MakeLayout() {
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> coordinate(-half, half);
    std::uniform_real_distribution<float> heading(0, 2 * engine::Mathf::PI);
    std::uniform_real_distribution<float> tilt(-0.01f, 0.01f);
    Layout layout;
    for (int i = 0; i < enemyCount; ++i)
        layout.enemies.emplace_back(coordinate(rng), 0, coordinate(rng));
    for (int i = 0; i < sceneryCount; ++i)
        layout.scenery.emplace_back(coordinate(rng), 0, coordinate(rng));
    for (int i = 0; i < bulletCount; ++i)
        layout.bullets.emplace_back(coordinate(rng), 0, coordinate(rng));
    // Aim rays sweep the plane of the boxes, like a gun swinging across the level.
    for (int i = 0; i < rayCount; ++i) {
        layout.origins.emplace_back(coordinate(rng), 0, coordinate(rng));
        float a = heading(rng);
        // The tilt is small so that rays stay near the boxes, which reach 0.5 above and below the
        // plane: at the full tilt of 0.01 a ray leaves that height after 50 units. It also makes
        // the length slightly more than 1.
        layout.directions.emplace_back(std::cos(a), tilt(rng), std::sin(a));
    }
    return layout;
}

void BM_RaycastEnemyLayer(benchmark::State& state) {
    engine::testing::World world;
    Layout layout = MakeLayout();
    const int enemy = engine::LayerMask::NameToLayer("Enemy");
    // Enemy and scenery boxes differ only in their layer, so the mask alone decides which can be
    // hit.
    auto box = [&world](engine::Vector3 p, int layer) {
        engine::SceneObject* o = world.CreateObject("Box");
        o->SetLayer(layer);
        o->transform().SetPosition(p);
        o->AddComponent<engine::Rigidbody>().SetIsKinematic(true);
        o->AddComponent<engine::BoxCollider>().SetSize(engine::Vector3(2, 1, 2));
    };
    for (engine::Vector3 p : layout.enemies)
        box(p, enemy);
    for (engine::Vector3 p : layout.scenery)
        box(p, 0);
    for (engine::Vector3 p : layout.bullets) {
        engine::SceneObject* o = world.CreateObject("Bullet");
        o->transform().SetPosition(p);
        o->AddComponent<engine::Rigidbody>().SetIsKinematic(true);
        auto& sphere = o->AddComponent<engine::SphereCollider>();
        sphere.SetRadius(0.1f);
        sphere.SetIsTrigger(true);
    }
    // One step before timing keeps the work a first step does for new objects out of the result.
    world.Step(1, 0.02);
    // Raycast filters by a mask, whereas SetLayer took a layer index, so the name is looked up
    // again in the other form.
    const int mask = engine::LayerMask::GetMask("Enemy");
    std::int64_t hits = 0;
    for (auto _ : state)
        for (int i = 0; i < rayCount; ++i)
            hits += engine::Physics::Raycast(layout.origins[i], layout.directions[i], rayLength, mask);
    state.counters["hits/iteration"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
    // Time divided by rays: one iteration of 10,000 rays in 5 ms shows as 500 ns.
    state.counters["per_ray"] = benchmark::Counter(static_cast<double>(state.iterations() * rayCount),
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
                                                   benchmark::Counter::kIs1000);
}
BENCHMARK(BM_RaycastEnemyLayer)->Unit(benchmark::kMillisecond);

void BM_RaycastBulletFloor(benchmark::State& state) {
    Layout layout = MakeLayout();
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btCollisionWorld world(&dispatcher, &broadphase, &configuration);
    btBoxShape boxShape(btVector3(1, 0.5f, 1));
    btSphereShape sphereShape(0.1f);
    // Sized for all 600 objects at once, because the world keeps their addresses; a vector that
    // grew would move them and leave those pointers dangling.
    std::vector<btCollisionObject> objects(enemyCount + sceneryCount + bulletCount);
    int next = 0;
    // Fills the next slot and adds it to the world. The transform is set first, since adding
    // computes the bounds and no later pass refreshes them. The mask of −1 accepts each group,
    // which leaves the choice to the ray.
    auto add = [&](engine::Vector3 p, btCollisionShape& shape, int group) {
        btCollisionObject& o = objects[next++];
        o.setCollisionShape(&shape);
        o.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
        world.addCollisionObject(&o, group, -1);
    };
    // A bit of its own, so that masking it with group 1 of the scenery and bullets gives 0.
    constexpr int enemyGroup = 1 << 8;
    for (engine::Vector3 p : layout.enemies)
        add(p, boxShape, enemyGroup);
    for (engine::Vector3 p : layout.scenery)
        add(p, boxShape, 1);
    for (engine::Vector3 p : layout.bullets)
        add(p, sphereShape, 1);
    std::int64_t hits = 0;
    for (auto _ : state)
        for (int i = 0; i < rayCount; ++i) {
            engine::Vector3 o = layout.origins[i];
            // Bullet takes an end point, not a direction and length. Normalising first makes the
            // ray exactly 400 long despite the tilt in the direction.
            engine::Vector3 d = layout.directions[i].Normalized() * rayLength;
            btVector3 from(o.x, o.y, o.z);
            btVector3 to(o.x + d.x, o.y + d.y, o.z + d.z);
            // The callback keeps the nearest hit found so far, so each ray needs a new one; a
            // reused one would still report the earlier hit.
            btCollisionWorld::ClosestRayResultCallback callback(from, to);
            // The filter works both ways: group −1 passes the mask of each object, and the mask
            // then lets only the enemy group through.
            callback.m_collisionFilterGroup = -1;
            callback.m_collisionFilterMask = enemyGroup;
            world.rayTest(from, to, callback);
            hits += callback.hasHit();
        }
    state.counters["hits/iteration"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
    state.counters["per_ray"] = benchmark::Counter(static_cast<double>(state.iterations() * rayCount),
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
                                                   benchmark::Counter::kIs1000);
    // The objects are destroyed before the world, which was declared earlier, so they are taken
    // out of it first.
    for (auto& o : objects)
        world.removeCollisionObject(&o);
}
BENCHMARK(BM_RaycastBulletFloor)->Unit(benchmark::kMillisecond);

} // namespace
