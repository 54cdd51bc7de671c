/*
 * Builds timelines by handing each step to TweenManager, which holds the sequence's record; the
 * Sequence itself carries just a handle. Append is an insert at the current timeline length.
 */
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"
#include <algorithm>

namespace engine {

Sequence Sequence::Create() {
    return Sequence(TweenManager::Get().Create(detail::TweenKind::Sequence));
}

Sequence& Sequence::Append(Tween tween) {
    TweenManager::Get().Nest(handle, tween.id(), TimelineLength(), "Append");
    return *this;
}

Sequence& Sequence::Insert(float atTime, Tween tween) {
    TweenManager::Get().Nest(handle, tween.id(), atTime, "Insert");
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    // A negative interval counts as 0, so the timeline never shrinks here.
    if (auto* s = TweenManager::Get().FindBuildable(handle, "AppendInterval"))
        s->duration += std::max(seconds, 0.0f);
    return *this;
}

double Sequence::TimelineLength() const {
    const auto* s = TweenManager::Get().Find(handle);
    return s && s->kind == detail::TweenKind::Sequence ? s->duration : 0.0;
}

} // namespace engine
