#pragma once
#include "engine/data/DataContext.h"
#include "engine/data/DataError.h"
#include <memory>

namespace engine {

class SceneObject;
class Component;

// Deep copies of object trees through the type descriptions: objects (name, tag, layer, active flag),
// their components (enabled flag and described fields) and children. References to objects and
// components inside the copied tree are remapped to their copies; references outside it are kept.
// Fields a type does not describe keep the values its constructor gives them. Copies are detached
// (outside any scene), so no hook runs; Engine adopts them into a scene.
class ObjectCloner {
public:
    // A detached copy of `original`'s tree, or null (with errors) when a component type of the tree
    // is not registered.
    static std::unique_ptr<SceneObject> Clone(const SceneObject& original, DataErrors& errors,
                                              CopyContext* clones = nullptr);
    // As Clone, the copy made the last child of the detached object `parent`.
    static SceneObject* CloneUnder(const SceneObject& original, SceneObject& parent, DataErrors& errors,
                                   CopyContext* clones = nullptr);
    // The component of `copyRoot`'s tree at the place `original` holds in `originalRoot`'s tree.
    static Component* Counterpart(const Component& original, const SceneObject& originalRoot,
                                  const SceneObject& copyRoot);
};

} // namespace engine
