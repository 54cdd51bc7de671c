/*
 * Hands out copies of template objects and takes them back for reuse, so that repeated spawning
 * can skip cloning. Copies wait in lists keyed by scene and by the original's instance id, and a
 * PooledObject marker on each copy holds that id, whether it is spawned, and when a delayed
 * despawn is due. Spawn takes a waiting copy or clones one, Despawn deactivates the copy and files
 * it again, and the marker's frame tick calls Despawn when its time comes. Prewarm runs through
 * the same Spawn and Despawn, so its copies end up in the same state as others.
 */
#include "engine/data/ObjectPool.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/ObjectCloner.h"
#include "engine/data/PooledObject.h"
#include <unordered_map>
#include <vector>

namespace engine {

namespace {

// Copies waiting for one original. An entry may have been destroyed since it was added, so
// TakeDespawned and DespawnedCount test each one before relying on it.
struct OriginalPool {
    std::string name;
    std::vector<Ref<SceneObject>> despawned;
};

// The pools of every scene, forgotten when their scene unloads.
class Pools final : public FrameSystem {
public:
    // The first call also registers the system with the engine, which is how the unload and reset
    // hooks below get called.
    static Pools& Get() {
        // Never destroyed: the engine may still call its systems while the process exits.
        static Pools* pools = [] {
            auto* made = new Pools;
            Engine::Get().AddSystem(made);
            return made;
        }();
        return *pools;
    }

    OriginalPool& For(const Scene& scene, const SceneObject& original) {
        OriginalPool& pool = scenes[&scene][original.InstanceId()];
        // Despawn knows just the id and can make a pool without a name, so an empty name is filled
        // in here.
        if (pool.name.empty()) pool.name = original.name();
        return pool;
    }
    // Unlike For, this does not insert, so asking about an original that was not spawned leaves no
    // empty pool behind.
    OriginalPool* Find(const Scene& scene, std::uint32_t originalId) {
        auto s = scenes.find(&scene);
        if (s == scenes.end()) return nullptr;
        auto p = s->second.find(originalId);
        return p == s->second.end() ? nullptr : &p->second;
    }

    // The keys are addresses: an entry left behind could be mistaken for the pools of a later
    // scene at the same address.
    void OnSceneUnloaded(Scene& scene) override { scenes.erase(&scene); }
    void OnReset() override { scenes.clear(); }

