#pragma once
#include "engine/data/FieldType.h"
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace engine {

class Object;

// One authored field of a type: where it lives and what it holds.
struct FieldInfo {
    std::string name;
    std::vector<std::string> formerNames; // older names accepted when loading
    const FieldType* type = nullptr;
    std::ptrdiff_t offset = 0; // a data member: where it lives, from the described object's base

    // A property (getter and setter) instead of a data member: hands a temporary holding the value
    // to `use`, then stores it back through the setter when `store` is set.
    void (*access)(const FieldInfo& field, char* base, void (*use)(void* value, void* state), void* state,
                   bool store) = nullptr;
    alignas(std::max_align_t) unsigned char accessors[4 * sizeof(void*)] = {};

    bool HasName(std::string_view candidate) const;
    // Runs `use(void* value)` on the field's value; for properties `store` writes it back.
    template <class Use> void With(char* base, bool store, Use&& use) const {
        if (!access) {
            use(static_cast<void*>(base + offset));
            return;
        }
        access(
            *this, base,
            [](void* value, void* state) { (*static_cast<std::remove_reference_t<Use>*>(state))(value); },
            &use, store);
    }
};

// One bindable method: a member function with no argument, one argument of a supported field
// type, or one opaque argument (event data such as `const PointerEventData&`).
struct MethodInfo {
    std::string name;
    std::type_index argumentType = typeid(void); // typeid(void): no argument
    const FieldType* argumentField = nullptr;    // set when the argument is a supported field type
    void (*invoke)(const MethodInfo& method, Object& target, const void* argument) = nullptr;
    alignas(std::max_align_t) unsigned char function[2 * sizeof(void*)] = {};

    bool TakesArgument() const { return argumentType != typeid(void); }
};

// The fields and bindable methods of one type, as its `Describe` lists them. Built once per type
// from the first instance seen. Offsets are measured from the object's `Object` base for objects,
// and from the record itself for records.
class TypeDescription {
public:
    const std::vector<FieldInfo>& fields() const { return fields_; }
    const std::vector<MethodInfo>& methods() const { return methods_; }
    // By current or former name; nullptr when there is none.
    const FieldInfo* FindField(std::string_view name) const;
    const MethodInfo* FindMethod(std::string_view name) const;

    // The description of `object`'s dynamic type.
    static const TypeDescription& Of(const Object& object);
    // Builds a record's description by describing `instance` (size bounds the field offsets).
    static TypeDescription OfRecordInstance(void* instance, std::size_t size,
                                            void (*describe)(void*, Fields&));

private:
    friend class Fields;
    friend class FieldOptions;
    std::vector<FieldInfo> fields_;
    std::vector<MethodInfo> methods_;
};

// The base address that field offsets are measured from.
inline char* FieldBase(Object& object) {
    return reinterpret_cast<char*>(&object);
}
inline const char* FieldBase(const Object& object) {
    return reinterpret_cast<const char*>(&object);
}

} // namespace engine
