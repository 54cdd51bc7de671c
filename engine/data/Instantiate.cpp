/*
 * Instantiation runs in two halves: PrepareClone checks the arguments, copies the tree while it is
 * detached and poses it, then AdoptClone hands it to the active scene. The pose has to be set in
 * the first half because the clone's hooks run during adoption. A null from the first half passes
 * straight through the second, so the public overloads need no check between them.
 */
#include "engine/data/Instantiate.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace engine {

namespace detail {

// `position` and `rotation` must be both null or both set: only `position` is tested before both
// are dereferenced. `parent` is used for the checks and the pose but is not attached here.
std::unique_ptr<SceneObject> PrepareClone(const SceneObject* original, const Vector3* position,
                                          const Quaternion* rotation, SceneObject* parent) {
    if (!original || original->IsDestroyed()) {
        Log::Error("Instantiate: the original is missing or destroyed");
        return nullptr;
    }
    if (parent && (parent->IsTemplate() || parent->IsDestroyed())) {
        Log::Error("Instantiate: parent '" + parent->name() + "' is not a live object of a scene");
        return nullptr;
    }
    DataErrors errors;
    std::unique_ptr<SceneObject> clone = ObjectCloner::Clone(*original, errors);
    if (!clone) {
        for (DataError& error : errors)
            error.message = "Instantiate '" + original->name() + "': " + error.message;
        LogErrors(errors);
        return nullptr;
    }
    if (position) {
        Transform& transform = clone->transform();
        // The clone has no parent yet, so the world pose is converted to the local one it will
        // need after adoption. With an unrotated, unscaled parent at (10, 0, 0), world position
        // (12, 0, 0) becomes local (2, 0, 0).
        if (parent) {
            transform.SetLocalPosition(parent->transform().InverseTransformPoint(*position));
            transform.SetLocalRotation(Quaternion::Inverse(parent->transform().rotation()) * *rotation);
        } else {
            transform.SetLocalPosition(*position);
            transform.SetLocalRotation(*rotation);
        }
    }
    return clone;
}

SceneObject* AdoptClone(std::unique_ptr<SceneObject> clone, SceneObject* parent) {
    if (!clone) return nullptr;
    return Engine::Get().AdoptIntoActiveScene(std::move(clone), parent);
}

} // namespace detail

SceneObject* Instantiate(const SceneObject* original, Vector3 position, Quaternion rotation,
                         SceneObject* parent) {
    return detail::AdoptClone(detail::PrepareClone(original, &position, &rotation, parent), parent);
}

SceneObject* Instantiate(const SceneObject* original, SceneObject* parent) {
    return detail::AdoptClone(detail::PrepareClone(original, nullptr, nullptr, parent), parent);
}

namespace detail {
Component* InstantiateComponent(const Component* original, const Vector3* position,
                                const Quaternion* rotation, SceneObject* parent) {
    if (!original || original->IsDestroyed()) {
        Log::Error("Instantiate: the original component is missing or destroyed");
        return nullptr;
    }
    const SceneObject& object = original->sceneObject();
    std::unique_ptr<SceneObject> clone = PrepareClone(&object, position, rotation, parent);
    if (!clone) return nullptr;
    // Counterpart matches by place in the tree, so it must run while the clone still mirrors the
    // original. Adoption takes the unique_ptr away and runs hooks that may rearrange components.
    Ref<Component> counterpart = ObjectCloner::Counterpart(*original, object, *clone);
    AdoptClone(std::move(clone), parent);
    // A hook of the clone may have destroyed the component already.
    return counterpart.Get();
}
} // namespace detail

} // namespace engine
