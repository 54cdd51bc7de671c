/*
 * Builds detached object trees from parsed JSON, in one pass over the entries and a second over
 * the references. Each entry is handled in a fixed order: the object or template copy, its
 * properties, id, components, overrides, then its children. References to ids are queued in the
 * DataContext and resolved once the whole tree stands, so they may point forward; a "parent" is
 * resolved at once and must name something already read. Errors are collected while reading goes
 * on, so one run can report several, and any new error discards all the roots.
 */
#include "engine/data/ObjectTreeReader.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldCodec.h"
#include "engine/data/ObjectCloner.h"
#include "engine/data/ReferenceTarget.h"
#include "engine/data/Resources.h"
#include "engine/data/TypeRegistry.h"
#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <unordered_map>

namespace engine {

using Json = nlohmann::ordered_json;

namespace {

// The keys an object entry may have; others are reported as errors, so a newly supported key must
// be added here as well as read in ReadObject.
constexpr std::string_view objectKeys[] = {"id",     "name",       "active",   "tag",      "layer",
                                           "parent", "components", "children", "template", "overrides"};
constexpr std::string_view overrideKeys[] = {"path", "component", "fields", "name", "active", "tag", "layer"};

template <std::size_t N> bool IsOneOf(std::string_view key, const std::string_view (&keys)[N]) {
    for (std::string_view k : keys)
        if (k == key) return true;
    return false;
}

const FieldType& SceneObjectRefType() {
    return FieldTypeOf<Ref<SceneObject>>();
}

// Holds the state of reading one document. The roots own the objects, while the maps point into
// those trees without owning anything.
class Reader {
public:
    explicit Reader(DataContext& context) : context(context) {}

    std::vector<std::unique_ptr<SceneObject>> Read(const Json& document) {
        // The context may already hold errors from elsewhere, so success means that the count has
        // not grown: with 2 errors before, the tree is kept if there are still 2 at the end.
        std::size_t errorsBefore = context.errors().size();
        if (!document.is_object() || !document.contains("objects")) {
            context.Error("expected an object with an \"objects\" list, got " + FieldCodec::Quote(document));
            return {};
        }
        for (const auto& [key, value] : document.items())
            if (key != "objects")
                context.Error("unknown key '" + key + "'; a scene or template file has \"objects\"");
        {
            DataContext::Scope scope(context, "objects");
            ReadList(document["objects"], nullptr);
        }
        // Skipped after an error, since an entry that failed to read would make references to its
        // id look dangling too.
        if (context.errors().size() == errorsBefore) ResolveReferences();
        // Tree checks run on trees that are complete and have their references set, and they may
        // add errors of their own, which the count below picks up.
        if (context.errors().size() == errorsBefore)
            for (TypeRegistry::TreeCheck check : TypeRegistry::Get().treeChecks())
                for (const auto& root : roots)
                    check(*root, context.file(), context.errors());
        if (context.errors().size() != errorsBefore) roots.clear();
        // The move is needed: a member is not moved implicitly on return, and a vector of
        // unique_ptr cannot be copied.
        return std::move(roots);
    }

private:
    void ReadList(const Json& list, SceneObject* parent) {
        if (!list.is_array()) {
            context.Error("expected a list of objects, got " + FieldCodec::Quote(list));
            return;
        }
        for (std::size_t i = 0; i < list.size(); ++i) {
            // Adds the index to the path that errors are reported under, until the end of this
            // iteration.
            DataContext::Scope scope(context, i);
            ReadObject(list[i], parent);
        }
    }

