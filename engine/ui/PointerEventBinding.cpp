/*
 * Ties pointer event types to callback lists that are described as data fields. Wake binds the
 * lists for this component and logs the errors collected on the way. ListFor maps an event type to
 * its list, and AcceptsPointerEvent uses that to refuse types whose list is empty, with a wider
 * rule for drags.
 */
#include "engine/ui/PointerEventBinding.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Fields.h"

namespace engine {

PointerEventBinding::PointerEventBinding() {
    SetTicks(false, false);
}

void PointerEventBinding::Describe(Fields& f) {
    f("onPointerDown", onPointerDown);
    f("onPointerUp", onPointerUp);
    f("onPointerClick", onPointerClick);
    f("onBeginDrag", onBeginDrag);
    f("onDrag", onDrag);
    f("onEndDrag", onEndDrag);
}

void PointerEventBinding::Wake() {
    DataErrors errors;
    const Scene* scene = sceneObject().scene();
    // An object outside any scene passes an empty string in place of the scene's file name.
    CallbackListBase::BindComponent(*this, scene ? "Scenes/" + scene->name() + ".json" : std::string(),
                                    errors);
    LogErrors(errors);
}

const PointerCallbackList* PointerEventBinding::ListFor(PointerEventType type) const {
    switch (type) {
    case PointerEventType::PointerDown:
        return &onPointerDown;
    case PointerEventType::PointerUp:
        return &onPointerUp;
    case PointerEventType::PointerClick:
        return &onPointerClick;
    case PointerEventType::BeginDrag:
        return &onBeginDrag;
    case PointerEventType::Drag:
        return &onDrag;
    case PointerEventType::EndDrag:
        return &onEndDrag;
    // Has no list of its own, so the result is null and AcceptsPointerEvent answers false.
    case PointerEventType::InitializePotentialDrag:
        break;
    }
    return nullptr;
}

bool PointerEventBinding::AcceptsPointerEvent(PointerEventType type) const {
    // The drag handler is what makes an object draggable, so binding only the start and end of a
    // drag must make it one too.
    if (type == PointerEventType::Drag) return !onBeginDrag.empty() || !onDrag.empty() || !onEndDrag.empty();
    // With just onEndDrag filled, Drag is accepted above, yet BeginDrag is refused here because
    // its own list is empty.
    const PointerCallbackList* list = ListFor(type);
    return list && !list->empty();
}

} // namespace engine
