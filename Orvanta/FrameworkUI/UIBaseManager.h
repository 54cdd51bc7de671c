#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include <string_view>
#include <vector>

namespace engine {
class Camera;
}

namespace Orvanta::FrameworkUI {

class UIBaseCanvas;
class UIBaseParticles;

// The top of a UI hierarchy. Its wake hook finds every screen (UIBaseCanvas) on its object and below,
// inactive ones included, in hierarchy order, and initialises them in that order (each screen its
// views, each view its transition); then it initialises every UIButton below it the same way.
// Concrete managers add their own Initialize, in which they look their screens up by name, and call
// it themselves once the wake hook has run.
class UIBaseManager : public engine::Component {
public:
    void Describe(engine::Fields& f) override;

    // The camera that renders the UI (authored; the framework itself does not use it).
    engine::Camera* UICamera() const { return uiCamera.Get(); }
    // Every screen under the manager, in hierarchy order; empty before the wake hook.
    const std::vector<engine::Ref<UIBaseCanvas>>& Screens() const { return screens; }
    // The screen-particles component on the manager's own object, or null.
    UIBaseParticles* ParticlesManager() const { return particlesManager.Get(); }

protected:
    UIBaseManager() = default;

    void Wake() override;

    // The first screen, in hierarchy order, whose object is named exactly `name` (case-sensitive);
    // null when none is.
    UIBaseCanvas* GetScreenByName(std::string_view name) const;

    engine::Ref<engine::Camera> uiCamera;
    std::vector<engine::Ref<UIBaseCanvas>> screens;
    engine::Ref<UIBaseParticles> particlesManager;
};

} // namespace Orvanta::FrameworkUI
