/*
 * Turns changes of a component's enabled flag and its owner's activity into hook calls.
 * RefreshState compares the wanted state with the one last reported, keeps the engine's tick lists
 * in step and runs the hooks through CallHook, which stops exceptions. Routines are passed to the
 * engine's scheduler, and a disable ends them.
 */
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include <exception>
#include <string>

namespace engine {

// Takes the component off the tick lists and stops its routines, so the engine keeps no pointer to
// freed memory.
Component::~Component() {
    Engine::Get().ComponentRemoved(*this);
}

Transform& Component::transform() const {
    return owner->transform();
}

bool Component::isActiveAndEnabled() const {
    return enabledSelf && owner && owner->activeInHierarchy() && !IsDestroyed();
}

void Component::SetEnabled(bool value) {
    if (enabledSelf == value) return;
    if (owner && owner->transformComponent == this) return; // transforms are always on
    enabledSelf = value;
    if (owner) RefreshState();
}

void Component::RefreshState() {
    if (!woken && owner->activeInHierarchy() && !IsDestroyed()) {
        // Set before the call: a Wake that calls SetEnabled comes back in here and must not wake
        // twice.
        woken = true;
        CallHook(&Component::Wake, "Wake");
    }
    Engine& engine = Engine::Get();
    const bool wanted = isActiveAndEnabled();
    if (wanted && !enableSeen) {
        // Flag and lists change before the hook, so an OnEnable that disables its own component
        // re-enters, takes the disable branch and leaves the lists consistent.
        enableSeen = true;
        engine.ComponentBecameEnabled(*this);
        CallHook(&Component::OnEnable, "OnEnable");
    } else if (!wanted && enableSeen) {
        enableSeen = false;
        engine.ComponentBecameDisabled(*this);
        CallHook(&Component::OnDisable, "OnDisable");
        // After the hook, so a routine it started does not outlive the disable either.
        if (!enableSeen) StopAllRoutines();
    }
}

void Component::FrameTick() {
    // The cleared flag also keeps AddToTicks from listing it again after a later enable.
    ticksFrame = false;
    Engine::Get().DropTicks(*this);
}

void Component::PhysicsTick() {
    ticksPhysics = false;
    Engine::Get().DropTicks(*this);
}

void Component::CallHook(void (Component::*hook)(), const char* hookName) {
    try {
        (this->*hook)();
    } catch (const std::exception& e) {
        Log::Exception(std::string(hookName) + " of '" + (owner ? owner->name() : name()) + "': " + e.what());
    } catch (...) {
        Log::Exception(std::string(hookName) + " of '" + (owner ? owner->name() : name()) +
                       "': unknown exception");
    }
}

void Component::RunDestroyHook() {
    // A component that never woke gets no OnDestroy, and the flag set before the call limits it to
    // one.
    if (!woken || destroyHookDone) return;
    destroyHookDone = true;
    CallHook(&Component::OnDestroy, "OnDestroy");
}

RoutineHandle Component::StartRoutine(Routine routine, const char* name) {
    if (IsDestroyed() || !owner || !owner->activeInHierarchy()) {
        Log::Error(std::string("StartRoutine") + (name ? std::string(" ") + name : std::string()) + ": '" +
                   (owner ? owner->name() : std::string("?")) +
                   "' is inactive or destroyed; the routine was not started");
        return {};
    }
    // Release gives up the coroutine for the scheduler to run; an empty Routine gives an empty
    // handle without a log line.
    Routine::Handle coroutine = routine.Release();
    if (!coroutine) return {};
    return Engine::Get().routines().Start(*this, coroutine, name);
}

void Component::StopRoutine(RoutineHandle& handle) {
    Engine::Get().routines().Stop(handle, this);
    handle = {};
}

void Component::StopAllRoutines() {
    Engine::Get().routines().StopAll(*this);
}

void ComponentHooks::TriggerContact(Component& c, Collider& other) {
    if (!c.isActiveAndEnabled()) return;
    try {
        c.OnTriggerContact(other);
    } catch (const std::exception& e) {
        Log::Exception("OnTriggerContact of '" + c.sceneObject().name() + "': " + e.what());
    } catch (...) {
        Log::Exception("OnTriggerContact of '" + c.sceneObject().name() + "': unknown exception");
    }
}

} // namespace engine
