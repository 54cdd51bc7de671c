/*
 * Builds and caches the list of fields and methods of each described type. Of runs an instance's
 * Describe with a Fields collector, whose Add calls turn member addresses into offsets that then
 * serve other instances of the same type. Records take the same path through OfRecordInstance, but
 * the result is returned by value and not cached here. Lookups by name go through FindField and
 * FindMethod.
 */
#include "engine/data/TypeDescription.h"
#include "engine/core/Assert.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/data/DataAsset.h"
#include "engine/data/Fields.h"
#include "engine/data/TypeRegistry.h"
#include <memory>
#include <unordered_map>

namespace engine {

namespace {
// Transform keeps its pose behind setters (they invalidate the cached world matrices), so its fields
// are properties. Listed here rather than in Transform so that every subclass (LayoutRect) gets them.
void DescribeTransform(Fields& f) {
    f.Property("localPosition", &Transform::localPosition, &Transform::SetLocalPosition);
    f.Property("localRotation", &Transform::localRotation, &Transform::SetLocalRotation);
    f.Property("localScale", &Transform::localScale, &Transform::SetLocalScale);
}
} // namespace

bool FieldInfo::HasName(std::string_view candidate) const {
    if (name == candidate) return true;
    for (const std::string& former : formerNames)
        if (former == candidate) return true;
    return false;
}

// Current names are searched through first, so they win over former ones. If the first field was
// formerly "speed" and the second is now called "speed", looking up "speed" gives the second.
const FieldInfo* TypeDescription::FindField(std::string_view name) const {
    for (const FieldInfo& field : fields_)
        if (field.name == name) return &field;
    for (const FieldInfo& field : fields_)
        if (field.HasName(name)) return &field;
    return nullptr;
}

const MethodInfo* TypeDescription::FindMethod(std::string_view name) const {
    for (const MethodInfo& method : methods_)
        if (method.name == name) return &method;
    return nullptr;
}

const TypeDescription& TypeDescription::Of(const Object& object) {
    static std::unordered_map<std::type_index, std::unique_ptr<TypeDescription>> cache;
    std::type_index type = typeid(object);
    auto it = cache.find(type);
    if (it != cache.end()) return *it->second;

    auto description = std::make_unique<TypeDescription>();
    const char* low = nullptr;
    const char* high = nullptr;
    // The cast to void gives the start of the complete object, which with the registered size
    // bounds its members. For an unregistered type both bounds stay null and Fields::Add skips its
    // range check.
    if (const TypeInfo* info = TypeRegistry::Get().Find(type)) {
        low = static_cast<const char*>(dynamic_cast<const void*>(&object));
        high = low + info->size;
    }
    Object& target = const_cast<Object&>(object);
    Fields f(*description, FieldBase(target), low, high);
    if (auto* component = dynamic_cast<Component*>(&target)) {
        // Goes before the component's own Describe, so the pose fields come first in the list and
        // a subclass that reuses one of their names trips the duplicate assert.
        if (dynamic_cast<Transform*>(component)) DescribeTransform(f);
        component->Describe(f);
    } else if (auto* asset = dynamic_cast<DataAsset*>(&target)) {
        asset->Describe(f);
    }
    // The reference stays valid as the cache grows, because entries are never erased. An object
    // that is neither component nor data asset gets an empty description.
    return *cache.emplace(type, std::move(description)).first->second;
}

TypeDescription TypeDescription::OfRecordInstance(void* instance, std::size_t size,
                                                  void (*describe)(void*, Fields&)) {
    TypeDescription description;
    // The record's start serves as both offset base and lower bound. In a 12-byte record, a 4-byte
    // field at offset 8 just fits, since 8 + 4 is 12.
    const char* base = static_cast<const char*>(instance);
    Fields f(description, base, base, base + size);
    describe(instance, f);
    return description;
}

FieldOptions& FieldOptions::formerly(std::string_view oldName) {
    // Reached by index, since a pointer to the field would dangle once a later Add makes the
    // vector reallocate.
    description_.fields_[index_].formerNames.emplace_back(oldName);
    return *this;
}

FieldOptions Fields::Add(std::string_view name, const void* address, std::size_t size,
                         const FieldType& type) {
    const char* at = static_cast<const char*>(address);
    // A field outside the object is a Describe that lists something other than its own members.
    ENGINE_ASSERT(!low_ || (at >= low_ && at + size <= high_));
    FieldInfo info;
    info.name = name;
    info.type = &type;
    info.offset = at - base_;
    return Add(std::move(info));
}

FieldOptions Fields::Add(FieldInfo field) {
    // Only current names must be unique here; former names are not compared.
    for (const FieldInfo& existing : description_.fields_)
        ENGINE_ASSERT(existing.name != field.name);
    description_.fields_.push_back(std::move(field));
    return FieldOptions(description_, description_.fields_.size() - 1);
}

void Fields::Add(MethodInfo method) {
    for (const MethodInfo& existing : description_.methods_)
        ENGINE_ASSERT(existing.name != method.name);
    description_.methods_.push_back(std::move(method));
}

} // namespace engine