    void ReadObject(const Json& entry, SceneObject* parent) {
        if (!entry.is_object()) {
            context.Error("expected an object, got " + FieldCodec::Quote(entry));
            return;
        }
        bool instance = entry.contains("template");
        for (const auto& [key, value] : entry.items()) {
            if (!IsOneOf(key, objectKeys))
                context.Error("unknown key '" + key + "' on an object");
            else if (key == "parent" && parent)
                context.Error(
                    "\"parent\" is for objects of the top list; this one is listed under its parent");
            else if (key == "overrides" && !instance)
                context.Error("\"overrides\" belong to template instances (objects with \"template\")");
        }
        if (entry.contains("parent")) {
            DataContext::Scope scope(context, "parent");
            parent = ReadParent(entry["parent"]);
            // An object whose parent is not found is skipped together with its children; its place
            // in the tree is unknown.
            if (!parent) return;
        }
        SceneObject* object = instance ? MakeInstance(entry, parent) : MakeObject(entry, parent);
        // Checked before the children are read, so reading goes no further down once the limit is
        // passed. The refused object stays in the tree, but its error makes Read discard
        // everything.
        if (!object || !WithinDepth(*object)) return;
        // For an instance these values replace the ones copied from the template, and only where
        // the entry has the key.
        ReadObjectProperties(entry, *object);
        if (entry.contains("id")) AddId(entry["id"], *object);
        if (entry.contains("components")) {
            DataContext::Scope scope(context, "components");
            ReadComponents(entry["components"], *object, !instance);
        }
        // Overrides come before the children, so their paths are looked up in the copy without the
        // children this entry adds.
        if (instance && entry.contains("overrides")) {
            DataContext::Scope scope(context, "overrides");
            ReadOverrides(entry["overrides"], *object);
        }
        if (entry.contains("children")) {
            DataContext::Scope scope(context, "children");
            ReadList(entry["children"], object);
        }
    }

    // Refuses a new object (with the template copy under it) that would nest the tree deeper than
    // the limit; the walks over scene objects recurse once per level. Checked as each object is
    // made, so no deeper tree is ever built, whether nested in the file, chained by "parent" or
    // brought in by templates.
    bool WithinDepth(SceneObject& object) {
        // A root has depth 1. If the parent is at depth 999 and a template copy has 2 levels, the
        // object gets depth 1000 and its lowest part 1000 + 2 - 1 = 1001, which is refused.
        const int depth = object.parent() ? DepthOf(*object.parent()) + 1 : 1;
        depths[&object] = depth;
        int height = 1;
        // Walks the copy with an explicit stack of objects and their levels instead of recursing.
        std::vector<std::pair<const SceneObject*, int>> pending{{&object, 1}};
        while (!pending.empty()) {
            const auto [next, level] = pending.back();
            pending.pop_back();
            height = std::max(height, level);
            for (std::size_t i = 0; i < next->childCount(); ++i)
                pending.emplace_back(next->GetChild(i), level + 1);
        }
        if (depth + height - 1 <= ObjectTreeReader::kMaxDepth) return true;
        context.Error("objects nest deeper than " + std::to_string(ObjectTreeReader::kMaxDepth) +
                      " levels here");
        return false;
    }

    // Levels from the root down to `object`; parts of template copies are not recorded, so the walk
    // goes up to the nearest object that is.
    int DepthOf(const SceneObject& object) {
        // Counts the steps up to a recorded object. A part two levels below an instance recorded
        // at depth 5 gives 5 + 2 = 7. With nothing recorded on the way, the count itself is the
        // depth from the root.
        int above = 0;
        for (const SceneObject* at = &object; at; at = at->parent(), ++above)
            if (auto found = depths.find(at); found != depths.end()) return found->second + above;
        return above;
    }

    // An id of an object listed earlier, or {"ref": id, "path": "A/B"} for a part of an instance.
    SceneObject* ReadParent(const Json& value) {
        // A bare 7 becomes {"ref": 7}, so both forms take the same path below. An "asset" is
        // refused because the parent has to be an object of this document.
        Json spec = value.is_number_integer() ? Json{{"ref", value}} : value;
        if (!spec.is_object() || !spec.contains("ref") || spec.contains("asset")) {
            context.Error("expected the id of an object listed before this one, got " +
                          FieldCodec::Quote(value));
            return nullptr;
        }
        Ref<SceneObject> parent;
        // Reading a local reference queues it instead of setting it. The parent is needed now, so
        // the queued entry is taken off again and resolved here; left there, ResolveReferences
        // would later write to the local `parent` after it is gone.
        std::size_t pendingBefore = context.pendingReferences.size();
        bool localBefore = context.allowLocalReferences;
        context.allowLocalReferences = true;
        FieldCodec::Read(SceneObjectRefType(), &parent, spec, context);
        context.allowLocalReferences = localBefore;
        if (context.pendingReferences.size() == pendingBefore) return nullptr; // reported
        PendingReference reference = std::move(context.pendingReferences.back());
        context.pendingReferences.pop_back();
        // The ids hold just what has been read so far, and the current object's own id is added
        // later. That keeps an object from becoming its own ancestor.
        auto it = ids.find(reference.id);
        if (it == ids.end()) {
            context.Error("parent " + std::to_string(reference.id) +
                          " is not an object listed before this one");
            return nullptr;
        }
        std::string error;
        // An id may belong to a component too. The cast relies on the selection returning an
        // object that fits the SceneObject reference type, or null.
        Object* target =
            SelectReferenceTarget(*it->second, reference.objectPath, "", SceneObjectRefType(), error);
        if (!target) context.Error(error);
        return static_cast<SceneObject*>(target);
    }

