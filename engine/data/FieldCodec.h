#pragma once
#include "engine/data/DataContext.h"
#include "engine/data/FieldType.h"
#include "engine/data/TypeDescription.h"
#include <initializer_list>
#include <nlohmann/json_fwd.hpp>
#include <string_view>
#include <typeindex>

namespace engine {

// Converts authored values between C++ and JSON, and copies them, guided by their FieldType.
// Reading never throws: a value of the wrong shape is reported through the context and leaves the
// field as it was.
class FieldCodec {
public:
    using Json = nlohmann::ordered_json;
    // How deep lists and objects may nest in one field's value; deeper values are refused.
    static constexpr int kMaxValueDepth = 256;

    static void Read(const FieldType& type, void* value, const Json& json, DataContext& context);
    static void Write(const FieldType& type, const void* value, Json& out, DataContext& context);
    // Copies `src` over `dst`; references are mapped through `clones`.
    static void Copy(const FieldType& type, void* dst, const void* src, const CopyContext& clones);

    // Reads the fields of an object of `type` whose JSON form is `object`. Keys that name no field
    // (current or former) are errors "unknown field 'x' on <type>". `reserved` keys belong to the
    // enclosing entry: they are neither errors nor read into fields of the same name. Fields the
    // JSON does not mention keep their values.
    static void ReadFields(const TypeDescription& description, char* base, const Json& object,
                           DataContext& context, std::type_index type,
                           std::initializer_list<std::string_view> reserved = {});
    // Adds every field to the JSON object `out`, in the order listed.
    static void WriteFields(const TypeDescription& description, const char* base, Json& out,
                            DataContext& context);
    static void CopyFields(const TypeDescription& description, char* dst, const char* src,
                           const CopyContext& clones);

    // A short quotation of a JSON value for messages; it reads no more of the value than it shows.
    static std::string Quote(const Json& json);
};

} // namespace engine
