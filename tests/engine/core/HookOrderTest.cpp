/*
 * Pins down the order in which components are woken, enabled, ticked, disabled and destroyed, and
 * where those hooks fall within a frame. Recorder components write a line per hook to a static
 * journal, and the tests compare the joined lines after each action. Waking, enabling and
 * disabling happen inside the call that causes them, while first-frame hooks and ticks wait for
 * world.Step. Destroy splits in two: the disable comes at once, the destroy hook at the end of the
 * frame. Several tests change objects from inside a hook to show what the pass under way still
 * does.
 */
#include "Recorder.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/testing/World.h"
#include <gtest/gtest.h>

using engine::Ref;
using engine::SceneObject;
using engine::testing::World;

namespace {

class HookOrder : public ::testing::Test {
protected:
    // The journal is static and outlives each test, so it has to start empty.
    void SetUp() override { Recorder::Journal().clear(); }
    World world;
};

TEST_F(HookOrder, ActiveObjectWakesAndEnablesInsideAddThenFirstFrameBeforeTicks) {
    SceneObject* a = world.CreateObject("A");
    AddRecorder(*a, "A1").recordPhysics = true;
    AddRecorder(*a, "A2").recordPhysics = true;
    // Each component is woken and enabled before the next is added; joining also empties the
    // journal, so later checks list new lines only.
    EXPECT_EQ(Recorder::Joined(), "wake A1, enable A1, wake A2, enable A2");
    world.Step(); // 1/60 s: no physics step yet
    EXPECT_EQ(Recorder::Joined(), "first A1, first A2, tick A1, tick A2");
    // Two frames make 0.0333 s, enough for one fixed step of 0.02 s, and 0.0133 s stays in the
    // accumulator.
    world.Step(); // accumulator passes 0.02
    EXPECT_EQ(Recorder::Joined(), "physics A1, physics A2, tick A1, tick A2");
}

// A component with neither tick of its own, next to one with both.
struct Quiet : engine::Component {};

TEST_F(HookOrder, AComponentWithoutTicksOfItsOwnLeavesTheTickListsAndStaysOut) {
    SceneObject* a = world.CreateObject("A");
    a->AddComponent<Quiet>();
    AddRecorder(*a, "A1").recordPhysics = true;
    // Three frames are run so that both kinds of tick come round: 0.05 s holds two fixed steps and
    // leaves 0.01 s.
    world.Step(3, 1.0 / 60);
    // Only the recorder is left to visit.
    EXPECT_EQ(world.engine().FrameTicking(), 1u);
    EXPECT_EQ(world.engine().PhysicsTicking(), 1u);
    // Disabled and enabled again, it does not come back; the recorder ticks on.
    a->SetActive(false);
    a->SetActive(true);
    Recorder::Journal().clear();
    world.Step(2, 1.0 / 60);
    EXPECT_EQ(world.engine().FrameTicking(), 1u);
    EXPECT_EQ(world.engine().PhysicsTicking(), 1u);
    // With 0.01 s left over from before, the two frames reach 0.0267 s and then 0.0233 s, so each
    // has exactly one physics step.
    EXPECT_EQ(Recorder::Joined(), "physics A1, tick A1, physics A1, tick A1");
}

TEST_F(HookOrder, AdoptedTreeRunsHooksObjectByObjectInHierarchyOrder) {
    auto root = SceneObject::CreateDetached("R");
    AddRecorder(*root, "R1");
    SceneObject* child = SceneObject::Create("C", root.get());
    AddRecorder(*child, "C1");
    AddRecorder(*SceneObject::Create("G", child), "G1");
    // Added after the child C, yet it wakes before C1: an object's own components all go first,
    // then its children, depth first.
    AddRecorder(*root, "R2");
    AddRecorder(*SceneObject::Create("D", root.get()), "D1");
    EXPECT_TRUE(root->IsTemplate());
    EXPECT_EQ(Recorder::Joined(), "") << "a detached tree runs no hooks";

    world.engine().AdoptIntoActiveScene(std::move(root));
    EXPECT_EQ(Recorder::Joined(),
              "wake R1, enable R1, wake R2, enable R2, wake C1, enable C1, wake G1, enable G1, "
              "wake D1, enable D1");
}

TEST_F(HookOrder, InactiveObjectWakesWhenFirstActivatedAndOnlyOnce) {
    SceneObject* a = world.CreateObject("A");
    a->SetActive(false);
    // Adding to an inactive object runs no hook, not even wake; the step that follows confirms it.
    AddRecorder(*a, "A");
    world.Step();
    EXPECT_EQ(Recorder::Joined(), "");

    a->SetActive(true);
    EXPECT_EQ(Recorder::Joined(), "wake A, enable A");
    a->SetActive(false);
    a->SetActive(true);
    // Waking is done once per component, so a later activation brings only the enable.
    EXPECT_EQ(Recorder::Joined(), "disable A, enable A");
    world.Step();
    EXPECT_EQ(Recorder::Joined(), "first A, tick A");
}

TEST_F(HookOrder, InactiveParentHoldsBackChildrenUntilActivated) {
    SceneObject* parent = world.CreateObject("P");
    SceneObject* child = world.CreateObject("C", parent);
    child->SetActive(false);
    AddRecorder(*parent, "P");
    AddRecorder(*child, "C");
    EXPECT_EQ(Recorder::Joined(), "wake P, enable P");

    parent->SetActive(false);
    // The child is now active in itself, but its parent is not, so nothing runs until the parent
    // comes back and both go in order, parent first.
    child->SetActive(true);
    EXPECT_EQ(Recorder::Joined(), "disable P");
    EXPECT_FALSE(child->activeInHierarchy());
    parent->SetActive(true);
    EXPECT_EQ(Recorder::Joined(), "enable P, wake C, enable C");
}

TEST_F(HookOrder, DisabledComponentWakesButWaitsForEnableAndFirstFrame) {
    SceneObject* a = world.CreateObject("A");
    auto made = MakeRecorder("A");
    // Must be disabled before it is added, because adding an enabled component to an active object
    // would enable it right there.
    made->SetEnabled(false);
    Recorder& r = static_cast<Recorder&>(a->AddComponent(std::move(made)));
    world.Step(3);
    EXPECT_EQ(Recorder::Joined(), "wake A");

    r.SetEnabled(true);
    EXPECT_EQ(Recorder::Joined(), "enable A");
    r.SetEnabled(false);
    world.Step();
    EXPECT_EQ(Recorder::Joined(), "disable A") << "first-frame waits while disabled";
    r.SetEnabled(true);
    // The first-frame hook is still owed after four frames spent disabled, and runs in the first
    // frame that finds the component enabled.
    world.Step();
    EXPECT_EQ(Recorder::Joined(), "enable A, first A, tick A");
}

TEST_F(HookOrder, ComponentAddedDuringFrameTickStartsNextFrame) {
    SceneObject* a = world.CreateObject("A");
    Recorder& spawner = AddRecorder(*a, "S");
    spawner.onFrameTick = [](Recorder& self) {
        // Cleared on its first run, so the second frame does not spawn another B.
        self.onFrameTick = nullptr;
        AddRecorder(*SceneObject::Create("B"), "B");
    };
    world.Step();
    // B wakes and is enabled inside the spawner's tick, but its first-frame hook and tick are left
    // to the next frame.
    EXPECT_EQ(Recorder::Joined(), "wake S, enable S, first S, tick S, wake B, enable B");
    world.Step();
    EXPECT_EQ(Recorder::Joined(), "first B, tick S, tick B");
}

TEST_F(HookOrder, WakeThatDeactivatesItsObjectStopsTheRestOfTheActivation) {
    auto root = SceneObject::CreateDetached("R");
    auto first = MakeRecorder("R1");
    // Turns the object off in the middle of its own activation: R1 has woken but is not yet
    // enabled, and R2 and the child have not been reached.
    first->onWake = [](Recorder& self) { self.sceneObject().SetActive(false); };
    root->AddComponent(std::move(first));
    root->AddComponent(MakeRecorder("R2"));
    AddRecorder(*SceneObject::Create("C", root.get()), "C");
    SceneObject* r = world.engine().AdoptIntoActiveScene(std::move(root));
    EXPECT_EQ(Recorder::Joined(), "wake R1");
    EXPECT_FALSE(r->activeInHierarchy());

    r->SetActive(true);
    // Activation picks up where it stopped: R1 skips the wake it already had, while R2 and C get
    // both hooks.
    EXPECT_EQ(Recorder::Joined(), "enable R1, wake R2, enable R2, wake C, enable C");
}

TEST_F(HookOrder, EnableThatDisablesASiblingAndActivatesAnotherObject) {
    SceneObject* other = world.CreateObject("O");
    other->SetActive(false);
    AddRecorder(*other, "O");

    auto root = SceneObject::CreateDetached("R");
    // Filled in after the hook below is created. The lambda captures it by reference and runs only
    // on adoption, when it already points to R2.
    Recorder* second = nullptr;
    auto first = MakeRecorder("R1");
    first->onEnable = [&](Recorder&) {
        second->SetEnabled(false);
        other->SetActive(true);
    };
    root->AddComponent(std::move(first));
    second = static_cast<Recorder*>(&root->AddComponent(MakeRecorder("R2")));
    world.engine().AdoptIntoActiveScene(std::move(root));
    // Disabling R2 from R1's hook wakes R2 early, and it is then passed over for enable. O is
    // activated within the same hook, so its lines follow before adoption returns.
    EXPECT_EQ(Recorder::Joined(), "wake R1, enable R1, wake R2, wake O, enable O")
        << "touching a component of an active object wakes it first";
}

TEST_F(HookOrder, DestroyDisablesAtOnceAndDestroysParentFirstAtTheEndOfTheFrame) {
    SceneObject* parent = world.CreateObject("P");
    AddRecorder(*parent, "P");
    SceneObject* child = world.CreateObject("C", parent);
    AddRecorder(*child, "C");
    world.Step();
    Recorder::Journal().clear();
    // Refs are held next to the raw pointers because they turn empty once the objects are deleted,
    // which a raw pointer cannot show.
    Ref<SceneObject> parentRef(parent);
    Ref<SceneObject> childRef(child);

    engine::Destroy(parent);
    EXPECT_TRUE(parent->IsDestroyed());
    EXPECT_TRUE(child->IsDestroyed());
    EXPECT_FALSE(parent->activeInHierarchy());
    // Destroying the parent takes the child along: both are marked and disabled inside the call,
    // parent first.
    EXPECT_EQ(Recorder::Joined(), "disable P, disable C");
    EXPECT_EQ(parentRef.Get(), parent) << "still there until the end of the frame";

    world.Step();
    EXPECT_EQ(Recorder::Joined(), "destroy P, destroy C") << "no ticks after Destroy";
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(world.engine().ActiveScene().rootCount(), 0u);
}

TEST_F(HookOrder, DestroyFromAHookSkipsTheVictimsRemainingTicks) {
    SceneObject* a = world.CreateObject("A");
    Recorder& killer = AddRecorder(*a, "K");
    Recorder& victim = AddRecorder(*a, "V");
    Ref<Recorder> victimRef(&victim);
    world.Step();
    Recorder::Journal().clear();

    killer.onFrameTick = [&](Recorder& self) {
        self.onFrameTick = nullptr;
        engine::Destroy(&victim);
    };
    world.Step();
    // The victim comes after the killer in the tick order and is destroyed before its turn, so it
    // has no tick line in this frame.
    EXPECT_EQ(Recorder::Joined(), "tick K, disable V, destroy V");
    EXPECT_FALSE(victimRef);
    EXPECT_EQ(a->componentCount(), 2u); // transform and killer
}

TEST_F(HookOrder, DestroyFromDestroyHookGoesInTheSamePass) {
    SceneObject* a = world.CreateObject("A");
    SceneObject* b = world.CreateObject("B");
    Recorder& ra = AddRecorder(*a, "A");
    AddRecorder(*b, "B");
    // Runs while the end-of-frame pass is deleting A, so B joins a pass already under way.
    ra.onDestroy = [b](Recorder&) { engine::Destroy(b); };
    Ref<SceneObject> bRef(b);
    Recorder::Journal().clear();
    engine::Destroy(a);
    world.Step();
    // A is disabled before the step. B still gets its full first frame, and is disabled and
    // destroyed only once A's destroy hook asks for it.
    EXPECT_EQ(Recorder::Joined(), "disable A, first B, tick B, destroy A, disable B, destroy B");
    EXPECT_FALSE(bRef);
}

TEST_F(HookOrder, DestroyHookOnlyForWokenComponents) {
    SceneObject* a = world.CreateObject("A");
    a->SetActive(false);
    AddRecorder(*a, "A");
    engine::Destroy(a);
    world.Step();
    // The component was never woken, so neither disable nor destroy is reported, although the
    // object is gone.
    EXPECT_EQ(Recorder::Joined(), "");
}

TEST_F(HookOrder, DelayedDestroyWaitsForGameTime) {
    SceneObject* a = world.CreateObject("A");
    Ref<SceneObject> ref(a);
    engine::Destroy(a, 0.5f);
    // 29 frames of 1/60 s reach 0.483 s, short of the delay; the next one reaches 0.5 s.
    world.Step(29);
    EXPECT_TRUE(ref);
    EXPECT_FALSE(ref->IsDestroyed());
    world.Step();
    EXPECT_FALSE(ref) << "destroyed at the end of the frame reaching 0.5 s";
}

TEST_F(HookOrder, DestroyImmediateRunsEveryHookAndFreesAtOnce) {
    SceneObject* a = world.CreateObject("A");
    AddRecorder(*a, "A");
    Ref<SceneObject> ref(a);
    Recorder::Journal().clear();
    engine::DestroyImmediate(a);
    // Both hooks run inside the call, with no step needed, and the Ref is already empty
    // afterwards.
    EXPECT_EQ(Recorder::Joined(), "disable A, destroy A");
    EXPECT_FALSE(ref);
}

TEST_F(HookOrder, TemplatesAndTransformsCannotBeDestroyedDirectly) {
    auto detached = SceneObject::CreateDetached("T");
    engine::Destroy(detached.get());
    EXPECT_FALSE(detached->IsDestroyed());
    SceneObject* a = world.CreateObject("A");
    engine::Destroy(&a->transform());
    EXPECT_FALSE(a->transform().IsDestroyed());
    // Each refused call logs one error: one for the template, one for the transform.
    EXPECT_EQ(world.Log().Count(engine::LogLevel::Error), 2);
}

TEST_F(HookOrder, ExceptionInAHookIsLoggedAndTheFrameGoesOn) {
    SceneObject* a = world.CreateObject("A");
    Recorder& thrower = AddRecorder(*a, "T");
    AddRecorder(*a, "N");
    world.Step();
    Recorder::Journal().clear();
    thrower.onFrameTick = [](Recorder&) { throw std::runtime_error("boom"); };
    world.Step();
    // The tick line is written before the throw, and N coming after it shows that the exception
    // costs the other components nothing.
    EXPECT_EQ(Recorder::Joined(), "tick T, tick N");
    EXPECT_TRUE(world.Log().Contains(engine::LogLevel::Exception, "FrameTick of 'A': boom"));
}

TEST_F(HookOrder, ReparentingUnderAnInactiveParentDisablesAndBackEnables) {
    SceneObject* off = world.CreateObject("Off");
    off->SetActive(false);
    SceneObject* a = world.CreateObject("A");
    AddRecorder(*a, "A");
    Recorder::Journal().clear();
    a->SetParent(off);
    // Moving under an inactive parent has the same effect as deactivating the object, and moving
    // back to the root enables it without a second wake.
    EXPECT_EQ(Recorder::Joined(), "disable A");
    a->SetParent(nullptr);
    EXPECT_EQ(Recorder::Joined(), "enable A");
}

// Records the frame's phases next to the hooks, to check the slots of the frame.
struct PhaseRecorder : engine::FrameSystem {
    void PhysicsStep(double) override { Recorder::Journal().push_back("step"); }
    void DeliverContacts() override { Recorder::Journal().push_back("contacts"); }
    void DispatchInput() override { Recorder::Journal().push_back("input"); }
    void UpdateTweens() override { Recorder::Journal().push_back("tweens"); }
    void Render() override { Recorder::Journal().push_back("render"); }
    void LoadPendingScene() override { Recorder::Journal().push_back("load"); }
};

TEST_F(HookOrder, FramePhasesRunInTheirSlots) {
    PhaseRecorder phases;
    world.engine().AddSystem(&phases);
    SceneObject* a = world.CreateObject("A");
    AddRecorder(*a, "A");
    Recorder::Journal().clear();
    // Destroyed before the frame starts, so it gets no ticks and its destroy hook marks the
    // deletion slot, between render and load.
    engine::Destroy(a);
    // Drops the disable line that Destroy has just written, leaving only the frame's own entries.
    Recorder::Journal().clear();
    // A frame of 0.02 s is exactly one fixed step, so the physics phases appear once.
    world.Step(1, 0.02);
    // The engine was given a pointer to a local, so it must be taken out before that local goes
    // out of scope.
    world.engine().RemoveSystem(&phases);
    EXPECT_EQ(Recorder::Joined(), "step, contacts, input, tweens, render, destroy A, load");

    SceneObject* b = world.CreateObject("B");
    AddRecorder(*b, "B").recordPhysics = true;
    world.engine().AddSystem(&phases);
    Recorder::Journal().clear();
    world.Step(1, 0.02);
    world.engine().RemoveSystem(&phases);
    // A component's physics tick comes before the physics step itself, and input is dispatched
    // before the frame ticks.
    EXPECT_EQ(Recorder::Joined(), "first B, physics B, step, contacts, input, tick B, tweens, render, load");
}

TEST_F(HookOrder, PhysicsTicksFollowTheFixedStepInGameTime) {
    struct Case {
        double dt;
        float timeScale;
        int frames;
        int physicsTicks;
    };
    // Ticks are frames * dt * scale / 0.02: 60 frames of 1/60 s give 1 s and 50 ticks, 4 of 0.05 s
    // give 10, and 10 of 0.02 s at half speed give 5.
    const Case cases[] = {
        {1.0 / 60, 1, 60, 50}, {0.02, 1, 10, 10}, {0.05, 1, 4, 10}, {0.02, 0, 10, 0},
        {0.02, 0.5f, 10, 5},   {1.0, 1, 1, 16}, // one long frame is capped at 1/3 s: 16 steps, 0.0133 s left
                                                // over
    };
    for (const Case& c : cases) {
        World w;
        Recorder::Journal().clear();
        SceneObject* a = w.CreateObject("A");
        AddRecorder(*a, "A").recordPhysics = true;
        // Set through a static call and not on the world, so each case sets its own scale before
        // stepping.
        engine::Time::SetTimeScale(c.timeScale);
        w.Step(c.frames, c.dt);
        int ticks = 0;
        for (const std::string& line : Recorder::Journal())
            ticks += line == "physics A";
        EXPECT_EQ(ticks, c.physicsTicks) << "dt " << c.dt << " scale " << c.timeScale;
    }
}

} // namespace
