/*
 * Keeps the pause reasons as bits, so a reason given twice still needs one Resume, and changes
 * time and sound only when the set turns from empty to non-empty or back.
 */
#include "Kestrion/GamePause.h"
#include "engine/audio/Audio.h"
#include "engine/core/Time.h"

namespace Orvanta::Kestrion {

engine::Event<bool> GamePause::OnChanged;

void GamePause::Pause(Reason reason) {
    const bool was = IsPaused();
    reasons |= static_cast<int>(reason);
    Apply(was);
}

void GamePause::Resume(Reason reason) {
    const bool was = IsPaused();
    reasons &= ~static_cast<int>(reason);
    Apply(was);
}

void GamePause::Apply(bool wasPaused) {
    const bool paused = IsPaused();
    if (paused == wasPaused) return;
    // Saved only on entering the pause: a second reason has already returned above, so the 0 set
    // below is not saved as the scale to restore.
    if (paused) scaleBefore = engine::Time::timeScale();
    engine::Time::SetTimeScale(paused ? 0 : scaleBefore);
    engine::Audio::Mixer().SetPaused(paused);
    OnChanged(paused);
}

void GamePause::ResetForTests() {
    reasons = 0;
    scaleBefore = 1;
    OnChanged.Clear();
}

} // namespace Orvanta::Kestrion
