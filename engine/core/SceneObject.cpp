/*
 * Maintains the tree of scene objects: who owns each one, which scene it is in and whether it is
 * active. An object is owned by its parent's child list or its scene's roots, and a detached root
 * by whoever holds its pointer, so a move takes the unique_ptr out of one list and pushes it into
 * another. Create, SetActive and SetParent finish with RefreshActive, which passes a changed state
 * to the components and then the children. Hooks run in such walks may alter the tree, so
 * WalkSnapshot visits Ref handles instead of the live lists.
 */
#include "engine/core/SceneObject.h"
#include "engine/core/Assert.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include <algorithm>

namespace engine {
namespace {

// While this is null, MakeUiTransform falls back to a plain Transform.
std::unique_ptr<Transform> (*uiTransformFactory)() = nullptr;
void (*moveObserver)(const SceneObject&) = nullptr;

// Snapshots of components and children taken by activation walks, so hooks may add, remove or move
// anything meanwhile. One shared stack: nested walks push above the outer walk's entries and pop
// back, so it stops allocating once it has reached the deepest nesting.
std::vector<Ref<Object>>& WalkStack() {
    static std::vector<Ref<Object>> stack;
    return stack;
}

} // namespace

// Puts the transform in slot 0 of componentList, where AddComponent expects it when a replacement
// arrives.
SceneObject::SceneObject(std::string name, std::unique_ptr<Transform> transform) : Object(std::move(name)) {
    if (!transform) transform = std::make_unique<Transform>();
    transform->owner = this;
    transformComponent = transform.get();
    componentList.push_back(std::move(transform));
}

SceneObject::~SceneObject() {
    // Children go first, while this object's own components still exist.
    childObjects.clear();
    // Last added first, the transform last: earlier components may be used by later ones.
    while (!componentList.empty())
        componentList.pop_back();
}

// Without a parent the object becomes a root of the active scene. Under a detached parent it gets
// a null scene and stays inactive. Parent and scene are set before RefreshActive, which reads
// both, and raw stays valid after the move because only the ownership changes hands.
SceneObject* SceneObject::Create(std::string name, SceneObject* parent, bool ui) {
    std::unique_ptr<SceneObject> obj(new SceneObject(std::move(name), ui ? MakeUiTransform() : nullptr));
    SceneObject* raw = obj.get();
    if (parent) {
        raw->parentObject = parent;
        raw->SetSceneRecursive(parent->owningScene);
        parent->childObjects.push_back(std::move(obj));
    } else {
        Scene& scene = Engine::Get().ActiveScene();
        raw->SetSceneRecursive(&scene);
        scene.roots.push_back(std::move(obj));
    }
    raw->RefreshActive();
    return raw;
}

std::unique_ptr<SceneObject> SceneObject::CreateDetached(std::string name,
                                                         std::unique_ptr<Transform> transform) {
    return std::unique_ptr<SceneObject>(new SceneObject(std::move(name), std::move(transform)));
}

void SceneObject::SetUiTransformFactory(std::unique_ptr<Transform> (*factory)()) {
    uiTransformFactory = factory;
}

std::unique_ptr<Transform> SceneObject::MakeUiTransform() {
    return uiTransformFactory ? uiTransformFactory() : std::make_unique<Transform>();
}

void SceneObject::SetMoveObserver(void (*observer)(const SceneObject&)) {
    moveObserver = observer;
}

void SceneObject::NotifyMoved() const {
    if (moveObserver) moveObserver(*this);
}

// Uses the parent's stored activeInTree instead of climbing the whole chain, so a parent has to be
// updated before its children. Without a scene the result is false, which keeps detached trees
// inactive.
bool SceneObject::ComputeActiveInHierarchy() const {
    return activeFlag && owningScene && !IsDestroyed() && (!parentObject || parentObject->activeInTree);
}

void SceneObject::SetActive(bool value) {
    if (activeFlag == value) return;
    activeFlag = value;
    RefreshActive();
}

// Stacks handles to the components, then to the children, and visits those that still exist when
// their turn comes. With 10 entries already stacked, 2 components and 3 children give base 10,
// firstChild 12 and end 15. Nested walks may grow the vector and move its entries, so they are
// reached by index.
template <class OnComponent, class OnChild>
void SceneObject::WalkSnapshot(OnComponent onComponent, OnChild onChild) {
    auto& stack = WalkStack();
    const std::size_t base = stack.size();
    for (const auto& c : componentList)
        stack.emplace_back(c.get());
    const std::size_t firstChild = stack.size();
    for (const auto& child : childObjects)
        stack.emplace_back(child.get());
    const std::size_t end = stack.size();
    for (std::size_t i = base; i < firstChild; ++i)
        if (auto* c = static_cast<Component*>(stack[i].Get())) onComponent(*c);
    for (std::size_t i = firstChild; i < end; ++i)
        if (auto* child = static_cast<SceneObject*>(stack[i].Get())) onChild(*child);
    stack.resize(base);
}

void SceneObject::RefreshActive() {
    const bool now = ComputeActiveInHierarchy();
    if (now == activeInTree) return;
    // Stored before the walk, because the children compute their own state from it and a hook may
    // read or flip it.
    activeInTree = now;

    // Each step re-reads the live state, so a hook that flips this object again leaves the rest of
    // the walk with nothing to do or with the right thing to do.
    WalkSnapshot(
        [this](Component& c) {
            if (c.owner == this) c.RefreshState();
        },
        [](SceneObject& child) { child.RefreshActive(); });
}

void SceneObject::SetSceneRecursive(Scene* scene) {
    owningScene = scene;
    for (const auto& child : childObjects)
        child->SetSceneRecursive(scene);
}

// Walks the live lists directly, unlike RunDestroyHooks, whose hooks may change them. Once marked,
// an object computes as inactive.
void SceneObject::MarkSubtreeDestroyed() {
    MarkObjectDestroyed(*this);
    for (const auto& c : componentList)
        MarkObjectDestroyed(*c);
    for (const auto& child : childObjects)
        child->MarkSubtreeDestroyed();
}

void SceneObject::RunDestroyHooks() {
    WalkSnapshot(
        [](Component& c) {
            // The hook runs before the routines are stopped, and an object's components come
            // before its children.
            c.RunDestroyHook();
            c.StopAllRoutines();
        },
        [](SceneObject& child) { child.RunDestroyHooks(); });
}

// Goes down one segment at a time and takes the first child of that name, without trying a later
// one if the rest of the path fails. Empty segments are skipped, so "a//b" equals "a/b", and an
// empty path returns this object.
SceneObject* SceneObject::Find(std::string_view path) const {
    const SceneObject* current = this;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view segment = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (segment.empty()) continue;
        const SceneObject* next = nullptr;
        for (const auto& child : current->childObjects)
            if (child->name() == segment) {
                next = child.get();
                break;
            }
        if (!next) return nullptr;
        current = next;
    }
    return const_cast<SceneObject*>(current);
}

