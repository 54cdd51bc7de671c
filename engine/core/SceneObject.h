#pragma once
#include "engine/core/Component.h"
#include "engine/core/ComponentCast.h"
#include "engine/core/Object.h"
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class Scene;
class Transform;

// A node of the scene graph: name, tag, layer, active flag, ordered children and ordered components.
// Its first component is always its Transform (a LayoutRect for UI objects). An object lives in a
// scene (owned by the scene as a root, or by its parent), or outside any scene as a detached tree
// (templates, loaders): a detached object is never active in the hierarchy, so no hooks run for it.
class SceneObject final : public Object {
public:
    // A new active object under `parent`, or a root of the active scene when `parent` is null. `ui`
    // gives it a LayoutRect (see SetUiTransformFactory). Under a detached parent it is detached too.
    static SceneObject* Create(std::string name, SceneObject* parent = nullptr, bool ui = false);
    // A new object outside any scene, with the given transform (a plain Transform when null).
    // Put it into a scene with Engine::AdoptIntoActiveScene.
    static std::unique_ptr<SceneObject> CreateDetached(std::string name,
                                                       std::unique_ptr<Transform> transform = {});
    // The UI module registers how to make a LayoutRect; without it `ui` objects get a plain Transform.
    static void SetUiTransformFactory(std::unique_ptr<Transform> (*factory)());
    static std::unique_ptr<Transform> MakeUiTransform();
    // The UI module registers a function told of every object moved in the hierarchy (a new parent,
    // sibling index or scene), after the move: its caches follow hierarchy order.
    static void SetMoveObserver(void (*observer)(const SceneObject& moved));

    ~SceneObject() override;

    const std::string& tag() const { return objectTag; }
    void SetTag(std::string tag) { objectTag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return objectTag == tag; }
    int layer() const { return objectLayer; }
    void SetLayer(int layer) { objectLayer = layer; }

    bool activeSelf() const { return activeFlag; }
    // Active itself, with every ancestor active, in a scene and not destroyed.
    bool activeInHierarchy() const { return activeInTree; }
    // Runs the wake/enable or disable hooks of the subtree inside the call; hooks may activate,
    // deactivate or destroy anything, this object included.
    void SetActive(bool value);

    SceneObject* parent() const { return parentObject; }
    std::size_t childCount() const { return childObjects.size(); }
    SceneObject* GetChild(std::size_t i) const { return childObjects[i].get(); }
    const std::vector<std::unique_ptr<SceneObject>>& children() const { return childObjects; }
    // A descendant by child names separated by '/' ("Root/Content/Play"); nullptr when missing.
    SceneObject* Find(std::string_view path) const;
    // Moves this object under `newParent` (null: a root of its scene), last among the children. With
    // `worldPositionStays` the world pose is kept, else the local one. Refused (logged) when it would
    // make a cycle or move an object between a scene and a detached tree, or move a detached root.
    // Activation hooks run inside the call when the move changes activeInHierarchy.
    void SetParent(SceneObject* newParent, bool worldPositionStays = true);
    // Position among its siblings (roots: among the scene's roots); clamped.
    std::size_t GetSiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    Transform& transform() const { return *transformComponent; }

    // Adds a new T; its Wake and OnEnable run inside the call when the object is active.
    template <class T> T& AddComponent() {
        static_assert(std::is_base_of_v<Component, T>, "T must be a Component");
        return static_cast<T&>(AddComponent(std::unique_ptr<Component>(new T())));
    }
    // Takes ownership of `component` (fresh, not attached elsewhere); hooks as above.
    Component& AddComponent(std::unique_ptr<Component> component);

    const std::vector<std::unique_ptr<Component>>& components() const { return componentList; }
    std::size_t componentCount() const { return componentList.size(); }
    Component* GetComponentAt(std::size_t i) const { return componentList[i].get(); }

    // The first component that is a T, in component order; nullptr when none.
    template <class T> T* GetComponent() const {
        for (const auto& c : componentList)
            if (T* t = ComponentCast<T>(c.get())) return t;
        return nullptr;
    }
    // Appends every T of this object to `out`.
    template <class T> void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : componentList)
            if (T* t = ComponentCast<T>(c.get())) out.push_back(t);
    }
    // The first T in this object or its descendants, depth first, parent before children, components
    // in order. Inactive objects are skipped unless `includeInactive`.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInTree) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (const auto& child : childObjects)
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    // Every T in this object and its descendants, in the order of GetComponentInChildren; `out` is
    // cleared first.
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        out.clear();
        AppendComponentsInChildren<T>(out, includeInactive);
    }
    // As GetComponentsInChildren, appending to `out`.
    template <class T>
    void AppendComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInTree) return;
        GetComponents<T>(out);
        for (const auto& child : childObjects)
            child->AppendComponentsInChildren<T>(out, includeInactive);
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        GetComponentsInChildren<T>(out, includeInactive);
        return out;
    }
    // The first T on this object or its nearest ancestor that has one (active or not).
    template <class T> T* GetComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->parentObject)
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }

    // The scene owning this object; nullptr for detached objects (templates).
    Scene* scene() const { return owningScene; }
    bool IsTemplate() const { return owningScene == nullptr; }
    // Keeps this object's root (and so this object) alive across scene changes; the root moves to the
    // engine's persistent scene.
    void DontDestroyOnLoad();
    bool IsDontDestroyOnLoad() const;

private:
    friend class Engine;
    friend class Component;

    SceneObject(std::string name, std::unique_ptr<Transform> transform);
    // Brings activeInHierarchy and the hooks of this subtree in line with the current flags.
    void RefreshActive();
    bool ComputeActiveInHierarchy() const;
    void SetSceneRecursive(Scene* scene);
    void MarkSubtreeDestroyed();
    // Destroy hooks of the subtree in hierarchy order, each component's routines stopped after its hook.
    void RunDestroyHooks();
    // Calls `onComponent` for each component, then `onChild` for each child, over a snapshot taken
    // first: hooks may add, remove or move any of them, and one destroyed meanwhile is skipped.
    template <class OnComponent, class OnChild> void WalkSnapshot(OnComponent onComponent, OnChild onChild);
    std::vector<std::unique_ptr<SceneObject>>& Siblings();
    std::unique_ptr<SceneObject> DetachFromOwner();
    void NotifyMoved() const;

    std::string objectTag = "Untagged";
    int objectLayer = 0;
    bool activeFlag = true;
    bool activeInTree = false;
    SceneObject* parentObject = nullptr;
    Scene* owningScene = nullptr;
    Transform* transformComponent = nullptr;
    std::vector<std::unique_ptr<SceneObject>> childObjects;
    std::vector<std::unique_ptr<Component>> componentList;
};

template <class T> T* Component::GetComponent() const {
    return owner->GetComponent<T>();
}
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner->GetComponentInChildren<T>(includeInactive);
}
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return owner->GetComponentsInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent() const {
    return owner->GetComponentInParent<T>();
}

} // namespace engine

#include "engine/core/Transform.h"