    SceneObject* MakeObject(const Json& entry, SceneObject* parent) {
        std::string name = "Object";
        // A name that is not a string is passed over here and reported by ReadObjectProperties.
        if (entry.contains("name") && entry["name"].is_string()) name = entry["name"].get<std::string>();
        // The first component may be a Transform or a subclass (LayoutRect): the object's transform.
        const TypeInfo* transformType = nullptr;
        // The kind of transform is fixed when the object is created, so the component list is
        // looked at ahead of time. Malformed entries are ignored at this point; ReadComponent
        // reports them.
        const Json* components = entry.contains("components") ? &entry["components"] : nullptr;
        if (components && components->is_array() && !components->empty()) {
            const Json& first = (*components)[0];
            if (first.is_object() && first.contains("type") && first["type"].is_string()) {
                const TypeInfo* info = TypeRegistry::Get().Find(first["type"].get<std::string>());
                if (info && info->isTransform) transformType = info;
            }
        }
        // Any transform type other than plain Transform asks for the UI one. Whether that was the
        // right type is tested once the object exists.
        bool ui = transformType && transformType->type != typeid(Transform);
        SceneObject* object;
        if (parent) {
            object = SceneObject::Create(std::move(name), parent, ui);
        } else {
            std::unique_ptr<Transform> transform;
            if (ui) transform = SceneObject::MakeUiTransform();
            // A root is owned by the list; an object with a parent is created straight under it.
            roots.push_back(SceneObject::CreateDetached(std::move(name), std::move(transform)));
            object = roots.back().get();
        }
        if (transformType) {
            const Transform& made = object->transform();
            if (typeid(made) != transformType->type) {
                DataContext::Scope scope(context, "components");
                DataContext::Scope index(context, std::size_t{0});
                context.Error("cannot make a " + transformType->name + " here: only the UI transform (" +
                              TypeRegistry::Get().NameOf(typeid(made)) + ") replaces the default transform");
            }
        }
        return object;
    }

    SceneObject* MakeInstance(const Json& entry, SceneObject* parent) {
        DataContext::Scope scope(context, "template");
        const Json& path = entry["template"];
        if (!path.is_string()) {
            context.Error("expected the resource path of a template, got " + FieldCodec::Quote(path));
            return nullptr;
        }
        auto* original = static_cast<SceneObject*>(
            Resources::ResolveReference(path.get<std::string>(), "", "", SceneObjectRefType(), context));
        if (!original) return nullptr;
        SceneObject* copy;
        if (parent) {
            copy = ObjectCloner::CloneUnder(*original, *parent, context.errors());
        } else {
            roots.push_back(ObjectCloner::Clone(*original, context.errors()));
            copy = roots.back().get();
            // A failed copy leaves a null at the end of the list. It is removed because the tree
            // checks dereference each root.
            if (!copy) roots.pop_back();
        }
        if (!copy) context.Error("cannot copy template '" + path.get<std::string>() + "'");
        return copy;
    }

    // name, active, tag and layer, each when present.
    void ReadObjectProperties(const Json& entry, SceneObject& object) {
        // Shared by object entries and by overrides without a component. A missing key leaves the
        // object's current value alone.
        std::string text;
        if (entry.contains("name") && ReadString(entry, "name", text)) object.SetName(text);
        if (entry.contains("tag") && ReadString(entry, "tag", text)) object.SetTag(text);
        if (entry.contains("active")) {
            DataContext::Scope scope(context, "active");
            bool active = true;
            FieldCodec::Read(FieldTypeOf<bool>(), &active, entry["active"], context);
            object.SetActive(active);
        }
        if (entry.contains("layer")) {
            DataContext::Scope scope(context, "layer");
            const Json& layer = entry["layer"];
            // Stays -1 when the layer is invalid, and the object then keeps the layer it has.
            int number = -1;
            if (layer.is_string()) {
                number = TypeRegistry::Get().FindLayer(layer.get<std::string>());
                // Compared as long long before narrowing to int; otherwise 4294967297 could wrap
                // to 1 and pass as a valid layer.
                if (number < 0) context.Error("unknown layer " + FieldCodec::Quote(layer));
            } else if (layer.is_number_integer() && layer.get<long long>() >= 0 &&
                       layer.get<long long>() < 32) {
                number = layer.get<int>();
            } else {
                context.Error("expected a layer number 0..31 or a layer name, got " +
                              FieldCodec::Quote(layer));
            }
            if (number >= 0) object.SetLayer(number);
        }
    }