// Returns the list that owns this object. A detached root is in no such list, so callers rule it
// out first.
std::vector<std::unique_ptr<SceneObject>>& SceneObject::Siblings() {
    ENGINE_ASSERT(parentObject || owningScene);
    return parentObject ? parentObject->childObjects : owningScene->roots;
}

std::unique_ptr<SceneObject> SceneObject::DetachFromOwner() {
    auto& siblings = Siblings();
    auto it =
        std::find_if(siblings.begin(), siblings.end(), [this](const auto& p) { return p.get() == this; });
    ENGINE_ASSERT(it != siblings.end());
    // Moved out before the erase, which would otherwise delete this object. The caller must store
    // the returned pointer, or the object dies with it.
    std::unique_ptr<SceneObject> self = std::move(*it);
    siblings.erase(it);
    parentObject = nullptr;
    return self;
}

// Makes all its checks before changing anything, so a refused move leaves the tree as it was. With
// worldPositionStays the local values are rebuilt to keep the world pose; without it they are kept
// and the pose follows the new parent.
void SceneObject::SetParent(SceneObject* newParent, bool worldPositionStays) {
    if (newParent == parentObject) return;
    const bool detachedRoot = !parentObject && !owningScene;
    if (detachedRoot) {
        Log::Error("SetParent: '" + name() +
                   "' is a detached root; put it in a scene with AdoptIntoActiveScene");
        return;
    }
    // Both ends must be in a scene or both detached. With a null parent the object becomes a root,
    // which needs a scene to hold it.
    if (newParent ? (newParent->owningScene == nullptr) != (owningScene == nullptr)
                  : owningScene == nullptr) {
        Log::Error("SetParent: '" + name() + "' cannot move between a scene and a detached tree");
        return;
    }
    // Climbs from the new parent to catch a cycle, which would leave the subtree owning itself and
    // cut off from its scene.
    for (const SceneObject* p = newParent; p; p = p->parentObject)
        if (p == this) {
            Log::Error("SetParent: '" + newParent->name() + "' is '" + name() +
                       "' or one of its descendants");
            return;
        }

    Transform& t = transform();
    // Read before relinking, while the old parent chain still defines the world pose.
    const Vector3 worldPosition = t.position();
    const Quaternion worldRotation = t.rotation();
    const Vector3 worldScale = t.lossyScale();

    Scene* scene = newParent ? newParent->owningScene : owningScene;
    std::unique_ptr<SceneObject> self = DetachFromOwner();
    parentObject = newParent;
    if (scene != owningScene) SetSceneRecursive(scene);
    (newParent ? newParent->childObjects : scene->roots).push_back(std::move(self));

    if (worldPositionStays) {
        Transform* p = t.parent();
        if (p) {
            t.localPos = p->InverseTransformPoint(worldPosition);
            // World rotation is parent times local, so the parent's inverse goes on the left.
            t.localRot = Quaternion::Inverse(p->rotation()) * worldRotation;
            Vector3 ps = p->lossyScale();
            // World scale 6 under parent scale 2 gives local 3. A parent scale of 0 cannot be
            // undone, so the world value is used as it is.
            auto divide = [](float a, float b) { return b != 0 ? a / b : a; };
            t.localScl =
                Vector3(divide(worldScale.x, ps.x), divide(worldScale.y, ps.y), divide(worldScale.z, ps.z));
        } else {
            t.localPos = worldPosition;
            t.localRot = worldRotation;
            t.localScl = worldScale;
        }
    }
    t.Invalidate();
    NotifyMoved();
    // Comes last, so hooks find the object in its new place with its final pose.
    RefreshActive();
}

