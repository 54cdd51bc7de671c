#pragma once
#include "engine/data/FieldType.h"
#include <string>
#include <string_view>

namespace engine {

class Object;

// Picks what a reference in a data file means, starting from `base` (an object or a component
// named by id or asset path): the descendant at `objectPath` ("Body/Gun", may be empty), then the
// first component of type `component` on it (may be empty), then, when the result is an object but
// the field holds a component type, the object's first component of that type. Returns nullptr with
// `error` set when any step finds nothing or the result is not what the field holds.
Object* SelectReferenceTarget(Object& base, std::string_view objectPath, std::string_view component,
                              const FieldType& type, std::string& error);

} // namespace engine
