#pragma once
#include "engine/core/Clock.h"
#include "engine/core/FrameSystem.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Component;
class Object;
class RoutineScheduler;
class SceneObject;
class TickList;

// The process-wide engine: scenes, the frame, the routine scheduler and the clock.
class Engine {
public:
    static Engine& Get();

    // One frame:
    //  1. advance time;
    //  2. pending first-frame hooks;
    //  3. physics ticks at the fixed step: physics-tick hooks, physics step, trigger contacts;
    //  4. input;
    //  5. frame ticks;
    //  6. routines due (next frame, game-time waits, real-time waits, wait-untils);
    //  7. tweens, then sound;
    //  8. render;
    //  9. end-of-frame routines;
    // 10. deferred destruction, then a pending scene load.
    // Lists are snapshotted: what is added during a walk starts next frame, what is removed is skipped.
    void Frame();

    // Systems are set once at start-up; each phase is called in Frame's slot for it.
    void AddSystem(FrameSystem* system);
    void RemoveSystem(FrameSystem* system);

    // The clock read at step 1 (a FixedClock of 1/60 s until one is set).
    void SetClock(std::unique_ptr<Clock> clock);
    Clock& clock() { return *frameClock; }

    // Scenes. There is always an active scene (an empty "Untitled" one at start); the persistent
    // scene holds the roots marked DontDestroyOnLoad and is never unloaded.
    Scene& ActiveScene() { return *activeScene; }
    Scene& PersistentScene() { return *persistentScene; }
    const std::vector<std::unique_ptr<Scene>>& scenes() const { return sceneList; }
    // A new empty loaded scene (not active).
    Scene& CreateScene(std::string name);
    void SetActiveScene(Scene& scene);
    // Destroys every object of `scene` now (disable, then destroy hooks, routines stopped) and
    // removes the scene; systems hear OnSceneUnloaded first. Unloading the active scene makes a
    // fresh empty scene of the same name active. The persistent scene cannot be unloaded.
    void UnloadScene(Scene& scene);
    void UnloadActiveScene() { UnloadScene(*activeScene); }
    // Unloads the active scene (as UnloadScene) and makes a new empty scene `name` active in its place;
    // the persistent scene stays. SceneManager loads a scene into the returned one.
    Scene& ReplaceActiveScene(std::string name);

    // Puts a detached tree (a clone or a freshly built scene object) into the active scene under
    // `parent` (null: as a root), keeping its local pose, then runs its wake and enable hooks in
    // hierarchy order inside the call. Returns the root.
    SceneObject* AdoptIntoActiveScene(std::unique_ptr<SceneObject> root, SceneObject* parent = nullptr);
    // Puts detached trees into `scene` as roots, all of them first, then runs their hooks tree by tree
    // (scene loading: wake hooks may find the other roots).
    void AdoptRoots(Scene& scene, std::vector<std::unique_ptr<SceneObject>> roots);

    // Every live object of type T in the loaded scenes, in scene and hierarchy order; inactive
    // objects only when `includeInactive`.
    template <class T> T* FindObjectOfType(bool includeInactive = false) const;
    template <class T> void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const;

    RoutineScheduler& routines() { return *scheduler; }
    // Room in the first-frame, frame-tick and physics-tick lists for `components` more, so that
    // enabling them later allocates nothing (pool warm-up).
    void ReserveTicks(std::size_t components);

    // Components the frame ticks and the physics ticks visit (diagnostics, tests).
    std::size_t FrameTicking() const;
    std::size_t PhysicsTicking() const;

    // True while Frame runs.
    bool InFrame() const { return inFrame; }

    // Back to a clean state (tests): every object freed without hooks, one empty active scene, routines
    // dropped, clocks at zero, time scale 1, a FixedClock of 1/60 s; systems hear OnReset.
    void Reset(std::string activeSceneName = "Untitled");

    // Test and driver hooks on the clocks.
    void AdvanceRealtime(double seconds);

    ~Engine();

private:
    friend class SceneObject;
    friend class Component;
    friend void Destroy(Object*);
    friend void Destroy(Object*, float);
    friend void DestroyImmediate(Object*);

    Engine();
    Engine(const Engine&) = delete;

    void AdvanceTime();
    void RunFirstFrames();
    void RunPhysicsSteps();
    void RunFrameTicks();
    void RunDeferredDestruction();
    template <class F> void ForEachSystem(F&& call);

    // Component bookkeeping called from SceneObject / Component.
    void ComponentBecameEnabled(Component& c);
    void ComponentBecameDisabled(Component& c);
    void ComponentRemoved(Component& c);
    void AddToTicks(Component& c);
    // Takes `c` out of the tick lists it no longer belongs to (see Component::FrameTick).
    void DropTicks(Component& c);
    void DestroyObject(Object& obj);
    void DestroyObjectLater(Object& obj, double delaySeconds);
    void DestroyObjectNow(Object& obj);
    bool RefuseDestroy(Object& obj, const char* operation);
    void MarkAndDisable(Object& obj);
    // Destroy hooks, routines stopped, then freed.
    void DestroyNow(Object& obj);

    std::vector<std::unique_ptr<Scene>> sceneList;
    Scene* activeScene = nullptr;
    Scene* persistentScene = nullptr;
    std::vector<FrameSystem*> systems;
    std::unique_ptr<Clock> frameClock;
    std::unique_ptr<RoutineScheduler> scheduler;
    std::unique_ptr<TickList> firstFrames;
    std::unique_ptr<TickList> frameTicks;
    std::unique_ptr<TickList> physicsTicks;
    struct DelayedDestroy;
    std::vector<DelayedDestroy> delayedDestroys;
    std::vector<Ref<Object>> destroyQueue;
    double physicsAccumulator = 0;
    bool inFrame = false;
};

} // namespace engine

#include "engine/core/SceneObject.h"

template <class T> T* engine::Engine::FindObjectOfType(bool includeInactive) const {
    for (const auto& scene : sceneList)
        for (const auto& root : scene->rootObjects())
            if (T* t = root->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T> void engine::Engine::FindObjectsOfType(std::vector<T*>& out, bool includeInactive) const {
    out.clear();
    for (const auto& scene : sceneList)
        for (const auto& root : scene->rootObjects())
            root->AppendComponentsInChildren<T>(out, includeInactive);
}
