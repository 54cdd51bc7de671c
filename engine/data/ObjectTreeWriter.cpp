/*
 * Turns live object trees into one JSON document in two passes over the same roots. The first pass
 * gives each object and component a number in the context's `localIds`; the second writes nested
 * entries and looks those numbers up, so the numbering has to be complete before any entry is
 * written. Scopes opened on the context around each list and index keep its error path in step
 * with the entry being written.
 */
#include "engine/data/ObjectTreeWriter.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldCodec.h"
#include "engine/data/TypeRegistry.h"
#include <nlohmann/json.hpp>

namespace engine {

using Json = nlohmann::ordered_json;

namespace {

// Numbers depth first, starting at 1: the object, its components, then its children. A root with
// two components and one child gets 1, 2 and 3, and the child gets 4. `emplace` keeps the first
// number if an object is met twice.
void AssignIds(const SceneObject& object, DataContext& context) {
    context.localIds.emplace(&object, static_cast<long long>(context.localIds.size() + 1));
    for (const auto& component : object.components())
        context.localIds.emplace(component.get(), static_cast<long long>(context.localIds.size() + 1));
    for (const auto& child : object.children())
        AssignIds(*child, context);
}

Json WriteObject(const SceneObject& object, DataContext& context) {
    Json entry = Json::object();
    entry["id"] = context.localIds.at(&object);
    entry["name"] = object.name();
    // Default values are left out of the file: active, the tag "Untagged" and layer 0 are
    // expressed by a missing key.
    if (!object.activeSelf()) entry["active"] = false;
    if (object.tag() != "Untagged") entry["tag"] = object.tag();
    if (object.layer() != 0) entry["layer"] = object.layer();
    Json components = Json::array();
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        DataContext::Scope scope(context, "components");
        DataContext::Scope index(context, i);
        const Component& component = *object.GetComponentAt(i);
        const TypeInfo* info = TypeRegistry::Get().TypeOf(component);
        if (!info) {
            // The component is skipped but the rest of the tree is still written. Its number stays
            // taken, so ids in the output can have gaps.
            context.Error("cannot write a component of unregistered type " +
                          TypeRegistry::Get().NameOf(typeid(component)));
            continue;
        }
        Json item = Json::object();
        item["type"] = info->name;
        item["id"] = context.localIds.at(&component);
        // A transform's enabled state is not written, whatever it is.
        if (!component.enabled() && &component != &object.transform()) item["enabled"] = false;
        Json fields = Json::object();
        FieldCodec::WriteFields(TypeDescription::Of(component), FieldBase(component), fields, context);
        Json nested = Json::object();
        for (auto& [key, value] : fields.items()) {
            bool reserved = key == "type" || key == "id" || key == "enabled" || key == "fields";
            (reserved ? nested : item)[key] = std::move(value);
        }
        if (!nested.empty()) item["fields"] = std::move(nested);
        components.push_back(std::move(item));
    }
    entry["components"] = std::move(components);
    if (object.childCount() > 0) {
        Json children = Json::array();
        for (std::size_t i = 0; i < object.childCount(); ++i) {
            DataContext::Scope scope(context, "children");
            DataContext::Scope index(context, i);
            children.push_back(WriteObject(*object.GetChild(i), context));
        }
        entry["children"] = std::move(children);
    }
    return entry;
}

} // namespace

Json ObjectTreeWriter::Write(const std::vector<const SceneObject*>& roots, DataContext& context) {
    // Numbers left from an earlier use of the context would shift the new ones, as each id comes
    // from the map's size.
    context.localIds.clear();
    for (const SceneObject* root : roots)
        AssignIds(*root, context);
    Json objects = Json::array();
    for (std::size_t i = 0; i < roots.size(); ++i) {
        DataContext::Scope scope(context, "objects");
        DataContext::Scope index(context, i);
        objects.push_back(WriteObject(*roots[i], context));
    }
    return Json{{"objects", std::move(objects)}};
}

} // namespace engine
