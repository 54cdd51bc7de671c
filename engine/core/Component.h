#pragma once
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include <vector>

namespace engine {

class SceneObject;
class Transform;

// Behaviour attached to one SceneObject. Game code derives from it and overrides the hooks it needs:
//
//   class Level : public engine::Component {
//   protected:
//       void OnEnable() override;
//   };
//
// Hooks are called only by the engine, in this order:
// - Wake: once, when the object first becomes active in the hierarchy (inside AddComponent, Create,
//   SetActive, Instantiate or a scene load), even while the component itself is disabled;
// - OnEnable / OnDisable: each time the component becomes / stops being enabled and active in the
//   hierarchy; OnDisable also when it is destroyed (inside the Destroy call);
// - FirstFrame: once, in step 2 of the first frame after the component was first enabled, before its
//   first FrameTick; postponed while it is disabled;
// - FrameTick (step 5), PhysicsTick (step 3, per fixed step), OnTriggerContact (step 3);
// - OnDestroy: at the end of the frame of its destruction, only if Wake ran.
// Activation walks an object's subtree parent first, and for each object its components in order:
// wake then enable for one component before the next. Deactivation and destruction use the same order.
// An exception escaping a hook is logged (LogLevel::Exception) and the engine goes on.
class Component : public Object {
public:
    ~Component() override;

    SceneObject& sceneObject() const { return *owner; }
    Transform& transform() const;

    bool enabled() const { return enabledSelf; }
    // Runs OnEnable / OnDisable inside the call when the effective state changes.
    void SetEnabled(bool value);
    // Enabled, on an object active in the hierarchy, and not destroyed.
    bool isActiveAndEnabled() const;

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;

    // Lists the authored fields (see engine/data/Fields.h).
    virtual void Describe(Fields& f) { (void)f; }

    // Runs `routine` at once up to its first suspension, then on the scheduler. Refused (logged error,
    // empty handle) when the object is not active in the hierarchy or the component is destroyed.
    // `name` shows in the routine dump.
    RoutineHandle StartRoutine(Routine routine, const char* name = nullptr);
    // Stops the routine if it runs on this component, and empties the handle. Safe from inside the
    // routine itself or a handler it triggered: its frame is destroyed once it has suspended.
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();

protected:
    Component() = default;

    virtual void Wake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void FirstFrame() {}
    // The base versions run only for a type without a tick of its own: the component then leaves
    // that tick list for good, so the frame does not call an empty hook on it again.
    virtual void FrameTick();
    virtual void PhysicsTick();
    virtual void OnTriggerContact(Collider& other) { (void)other; }
    virtual void OnDestroy() {}

    // Leaves the component out of the frame-tick and/or physics-tick lists (components that never
    // tick: colliders, renderers, transforms). Call in the constructor.
    void SetTicks(bool frameTick, bool physicsTick) {
        ticksFrame = frameTick;
        ticksPhysics = physicsTick;
    }
    // While idle the frame ticks pass the component by, and it keeps its place in their order
    // (a particle system with nothing left to move until it plays again).
    void SetFrameTickIdle(bool idle) { frameTickIdle = idle; }

private:
    friend class SceneObject;
    friend class Engine;
    friend class RoutineScheduler;
    friend class Transform;
    friend struct ComponentHooks;

    // Brings the wake/enable/disable hooks in line with the current enabled and active state.
    void RefreshState();
    // Calls a hook; an exception escaping it is logged and swallowed.
    void CallHook(void (Component::*hook)(), const char* hookName);
    void RunDestroyHook();

    SceneObject* owner = nullptr;
    RoutineState* routines = nullptr; // intrusive list of the routines running on this component
    int frameTickIndex = -1;
    int physicsTickIndex = -1;
    int firstFrameIndex = -1;
    bool enabledSelf = true;
    bool woken = false;
    bool enableSeen = false; // OnEnable ran and OnDisable has not since
    bool firstFrameDone = false;
    bool destroyHookDone = false;
    bool ticksFrame = true;
    bool ticksPhysics = true;
    bool frameTickIdle = false;
};

// Lets engine modules deliver the hooks that belong to them.
struct ComponentHooks {
    // Physics: a trigger contact; delivered only while `c` is active and enabled.
    static void TriggerContact(Component& c, Collider& other);
};

} // namespace engine

#include "engine/core/SceneObject.h"