    // Leaves `out` untouched on failure. The key must exist in the entry, which the callers test
    // first.
    bool ReadString(const Json& entry, const char* key, std::string& out) {
        const Json& value = entry[key];
        if (value.is_string()) {
            out = value.get<std::string>();
            return true;
        }
        DataContext::Scope scope(context, key);
        context.Error("expected a string, got " + FieldCodec::Quote(value));
        return false;
    }

    // The "id" of the entry at the current path.
    void AddId(const Json& value, Object& target) {
        // Taken before "id" is added to the path, so that a duplicate is reported with the path of
        // the entry that used the id first.
        std::string owner = context.path();
        DataContext::Scope scope(context, "id");
        if (!value.is_number_integer() || value.get<long long>() <= 0) {
            context.Error("expected a positive integer id, got " + FieldCodec::Quote(value));
            return;
        }
        long long id = value.get<long long>();
        // Objects and components share one set of ids. On a duplicate the first holder stays in
        // the map.
        auto [it, added] = ids.emplace(id, &target);
        if (!added)
            context.Error("duplicate id " + std::to_string(id) + " (also used at " + idPaths[id] + ")");
        else
            idPaths[id] = owner;
    }

    void ReadComponents(const Json& list, SceneObject& object, bool mayHaveTransform) {
        if (!list.is_array()) {
            context.Error("expected a list of components, got " + FieldCodec::Quote(list));
            return;
        }
        for (std::size_t i = 0; i < list.size(); ++i) {
            DataContext::Scope scope(context, i);
            // In a plain object just the first entry may be a transform; in a template instance
            // none may, as the copy already has its own.
            ReadComponent(list[i], object, mayHaveTransform && i == 0, !mayHaveTransform);
        }
    }

    void ReadComponent(const Json& entry, SceneObject& object, bool mayBeTransform, bool instance) {
        if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
            context.Error("expected a component {\"type\": name, ...fields}, got " +
                          FieldCodec::Quote(entry));
            return;
        }
        const std::string& typeName = entry["type"].get_ref<const std::string&>();
        const TypeInfo* info = TypeRegistry::Get().Find(typeName);
        if (!info || !info->isComponent) {
            context.Error(info ? "'" + typeName + "' is a data asset type, not a component"
                               : "unknown component type '" + typeName + "'");
            return;
        }
        Component* component;
        if (info->isTransform) {
            if (!mayBeTransform) {
                context.Error(instance
                                  ? "a template instance keeps its transform; change it through \"overrides\""
                                  : "a " + typeName + " can only be the first component of an object");
                return;
            }
            // MakeObject has already created the transform from this same entry, so its fields are
            // filled in rather than a second one added.
            component = &object.transform();
        } else {
            component = &object.AddComponent(info->CreateComponent());
        }
        if (entry.contains("enabled")) {
            DataContext::Scope scope(context, "enabled");
            bool enabled = true;
            FieldCodec::Read(FieldTypeOf<bool>(), &enabled, entry["enabled"], context);
            component->SetEnabled(enabled);
        }
        if (entry.contains("id")) AddId(entry["id"], *component);
        const TypeDescription& description = TypeDescription::Of(*component);
        // The listed keys belong to the entry itself and are not to be taken for fields. The
        // nested "fields" object below has no such exceptions.
        FieldCodec::ReadFields(description, FieldBase(*component), entry, context, info->type,
                               {"type", "id", "enabled", "fields"});
        // Fields named like the entry's own keys ("type") are written in a nested "fields" object.
        if (entry.contains("fields")) {
            DataContext::Scope scope(context, "fields");
            FieldCodec::ReadFields(description, FieldBase(*component), entry["fields"], context, info->type);
        }
    }

