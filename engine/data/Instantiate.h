#pragma once
#include "engine/data/ObjectCloner.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include <memory>
#include <type_traits>

namespace engine {

class SceneObject;
class Component;

// Clones `original` (a template root from Resources, or any live object) with its children into the
// active scene, as a child of `parent` when given (which must be in a scene), else as a root.
// References inside the cloned tree point into the clone; references outside it are kept. The
// clone is active per the original's activeSelf; its wake and enable hooks run inside the call, in
// hierarchy order. Returns the clone's root, or nullptr (logged) when `original` is null or
// destroyed, `parent` is a template, or a component type is not registered.
//
// With a pose: the clone's root is placed at world `position` and `rotation` before any hook runs.
SceneObject* Instantiate(const SceneObject* original, Vector3 position, Quaternion rotation,
                         SceneObject* parent = nullptr);
// Without a pose: the root keeps the original's local position, rotation and scale under `parent`.
SceneObject* Instantiate(const SceneObject* original, SceneObject* parent = nullptr);

namespace detail {
Component* InstantiateComponent(const Component* original, const Vector3* position,
                                const Quaternion* rotation, SceneObject* parent);
// The two halves of Instantiate, for the object pool: a posed detached clone (null after logging),
// then its adoption into the active scene.
std::unique_ptr<SceneObject> PrepareClone(const SceneObject* original, const Vector3* position,
                                          const Quaternion* rotation, SceneObject* parent);
SceneObject* AdoptClone(std::unique_ptr<SceneObject> clone, SceneObject* parent);
} // namespace detail

// Clones the object holding `original` (see above) and returns the clone's matching component.
template <class T, class = std::enable_if_t<std::is_base_of_v<Component, T>>>
T* Instantiate(const T* original, Vector3 position, Quaternion rotation, SceneObject* parent = nullptr) {
    return static_cast<T*>(detail::InstantiateComponent(original, &position, &rotation, parent));
}
template <class T, class = std::enable_if_t<std::is_base_of_v<Component, T>>>
T* Instantiate(const T* original, SceneObject* parent = nullptr) {
    return static_cast<T*>(detail::InstantiateComponent(original, nullptr, nullptr, parent));
}

} // namespace engine
