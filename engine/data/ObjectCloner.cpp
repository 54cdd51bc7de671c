/*
 * Copies an object tree in three passes: CheckTypes confirms that the components can be made and
 * counts the entries, Copier::Make builds the objects and components, and Copier::CopyFields fills
 * in the described fields. Make records each original with its copy in the CopyContext, which the
 * last pass uses to remap references. Counterpart works apart from this, finding a component in a
 * copy purely by its position.
 */
#include "engine/data/ObjectCloner.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldCodec.h"
#include "engine/data/TypeRegistry.h"
#include <vector>

namespace engine {

namespace {

// True when every component of the tree can be made; counts the objects and components in `count`.
bool CheckTypes(const SceneObject& object, DataErrors& errors, std::size_t& count) {
    bool ok = true;
    // An object with three components and one child with a single component gives (1 + 3) + (1 +
    // 1) = 6.
    count += 1 + object.componentCount();
    const TypeRegistry& registry = TypeRegistry::Get();
    for (const auto& owned : object.components()) {
        const Component& component = *owned;
        // A plain Transform needs no registration because MakeTransform constructs it directly; a
        // derived one is made through the registry and must pass the check below.
        if (&component == &object.transform() && typeid(component) == typeid(Transform)) continue;
        const TypeInfo* info = registry.TypeOf(component);
        if (!info) {
            errors.push_back(DataError{"", object.name(),
                                       "cannot copy a component of unregistered type " +
                                           registry.NameOf(typeid(component))});
            ok = false;
        }
    }
    // The recursive call stands left of && so that it runs even after a failure. One pass then
    // reports the unregistered components of the whole tree.
    for (const auto& child : object.children())
        ok = CheckTypes(*child, errors, count) && ok;
    return ok;
}

// Relies on CheckTypes having passed, since the TypeOf result is dereferenced unchecked.
std::unique_ptr<Transform> MakeTransform(const Transform& original) {
    if (typeid(original) == typeid(Transform)) return std::make_unique<Transform>();
    std::unique_ptr<Component> made = TypeRegistry::Get().TypeOf(original)->CreateComponent();
    return std::unique_ptr<Transform>(static_cast<Transform*>(made.release()));
}

// Meant for one copy: call Make on the root, then CopyFields. It keeps raw pointers to originals
// and copies, so both trees must stay alive and unchanged in between.
class Copier {
public:
    Copier(CopyContext& clones, std::size_t count) : clones(clones) {
        // `clones` receives objects and components, `pairs` components alone. For a count of 6
        // made of two objects and four components, `pairs` ends with 4 entries.
        clones.Reserve(count);
        pairs.reserve(count);
    }

    // With a `parent` the new object belongs to it and `root` is ignored; without one, `root` must
    // be non-null and receives ownership. The returned pointer does not own the object.
    SceneObject* Make(const SceneObject& original, SceneObject* parent, std::unique_ptr<SceneObject>* root) {
        SceneObject* copy;
        const Transform& transform = original.transform();
        if (parent) {
            // Create is told just whether the original's transform is of a derived type, so the
            // copy's transform type can differ from the original's; CopyFields handles that case.
            copy = SceneObject::Create(original.name(), parent, typeid(transform) != typeid(Transform));
        } else {
            *root = SceneObject::CreateDetached(original.name(), MakeTransform(original.transform()));
            copy = root->get();
        }
        copy->SetTag(original.tag());
        copy->SetLayer(original.layer());
        copy->SetActive(original.activeSelf());
        clones.Add(&original, copy);
        // The copy was created with its transform, so it is paired here and skipped in the loop
        // below instead of being added again.
        Pair(original.transform(), copy->transform());
        for (const auto& component : original.components()) {
            if (component.get() == &original.transform()) continue;
            std::unique_ptr<Component> made = TypeRegistry::Get().TypeOf(*component)->CreateComponent();
            made->SetEnabled(component->enabled());
            Pair(*component, copy->AddComponent(std::move(made)));
        }
        // Children are made in their original order, which keeps sibling indices equal in both
        // trees, as Counterpart needs.
        for (const auto& child : original.children())
            Make(*child, copy, nullptr);
        return copy;
    }

    // Must wait until the whole tree is made. If a component on the first child refers to the
    // second child, no copy of the second child exists yet while the first is being made, so the
    // reference could not be remapped.
    void CopyFields() {
        for (const auto& [original, copy] : pairs) {
            // A UI object copied while no UI transform factory is set gets a plain Transform: copy
            // what both have.
            const Object& described =
                typeid(*original) == typeid(*copy) ? static_cast<const Object&>(*original) : *copy;
            FieldCodec::CopyFields(TypeDescription::Of(described), FieldBase(*copy), FieldBase(*original),
                                   clones);
        }
    }

private:
    void Pair(const Component& original, Component& copy) {
        clones.Add(&original, &copy);
        pairs.emplace_back(&original, &copy);
    }

    CopyContext& clones;
    std::vector<std::pair<const Component*, Component*>> pairs;
};

} // namespace

std::unique_ptr<SceneObject> ObjectCloner::Clone(const SceneObject& original, DataErrors& errors,
                                                 CopyContext* clones) {
    std::size_t count = 0;
    // Checking comes before any object is created, so a failure leaves no partial copy and adds
    // nothing to `clones`.
    if (!CheckTypes(original, errors, count)) return nullptr;
    CopyContext local;
    // A context passed in by the caller is filled with the original-to-copy entries and can be
    // consulted afterwards; the local one is dropped on return.
    Copier copier(clones ? *clones : local, count);
    std::unique_ptr<SceneObject> root;
    copier.Make(original, nullptr, &root);
    copier.CopyFields();
    return root;
}

// `parent` is left untouched when the check fails. It must lie outside the tree of `original`,
// because Make adds a child to it and then walks the children of `original`.
SceneObject* ObjectCloner::CloneUnder(const SceneObject& original, SceneObject& parent, DataErrors& errors,
                                      CopyContext* clones) {
    std::size_t count = 0;
    if (!CheckTypes(original, errors, count)) return nullptr;
    CopyContext local;
    Copier copier(clones ? *clones : local, count);
    SceneObject* copy = copier.Make(original, &parent, nullptr);
    copier.CopyFields();
    return copy;
}

Component* ObjectCloner::Counterpart(const Component& original, const SceneObject& originalRoot,
                                     const SceneObject& copyRoot) {
    // The child indices from the root down to the component's object, then its component index.
    std::vector<std::size_t> route;
    // Climbs from the component's object to `originalRoot`; reaching a parentless object first
    // means the component is not in that tree, and the result is null. A component on the root
    // itself leaves the route empty.
    for (const SceneObject* o = &original.sceneObject(); o != &originalRoot; o = o->parent()) {
        if (!o->parent()) return nullptr;
        route.push_back(o->GetSiblingIndex());
    }
    const SceneObject* copy = &copyRoot;
    // The route was collected from the bottom up, so it is walked backwards. For the first child
    // of the root's third child it holds 0, 2 and is followed as child 2, then child 0.
    for (auto it = route.rbegin(); it != route.rend(); ++it) {
        if (*it >= copy->childCount()) return nullptr;
        copy = copy->GetChild(*it);
    }
    const SceneObject& owner = original.sceneObject();
    // The index alone picks the component and its type is not compared, so both objects must list
    // their components in the same order. An index past the end of the copy gives null.
    for (std::size_t i = 0; i < owner.componentCount(); ++i)
        if (owner.GetComponentAt(i) == &original)
            return i < copy->componentCount() ? copy->GetComponentAt(i) : nullptr;
    return nullptr;
}

} // namespace engine
