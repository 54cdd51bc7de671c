#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SceneObject;

// A loaded scene: a name and its root objects (owned, in order). Scenes are made and unloaded by the
// Engine (Engine::CreateScene, Engine::UnloadScene); SceneManager (engine/data) loads them by name.
class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return sceneName; }
    // False once the scene has been unloaded.
    bool IsLoaded() const { return loaded; }
    std::size_t rootCount() const { return roots.size(); }
    SceneObject* GetRoot(std::size_t i) const { return roots[i].get(); }
    const std::vector<std::unique_ptr<SceneObject>>& rootObjects() const { return roots; }
    // The first root named `path`'s first segment, then its descendants by name ("Canvas/Root/Play").
    SceneObject* Find(std::string_view path) const;

private:
    friend class SceneObject;
    friend class Engine;

    std::string sceneName;
    std::vector<std::unique_ptr<SceneObject>> roots;
    bool loaded = true;
};

} // namespace engine