    // [{"path": "Body/Gun", "component": "Weapon", "fields": {...}}, {"path": "Body", "active": false}]
    void ReadOverrides(const Json& list, SceneObject& instance) {
        if (!list.is_array()) {
            context.Error("expected a list of overrides, got " + FieldCodec::Quote(list));
            return;
        }
        // Keyed by path and component, with an empty component for the object itself, so "Body"
        // alone and "Body" with "Weapon" are two different targets.
        std::set<std::pair<std::string, std::string>> seen;
        for (std::size_t i = 0; i < list.size(); ++i) {
            DataContext::Scope scope(context, i);
            const Json& entry = list[i];
            if (!entry.is_object()) {
                context.Error("expected an override {\"path\", \"component\", \"fields\"}, got " +
                              FieldCodec::Quote(entry));
                continue;
            }
            for (const auto& [key, value] : entry.items())
                if (!IsOneOf(key, overrideKeys)) context.Error("unknown key '" + key + "' in an override");
            std::string path;
            std::string component;
            // A bad entry is skipped and the rest are still read, so one run reports problems in
            // several overrides.
            if (entry.contains("path") && !ReadString(entry, "path", path)) continue;
            if (entry.contains("component") && !ReadString(entry, "component", component)) continue;
            if (!seen.emplace(path, component).second) {
                // Two overrides of one list field would leave references pointing into a replaced list.
                context.Error("a second override of '" + path + "'" +
                              (component.empty() ? "" : " " + component) + "; merge them into one");
                continue;
            }
            // Paths start at the instance, and an empty or missing path means the instance itself.
            SceneObject* object = path.empty() ? &instance : instance.Find(path);
            if (!object) {
                context.Error("no object '" + path + "' in the instance of '" + instance.name() + "'");
                continue;
            }
            if (component.empty()) {
                if (entry.contains("fields")) context.Error("\"fields\" need a \"component\"");
                ReadObjectProperties(entry, *object);
                continue;
            }
            if (entry.contains("name") || entry.contains("active") || entry.contains("tag") ||
                entry.contains("layer"))
                context.Error(
                    "an override of a component has \"fields\" only; override the object in its own entry");
            std::string error;
            Object* target = nullptr;
            const TypeInfo* info = TypeRegistry::Get().Find(component);
            if (info && info->isComponent)
                target = SelectReferenceTarget(*object, "", component, FieldTypeOf<Ref<Component>>(), error);
            else
                error = "unknown component type '" + component + "'";
            if (!target) {
                context.Error(error);
                continue;
            }
            DataContext::Scope fields(context, "fields");
            // Fields are read by the description of the component found, not of the type named in
            // the entry. Fields that are not listed are left to the copy, and a missing "fields"
            // reads as an empty object.
            FieldCodec::ReadFields(TypeDescription::Of(*target), FieldBase(*target),
                                   entry.contains("fields") ? entry["fields"] : Json::object(), context,
                                   typeid(*target));
        }
    }

    void ResolveReferences() {
        for (const PendingReference& reference : context.pendingReferences) {
            auto it = ids.find(reference.id);
            if (it == ids.end()) {
                // Uses the path stored with the reference, since the scopes that were open when it
                // was read have closed.
                context.ErrorAt(reference.path, "dangling reference: no object or component has id " +
                                                    std::to_string(reference.id) + " in this file");
                continue;
            }
            std::string error;
            // The id leads to an object or component; the stored path and component name then
            // narrow it down to the part meant, which must fit the field's type.
            Object* target = SelectReferenceTarget(*it->second, reference.objectPath, reference.component,
                                                   *reference.type, error);
            if (!target)
                context.ErrorAt(reference.path, "reference " + std::to_string(reference.id) + ": " + error);
            else
                reference.type->refSet(reference.ref, target);
        }
        // Emptied so that a later document read with the same context does not resolve these
        // again.
        context.pendingReferences.clear();
    }

    DataContext& context;
    std::vector<std::unique_ptr<SceneObject>> roots;
    // Plain pointers into the trees under `roots`; they hold because no object is removed from a
    // tree while reading.
    std::unordered_map<long long, Object*> ids;
    // Depths of the objects made from entries, so DepthOf can stop early instead of climbing to
    // the root.
    std::unordered_map<const SceneObject*, int> depths;
    // Where each id was first used, kept for the message about duplicates.
    std::unordered_map<long long, std::string> idPaths;
};

} // namespace

std::vector<std::unique_ptr<SceneObject>> ObjectTreeReader::Read(const Json& document, DataContext& context) {
    bool localBefore = context.allowLocalReferences;
    context.allowLocalReferences = true;
    // A fresh Reader for each call keeps the ids of one document from being visible in another.
    // The caller's setting for local references is put back afterwards.
    std::vector<std::unique_ptr<SceneObject>> roots = Reader(context).Read(document);
    context.allowLocalReferences = localBefore;
    return roots;
}

} // namespace engine
