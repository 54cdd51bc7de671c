#pragma once
#include "engine/ui/ScrollRect.h"

// A scroll view that can sit inside another scrollable element: a drag that starts along an axis it
// cannot scroll (more sideways than up or down in a vertical-only view, or the reverse) is handed to
// every drag handler of its ancestors, nearest first, for the whole drag, even if it turns later; any
// other drag, an exactly diagonal start included, is its own. Initialise-potential-drag goes to both.
class ScrollRectExt : public engine::ScrollRect {
public:
    void OnInitializePotentialDrag(engine::PointerEventData& eventData) override;
    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;

private:
    // Calls `action` on every active and enabled component of each ancestor (nearest first, up to the
    // root; components in order) that handles `type` through interface Handler.
    template <class Handler>
    void DoForParents(engine::PointerEventType type, void (Handler::*action)(engine::PointerEventData&),
                      engine::PointerEventData& eventData);

    // True while the current drag is handed to the ancestors.
    bool routeToParent = false;
};
