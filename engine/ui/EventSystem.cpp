/*
 * Turns raw pointer events into calls on UI handlers, after bringing canvas layout up to date. A
 * record per pointer id carries the press, drag and click state from Press through Move to
 * Release. Targets are found by raycast, then by climbing to the nearest object with a fitting
 * handler, and Execute makes the calls. Handlers receive the record's data by reference, so what
 * they change steers the later steps.
 */
#include "engine/ui/EventSystem.h"
#include "engine/core/ComponentCast.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RaycastTargets.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiChanges.h"
#include <exception>

namespace engine {
namespace {

// Measured from press to press, not from release to press.
constexpr double doubleClickSeconds = 0.3;

// Delivers one event to every component of `target` that handles it; true when one did.
template <class H>
bool Execute(SceneObject* target, PointerEventData& data, PointerEventType type,
             void (H::*method)(PointerEventData&)) {
    // Null is accepted so that callers can pass a Ref's target or a failed search straight in.
    if (!target) return false;
    bool handled = false;
    // Index-based: a handler may add components to the object.
    for (std::size_t i = 0; i < target->componentCount(); ++i) {
        Component* component = target->GetComponentAt(i);
        auto* handler = ComponentCast<H>(component);
        // Checked just before each call, so a component that an earlier handler disabled is passed
        // over.
        if (!handler || !component->isActiveAndEnabled() || !handler->AcceptsPointerEvent(type)) continue;
        // Set before the call: a handler that throws still counts as having handled the event, and
        // the remaining components still get it.
        handled = true;
        try {
            (handler->*method)(data);
        } catch (const std::exception& e) {
            Log::Exception(std::string("pointer handler on '") + target->name() + "': " + e.what());
        }
    }
    return handled;
}

// Delivers to the nearest object from `start` up that handles the event; returns that object.
template <class H>
SceneObject* ExecuteHierarchy(SceneObject* start, PointerEventData& data, PointerEventType type,
                              void (H::*method)(PointerEventData&)) {
    // One object at most receives the event; handlers further up don't see it.
    SceneObject* target = EventSystem::GetEventHandler<H>(start, type);
    Execute(target, data, type, method);
    return target;
}

PointerButton ButtonOf(int pointerId) {
    switch (pointerId) {
    case Input::mouseRight:
        return PointerButton::Right;
    case Input::mouseMiddle:
        return PointerButton::Middle;
    // Ids other than the right and middle mouse buttons, fingers included, act as the left button.
    default:
        return PointerButton::Left;
    }
}

} // namespace

struct EventSystem::Pointer {
    PointerEventData data;
    // What the last finished press was on, kept after pointerPress is cleared so that Press can
    // count repeated clicks.
    Ref<SceneObject> lastPress;
    bool down = false;
};

EventSystem::EventSystem() : targets(std::make_unique<RaycastTargets>()) {
    KeepSparePointers();
    UiChanges::WatchMoves();
}

void EventSystem::ReserveCanvases(std::size_t canvases) {
    targets->Reserve(canvases, 256);
}

// Defined here because the unique_ptr members need Pointer and RaycastTargets as complete types to
// delete them.
EventSystem::~EventSystem() = default;

EventSystem& EventSystem::Get() {
    static EventSystem system;
    // The initialiser runs once, on the first call. The engine keeps the address of a static
    // object, which lives until the program exits.
    static const bool registered = [] {
        Input::Initialize(); // the input phase must run first
        Engine::Get().AddSystem(&system);
        return true;
    }();
    (void)registered;
    return system;
}

void EventSystem::KeepSparePointers() {
    pointers.reserve(sparePointers);
    // Tops up to sixteen: if three pointers were seen before a reset, thirteen spares remain and
    // three are made.
    while (spares.size() < sparePointers)
        spares.push_back(std::make_unique<Pointer>());
}

void EventSystem::OnReset() {
    // Used records are dropped, not returned to the spares, because they hold old press and click
    // state. Presses under way end without pointer-up or end-drag, and results of GetPointer
    // become invalid.
    pointers.clear();
    KeepSparePointers();
    targets->Clear();
    threshold = defaultDragThreshold;
    Screen::Reset();
}

const PointerEventData* EventSystem::GetPointer(int pointerId) const {
    for (const auto& p : pointers)
        if (p->data.pointerId == pointerId) return &p->data;
    return nullptr;
}

// The reference stays good while more pointers are added, since the vector holds pointers to
// separately allocated records.
EventSystem::Pointer& EventSystem::PointerFor(int pointerId) {
    for (const auto& p : pointers)
        if (p->data.pointerId == pointerId) return *p;
    // A pointer first seen takes a spare record, so that a finger touching down in play allocates nothing.
    std::unique_ptr<Pointer> record;
    if (spares.empty()) {
        record = std::make_unique<Pointer>();
    } else {
        record = std::move(spares.back());
        spares.pop_back();
    }
    auto& p = pointers.emplace_back(std::move(record));
    p->data.pointerId = pointerId;
    p->data.button = ButtonOf(pointerId);
    return *p;
}

void EventSystem::DispatchInput() {
    // Comes first so that the raycasts below hit rectangles laid out for this frame.
    Canvas::UpdateCanvases();
    for (const PointerEvent& e : Input::pointerEvents()) {
        Pointer& p = PointerFor(e.pointerId);
        switch (e.action) {
        case PointerAction::Down:
            Press(p, e.position);
            break;
        case PointerAction::Move:
            Move(p, e.position);
            break;
        case PointerAction::Up:
            Release(p, e.position);
            break;
        }
    }
}

Graphic* EventSystem::RaycastTopmost(Vector2 screenPoint) {
    Graphic* topmost = nullptr;
    targets->ForEachHit(screenPoint, [&](Graphic& g) {
        topmost = &g;
        // Hits arrive topmost first, so false ends the search at the first one.
        return false;
    });
    return topmost;
}

void EventSystem::RaycastAll(Vector2 screenPoint, std::vector<Graphic*>& out) {
    out.clear();
    targets->ForEachHit(screenPoint, [&](Graphic& g) {
        out.push_back(&g);
        return true;
    });
}

void EventSystem::Press(Pointer& p, Vector2 position) {
    // A second down without an up first finishes the earlier press at its last position, so its
    // objects still get pointer-up and end-drag.
    if (p.down) Release(p, p.data.position);
    PointerEventData& d = p.data;
    d.position = position;
    d.delta = Vector2::zero();
    d.pressPosition = position;
    d.eligibleForClick = true;
    // Set before any handler runs: one that clears it during the press makes the drag begin with
    // the first movement.
    d.useDragThreshold = true;
    d.dragging = false;
    p.down = true;

    Graphic* graphic = RaycastTopmost(position);
    SceneObject* hit = graphic ? &graphic->sceneObject() : nullptr;
    d.pointerCurrentRaycast = hit;
    d.rawPointerPress = hit;
    Canvas* canvas = graphic ? graphic->canvas() : nullptr;
    d.pressEventCamera = canvas ? canvas->eventCamera() : nullptr;

    // The pressed object is the nearest with a down handler, and only without one the nearest with
    // a click handler. If a child handles down and its parent handles click, the child is pressed
    // and Release sends no click.
    SceneObject* pressed =
        ExecuteHierarchy(hit, d, PointerEventType::PointerDown, &IPointerDownHandler::OnPointerDown);
    if (!pressed)
        pressed =
            GetEventHandler<IPointerClickHandler>(d.rawPointerPress.Get(), PointerEventType::PointerClick);

    const double now = Time::realtimeSinceStartup();
    // Presses on one object at 1.0, 1.2 and 1.6 seconds count 1, 2, 1, as the last gap is too
    // long. Pointer-down handlers have already run and saw the previous count.
    d.clickCount =
        pressed && p.lastPress == pressed && now - d.clickTime < doubleClickSeconds ? d.clickCount + 1 : 1;
    d.clickTime = now;
    d.pointerPress = pressed;

    d.pointerDrag = GetEventHandler<IDragHandler>(d.rawPointerPress.Get(), PointerEventType::Drag);
    Execute(d.pointerDrag.Get(), d, PointerEventType::InitializePotentialDrag,
            &IInitializePotentialDragHandler::OnInitializePotentialDrag);
}

void EventSystem::Move(Pointer& p, Vector2 position) {
    // Movement with nothing pressed is ignored, so position and the current target keep their last
    // values.
    if (!p.down) return;
    PointerEventData& d = p.data;
    // Must come before position is overwritten, as it is measured from the old one.
    d.delta = position - d.position;
    d.position = position;
    Graphic* graphic = RaycastTopmost(position);
    d.pointerCurrentRaycast = graphic ? &graphic->sceneObject() : nullptr;
    ProcessDrag(d);
}

void EventSystem::ProcessDrag(PointerEventData& d) {
    SceneObject* drag = d.pointerDrag.Get();
    if (!drag || (d.delta.x == 0 && d.delta.y == 0)) return;
    if (!d.dragging) {
        // Compares squares to avoid a root, over the whole way from the press. At threshold 10, an
        // offset of (6, 8) gives 100 and begins the drag; (6, 7) gives 85 and doesn't.
        if (d.useDragThreshold && (d.position - d.pressPosition).SqrMagnitude() < threshold * threshold)
            return;
        // Begin-drag handlers still see dragging as false. The same move then goes on to the first
        // drag event.
        Execute(drag, d, PointerEventType::BeginDrag, &IBeginDragHandler::OnBeginDrag);
        d.dragging = true;
    }
    // Typical for a button inside a draggable list. Clearing pointerPress also keeps Release from
    // sending a second pointer-up.
    if (d.pointerPress != d.pointerDrag) {
        // Dragging something else cancels the press: no click.
        Execute(d.pointerPress.Get(), d, PointerEventType::PointerUp, &IPointerUpHandler::OnPointerUp);
        d.eligibleForClick = false;
        d.pointerPress = nullptr;
        d.rawPointerPress = nullptr;
    }
    // Read from the event again instead of using the local, since the handlers above may have
    // changed it.
    Execute(d.pointerDrag.Get(), d, PointerEventType::Drag, &IDragHandler::OnDrag);
}

void EventSystem::Release(Pointer& p, Vector2 position) {
    if (!p.down) return;
    PointerEventData& d = p.data;
    // The last stretch of movement is dragged before the release.
    if (!Identical(position, d.position)) Move(p, position);
    // Zeroed after the final Move, whose drag needed the real delta.
    d.delta = Vector2::zero();
    Graphic* graphic = RaycastTopmost(position);
    d.pointerCurrentRaycast = graphic ? &graphic->sceneObject() : nullptr;

    SceneObject* pressed = d.pointerPress.Get();
    Execute(pressed, d, PointerEventType::PointerUp, &IPointerUpHandler::OnPointerUp);
    SceneObject* clickHandler =
        GetEventHandler<IPointerClickHandler>(d.pointerCurrentRaycast.Get(), PointerEventType::PointerClick);
    // Dragging the pressed object itself leaves it eligible, so a release over it sends a click
    // before end-drag.
    if (pressed && pressed == clickHandler && d.eligibleForClick)
        Execute(pressed, d, PointerEventType::PointerClick, &IPointerClickHandler::OnPointerClick);
    if (d.dragging) Execute(d.pointerDrag.Get(), d, PointerEventType::EndDrag, &IEndDragHandler::OnEndDrag);

    // Saved before pointerPress is cleared. After a press cancelled by a drag it is null, so the
    // next press counts as 1.
    p.lastPress = d.pointerPress;
    d.pointerPress = nullptr;
    d.rawPointerPress = nullptr;
    d.pointerDrag = nullptr;
    d.dragging = false;
    d.eligibleForClick = false;
    p.down = false;
}

} // namespace engine
