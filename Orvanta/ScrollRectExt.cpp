/*
 * Decides at the start of a drag whether this view or its ancestors get it, and keeps to that
 * decision until the drag ends. OnBeginDrag sets routeToParent from the drag's direction, OnDrag
 * and OnEndDrag follow it, and OnEndDrag clears it. DoForParents does the forwarding for all event
 * types.
 */
#include "Orvanta/ScrollRectExt.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/PointerEventData.h"
#include <cmath>

void ScrollRectExt::OnInitializePotentialDrag(engine::PointerEventData& eventData) {
    // The direction is not known yet at this point, so the ancestors are prepared as well as this
    // view.
    DoForParents(engine::PointerEventType::InitializePotentialDrag,
                 &engine::IInitializePotentialDragHandler::OnInitializePotentialDrag, eventData);
    ScrollRect::OnInitializePotentialDrag(eventData);
}

void ScrollRectExt::OnBeginDrag(engine::PointerEventData& eventData) {
    const float across = std::abs(eventData.delta.x);
    const float along = std::abs(eventData.delta.y);
    // In a vertical-only view a delta of (8, 3) goes to the ancestors because 8 > 3, while (3, 8)
    // stays here. Both comparisons are strict, so (5, 5) stays too. A view that scrolls both ways
    // never hands a drag over.
    routeToParent = (!horizontal && across > along) || (!vertical && across < along);
    if (routeToParent)
        DoForParents(engine::PointerEventType::BeginDrag, &engine::IBeginDragHandler::OnBeginDrag, eventData);
    else
        ScrollRect::OnBeginDrag(eventData);
}

void ScrollRectExt::OnDrag(engine::PointerEventData& eventData) {
    if (routeToParent)
        DoForParents(engine::PointerEventType::Drag, &engine::IDragHandler::OnDrag, eventData);
    else
        ScrollRect::OnDrag(eventData);
}

void ScrollRectExt::OnEndDrag(engine::PointerEventData& eventData) {
    if (routeToParent)
        DoForParents(engine::PointerEventType::EndDrag, &engine::IEndDragHandler::OnEndDrag, eventData);
    else
        ScrollRect::OnEndDrag(eventData);
    // Cleared only after the end event was delivered, since the branch above still needs it.
    routeToParent = false;
}

// Handler is deduced from the member pointer, so the method passed in also selects the interface
// searched for.
template <class Handler>
void ScrollRectExt::DoForParents(engine::PointerEventType type,
                                 void (Handler::*action)(engine::PointerEventData&),
                                 engine::PointerEventData& eventData) {
    // Starts at the parent, so this view never receives its own forwarded event.
    for (engine::SceneObject* ancestor = sceneObject().parent(); ancestor; ancestor = ancestor->parent())
        // By index: a handler may add components to the object being walked.
        for (std::size_t i = 0; i < ancestor->componentCount(); ++i) {
            engine::Component* component = ancestor->GetComponentAt(i);
            // Gives null for a component that does not implement the interface, which the
            // condition below skips.
            auto* handler = dynamic_cast<Handler*>(component);
            if (handler && component->isActiveAndEnabled() && handler->AcceptsPointerEvent(type))
                (handler->*action)(eventData);
        }
}
