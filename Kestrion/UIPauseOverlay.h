#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class CanvasGroup;
}

namespace Orvanta::Kestrion {

// The PAUSED overlay: `overlay` (a canvas group covering the screen, which also takes every touch
// while shown) appears while the game is paused (GamePause) and hides when it resumes. It fades in
// over `fadeSeconds` of real time when the player pauses, and appears at once when the window is left
// (no frames run then). The pause button and the overlay's resume button are bound to its handlers.
class UIPauseOverlay : public engine::Component {
public:
    float fadeSeconds = 0.2f;

    void ClickPauseButtonHandler();
    void ClickResumeButtonHandler();
    bool IsShown() const;

    void Describe(engine::Fields& f) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void GamePause_OnChanged(bool paused);

    engine::Ref<engine::CanvasGroup> overlay;
    engine::Tween fade;
};

} // namespace Orvanta::Kestrion
