/*
 * Keeps the registered types, findable by data name or C++ type, and the value names of enums.
 * Register in the header fills a TypeInfo and passes it to Add, which stores it once and indexes
 * it twice. Loading code can then look a type up and create instances through it, while NameOf
 * also gives unregistered types a printable name.
 */
#include "engine/data/TypeRegistry.h"
#include "engine/core/Assert.h"
#include "engine/core/Component.h"
#include "engine/data/DataAsset.h"
#include <cstdlib>
#include <cxxabi.h>

namespace engine {

std::unique_ptr<Object> TypeInfo::Create() const {
    return std::unique_ptr<Object>(create());
}

std::unique_ptr<Component> TypeInfo::CreateComponent() const {
    // Tested before create runs, so a type of the wrong kind never makes an instance that the
    // failed cast would leak.
    if (!isComponent) return nullptr;
    return std::unique_ptr<Component>(dynamic_cast<Component*>(create()));
}

std::unique_ptr<DataAsset> TypeInfo::CreateDataAsset() const {
    if (!isDataAsset) return nullptr;
    return std::unique_ptr<DataAsset>(dynamic_cast<DataAsset*>(create()));
}

TypeRegistry& TypeRegistry::Get() {
    static TypeRegistry registry;
    return registry;
}

const TypeInfo& TypeRegistry::Add(TypeInfo info) {
    const TypeInfo* byName = Find(info.name);
    const TypeInfo* byType = Find(info.type);
    // Both lookups must meet in the same entry. Two nulls are equal as well, so byName is tested
    // first to let a new type through to the assert.
    if (byName && byName == byType) return *byName;
    // One name per type and one type per name: data files must mean one thing.
    ENGINE_ASSERT(!byName && !byType);
    // Each entry has its own allocation, so the pointers in both maps and those handed to callers
    // survive growth of the vector.
    types_.push_back(std::make_unique<TypeInfo>(std::move(info)));
    const TypeInfo* added = types_.back().get();
    byName_.emplace(added->name, added);
    byType_.emplace(added->type, added);
    return *added;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::TypeOf(const Object& object) const {
    return Find(typeid(object));
}

// On failure `value` is left untouched. If a name was listed twice, the first entry wins.
bool TypeRegistry::FindEnumValue(std::type_index enumType, std::string_view name, long long& value) const {
    auto it = enums_.find(enumType);
    if (it == enums_.end()) return false;
    for (const auto& [entry, number] : it->second)
        if (entry == name) {
            value = number;
            return true;
        }
    return false;
}

std::string TypeRegistry::EnumNames(std::type_index enumType) const {
    std::string text;
    auto it = enums_.find(enumType);
    if (it == enums_.end()) return text;
    for (const auto& entry : it->second)
        text += (text.empty() ? "" : ", ") + entry.first;
    return text;
}

std::string TypeRegistry::NameOf(std::type_index type) const {
    if (const TypeInfo* info = Find(type)) return info->name;
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    // The demangler allocates its result with malloc, so it is freed here after the copy; freeing
    // null is harmless.
    std::free(demangled);
    // Only a leading namespace is cut, 8 characters long: "engine::Sprite" becomes "Sprite".
    if (name.rfind("engine::", 0) == 0) name.erase(0, 8);
    return name;
}

} // namespace engine
