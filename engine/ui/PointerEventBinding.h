#pragma once
#include "engine/core/Component.h"
#include "engine/ui/CallbackList.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

using PointerCallbackList = CallbackList<const PointerEventData&>;

// Raises authored callback lists with the event data for the pointer events of its object, so a
// scene file can bind, for example, a full-screen input surface's drags to methods taking
// `const PointerEventData&`. Only the kinds with something bound are taken (with any of the three
// drag lists bound it is a drag handler); the others pass on to the ancestors as if this component
// were not there. Binds its lists at wake and logs problems.
class PointerEventBinding : public Component,
                            public IPointerDownHandler,
                            public IPointerUpHandler,
                            public IPointerClickHandler,
                            public IBeginDragHandler,
                            public IDragHandler,
                            public IEndDragHandler {
public:
    PointerEventBinding();

    PointerCallbackList onPointerDown;
    PointerCallbackList onPointerUp;
    PointerCallbackList onPointerClick;
    PointerCallbackList onBeginDrag;
    PointerCallbackList onDrag;
    PointerCallbackList onEndDrag;

    void Describe(Fields& f) override;

    bool AcceptsPointerEvent(PointerEventType type) const override;
    void OnPointerDown(PointerEventData& eventData) override { onPointerDown.Invoke(eventData); }
    void OnPointerUp(PointerEventData& eventData) override { onPointerUp.Invoke(eventData); }
    void OnPointerClick(PointerEventData& eventData) override { onPointerClick.Invoke(eventData); }
    void OnBeginDrag(PointerEventData& eventData) override { onBeginDrag.Invoke(eventData); }
    void OnDrag(PointerEventData& eventData) override { onDrag.Invoke(eventData); }
    void OnEndDrag(PointerEventData& eventData) override { onEndDrag.Invoke(eventData); }

protected:
    void Wake() override;

private:
    const PointerCallbackList* ListFor(PointerEventType type) const;
};

} // namespace engine
