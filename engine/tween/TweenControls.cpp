/*
 * Carries out the settings and controls of tween and sequence handles on the pooled records those
 * handles name. Each call looks its record up again through the manager, so a stale or empty
 * handle yields null and changes nothing. Playback and timing calls use FindControllable, which
 * also refuses sequence members; ease, target, name and completion callback use plain Find and
 * still work on them. Restart, Complete and Kill are passed on by index, because they may also
 * move members or run callbacks.
 */
#include "engine/tween/TweenControls.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include <algorithm>

namespace engine {

template <class Self> Self& TweenControls<Self>::SetEase(Ease ease) {
    // SequencePosition keeps member times exact only for Linear, so Unset on a sequence is stored
    // as Linear.
    if (auto* r = TweenManager::Get().Find(handle))
        r->SetEase(ease == Ease::Unset && r->kind == detail::TweenKind::Sequence ? Ease::Linear : ease);
    return self();
}

template <class Self> Self& TweenControls<Self>::SetDelay(float seconds) {
    if (auto* r = TweenManager::Get().FindControllable(handle, "SetDelay")) {
        r->delay = std::max(seconds, 0.0f);
        // The kept phase is checked only against its end. With 1 s loops at 2.5 s, raising the
        // delay from 0 to 1 would otherwise stay in loop 2 instead of returning to loop 1.
        r->ForgetPhase();
    }
    return self();
}

template <class Self> Self& TweenControls<Self>::SetLoops(int count, LoopType type) {
    if (auto* r = TweenManager::Get().FindControllable(handle, "SetLoops")) {
        r->loops = count < 0 ? -1 : std::max(count, 1);
        r->SetLoopType(type);
        // The old phase end may lie beyond the new last loop and would postpone completion.
        r->ForgetPhase();
    }
    return self();
}

template <class Self> Self& TweenControls<Self>::SetUpdate(bool ignoreTimeScale) {
    if (auto* r = TweenManager::Get().FindControllable(handle, "SetUpdate"))
        r->Set(detail::kTweenIgnoreTimeScale, ignoreTimeScale);
    return self();
}

template <class Self> Self& TweenControls<Self>::SetAutoKill(bool autoKill) {
    if (auto* r = TweenManager::Get().FindControllable(handle, "SetAutoKill"))
        r->Set(detail::kTweenAutoKill, autoKill);
    return self();
}

template <class Self> Self& TweenControls<Self>::SetTarget(const Object* target) {
    if (auto* r = TweenManager::Get().Find(handle)) {
        // This flag takes the tween off the short path in UpdateTweens and through Advance, which
        // checks whether the target is gone.
        r->Set(detail::kTweenHasTarget, target != nullptr);
        r->target = Ref<Object>(const_cast<Object*>(target));
    }
    return self();
}

template <class Self> Self& TweenControls<Self>::SetName(std::string_view name) {
    TweenManager& manager = TweenManager::Get();
    if (manager.Find(handle)) {
        auto& label = manager.ColdAt(handle.index).name;
        const std::size_t length = std::min(name.size(), sizeof label - 1);
        std::copy_n(name.data(), length, label);
        label[length] = '\0';
    }
    return self();
}

template <class Self> Self& TweenControls<Self>::Pause() {
    if (auto* r = TweenManager::Get().FindControllable(handle, "Pause")) r->Set(detail::kTweenPlaying, false);
    return self();
}

template <class Self> Self& TweenControls<Self>::Play() {
    if (auto* r = TweenManager::Get().FindControllable(handle, "Play")) r->Set(detail::kTweenPlaying, true);
    return self();
}

template <class Self> Self& TweenControls<Self>::Restart() {
    TweenManager& manager = TweenManager::Get();
    if (manager.FindControllable(handle, "Restart")) manager.Restart(handle.index);
    return self();
}

template <class Self> Self& TweenControls<Self>::Complete() {
    TweenManager& manager = TweenManager::Get();
    if (manager.FindControllable(handle, "Complete")) manager.Complete(handle.index);
    return self();
}

template <class Self> void TweenControls<Self>::Kill(bool complete) {
    TweenManager& manager = TweenManager::Get();
    if (manager.FindControllable(handle, "Kill")) manager.Kill(handle.index, complete);
}

template <class Self> bool TweenControls<Self>::IsActive() const {
    // MarkDead raises the generation, so this turns false at once, even before the record is
    // freed.
    return TweenManager::Get().Find(handle) != nullptr;
}

template <class Self> bool TweenControls<Self>::IsPlaying() const {
    const auto* r = TweenManager::Get().Find(handle);
    // Finish leaves the playing flag set, so completion needs its own test.
    return r && r->Has(detail::kTweenPlaying) && !r->Has(detail::kTweenComplete);
}

template <class Self> bool TweenControls<Self>::IsComplete() const {
    const auto* r = TweenManager::Get().Find(handle);
    return r && r->Has(detail::kTweenComplete);
}

template <class Self> double TweenControls<Self>::Elapsed() const {
    const auto* r = TweenManager::Get().Find(handle);
    return r ? r->elapsed : 0.0;
}

template <class Self> double TweenControls<Self>::FullDuration() const {
    const auto* r = TweenManager::Get().Find(handle);
    return r ? r->FullDuration() : 0.0;
}

// Free also relies on the flag set here to destroy the stored callback.
template <class Self> TweenCallback* TweenControls<Self>::CompletionSlot() const {
    TweenManager& manager = TweenManager::Get();
    auto* r = manager.Find(handle);
    if (!r) return nullptr;
    // Completion looks at the cold half only for records that may hold a callback.
    r->Set(detail::kTweenHasCallback, true);
    return &manager.ColdAt(handle.index).onComplete;
}

// The member bodies live in this source file, so each handle type needs its instantiation here to
// link.
template class TweenControls<Tween>;
template class TweenControls<Sequence>;

} // namespace engine
