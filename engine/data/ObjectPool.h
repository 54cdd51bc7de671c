#pragma once
#include "engine/core/Component.h"
#include "engine/data/Instantiate.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include <cstddef>
#include <string>
#include <type_traits>

namespace engine {

class SceneObject;
class Component;

// Reusable copies of templates (bullets, hit effects, splashes). Each scene has its own pool, emptied
// when the scene unloads. In steady state (enough copies made) spawning and despawning allocate
// nothing.
class ObjectPool {
public:
    // A copy of `original` at world `position` and `rotation`, under `parent` (null: a root of the
    // active scene), active. Reuses a despawned copy of the same original from that scene when
    // there is one (its enable hooks run again, wake does not), else clones one (wake, then enable).
    // nullptr (logged) when `original` is null or cannot be cloned.
    static SceneObject* Spawn(const SceneObject* original, Vector3 position, Quaternion rotation,
                              SceneObject* parent = nullptr);
    // As above, returning the copy's component matching `original`.
    template <class T, class = std::enable_if_t<std::is_base_of_v<Component, T>>>
    static T* Spawn(const T* original, Vector3 position, Quaternion rotation, SceneObject* parent = nullptr) {
        return static_cast<T*>(SpawnComponent(original, position, rotation, parent));
    }

    // Deactivates a spawned copy (its disable hooks run) and keeps it for reuse. Despawning a
    // despawned copy does nothing; an object the pool did not make is destroyed, with a warning.
    static void Despawn(SceneObject* object);
    // As Despawn once `delaySeconds` of game time have passed (a later call replaces the delay).
    static void Despawn(SceneObject* object, float delaySeconds);
    // True for a copy made by the pool that is currently spawned.
    static bool IsSpawned(const SceneObject* object);

    // Fills the active scene's pool with despawned copies of `original` until `count` wait there, each
    // woken, enabled and disabled once, so that spawning up to `count` copies later allocates nothing
    // (level start, behind the menus). The copies are briefly active together, side by side far from
    // the scene, so they touch neither each other nor anything else.
    static void Prewarm(const SceneObject* original, std::size_t count);
    // As above for the object holding `original`.
    static void Prewarm(const Component* original, std::size_t count) {
        if (original) Prewarm(&original->sceneObject(), count);
    }

    // Despawned copies of `original` waiting in the active scene's pool.
    static std::size_t DespawnedCount(const SceneObject* original);
    // One line per original: name and despawned copies, per scene (debugging).
    static std::string Dump();

private:
    static Component* SpawnComponent(const Component* original, Vector3 position, Quaternion rotation,
                                     SceneObject* parent);
};

} // namespace engine
