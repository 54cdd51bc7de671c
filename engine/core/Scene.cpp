/*
 * Looks up objects by slash-separated path, matching the first segment against the roots and
 * leaving the rest to SceneObject::Find.
 */
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace engine {

Scene::Scene(std::string name) : sceneName(std::move(name)) {}

// Defined here, where SceneObject is complete, because destroying roots deletes the objects.
Scene::~Scene() = default;

SceneObject* Scene::Find(std::string_view path) const {
    std::size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (const auto& root : roots)
        if (root->name() == first)
            return slash == std::string_view::npos ? root.get() : root->Find(path.substr(slash + 1));
    return nullptr;
}

} // namespace engine
