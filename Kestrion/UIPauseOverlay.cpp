/*
 * Keeps the pause overlay in step with GamePause and turns the two buttons into pause and resume
 * requests. The click handlers touch nothing on screen: they pass the Player reason to GamePause,
 * and the overlay follows through the OnChanged subscription held between OnEnable and OnDisable.
 */
#include "Kestrion/UIPauseOverlay.h"
#include "Kestrion/GamePause.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Fields.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiTween.h"

namespace Orvanta::Kestrion {

void UIPauseOverlay::Describe(engine::Fields& f) {
    f("overlay", overlay);
    f("fadeSeconds", fadeSeconds);
    f.Method("ClickPauseButtonHandler", &UIPauseOverlay::ClickPauseButtonHandler);
    f.Method("ClickResumeButtonHandler", &UIPauseOverlay::ClickResumeButtonHandler);
}

void UIPauseOverlay::OnEnable() {
    GamePause::OnChanged.Add<&UIPauseOverlay::GamePause_OnChanged>(this);
    // Changes made while unsubscribed were missed, so the current state is read here and shown at
    // full alpha, without a fade.
    if (engine::CanvasGroup* group = overlay.Get()) {
        group->sceneObject().SetActive(GamePause::IsPaused());
        group->SetAlpha(1);
    }
}

void UIPauseOverlay::OnDisable() {
    GamePause::OnChanged.Remove<&UIPauseOverlay::GamePause_OnChanged>(this);
}

void UIPauseOverlay::ClickPauseButtonHandler() {
    GamePause::Pause(GamePause::Reason::Player);
}

void UIPauseOverlay::ClickResumeButtonHandler() {
    GamePause::Resume(GamePause::Reason::Player);
}

bool UIPauseOverlay::IsShown() const {
    const engine::CanvasGroup* group = overlay.Get();
    return group && group->sceneObject().activeSelf();
}

void UIPauseOverlay::GamePause_OnChanged(bool paused) {
    engine::CanvasGroup* group = overlay.Get();
    if (!group) return;
    // A fade still running from an earlier pause would go on writing alpha over the value set
    // below.
    fade.Kill();
    group->sceneObject().SetActive(paused);
    // If the Window reason holds as well as Player, the overlay still appears at full alpha at
    // once.
    const bool animate = paused && !GamePause::IsPausedBy(GamePause::Reason::Window);
    group->SetAlpha(animate ? 0 : 1);
    // The game's clock stands still while paused: the fade runs on real time.
    if (animate) fade = engine::UiTween::Fade(*group, 1, fadeSeconds).SetUpdate(true);
}

} // namespace Orvanta::Kestrion
