/*
 * Exercises scene objects in a test World: references, lookups, parenting, sibling order, poses,
 * scene replacement and adoption of detached roots. Marker components carry ids, so the order of a
 * lookup can be compared as a string of digits. Recorder components write their hooks to the
 * static journal, which SetUp clears and some tests clear again once their objects exist. Destroy
 * only marks an object, and the next step frees it, while replacing the scene frees its objects
 * before the call returns.
 */
#include "Recorder.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/testing/World.h"
#include <gtest/gtest.h>

using engine::Ref;
using engine::SceneObject;
using engine::testing::World;

namespace {

struct Marker : engine::Component {
    int id = 0;
};
// Derives from Marker so that a lookup for Marker finds it too, while a lookup for SpecialMarker
// skips plain markers.
struct SpecialMarker : Marker {};

class SceneObjects : public ::testing::Test {
protected:
    void SetUp() override { Recorder::Journal().clear(); }
    Marker& Mark(SceneObject* obj, int id) {
        auto& m = obj->AddComponent<Marker>();
        m.id = id;
        return m;
    }
    World world;
};

// The ids are joined without a separator, so tests must keep them to one digit for the order to be
// readable.
std::string Ids(const std::vector<Marker*>& found) {
    std::string out;
    for (Marker* m : found)
        out += std::to_string(m->id);
    return out;
}

TEST_F(SceneObjects, RefReadsNullOnlyAfterTheDeferredDestruction) {
    SceneObject* obj = world.CreateObject("A");
    auto& marker = Mark(obj, 1);
    Ref<SceneObject> ref(obj);
    Ref<engine::Component> asComponent = Ref<Marker>(&marker);
    Ref<engine::Object> copy = ref;
    EXPECT_EQ(ref, obj);
    EXPECT_EQ(copy, ref);
    EXPECT_EQ(asComponent.As<Marker>().Get(), &marker);
    // The cast checks the real type of the object, so a plain Marker gives null here.
    EXPECT_EQ(asComponent.As<SpecialMarker>(), nullptr);

    // Destruction is deferred: the object counts as destroyed at once, yet the reference stays
    // non-null and can be followed until the step frees the object. Code that must skip a dying
    // object therefore has to test IsAlive or IsDestroyed, not just the reference.
    engine::Destroy(obj);
    EXPECT_TRUE(ref->IsDestroyed());
    EXPECT_FALSE(engine::IsAlive(obj));
    EXPECT_TRUE(ref);
    world.Step();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(copy);
    // The marker was never destroyed by itself; its reference clears because its object was freed.
    EXPECT_FALSE(asComponent);
    EXPECT_EQ(ref, nullptr);
    EXPECT_EQ(Ref<SceneObject>(), nullptr);
}

TEST_F(SceneObjects, LookupsFollowHierarchyOrderAndActiveState) {
    SceneObject* root = world.CreateObject("Root");
    SceneObject* a = world.CreateObject("A", root);
    SceneObject* a1 = world.CreateObject("A1", a);
    SceneObject* b = world.CreateObject("B", root);
    // The markers are added out of hierarchy order on purpose, so the lookups below can't pass by
    // returning them in order of creation.
    Mark(b, 5);
    Mark(a1, 3);
    Mark(root, 1);
    Mark(a, 2);
    auto& special = a->AddComponent<SpecialMarker>();
    special.id = 4;
    Mark(root, 0);
    // Only A is switched off, but A1 below it becomes inactive in the hierarchy as well.
    a->SetActive(false);

    // The walk takes an object's own components first, then each child with its whole subtree:
    // Root gives 1 and 0, A gives 2 and 4, A1 gives 3 and B gives 5. Without the inactive ones
    // only 1, 0 and 5 remain.
    EXPECT_EQ(Ids(root->GetComponentsInChildren<Marker>(true)), "102435");
    EXPECT_EQ(Ids(root->GetComponentsInChildren<Marker>()), "105");
    EXPECT_EQ(root->GetComponentInChildren<SpecialMarker>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<SpecialMarker>(true), &special);
    // The upward search starts at an inactive object and still finds the component on its inactive
    // parent.
    EXPECT_EQ(a1->GetComponentInParent<SpecialMarker>(), &special);
    EXPECT_EQ(a1->GetComponentInParent<Marker>()->id, 3) << "self first";
    EXPECT_EQ(root->GetComponent<Marker>()->id, 1);
    std::vector<Marker*> own;
    root->GetComponents(own);
    EXPECT_EQ(Ids(own), "10");
    EXPECT_EQ(root->Find("A/A1"), a1);
    EXPECT_EQ(root->Find("A/missing"), nullptr);
    // A path given to the scene starts with the root's name, while one given to an object or
    // transform starts at its children.
    EXPECT_EQ(world.engine().ActiveScene().Find("Root/B"), b);
    EXPECT_EQ(&root->transform().Find("A/A1")->sceneObject(), a1);
    EXPECT_EQ(world.engine().FindObjectOfType<SpecialMarker>(), nullptr);
    EXPECT_EQ(world.engine().FindObjectOfType<SpecialMarker>(true), &special);
}

TEST_F(SceneObjects, SetParentKeepsTheWorldPoseOrTheLocalOne) {
    SceneObject* p = world.CreateObject("P");
    p->transform().SetLocalPosition({10, 0, 0});
    p->transform().SetLocalRotation(engine::Quaternion::Euler(0, 90, 0));
    p->transform().SetLocalScale({2, 2, 2});
    SceneObject* c = world.CreateObject("C");
    c->transform().SetPosition({10, 0, 5});

    // By default the world pose is kept. The offset from P is (0, 0, 5); undoing the 90 degree
    // turn gives (-5, 0, 0), and undoing the scale of 2 gives a local position of (-2.5, 0, 0).
    c->SetParent(p);
    EXPECT_EQ(c->transform().position(), engine::Vector3(10, 0, 5));
    EXPECT_EQ(c->transform().localScale(), engine::Vector3(0.5f, 0.5f, 0.5f));
    EXPECT_EQ(c->transform().lossyScale(), engine::Vector3(1, 1, 1));
    EXPECT_EQ(p->transform().InverseTransformPoint(c->transform().position()),
              c->transform().localPosition());

    // Passing false keeps the local values instead, so the world position jumps to the local one
    // once there is no parent.
    c->SetParent(nullptr, false);
    EXPECT_EQ(c->transform().position(), c->transform().localPosition());
    EXPECT_EQ(world.engine().ActiveScene().rootCount(), 2u);
}

TEST_F(SceneObjects, SetParentRefusesCyclesAndDetachedMoves) {
    SceneObject* a = world.CreateObject("A");
    SceneObject* b = world.CreateObject("B", a);
    a->SetParent(b);
    EXPECT_EQ(a->parent(), nullptr);
    auto detached = SceneObject::CreateDetached("T");
    // A detached object is held by a unique_ptr outside any scene. SetParent is refused in both
    // directions, so neither tree gets an object that is owned in the other way.
    detached->SetParent(a);
    b->SetParent(detached.get());
    EXPECT_EQ(b->parent(), a);
    // One error for each refusal: the cycle, the detached child and the detached parent.
    EXPECT_EQ(world.Log().Count(engine::LogLevel::Error), 3);
}

TEST_F(SceneObjects, SiblingIndexReordersChildren) {
    SceneObject* p = world.CreateObject("P");
    SceneObject* a = world.CreateObject("A", p);
    world.CreateObject("B", p);
    SceneObject* c = world.CreateObject("C", p);
    // The order goes from ABC to CAB, then to CBA, because the index 99 is clamped to the last
    // place.
    c->SetAsFirstSibling();
    a->SetSiblingIndex(99);
    std::string order;
    for (std::size_t i = 0; i < p->childCount(); ++i)
        order += p->GetChild(i)->name();
    EXPECT_EQ(order, "CBA");
    EXPECT_EQ(a->GetSiblingIndex(), 2u);
}

TEST_F(SceneObjects, TransformWorldValuesFollowTheParentChain) {
    SceneObject* p = world.CreateObject("P");
    SceneObject* c = world.CreateObject("C", p);
    c->transform().SetLocalPosition({0, 0, 1});
    p->transform().SetPosition({1, 2, 3});
    // A turn of 90 degrees about Y carries the child's local (0, 0, 1) to (1, 0, 0), which added
    // to the parent's (1, 2, 3) gives (2, 2, 3).
    p->transform().SetEulerAngles({0, 90, 0});
    EXPECT_EQ(c->transform().position(), engine::Vector3(2, 2, 3)) << "forward turned to right";
    EXPECT_EQ(c->transform().forward(), engine::Vector3(1, 0, 0));
    EXPECT_EQ(c->transform().InverseTransformDirection(engine::Vector3(1, 0, 0)), engine::Vector3(0, 0, 1));

    // The target is 10 units straight above the child, so its forward axis becomes world up.
    c->transform().LookAt({2, 12, 3});
    EXPECT_EQ(c->transform().forward(), engine::Vector3(0, 1, 0));
    c->transform().SetPosition({0, 0, 0});
    // Translate moves along the object's own axes, so 2 units forward become 2 units up.
    c->transform().Translate({0, 0, 2});
    EXPECT_EQ(c->transform().position(), engine::Vector3(0, 2, 0));
    // The parent is a root, so this shifts it by (-1, -2, -3) and takes the child from (0, 2, 0)
    // to (-1, 0, -3).
    p->transform().SetLocalPosition({0, 0, 0});
    EXPECT_EQ(c->transform().position(), engine::Vector3(-1, 0, -3))
        << "moving the parent moves the cached child";
}

TEST_F(SceneObjects, DontDestroyOnLoadSurvivesSceneReplacement) {
    SceneObject* keep = world.CreateObject("Keep");
    SceneObject* keptChild = world.CreateObject("Child", keep);
    AddRecorder(*keptChild, "K");
    SceneObject* gone = world.CreateObject("Gone");
    AddRecorder(*gone, "G");
    // Called on the child, this marks the root as well, so the whole tree is kept.
    keptChild->DontDestroyOnLoad();
    EXPECT_TRUE(keep->IsDontDestroyOnLoad());
    Ref<SceneObject> goneRef(gone);
    Recorder::Journal().clear();

    engine::Scene& next = world.engine().ReplaceActiveScene("Next");
    EXPECT_EQ(Recorder::Joined(), "disable G, destroy G");
    // No step is needed here, unlike after Destroy.
    EXPECT_FALSE(goneRef);
    EXPECT_EQ(&world.engine().ActiveScene(), &next);
    EXPECT_EQ(next.name(), "Next");
    EXPECT_TRUE(keptChild->activeInHierarchy());
    EXPECT_EQ(world.engine().FindObjectOfType<Recorder>(), keptChild->GetComponent<Recorder>());
}

TEST_F(SceneObjects, AdoptRootsAttachesEveryRootBeforeAnyHook) {
    std::vector<std::unique_ptr<SceneObject>> roots;
    roots.push_back(SceneObject::CreateDetached("First"));
    roots.push_back(SceneObject::CreateDetached("Second"));
    auto probe = MakeRecorder("First");
    int rootsSeen = 0;
    // The callback is set before the recorder is attached, because the wake hook may run as soon
    // as the object is in a scene. Seeing two roots from the first hook proves that Second was
    // attached before First woke.
    probe->onWake = [&](Recorder&) {
        rootsSeen = static_cast<int>(world.engine().ActiveScene().rootCount());
    };
    roots[0]->AddComponent(std::move(probe));
    roots[1]->AddComponent(MakeRecorder("Second"));
    world.engine().AdoptRoots(world.engine().ActiveScene(), std::move(roots));
    EXPECT_EQ(rootsSeen, 2);
    EXPECT_EQ(Recorder::Joined(), "wake First, enable First, wake Second, enable Second");
}

TEST_F(SceneObjects, ResetFreesEverythingWithoutHooks) {
    AddRecorder(*world.CreateObject("A"), "A");
    Recorder::Journal().clear();
    // Unlike replacing the scene, a reset runs neither the disable nor the destroy hook, so code
    // must not rely on those hooks for cleanup here.
    world.engine().Reset("Fresh");
    EXPECT_EQ(Recorder::Joined(), "");
    EXPECT_EQ(world.engine().ActiveScene().rootCount(), 0u);
    EXPECT_EQ(world.engine().ActiveScene().name(), "Fresh");
}

} // namespace