std::size_t SceneObject::GetSiblingIndex() const {
    if (!parentObject && !owningScene) return 0;
    auto& siblings = const_cast<SceneObject*>(this)->Siblings();
    for (std::size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return i;
    return 0;
}

void SceneObject::SetSiblingIndex(std::size_t index) {
    if (!parentObject && !owningScene) return;
    auto& siblings = Siblings();
    std::size_t from = GetSiblingIndex();
    // The list holds at least this object, so size() - 1 cannot wrap. The index is the final
    // position, counted after removal: moving A from 0 to 2 in A B C D gives B C A D.
    index = std::min(index, siblings.size() - 1);
    if (from == index) return;
    std::unique_ptr<SceneObject> self = std::move(siblings[from]);
    siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(from));
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
    NotifyMoved();
}

void SceneObject::SetAsLastSibling() {
    if (!parentObject && !owningScene) return;
    SetSiblingIndex(Siblings().size() - 1);
}

// Takes ownership and returns the component at its lasting address. A Transform replaces the one
// in slot 0 instead of being appended, so an object keeps a single transform.
Component& SceneObject::AddComponent(std::unique_ptr<Component> component) {
    ENGINE_ASSERT(component && !component->owner);
    if (auto* replacement = dynamic_cast<Transform*>(component.get())) {
        // A loader replacing the default transform (a LayoutRect from a data file), before any hook ran.
        ENGINE_ASSERT(!activeInTree && !transformComponent->woken);
        replacement->owner = this;
        replacement->localPos = transformComponent->localPos;
        replacement->localRot = transformComponent->localRot;
        replacement->localScl = transformComponent->localScl;
        transformComponent = replacement;
        // Deletes the old transform, so its local values are copied and transformComponent
        // redirected before this. References to the old one end here.
        componentList.front() = std::move(component);
        replacement->Invalidate();
        return *replacement;
    }
    component->owner = this;
    Component& added = *component;
    componentList.push_back(std::move(component));
    // On an inactive object this is left to RefreshActive when the object becomes active.
    if (activeInTree) added.RefreshState();
    return added;
}

// Moves the whole tree from its root, since a child shares its parent's scene. A second call finds
// the tree already there and does nothing.
void SceneObject::DontDestroyOnLoad() {
    SceneObject* root = this;
    while (root->parentObject)
        root = root->parentObject;
    if (!root->owningScene) {
        Log::Error("DontDestroyOnLoad: '" + name() + "' is not in a scene");
        return;
    }
    Scene& persistent = Engine::Get().PersistentScene();
    if (root->owningScene == &persistent) return;
    std::unique_ptr<SceneObject> self = root->DetachFromOwner();
    // Both scenes are non-null, so the active state cannot change and RefreshActive is not needed.
    root->SetSceneRecursive(&persistent);
    persistent.roots.push_back(std::move(self));
    root->NotifyMoved();
}

bool SceneObject::IsDontDestroyOnLoad() const {
    return owningScene == &Engine::Get().PersistentScene();
}

} // namespace engine
