/*
 * Holds at most one requested scene name and carries the change out when the engine calls
 * LoadPendingScene, which hands the name to LoadSceneNow. A load reads the new roots first, then
 * replaces the active scene and gives the roots to it. The name's holder joins the engine's
 * systems on first use, and an engine reset drops a waiting request.
 */
#include "engine/data/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Resources.h"
#include <optional>

namespace engine {

namespace {

class PendingScene final : public FrameSystem {
public:
    static PendingScene& Get() {
        // Never destroyed: the engine may still call its systems while the process exits.
        static PendingScene* pending = [] {
            auto* made = new PendingScene;
            Engine::Get().AddSystem(made);
            return made;
        }();
        return *pending;
    }

    void LoadPendingScene() override {
        if (!name) return;
        // Emptied before the load, so a LoadScene call made by a hook during it stays queued
        // instead of being wiped.
        std::string scene = std::move(*name);
        name.reset();
        SceneManager::LoadSceneNow(scene);
    }
    void OnReset() override { name.reset(); }

    std::optional<std::string> name;
};

} // namespace

void SceneManager::LoadScene(std::string name) {
    PendingScene::Get().name = std::move(name);
}

bool SceneManager::LoadSceneNow(const std::string& name, DataErrors* errors) {
    PendingScene::Get();
    // Separate from the caller's list, which may already hold errors, so the result reflects this
    // load alone.
    DataErrors local;
    std::vector<std::unique_ptr<SceneObject>> roots = Resources::LoadObjects("Scenes/" + name, &local);
    if (!local.empty()) Log::Error("SceneManager: scene '" + name + "' has errors; it is left empty");
    if (errors) errors->insert(errors->end(), local.begin(), local.end());

    Engine& engine = Engine::Get();
    Scene& scene = engine.ReplaceActiveScene(name);
    engine.AdoptRoots(scene, std::move(roots));
    return local.empty();
}

const std::string& SceneManager::GetActiveScene() {
    return Engine::Get().ActiveScene().name();
}

bool SceneManager::IsLoadPending() {
    return PendingScene::Get().name.has_value();
}

} // namespace engine
