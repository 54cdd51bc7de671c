/*
 * Copies between two components of one class the fields that the class itself adds. The inherited
 * names are gathered first, and the class's described fields are then copied one by one unless
 * their name is among them.
 */
#include "Orvanta/ComponentExt.h"
#include "engine/data/DataContext.h"
#include "engine/data/FieldCodec.h"
#include "engine/data/TypeDescription.h"
#include "engine/data/TypeRegistry.h"
#include <algorithm>
#include <string>
#include <vector>

namespace ORSDK::Extensions {
namespace {

// The field names that registered base classes of `comp`'s class list (its inherited fields).
std::vector<std::string> InheritedFieldNames(const engine::Component& comp) {
    std::vector<std::string> names;
    for (const auto& info : engine::TypeRegistry::Get().types()) {
        if (!info->isComponent || info->type == typeid(comp) || !info->isInstance(comp)) continue;
        // A description is read from an instance, so a temporary one of each base is made just for
        // its field names.
        const auto base = info->Create();
        for (const engine::FieldInfo& field : engine::TypeDescription::Of(*base).fields())
            names.push_back(field.name);
    }
    return names;
}

} // namespace

// Both arguments must be of the same class, as GetCopyOf checks: the fields described for `comp`
// are also used to reach into `other`. If a base lists "speed" and the class "speed" and "color",
// only "color" is copied.
void ComponentExt::CopyOwnFields(engine::Component& comp, const engine::Component& other) {
    const std::vector<std::string> inherited = InheritedFieldNames(comp);
    const engine::CopyContext keepReferences;
    for (const engine::FieldInfo& field : engine::TypeDescription::Of(comp).fields()) {
        if (std::find(inherited.begin(), inherited.end(), field.name) != inherited.end()) continue;
        // One field at a time, through the same copy that cloning uses.
        field.With(const_cast<char*>(engine::FieldBase(other)), false, [&](void* from) {
            field.With(engine::FieldBase(comp), true,
                       [&](void* to) { engine::FieldCodec::Copy(*field.type, to, from, keepReferences); });
        });
    }
}

} // namespace ORSDK::Extensions
