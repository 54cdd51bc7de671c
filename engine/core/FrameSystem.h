#pragma once

namespace engine {

class Scene;

// A module that takes part in the frame (physics, input, tweens, rendering, scene loading). Each
// phase is called in its slot of Engine::Frame; systems are called in the order they were added.
struct FrameSystem {
    virtual ~FrameSystem() = default;
    // Step 3, once per fixed step, after the physics-tick hooks: advance the simulation by `dt`.
    virtual void PhysicsStep(double dt) { (void)dt; }
    // Step 3, after each PhysicsStep: report trigger contacts (ComponentHooks::TriggerContact).
    virtual void DeliverContacts() {}
    // Step 4: hand pointer and key events to their receivers.
    virtual void DispatchInput() {}
    // Step 7.
    virtual void UpdateTweens() {}
    // Step 7, after the tweens: the sound of the frame (the silent sink moves its voices on).
    virtual void UpdateAudio() {}
    // Step 8 (the windowed driver's renderer).
    virtual void Render() {}
    // Step 10, after deferred destruction: load a scene requested during the frame.
    virtual void LoadPendingScene() {}
    // Before a scene's objects are destroyed by Engine::UnloadScene.
    virtual void OnSceneUnloaded(Scene& scene) { (void)scene; }
    // Engine::Reset: forget all state (tests); objects are gone by then.
    virtual void OnReset() {}
};

} // namespace engine
