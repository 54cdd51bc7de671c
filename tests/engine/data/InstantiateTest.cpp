/*
 * Builds small object trees or loads templates, clones them with Instantiate, and checks the
 * clone's references, placement and lifecycle hooks. Hook order is observed through the Recorder
 * log, which is shared by the Recorder components, so tests clear it before the step they measure.
 * References into the cloned tree must move to the clone, while references to outside objects and
 * assets stay as they are.
 */
#include "engine/data/Instantiate.h"
#include "DataTestTypes.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/testing/World.h"
#include <gtest/gtest.h>

using namespace engine;
using namespace datatest;

namespace {

class InstantiateTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterDataTestTypes();
        Resources::SetRoot(FixtureRoot());
        // The log is static and would otherwise carry entries over from an earlier test.
        Recorder::Log().clear();
    }

    engine::testing::World world;
};

// Registered nowhere, so it cannot be cloned.
class Unregistered : public Component {};

// Sets up references of several kinds: to an object, a component, a transform, a list and an
// asset. Some point into the tree below root and some out of it.
TEST_F(InstantiateTest, ReferencesIntoTheTreePointIntoTheCloneAndOthersStay) {
    SceneObject* outside = world.CreateObject("Outside");
    auto& outsideRecorder = outside->AddComponent<Recorder>();
    SceneObject* root = world.CreateObject("Root");
    SceneObject* child = world.CreateObject("Child", root);
    auto& childRecorder = child->AddComponent<Recorder>();
    auto& linker = root->AddComponent<Linker>();
    linker.target = child;
    linker.recorder = &outsideRecorder;
    linker.anchor = &child->transform();
    // Mixes a component inside the tree, one outside it and the linker itself, so each entry has
    // to be resolved on its own.
    linker.list = {&childRecorder, &outsideRecorder, &linker};
    linker.path = Resources::Load<PathAsset>("Paths/Line");
    linker.health = 12;
    linker.runtimeCounter = 99;
    root->transform().SetLocalPosition({1, 2, 3});

    SceneObject* clone = Instantiate(root);
    ASSERT_NE(clone, nullptr);
    ASSERT_NE(clone, root);
    SceneObject* cloneChild = clone->Find("Child");
    ASSERT_NE(cloneChild, nullptr);
    auto* copy = clone->GetComponent<Linker>();
    EXPECT_EQ(copy->target.Get(), cloneChild);
    EXPECT_EQ(copy->recorder.Get(), &outsideRecorder);
    EXPECT_EQ(copy->anchor.Get(), &cloneChild->transform());
    ASSERT_EQ(copy->list.size(), 3u);
    EXPECT_EQ(copy->list[0].Get(), cloneChild->GetComponent<Recorder>());
    EXPECT_EQ(copy->list[1].Get(), &outsideRecorder);
    // A reference to the component that holds it becomes a reference to its own copy.
    EXPECT_EQ(copy->list[2].Get(), copy);
    // Assets are shared between original and clone, not duplicated.
    EXPECT_EQ(copy->path.Get(), linker.path.Get());
    EXPECT_EQ(copy->health, 12);
    EXPECT_EQ(copy->runtimeCounter, 7); // not described: constructor default
    EXPECT_EQ(clone->transform().localPosition(), Vector3(1, 2, 3));
    // Without a parent, the clone becomes part of the active scene.
    EXPECT_EQ(clone->scene(), &world.engine().ActiveScene());
    EXPECT_TRUE(clone->activeInHierarchy());
}

TEST_F(InstantiateTest, HooksRunWakeThenEnableInHierarchyOrderInsideTheCall) {
    SceneObject* plane = Resources::LoadTemplate("Prefabs/Plane");
    ASSERT_NE(plane, nullptr);
    // The log shows a single walk with parents before children. An object's wake and enable both
    // run before its child wakes, so a hook on Plane cannot count on Body being awake.
    SceneObject* clone = Instantiate(plane);
    ASSERT_NE(clone, nullptr);
    // The gun's recorder is disabled: it wakes but is not enabled.
    EXPECT_EQ(Recorder::Log(), (std::vector<std::string>{"wake Plane", "enable Plane", "wake Body",
                                                         "enable Body", "wake Gun"}));
    Recorder::Log().clear();
    // The first hook waits for the next step and skips Gun, whose recorder is disabled.
    world.Step();
    EXPECT_EQ(Recorder::Log(), (std::vector<std::string>{"first Plane", "first Body"}));
    EXPECT_FALSE(plane->activeInHierarchy()); // the template stays as it was
}

