/*
 * Runs the frame: ten fixed steps that advance time, call component hooks, drive the registered
 * systems and free what was destroyed. Components report enable changes here, which moves them
 * between the first-frame list and the two tick lists. Destruction has two phases: objects are
 * marked and disabled at once, then freed at the end of the frame, or straight away for
 * DestroyImmediate. Hooks can destroy or add objects while this code is working, so Ref handles
 * are used to notice objects freed meanwhile.
 */
#include "engine/core/Engine.h"
#include "engine/core/Assert.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TickList.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include <algorithm>

namespace engine {
namespace {

// Clocks are sums of frame steps; a step that lands exactly on a boundary must not miss it by rounding.
constexpr double timeTolerance = 1e-9;

} // namespace

// `dueAt` is in game time, so the wait stretches with Time::scale and stands still at scale 0.
struct Engine::DelayedDestroy {
    Ref<Object> target;
    double dueAt;
};

Engine& Engine::Get() {
    // Never destroyed: objects may still be freed during static destruction and must find it.
    static Engine* engine = new Engine;
    return *engine;
}

Engine::Engine()
    : frameClock(std::make_unique<FixedClock>()), scheduler(std::make_unique<RoutineScheduler>()),
      firstFrames(std::make_unique<TickList>(&Component::firstFrameIndex)),
      frameTicks(std::make_unique<TickList>(&Component::frameTickIndex)),
      physicsTicks(std::make_unique<TickList>(&Component::physicsTickIndex)) {
    persistentScene = sceneList.emplace_back(std::make_unique<Scene>("DontDestroyOnLoad")).get();
    activeScene = sceneList.emplace_back(std::make_unique<Scene>("Untitled")).get();
}

Engine::~Engine() = default;

void Engine::Frame() {
    // A nested Frame, say from a hook, would walk the lists twice at once; the scope clears the
    // flag even when an exception leaves the frame.
    ENGINE_ASSERT(!inFrame);
    struct FrameScope {
        bool& flag;
        explicit FrameScope(bool& f) : flag(f) { flag = true; }
        ~FrameScope() { flag = false; }
    } scope(inFrame);

    AdvanceTime();                                            // 1
    RunFirstFrames();                                         // 2
    RunPhysicsSteps();                                        // 3
    ForEachSystem([](FrameSystem& s) { s.DispatchInput(); }); // 4
    RunFrameTicks();                                          // 5
    scheduler->ResumeDue();                                   // 6
    ForEachSystem([](FrameSystem& s) { s.UpdateTweens(); });  // 7
    ForEachSystem([](FrameSystem& s) { s.UpdateAudio(); });
    ForEachSystem([](FrameSystem& s) { s.Render(); }); // 8
    scheduler->ResumeEndOfFrame();                     // 9
    RunDeferredDestruction();                          // 10
    ForEachSystem([](FrameSystem& s) { s.LoadPendingScene(); });
}

template <class F> void Engine::ForEachSystem(F&& call) {
    // By index, since a call may add a system and reallocate the vector; the new one is then
    // visited in the same pass.
    for (std::size_t i = 0; i < systems.size(); ++i)
        call(*systems[i]);
}

void Engine::AdvanceTime() {
    // A negative delta counts as 0. With a maximum of 0.1 and scale 0.5, a 0.3 s frame adds 0.3 to
    // realtime, 0.1 to the unscaled clock and 0.05 to game time, so a long stall does not cause a
    // burst of physics steps.
    double real = std::max(0.0, frameClock->NextFrameDelta());
    double step = std::min(real, Time::maximumDeltaTime);
    Time::unscaledDelta = step;
    Time::delta = step * Time::scale;
    Time::gameTime += Time::delta;
    Time::unscaledClock += step;
    Time::realtime += real;
    ++Time::frames;
}

void Engine::RunFirstFrames() {
    firstFrames->Walk([this](Component& c) {
        // Marked as done before the hook runs: a FirstFrame that disables and re-enables its
        // component must go to the tick lists, not back into this one.
        firstFrames->Remove(c);
        c.firstFrameDone = true;
        c.CallHook(&Component::FirstFrame, "FirstFrame");
        if (c.enableSeen) AddToTicks(c);
    });
}

void Engine::RunPhysicsSteps() {
    // With a fixed step of 0.02, a delta of 0.05 runs two steps and carries 0.01 over to the next
    // frame; a short frame may run none.
    physicsAccumulator += Time::delta;
    while (physicsAccumulator + timeTolerance >= Time::fixedStep) {
        physicsAccumulator -= Time::fixedStep;
        Time::inFixedStep = true;
        physicsTicks->Walk([](Component& c) { c.CallHook(&Component::PhysicsTick, "PhysicsTick"); });
        ForEachSystem([](FrameSystem& s) {
            s.PhysicsStep(Time::fixedStep);
            s.DeliverContacts();
        });
        Time::inFixedStep = false;
    }
    // The tolerance can let the last step take up to 1e-9 more than was there.
    physicsAccumulator = std::max(0.0, physicsAccumulator);
}

void Engine::RunFrameTicks() {
    frameTicks->Walk([](Component& c) {
        if (!c.frameTickIdle) c.CallHook(&Component::FrameTick, "FrameTick");
    });
}

void Engine::RunDeferredDestruction() {
    if (!delayedDestroys.empty()) {
        const double now = Time::gameTime + timeTolerance;
        std::size_t kept = 0;
        // Index-based: a hook run by Destroy may schedule more delayed destroys (appended).
        for (std::size_t i = 0; i < delayedDestroys.size(); ++i) {
            DelayedDestroy d = delayedDestroys[i];
            if (d.dueAt <= now) {
                if (Object* obj = d.target.Get()) Destroy(obj);
            } else {
                delayedDestroys[kept++] = d;
            }
        }
        delayedDestroys.resize(kept);
    }
    // Destroy hooks may destroy more objects; those join the queue and go in this same pass.
    for (std::size_t i = 0; i < destroyQueue.size(); ++i)
        if (Object* obj = destroyQueue[i].Get()) DestroyNow(*obj);
    destroyQueue.clear();
}

// Null and repeated systems are ignored. The engine keeps plain pointers, so a system must be
// removed before it is freed.
void Engine::AddSystem(FrameSystem* system) {
    if (system && std::find(systems.begin(), systems.end(), system) == systems.end())
        systems.push_back(system);
}

void Engine::RemoveSystem(FrameSystem* system) {
    std::erase(systems, system);
}

void Engine::SetClock(std::unique_ptr<Clock> clock) {
    if (clock) frameClock = std::move(clock);
}

void Engine::AddToTicks(Component& c) {
    if (c.ticksFrame) frameTicks->Add(c);
    if (c.ticksPhysics) physicsTicks->Add(c);
}

std::size_t Engine::FrameTicking() const {
    return frameTicks->size();
}

std::size_t Engine::PhysicsTicking() const {
    return physicsTicks->size();
}

void Engine::DropTicks(Component& c) {
    if (!c.ticksFrame) frameTicks->Remove(c);
    if (!c.ticksPhysics) physicsTicks->Remove(c);
}

void Engine::ReserveTicks(std::size_t components) {
    for (TickList* list : {firstFrames.get(), frameTicks.get(), physicsTicks.get()})
        list->Reserve(components);
}

// A component waits in the first-frame list until FirstFrame has run once; later enables go
// straight to the ticks. Disabling before that just takes it off the list, which postpones the
// hook.
void Engine::ComponentBecameEnabled(Component& c) {
    if (c.firstFrameDone)
        AddToTicks(c);
    else
        firstFrames->Add(c);
}

// Removes from all three without asking which hold it; the destructor also comes through here for
// components that were never enabled.
void Engine::ComponentBecameDisabled(Component& c) {
    firstFrames->Remove(c);
    frameTicks->Remove(c);
    physicsTicks->Remove(c);
}

void Engine::ComponentRemoved(Component& c) {
    ComponentBecameDisabled(c);
    scheduler->StopAll(c);
}

void Engine::DestroyNow(Object& obj) {
    if (auto* so = dynamic_cast<SceneObject*>(&obj)) {
        Ref<SceneObject> ref(so);
        so->RunDestroyHooks();
        so = ref.Get();
        if (!so) return; // a hook freed it already
        // Detaching hands over the owning pointer, and the reset frees the object with its
        // children.
        if (so->parentObject || so->owningScene) so->DetachFromOwner().reset();
        return;
    }
    if (auto* c = dynamic_cast<Component*>(&obj)) {
        Ref<Component> ref(c);
        c->RunDestroyHook();
        c->StopAllRoutines();
        if (!ref) return;
        auto& list = c->owner->componentList;
        auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
        if (it != list.end()) list.erase(it);
    }
}

Scene& Engine::CreateScene(std::string name) {
    return *sceneList.emplace_back(std::make_unique<Scene>(std::move(name)));
}

void Engine::SetActiveScene(Scene& scene) {
    if (&scene == persistentScene || !scene.loaded) {
        Log::Error("SetActiveScene: '" + scene.name() + "' cannot be the active scene");
        return;
    }
    activeScene = &scene;
}

void Engine::UnloadScene(Scene& scene) {
    if (&scene == persistentScene) {
        Log::Error("UnloadScene: the persistent scene is never unloaded");
        return;
    }
    // The replacement comes before the teardown, so hooks and systems find a valid active scene.
    if (&scene == activeScene) activeScene = &CreateScene(scene.name());
    ForEachSystem([&scene](FrameSystem& s) { s.OnSceneUnloaded(scene); });
    // From here SetActiveScene refuses this scene, also when a destroy hook asks for it.
    scene.loaded = false;
    // Disable everything first, then the destroy hooks; hooks may add roots to the scene, which go too.
    for (int round = 0; round < 16 && !scene.roots.empty(); ++round) {
        // A snapshot of handles: hooks may free roots or append new ones, and the latter wait for
        // the next round. Sixteen rounds bound a hook that keeps adding roots; clear() below drops
        // the rest.
        std::vector<Ref<SceneObject>> roots;
        for (const auto& root : scene.roots)
            roots.emplace_back(root.get());
        for (const auto& root : roots)
            if (SceneObject* r = root.Get(); r && !r->IsDestroyed()) {
                r->MarkSubtreeDestroyed();
                r->RefreshActive();
            }
        for (const auto& root : roots)
            if (SceneObject* r = root.Get()) DestroyNow(*r);
    }
    scene.roots.clear();
    std::erase_if(sceneList, [&scene](const auto& s) { return s.get() == &scene; });
}

Scene& Engine::ReplaceActiveScene(std::string name) {
    Scene& old = *activeScene;
    Scene& fresh = CreateScene(std::move(name));
    // Switched first, or UnloadScene would see the old scene as active and create a second
    // replacement.
    activeScene = &fresh;
    UnloadScene(old);
    return fresh;
}

SceneObject* Engine::AdoptIntoActiveScene(std::unique_ptr<SceneObject> root, SceneObject* parent) {
    ENGINE_ASSERT(root && !root->parentObject && !root->owningScene);
    SceneObject* raw = root.get();
    if (parent) {
        raw->parentObject = parent;
        raw->SetSceneRecursive(parent->owningScene);
        parent->childObjects.push_back(std::move(root));
    } else {
        raw->SetSceneRecursive(activeScene);
        activeScene->roots.push_back(std::move(root));
    }
    raw->transform().Invalidate();
    raw->NotifyMoved();
    // Last, as this can run Wake and OnEnable, which need the parent, scene and transform in
    // place.
    raw->RefreshActive();
    return raw;
}

void Engine::AdoptRoots(Scene& scene, std::vector<std::unique_ptr<SceneObject>> roots) {
    // All roots are attached before the first is activated, so a Wake can already find the others;
    // a handle goes empty when an earlier root's hook freed its object.
    std::vector<Ref<SceneObject>> adopted;
    for (auto& root : roots) {
        ENGINE_ASSERT(root && !root->parentObject && !root->owningScene);
        root->SetSceneRecursive(&scene);
        root->transform().Invalidate();
        root->NotifyMoved();
        adopted.emplace_back(root.get());
        scene.roots.push_back(std::move(root));
    }
    for (const auto& root : adopted)
        if (SceneObject* r = root.Get()) r->RefreshActive();
}

void Engine::AdvanceRealtime(double seconds) {
    Time::realtime += std::max(0.0, seconds);
}

void Engine::Reset(std::string activeSceneName) {
    scheduler->Reset();
    // Lists first: the components they point at are about to go.
    firstFrames->Clear();
    frameTicks->Clear();
    physicsTicks->Clear();
    delayedDestroys.clear();
    destroyQueue.clear();
    // Objects go while every Scene still exists; the component destructors call back into the
    // cleared lists and the scheduler.
    for (auto& scene : sceneList)
        scene->roots.clear();
    sceneList.clear();
    persistentScene = sceneList.emplace_back(std::make_unique<Scene>("DontDestroyOnLoad")).get();
    activeScene = sceneList.emplace_back(std::make_unique<Scene>(std::move(activeSceneName))).get();
    frameClock = std::make_unique<FixedClock>();
    physicsAccumulator = 0;
    Time::delta = Time::unscaledDelta = 0;
    Time::gameTime = Time::unscaledClock = Time::realtime = 0;
    Time::scale = 1;
    Time::frames = 0;
    Time::inFixedStep = false;
    // Registered systems stay and are told last, when the fresh scenes and zeroed clocks are in
    // place.
    ForEachSystem([](FrameSystem& s) { s.OnReset(); });
}

bool Engine::RefuseDestroy(Object& obj, const char* operation) {
    if (auto* so = dynamic_cast<SceneObject*>(&obj); so && !so->parentObject && !so->owningScene) {
        Log::Error(std::string(operation) + ": '" + so->name() +
                   "' is a detached root (a template); its owner frees it");
        return true;
    }
    if (auto* c = dynamic_cast<Component*>(&obj); c && c->owner && c->owner->transformComponent == c) {
        Log::Error(std::string(operation) + ": the transform of '" + c->owner->name() +
                   "' goes only with its object");
        return true;
    }
    return false;
}

void Engine::MarkAndDisable(Object& obj) {
    if (auto* so = dynamic_cast<SceneObject*>(&obj)) {
        so->MarkSubtreeDestroyed();
        so->RefreshActive();
    } else if (auto* c = dynamic_cast<Component*>(&obj)) {
        // Marking comes first: isActiveAndEnabled turns false for a destroyed component, and that
        // is what makes RefreshState run OnDisable.
        MarkObjectDestroyed(*c);
        if (c->owner) c->RefreshState();
    } else {
        MarkObjectDestroyed(obj);
    }
}

void Engine::DestroyObject(Object& obj) {
    if (obj.IsDestroyed() || RefuseDestroy(obj, "Destroy")) return;
    // The disable hooks may free the object; only a live handle makes it legal to look at `obj`
    // again.
    Ref<Object> ref(&obj);
    MarkAndDisable(obj);
    // Plain objects (data assets) belong to whoever made them; they are only marked.
    if (ref && (dynamic_cast<SceneObject*>(&obj) || dynamic_cast<Component*>(&obj)))
        destroyQueue.push_back(ref);
}

void Engine::DestroyObjectLater(Object& obj, double delaySeconds) {
    if (obj.IsDestroyed()) return;
    // Written as a negation so that NaN, too, destroys at once.
    if (!(delaySeconds > 0)) {
        DestroyObject(obj);
        return;
    }
    // RefuseDestroy is consulted only when the time comes, inside DestroyObject; a target freed
    // earlier leaves an empty handle and is skipped.
    delayedDestroys.push_back({Ref<Object>(&obj), Time::gameTime + delaySeconds});
}

void Engine::DestroyObjectNow(Object& obj) {
    // An object already waiting in the queue is accepted: it is freed now, its queued handle turns
    // empty, and the end of the frame passes over it.
    if (RefuseDestroy(obj, "DestroyImmediate")) return;
    Ref<Object> ref(&obj);
    if (!obj.IsDestroyed()) MarkAndDisable(obj);
    if (ref) DestroyNow(obj); // unless a disable hook freed it already
}

void Destroy(Object* obj) {
    if (obj) Engine::Get().DestroyObject(*obj);
}

void Destroy(Object* obj, float delaySeconds) {
    if (obj) Engine::Get().DestroyObjectLater(*obj, delaySeconds);
}

void DestroyImmediate(Object* obj) {
    if (obj) Engine::Get().DestroyObjectNow(*obj);
}

} // namespace engine
