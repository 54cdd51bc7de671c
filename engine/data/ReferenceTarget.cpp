/*
 * Narrows a loaded or id-named base object down to the one object a reference field can hold. The
 * optional path and component name are applied first, in that order, and the field type's own cast
 * then decides whether the result fits. Each failure returns null with a message naming the step
 * that found nothing.
 */
#include "engine/data/ReferenceTarget.h"
#include "engine/core/SceneObject.h"
#include "engine/data/TypeRegistry.h"

namespace engine {

namespace {
// An unregistered type is described by the registry's name for its C++ type, and a component by
// the object that carries it.
std::string Describe(const Object& object) {
    const TypeInfo* info = TypeRegistry::Get().TypeOf(object);
    std::string kind = info ? info->name : TypeRegistry::Get().NameOf(typeid(object));
    if (const auto* component = dynamic_cast<const Component*>(&object))
        return kind + " on '" + component->sceneObject().name() + "'";
    return kind + " '" + object.name() + "'";
}
} // namespace

Object* SelectReferenceTarget(Object& base, std::string_view objectPath, std::string_view component,
                              const FieldType& type, std::string& error) {
    // With both names empty the base goes to the cast untouched, which lets a data asset, having
    // no objects to search, be a target.
    Object* target = &base;
    if (!objectPath.empty() || !component.empty()) {
        SceneObject* object = dynamic_cast<SceneObject*>(&base);
        // A component base stands for its owner, so the path is searched from the object that
        // carries it.
        if (auto* owned = dynamic_cast<Component*>(&base)) object = &owned->sceneObject();
        if (!object) {
            error = Describe(base) + " has no objects or components";
            return nullptr;
        }
        if (!objectPath.empty()) {
            SceneObject* found = object->Find(objectPath);
            if (!found) {
                error = "no object '" + std::string(objectPath) + "' under '" + object->name() + "'";
                return nullptr;
            }
            object = found;
        }
        target = object;
        if (!component.empty()) {
            const TypeInfo* info = TypeRegistry::Get().Find(component);
            if (!info || !info->isComponent) {
                error = "unknown component type '" + std::string(component) + "'";
                return nullptr;
            }
            // The first match in component order wins; null here marks that none was found.
            target = nullptr;
            for (const auto& c : object->components())
                if (info->isInstance(*c)) {
                    target = c.get();
                    break;
                }
            if (!target) {
                error = "object '" + object->name() + "' has no " + info->name;
                return nullptr;
            }
        }
    }
    // A direct fit is tried before the object's components are searched, so an object or component
    // that already suits the field is returned as it is.
    if (Object* fit = type.refCast(target)) return fit;
    if (auto* object = dynamic_cast<SceneObject*>(target);
        object && type.refTarget != RefTarget::SceneObject) {
        for (const auto& c : object->components())
            if (Object* fit = type.refCast(c.get())) return fit;
    }
    error = Describe(*target) + " is not " + TypeRegistry::Get().NameOf(type.refType);
    // For a component field the message about the object lacking that component replaces the
    // general type mismatch above.
    if (dynamic_cast<SceneObject*>(target) && type.refTarget == RefTarget::Component)
        error = "object '" + target->name() + "' has no " + TypeRegistry::Get().NameOf(type.refType);
    return nullptr;
}

} // namespace engine