TEST_F(InstantiateTest, AnInactiveOriginalGivesAnInactiveCloneWithoutHooks) {
    SceneObject* root = world.CreateObject("Sleeper");
    root->AddComponent<Recorder>();
    root->SetActive(false);
    // Drops what the setup above may have logged, so the check below speaks for the clone alone.
    Recorder::Log().clear();
    SceneObject* clone = Instantiate(root);
    ASSERT_NE(clone, nullptr);
    EXPECT_FALSE(clone->activeSelf());
    EXPECT_TRUE(Recorder::Log().empty());
    // The postponed wake runs inside this call, followed by enable.
    clone->SetActive(true);
    EXPECT_EQ(Recorder::Log(), (std::vector<std::string>{"wake Sleeper", "enable Sleeper"}));
}

TEST_F(InstantiateTest, PlacesTheCloneAtAWorldPoseOrKeepsTheLocalOne) {
    SceneObject* plane = Resources::LoadTemplate("Prefabs/Plane");
    SceneObject* parent = world.CreateObject("Parent");
    parent->transform().SetPosition({10, 0, 0});
    parent->transform().SetRotation(Quaternion::Euler(0, 90, 0));

    // The pose is in world space even with a parent, so the moved and turned parent must not shift
    // it.
    SceneObject* placed = Instantiate(plane, Vector3(1, 2, 3), Quaternion::Euler(0, 0, 45), parent);
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->parent(), parent);
    EXPECT_EQ(placed->transform().position(), Vector3(1, 2, 3));
    // Compared with a tolerance, because converting through the parent's rotation can round.
    EXPECT_LT(Quaternion::Angle(placed->transform().rotation(), Quaternion::Euler(0, 0, 45)), 1e-3f);

    // Without a pose the template's local position (0, 0, 5) is kept. The parent's 90 degree turn
    // takes it to (5, 0, 0), and its position adds 10, giving (15, 0, 0).
    SceneObject* kept = Instantiate(plane, parent);
    EXPECT_EQ(kept->transform().localPosition(), Vector3(0, 0, 5));
    EXPECT_EQ(kept->transform().position(), Vector3(15, 0, 0));
}

TEST_F(InstantiateTest, ComponentOriginalReturnsTheMatchingComponentOfTheClone) {
    SceneObject* plane = Resources::LoadTemplate("Prefabs/Plane");
    const auto* gunRecorder = plane->Find("Body/Gun")->GetComponent<Recorder>();
    // Clones only the object that owns the component, with what is below it. Gun therefore becomes
    // a root, without Body or Plane.
    Recorder* copy = Instantiate(gunRecorder, Vector3(0, 1, 0), Quaternion::identity());
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, gunRecorder);
    EXPECT_EQ(copy->sceneObject().name(), "Gun");
    EXPECT_EQ(copy->sceneObject().parent(), nullptr);
    EXPECT_EQ(copy->value, 2);

    const auto* linker = plane->GetComponent<Linker>();
    Linker* linkerCopy = Instantiate(linker);
    ASSERT_NE(linkerCopy, nullptr);
    EXPECT_EQ(linkerCopy->target.Get(), linkerCopy->sceneObject().Find("Body/Gun"));
}

TEST_F(InstantiateTest, RefusesWhatCannotBeClonedAndSaysWhy) {
    // The cast picks the object overload; a bare nullptr does not say which type is meant.
    EXPECT_EQ(Instantiate(static_cast<SceneObject*>(nullptr)), nullptr);
    EXPECT_TRUE(world.Log().Contains(LogLevel::Error, "Instantiate: the original is missing"));

    SceneObject* odd = world.CreateObject("Odd");
    odd->AddComponent<Unregistered>();
    // Counted after Odd exists, so an equal count later shows that the failed clone left no root
    // behind.
    std::size_t roots = world.engine().ActiveScene().rootCount();
    EXPECT_EQ(Instantiate(odd), nullptr);
    EXPECT_TRUE(world.Log().Contains(LogLevel::Error, "cannot copy a component of unregistered type"));
    EXPECT_EQ(world.engine().ActiveScene().rootCount(), roots);
}

} // namespace
