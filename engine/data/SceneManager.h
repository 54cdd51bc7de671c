#pragma once
#include "engine/data/DataError.h"
#include <string>

namespace engine {

// Loads scenes by name from `Scenes/<name>.json` under the asset root.
class SceneManager {
public:
    // Requests a scene change. At the end of this frame (step 10, after deferred destruction) the
    // active scene is unloaded — its objects destroyed, except those marked DontDestroyOnLoad — and
    // the named scene loaded; its wake and enable hooks run then, its first-frame hooks in the next
    // frame. A later request in the same frame replaces an earlier one.
    static void LoadScene(std::string name);
    // The same change at once (start-up, tests). A scene file with errors is not loaded at all: the
    // errors are logged (and appended to `errors`), the old scene is still unloaded, and the active
    // scene is an empty one of that name. Returns false then.
    static bool LoadSceneNow(const std::string& name, DataErrors* errors = nullptr);
    // The name of the active scene.
    static const std::string& GetActiveScene();
    // True between LoadScene and the end of the frame that performs it.
    static bool IsLoadPending();
};

} // namespace engine