    std::unordered_map<const Scene*, std::unordered_map<std::uint32_t, OriginalPool>> scenes;
};

void Place(SceneObject& object, Vector3 position, Quaternion rotation) {
    object.transform().SetPosition(position);
    object.transform().SetRotation(rotation);
}

// A despawned copy of `original` still alive in `scene`, or null.
SceneObject* TakeDespawned(OriginalPool& pool, const Scene& scene) {
    // The copy despawned last goes out first. Entries are popped before they are tested, so copies
    // destroyed or moved to another scene while waiting are dropped for good.
    while (!pool.despawned.empty()) {
        SceneObject* copy = pool.despawned.back().Get();
        pool.despawned.pop_back();
        if (copy && !copy->IsDestroyed() && copy->scene() == &scene) return copy;
    }
    return nullptr;
}

std::size_t ComponentsIn(const SceneObject& object) {
    std::size_t count = object.components().size();
    for (std::size_t i = 0; i < object.childCount(); ++i)
        count += ComponentsIn(*object.GetChild(i));
    return count;
}

} // namespace

void PooledObject::FrameTick() {
    // A negative despawnAt means no delay is running.
    if (despawnAt >= 0 && Time::time() >= despawnAt) ObjectPool::Despawn(&sceneObject());
}

SceneObject* ObjectPool::Spawn(const SceneObject* original, Vector3 position, Quaternion rotation,
                               SceneObject* parent) {
    if (!original || original->IsDestroyed()) {
        Log::Error("ObjectPool.Spawn: the original is missing or destroyed");
        return nullptr;
    }
    if (parent && (!parent->scene() || parent->IsDestroyed())) {
        Log::Error("ObjectPool.Spawn: parent '" + parent->name() + "' is not a live object of a scene");
        return nullptr;
    }
    const Scene& scene = parent ? *parent->scene() : Engine::Get().ActiveScene();
    OriginalPool& pool = Pools::Get().For(scene, *original);
    if (SceneObject* copy = TakeDespawned(pool, scene)) {
        auto* marker = copy->GetComponent<PooledObject>();
        // The marker is reset and the copy placed while it is still inactive, so its enable hooks
        // see the final state.
        marker->spawned = true;
        marker->despawnAt = -1;
        if (copy->parent() != parent) copy->SetParent(parent, false);
        // Placed after the parent is set, because position and rotation are world values.
        Place(*copy, position, rotation);
        copy->SetActive(true);
        return copy;
    }
    std::unique_ptr<SceneObject> clone = detail::PrepareClone(original, &position, &rotation, parent);
    if (!clone) return nullptr;
    auto& marker = static_cast<PooledObject&>(clone->AddComponent(std::make_unique<PooledObject>()));
    // Filled in before AdoptClone, so code that runs from there on already finds a copy that
    // Despawn and IsSpawned recognise.
    marker.originalId = original->InstanceId();
    marker.spawned = true;
    clone->SetActive(true);
    return detail::AdoptClone(std::move(clone), parent);
}

Component* ObjectPool::SpawnComponent(const Component* original, Vector3 position, Quaternion rotation,
                                      SceneObject* parent) {
    if (!original) {
        Log::Error("ObjectPool.Spawn: the original component is missing");
        return nullptr;
    }
    const SceneObject& object = original->sceneObject();
    SceneObject* copy = Spawn(&object, position, rotation, parent);
    return copy ? ObjectCloner::Counterpart(*original, object, *copy) : nullptr;
}

void ObjectPool::Despawn(SceneObject* object) {
    if (!object || object->IsDestroyed()) return;
    auto* marker = object->GetComponent<PooledObject>();
    if (!marker || marker->originalId == 0 || !object->scene()) {
        Log::Warning("ObjectPool.Despawn: '" + object->name() +
                     "' was not spawned by the pool; destroying it");
        Destroy(object);
        return;
    }
    // Filing a copy twice would let two later Spawn calls hand out the same object.
    if (!marker->spawned) return;
    // Cleared before SetActive, so a disable hook that despawns the object again returns at the
    // test above.
    marker->spawned = false;
    marker->despawnAt = -1;
    Pools& pools = Pools::Get();
    pools.scenes[object->scene()][marker->originalId].despawned.emplace_back(object);
    object->SetActive(false);
}

void ObjectPool::Despawn(SceneObject* object, float delaySeconds) {
    if (delaySeconds <= 0) return Despawn(object);
    if (!object || object->IsDestroyed()) return;
    auto* marker = object->GetComponent<PooledObject>();
    if (!marker || marker->originalId == 0) return Despawn(object);
    // With the time at 10 and a delay of 2.5, FrameTick despawns the copy on its first tick at
    // 12.5 or later.
    if (marker->spawned) marker->despawnAt = Time::time() + delaySeconds;
}

bool ObjectPool::IsSpawned(const SceneObject* object) {
    if (!object || object->IsDestroyed()) return false;
    auto* marker = object->GetComponent<PooledObject>();
    return marker && marker->originalId != 0 && marker->spawned;
}

void ObjectPool::Prewarm(const SceneObject* original, std::size_t count) {
    if (!original || original->IsDestroyed()) return;
    if (DespawnedCount(original) >= count) return;
    // Far below any scene, one copy every few units: no copy overlaps another or the scene.
    constexpr float depth = -100000;
    constexpr float spacing = 8;
    std::vector<SceneObject*> made;
    made.reserve(count);
    // The copies waiting already are taken first, then new ones are cloned.
    for (std::size_t i = 0; i < count; ++i) {
        const Vector3 place(spacing * static_cast<float>(made.size()), depth, 0);
        // The copies stay spawned until the last one is made; despawning each at once would make
        // the next Spawn return it again.
        SceneObject* copy = Spawn(original, place, Quaternion::identity());
        if (!copy) break;
        made.push_back(copy);
    }
    Pools::Get().For(Engine::Get().ActiveScene(), *original).despawned.reserve(count);
    std::size_t components = 0;
    for (const SceneObject* copy : made)
        components += ComponentsIn(*copy);
    // Ticks are reserved for the components of whole copies, children included, before the copies
    // go back.
    Engine::Get().ReserveTicks(components);
    for (SceneObject* copy : made)
        Despawn(copy);
}

std::size_t ObjectPool::DespawnedCount(const SceneObject* original) {
    if (!original) return 0;
    OriginalPool* pool = Pools::Get().Find(Engine::Get().ActiveScene(), original->InstanceId());
    if (!pool) return 0;
    std::size_t count = 0;
    for (const Ref<SceneObject>& copy : pool->despawned)
        if (copy && !copy->IsDestroyed()) ++count;
    return count;
}

std::string ObjectPool::Dump() {
    std::string text;
    // Scene pointers are dereferenced here, which relies on OnSceneUnloaded having removed the
    // entries of unloaded scenes.
    for (const auto& [scene, pools] : Pools::Get().scenes)
        for (const auto& [id, pool] : pools)
            text += scene->name() + ": " + pool.name + " (" + std::to_string(id) +
                    "): " + std::to_string(pool.despawned.size()) + " despawned\n";
    return text;
}

} // namespace engine
