#pragma once
#include "engine/core/Object.h"
#include "engine/data/FieldType.h"
#include "engine/data/TypeDescription.h"
#include <string_view>

namespace app {

// Reads an authored field of a component or data asset by name, through the type's field
// description: the value the data file set (or the constructor default). For tools and the bot,
// which look at content the game keeps to itself. nullptr when the type lists no such field, the
// field holds another type, or it is a property (a getter and setter, not a data member).
template <class T> const T* AuthoredField(const engine::Object& object, std::string_view name) {
    const engine::FieldInfo* field = engine::TypeDescription::Of(object).FindField(name);
    if (!field || field->access || field->type != &engine::FieldTypeOf<T>()) return nullptr;
    return reinterpret_cast<const T*>(engine::FieldBase(object) + field->offset);
}

} // namespace app
