/*
 * Moves field values between memory and JSON, and from one object to another, guided by a
 * FieldType instead of the C++ type. ReadFields, WriteFields and CopyFields walk a TypeDescription
 * and hand its fields to Read, Write or Copy, which switch on the kind, call themselves for list
 * elements and go back to the field walkers for records. Bad input is recorded in the DataContext
 * with its path, so one load can report several errors. References to objects of the same file are
 * not stored at once but wait in `pendingReferences`; asset references go through Resources.
 */
#include "engine/data/FieldCodec.h"
#include "engine/data/DataAsset.h"
#include "engine/data/ReferenceTarget.h"
#include "engine/data/Resources.h"
#include "engine/data/TypeRegistry.h"
#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/storage/Json.h"
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

namespace engine {

using Json = FieldCodec::Json;

namespace {

// A number in `json` or among its members that no float can hold, or nullptr.
const Json* BeyondFloat(const Json& json) {
    // Written as a negated <= so that NaN, which fails the comparison, counts as beyond too.
    auto beyond = [](const Json& value) {
        return value.is_number() && !(std::fabs(value.get<double>()) <= std::numeric_limits<float>::max());
    };
    if (beyond(json)) return &json;
    if (json.is_structured())
        for (const Json& member : json)
            if (beyond(member)) return &member;
    return nullptr;
}

// Records why `json` does not fit `type`. A number too large for a float gets its own message,
// because {"x": 1e39, "y": 0} has the right shape for a Vector2 and "expected" would hide the real
// cause.
void Expected(const FieldType& type, const Json& json, DataContext& context) {
    const bool floats = type.kind == FieldKind::Float || type.kind == FieldKind::Vector2 ||
                        type.kind == FieldKind::Vector3 || type.kind == FieldKind::Vector4 ||
                        type.kind == FieldKind::Quaternion || type.kind == FieldKind::Color ||
                        type.kind == FieldKind::Rect;
    if (const Json* number = floats ? BeyondFloat(json) : nullptr) {
        context.Error("number " + FieldCodec::Quote(*number) +
                      " is out of range for a float (-3.4e38..3.4e38)");
        return;
    }
    context.Error("expected " + DescribeFieldType(type) + ", got " + FieldCodec::Quote(json));
}

// A float as the shortest decimal that reads back as the same float ("0.1", not 0.10000000149).
Json FloatJson(float value) {
    // JSON has no NaN or infinity, so such a value is written as 0.
    if (!std::isfinite(value)) return 0.0;
    char text[32];
    auto result = std::to_chars(text, text + sizeof text, value);
    *result.ptr = '\0';
    return std::strtod(text, nullptr);
}

bool ReadNumber(const Json& json, double& out) {
    if (!json.is_number()) return false;
    out = json.get<double>();
    return std::isfinite(out);
}

// Checks the range before the cast, since a double outside the float range has no defined float
// value. `out` is touched only on success, so a refused number leaves the field as it was.
bool ReadFloat(const Json& json, float& out) {
    double value;
    if (!ReadNumber(json, value) || std::fabs(value) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(value);
    return true;
}

// Reads `count` floats named `names` from an object (all of them, nothing else) or an array.
bool ReadFloats(const Json& json, const char* const* names, int count, float* out) {
    if (json.is_array()) {
        if (static_cast<int>(json.size()) != count) return false;
        for (int i = 0; i < count; ++i)
            if (!ReadFloat(json[i], out[i])) return false;
        return true;
    }
    // An equal member count plus finding each name rules out extra keys: {"x": 1, "y": 2, "z": 3}
    // is refused for two floats. On failure `out` may be half filled, so callers pass a local
    // array and store the value only after success.
    if (!json.is_object() || static_cast<int>(json.size()) != count) return false;
    for (int i = 0; i < count; ++i) {
        auto it = json.find(names[i]);
        if (it == json.end() || !ReadFloat(*it, out[i])) return false;
    }
    return true;
}

Json FloatsJson(const char* const* names, std::initializer_list<float> values) {
    Json out = Json::object();
    for (float v : values)
        out[*names++] = FloatJson(v);
    return out;
}

constexpr const char* xyzw[] = {"x", "y", "z", "w"};
constexpr const char* rgba[] = {"r", "g", "b", "a"};
constexpr const char* rectNames[] = {"x", "y", "width", "height"};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "#RRGGBB" or "#RRGGBBAA" into four bytes (alpha 255 when absent).
bool ReadHexColor(const Json& json, std::uint8_t* out) {
    if (!json.is_string()) return false;
    const std::string& text = json.get_ref<const std::string&>();
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    out[3] = 255;
    // The length check leaves an even number of digits after '#', so `low` stays inside the text.
    // For "#FF8000", i = 0, 2, 4 gives FF, 80 and 00, that is 255, 128, 0, and alpha stays 255.
    for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
        int high = HexDigit(text[i + 1]);
        int low = HexDigit(text[i + 2]);
        if (high < 0 || low < 0) return false;
        out[i / 2] = static_cast<std::uint8_t>(high * 16 + low);
    }
    return true;
}

// {r, g, b} or {r, g, b, a} (or a list): alpha may be left out (opaque).
bool ReadChannels(const Json& json, float* out) {
    if ((json.is_object() || json.is_array()) && json.size() == 3 && !json.contains("a")) {
        out[3] = 1;
        return ReadFloats(json, rgba, 3, out);
    }
    return ReadFloats(json, rgba, 4, out);
}

bool ReadColor(const Json& json, Color& out) {
    std::uint8_t bytes[4];
    if (ReadHexColor(json, bytes)) {
        out = Color32(bytes[0], bytes[1], bytes[2], bytes[3]).ToColor();
        return true;
    }
    float c[4];
    if (!ReadChannels(json, c)) return false;
    out = Color(c[0], c[1], c[2], c[3]);
    return true;
}

bool ReadColor32(const Json& json, Color32& out) {
    std::uint8_t bytes[4];
    if (ReadHexColor(json, bytes)) {
        out = Color32(bytes[0], bytes[1], bytes[2], bytes[3]);
        return true;
    }
    float c[4];
    if (!ReadChannels(json, c)) return false;
    for (int i = 0; i < 4; ++i) {
        if (c[i] < 0 || c[i] > 255 || c[i] != std::floor(c[i])) return false;
        bytes[i] = static_cast<std::uint8_t>(c[i]);
    }
    out = Color32(bytes[0], bytes[1], bytes[2], bytes[3]);
    return true;
}

// The number of entries picks the meaning: three are Euler angles, four are the components. {0, 0,
// 0, 2} has a squared length of 4, too far from 1, so it is normalized; the small tolerance lets a
// written rotation pass despite its rounding.
bool ReadQuaternion(const Json& json, Quaternion& out) {
    float q[4];
    std::size_t count = json.is_array() || json.is_object() ? json.size() : 0;
    if (count == 3 && ReadFloats(json, xyzw, 3, q)) {
        out = Quaternion::Euler(q[0], q[1], q[2]);
        return true;
    }
    if (count == 4 && ReadFloats(json, xyzw, 4, q)) {
        out = Quaternion(q[0], q[1], q[2], q[3]);
        // Hand-written quaternions are made unit; written ones are kept bit for bit.
        if (std::fabs(Quaternion::Dot(out, out) - 1) > 1e-4f) out = out.Normalized();
        return true;
    }
    return false;
}

// Stores the low `type.size` bytes. The signed casts serve unsigned fields too, as the bits are
// the same: 200 in a one-byte field is stored as -56, which LoadInteger reads as 200 when
// `isSigned` is false. Nothing here checks the range; 300 in one byte would become 44.
void StoreInteger(const FieldType& type, void* value, long long number) {
    switch (type.size) {
    case 1: {
        std::int8_t v = static_cast<std::int8_t>(number);
        std::memcpy(value, &v, 1);
        break;
    }
    case 2: {
        std::int16_t v = static_cast<std::int16_t>(number);
        std::memcpy(value, &v, 2);
        break;
    }
    case 4: {
        std::int32_t v = static_cast<std::int32_t>(number);
        std::memcpy(value, &v, 4);
        break;
    }
    default:
        std::memcpy(value, &number, 8);
    }
}

// Widens by the field's sign: the byte FF is -1 when signed and 255 when not. An unsigned
// eight-byte value above the long long range comes back negative, and WriteInteger undoes that.
long long LoadInteger(const FieldType& type, const void* value) {
    switch (type.size) {
    case 1: {
        if (type.isSigned) return *static_cast<const std::int8_t*>(value);
        return *static_cast<const std::uint8_t*>(value);
    }
    case 2: {
        if (type.isSigned) return *static_cast<const std::int16_t*>(value);
        return *static_cast<const std::uint16_t*>(value);
    }
    case 4: {
        if (type.isSigned) return *static_cast<const std::int32_t*>(value);
        return *static_cast<const std::uint32_t*>(value);
    }
    default: {
        long long v;
        std::memcpy(&v, value, 8);
        return v;
    }
    }
}

void ReadInteger(const FieldType& type, void* value, const Json& json, DataContext& context) {
    long long number = 0;
    // Names are taken only for enum fields, marked by an `enumType` other than void; for other
    // integers a string falls to the last branch and is refused. Enum fields accept plain numbers
    // as well.
    if (json.is_string() && type.enumType != typeid(void)) {
        const std::string& name = json.get_ref<const std::string&>();
        if (!TypeRegistry::Get().FindEnumValue(type.enumType, name, number))
            return Expected(type, json, context);
        StoreInteger(type, value, number);
        return;
    }
    bool inRange;
    // Unsigned must be tested first: is_number_integer is true for unsigned numbers too, and one
    // above the long long range would turn negative when read as signed.
    if (json.is_number_unsigned()) {
        auto u = json.get<unsigned long long>();
        inRange = u <= type.maxValue;
        number = static_cast<long long>(u);
    } else if (json.is_number_integer()) {
        number = json.get<long long>();
        // A negative number is checked against `minValue` alone, because as unsigned it would look
        // huge: -1 becomes 18446744073709551615.
        inRange = number >= type.minValue &&
                  (number < 0 || static_cast<unsigned long long>(number) <= type.maxValue);
    } else if (json.is_number_float()) {
        // 5.0 is an integer written by a tool that knows only doubles.
        double d = json.get<double>();
        // Fractions are refused, not rounded: 5.5 fails. The bound lies just under the long long
        // maximum of about 9.223e18, so the cast below is defined, and the negated < also refuses
        // NaN.
        if (d != std::floor(d) || !(std::fabs(d) < 9.2e18)) return Expected(type, json, context);
        number = static_cast<long long>(d);
        inRange = number >= type.minValue &&
                  (number < 0 || static_cast<unsigned long long>(number) <= type.maxValue);
    } else {
        return Expected(type, json, context);
    }
    if (!inRange) {
        context.Error("integer " + FieldCodec::Quote(json) + " is out of range " +
                      std::to_string(type.minValue) + ".." + std::to_string(type.maxValue));
        return;
    }
    StoreInteger(type, value, number);
}

Json WriteInteger(const FieldType& type, const void* value) {
    long long number = LoadInteger(type, value);
    // The value came through long long: 18446744073709551615 was loaded as -1, and the cast
    // restores it.
    if (!type.isSigned && type.size == 8) return static_cast<unsigned long long>(number);
    return number;
}

// Takes null, which clears the reference, or an object with exactly one of "ref" and "asset". A
// "ref" target may not exist yet, so only its description is queued: {"ref": 7, "path":
// "Body/Gun"} waits as id 7 with that object path. An "asset" is resolved at once.
void ReadReference(const FieldType& type, void* value, const Json& json, DataContext& context) {
    if (json.is_null()) {
        type.refSet(value, nullptr);
        return;
    }
    if (!json.is_object()) return Expected(type, json, context);
    std::string objectPath;
    std::string component;
    bool local = json.contains("ref");
    bool asset = json.contains("asset");
    for (const auto& [key, entry] : json.items()) {
        if (key == "path" || key == "component") {
            if (!entry.is_string()) {
                DataContext::Scope scope(context, key);
                context.Error("expected a string, got " + FieldCodec::Quote(entry));
                return;
            }
            (key == "path" ? objectPath : component) = entry.get<std::string>();
        } else if (key != "ref" && key != "asset") {
            context.Error("unknown key '" + key +
                          "' in a reference; expected \"ref\" or \"asset\", \"path\", \"component\"");
            return;
        }
    }
    // Equal flags mean that both keys are there or neither is. The lookups below rely on this
    // check, as operator[] on a const Json needs an existing key.
    if (local == asset) return Expected(type, json, context);
    if (local) {
        const Json& id = json["ref"];
        if (!id.is_number_integer() || id.get<long long>() <= 0) {
            context.Error("expected a positive object or component id in \"ref\", got " +
                          FieldCodec::Quote(id));
            return;
        }
        if (!context.allowLocalReferences) {
            context.Error("{\"ref\": id} refers to objects of a scene or template file; this file has none");
            return;
        }
        // Keeps the addresses of the field and its type, so neither may move or die before the
        // loader sets the reference.
        context.pendingReferences.push_back(
            PendingReference{value, &type, context.path(), id.get<long long>(), objectPath, component});
        return;
    }
    const Json& path = json["asset"];
    if (!path.is_string()) {
        context.Error("expected a resource path in \"asset\", got " + FieldCodec::Quote(path));
        return;
    }
    if (Object* target =
            Resources::ResolveReference(path.get<std::string>(), objectPath, component, type, context))
        type.refSet(value, target);
}

// Local ids are tried first, so an object of the written tree gets a "ref" within the file;
// `localIds` must therefore be filled before fields are written. Any other target has to be an
// asset, or an error is recorded and null is written.
Json WriteReference(const FieldType& type, const void* value, DataContext& context) {
    Object* target = type.refGet(value);
    if (!target) return nullptr;
    auto local = context.localIds.find(target);
    if (local != context.localIds.end()) return Json{{"ref", local->second}};
    Json asset = Resources::ReferenceTo(*target);
    if (asset.is_null())
        context.Error("the reference to '" + target->name() +
                      "' leads outside the written objects and is not an asset");
    return asset;
}

} // namespace

namespace {

// Appends the JSON text of `json` to `out` until it is longer than `limit`. Each level adds a
// character, so the walk goes at most `limit` levels deep however deep the value is.
void AppendExcerpt(const Json& json, std::string& out, std::size_t limit) {
    auto dump = [](const Json& scalar) {
        return scalar.dump(-1, ' ', false, Json::error_handler_t::replace);
    };
    if (!json.is_structured()) {
        out += dump(json);
        return;
    }
    out += json.is_array() ? '[' : '{';
    bool first = true;
    for (auto it = json.begin(); it != json.end(); ++it) {
        if (out.size() > limit) return;
        if (!first) out += ',';
        first = false;
        if (json.is_object()) out += dump(Json(it.key())) + ':';
        AppendExcerpt(*it, out, limit);
    }
    out += json.is_array() ? ']' : '}';
}

} // namespace

// Cuts the excerpt to 48 bytes, 45 of text and three dots, so a large value does not flood the
// message. AppendExcerpt may overshoot, since it checks the limit only between members and appends
// a long string whole.
std::string FieldCodec::Quote(const Json& json) {
    std::string text;
    AppendExcerpt(json, text, 48);
    if (text.size() > 48) text = text.substr(0, 45) + "...";
    if (json.is_object()) return "an object " + text;
    if (json.is_array()) return "a list " + text;
    return text;
}

// A value of the wrong shape is recorded and the method returns, so the caller goes on with the
// next field. Vectors and rects are read into a local array first, so {"x": 1, "y": "a"} does not
// change half a Vector2.
void FieldCodec::Read(const FieldType& type, void* value, const Json& json, DataContext& context) {
    switch (type.kind) {
    case FieldKind::Bool:
        if (!json.is_boolean()) return Expected(type, json, context);
        *static_cast<bool*>(value) = json.get<bool>();
        return;
    case FieldKind::Integer:
        return ReadInteger(type, value, json, context);
    case FieldKind::Float:
        if (!ReadFloat(json, *static_cast<float*>(value))) return Expected(type, json, context);
        return;
    case FieldKind::Double:
        if (!ReadNumber(json, *static_cast<double*>(value))) return Expected(type, json, context);
        return;
    case FieldKind::String:
        if (!json.is_string()) return Expected(type, json, context);
        *static_cast<std::string*>(value) = json.get<std::string>();
        return;
    case FieldKind::Vector2: {
        float v[2];
        if (!ReadFloats(json, xyzw, 2, v)) return Expected(type, json, context);
        *static_cast<Vector2*>(value) = Vector2(v[0], v[1]);
        return;
    }
    case FieldKind::Vector3: {
        float v[3];
        if (!ReadFloats(json, xyzw, 3, v)) return Expected(type, json, context);
        *static_cast<Vector3*>(value) = Vector3(v[0], v[1], v[2]);
        return;
    }
    case FieldKind::Vector4: {
        float v[4];
        if (!ReadFloats(json, xyzw, 4, v)) return Expected(type, json, context);
        *static_cast<Vector4*>(value) = Vector4(v[0], v[1], v[2], v[3]);
        return;
    }
    case FieldKind::Quaternion:
        if (!ReadQuaternion(json, *static_cast<Quaternion*>(value))) return Expected(type, json, context);
        return;
    case FieldKind::Color:
        if (!ReadColor(json, *static_cast<Color*>(value))) return Expected(type, json, context);
        return;
    case FieldKind::Color32:
        if (!ReadColor32(json, *static_cast<Color32*>(value))) return Expected(type, json, context);
        return;
    case FieldKind::Rect: {
        float v[4];
        if (!ReadFloats(json, rectNames, 4, v)) return Expected(type, json, context);
        *static_cast<Rect*>(value) = Rect(v[0], v[1], v[2], v[3]);
        return;
    }
    case FieldKind::Ref:
        return ReadReference(type, value, json, context);
    case FieldKind::List: {
        if (!json.is_array()) return Expected(type, json, context);
        // The list takes its final size before elements are read, because ReadReference may keep
        // an element's address and a later resize could move it. A bad element doesn't stop the
        // rest: for integers, [1, "a", 3] reports index 1 and still stores 1 and 3.
        type.listResize(value, json.size());
        for (std::size_t i = 0; i < json.size(); ++i) {
            DataContext::Scope scope(context, i);
            Read(*type.element, type.listAt(value, i), json[i], context);
        }
        return;
    }
    case FieldKind::Record:
        if (!json.is_object()) return Expected(type, json, context);
        ReadFields(type.record(), static_cast<char*>(value), json, context, type.recordType);
        return;
    }
}

// Uses forms that Read accepts: rotations as four components, not Euler angles, and enums as
// numbers. Here an error comes only from a reference that can't be expressed.
void FieldCodec::Write(const FieldType& type, const void* value, Json& out, DataContext& context) {
    switch (type.kind) {
    case FieldKind::Bool:
        out = *static_cast<const bool*>(value);
        return;
    case FieldKind::Integer:
        out = WriteInteger(type, value);
        return;
    case FieldKind::Float:
        out = FloatJson(*static_cast<const float*>(value));
        return;
    case FieldKind::Double: {
        double d = *static_cast<const double*>(value);
        out = std::isfinite(d) ? d : 0.0;
        return;
    }
    case FieldKind::String:
        out = *static_cast<const std::string*>(value);
        return;
    case FieldKind::Vector2: {
        const auto& v = *static_cast<const Vector2*>(value);
        out = FloatsJson(xyzw, {v.x, v.y});
        return;
    }
    case FieldKind::Vector3: {
        const auto& v = *static_cast<const Vector3*>(value);
        out = FloatsJson(xyzw, {v.x, v.y, v.z});
        return;
    }
    case FieldKind::Vector4: {
        const auto& v = *static_cast<const Vector4*>(value);
        out = FloatsJson(xyzw, {v.x, v.y, v.z, v.w});
        return;
    }
    case FieldKind::Quaternion: {
        const auto& q = *static_cast<const Quaternion*>(value);
        out = FloatsJson(xyzw, {q.x, q.y, q.z, q.w});
        return;
    }
    case FieldKind::Color: {
        const auto& c = *static_cast<const Color*>(value);
        out = FloatsJson(rgba, {c.r, c.g, c.b, c.a});
        return;
    }
    case FieldKind::Color32: {
        const auto* c = static_cast<const Color32*>(value);
        out = Json{{"r", c->r}, {"g", c->g}, {"b", c->b}, {"a", c->a}};
        return;
    }
    case FieldKind::Rect: {
        const auto& r = *static_cast<const Rect*>(value);
        out = FloatsJson(rectNames, {r.x, r.y, r.width, r.height});
        return;
    }
    case FieldKind::Ref:
        out = WriteReference(type, value, context);
        return;
    case FieldKind::List: {
        out = Json::array();
        std::size_t size = type.listSize(value);
        for (std::size_t i = 0; i < size; ++i) {
            DataContext::Scope scope(context, i);
            Json element;
            Write(*type.element, type.listAt(const_cast<void*>(value), i), element, context);
            out.push_back(std::move(element));
        }
        return;
    }
    case FieldKind::Record:
        out = Json::object();
        WriteFields(type.record(), static_cast<const char*>(value), out, context);
        return;
    }
}

// Copies without going through JSON. Strings and lists own memory and need real assignment;
// references pass through `clones`, so one to an object inside the cloned tree lands on its clone.
// `clones` must list the whole tree beforehand, as an original not listed maps to itself and the
// copy would still point into the old tree.
void FieldCodec::Copy(const FieldType& type, void* dst, const void* src, const CopyContext& clones) {
    switch (type.kind) {
    case FieldKind::String:
        *static_cast<std::string*>(dst) = *static_cast<const std::string*>(src);
        return;
    case FieldKind::Ref:
        type.refSet(dst, clones.Map(type.refGet(src)));
        return;
    case FieldKind::List: {
        std::size_t size = type.listSize(src);
        type.listResize(dst, size);
        for (std::size_t i = 0; i < size; ++i)
            Copy(*type.element, type.listAt(dst, i), type.listAt(const_cast<void*>(src), i), clones);
        return;
    }
    case FieldKind::Record:
        CopyFields(type.record(), static_cast<char*>(dst), static_cast<const char*>(src), clones);
        return;
    default:
        // Numbers and the math types are trivially copyable.
        std::memmove(dst, src, type.size);
        return;
    }
}

// Works in two passes: the first reports keys that are neither known to `description` nor
// `reserved`, the second reads the fields that are present, in their described order. An unknown
// key doesn't stop the others from being read, and an absent field keeps its value, so defaults
// survive.
void FieldCodec::ReadFields(const TypeDescription& description, char* base, const Json& object,
                            DataContext& context, std::type_index type,
                            std::initializer_list<std::string_view> reserved) {
    auto typeName = [type] { return TypeRegistry::Get().NameOf(type); };
    if (!object.is_object()) {
        context.Error("expected an object of " + typeName() + ", got " + Quote(object));
        return;
    }
    for (const auto& [key, value] : object.items()) {
        bool known = description.FindField(key) != nullptr;
        for (std::string_view r : reserved)
            known = known || key == r;
        if (!known) context.Error("unknown field '" + key + "' on " + typeName());
    }
    auto isReserved = [&](std::string_view key) {
        for (std::string_view r : reserved)
            if (r == key) return true;
        return false;
    };
    for (const FieldInfo& field : description.fields()) {
        // A reserved key is the entry's own ("type" of a component entry), never a field.
        auto it = isReserved(field.name) ? object.end() : object.find(field.name);
        // Former names count only when the current one is absent, and they are tried in order
        // until one is found.
        for (std::size_t i = 0; it == object.end() && i < field.formerNames.size(); ++i)
            if (!isReserved(field.formerNames[i])) it = object.find(field.formerNames[i]);
        if (it == object.end()) continue;
        // Uses the key as it stands in the file, so an error under a former name points at what
        // was written there.
        DataContext::Scope scope(context, it.key());
        // Read calls itself for nested lists and records, so the depth is checked before it
        // starts; a value that is too deep is skipped and the next field goes on.
        if (JsonNestsDeeperThan(*it, kMaxValueDepth)) {
            context.Error("lists and objects nest deeper than " + std::to_string(kMaxValueDepth) +
                          " levels in this value");
            continue;
        }
        field.With(base, true, [&](void* value) { Read(*field.type, value, *it, context); });
    }
}

// Writes the described fields under their current names, also those at their defaults, so data
// read through a former name is saved with the new one. The scope gives errors from WriteReference
// their path.
void FieldCodec::WriteFields(const TypeDescription& description, const char* base, Json& out,
                             DataContext& context) {
    for (const FieldInfo& field : description.fields()) {
        DataContext::Scope scope(context, field.name);
        Json value;
        field.With(const_cast<char*>(base), false, [&](void* v) { Write(*field.type, v, value, context); });
        out[field.name] = std::move(value);
    }
}

void FieldCodec::CopyFields(const TypeDescription& description, char* dst, const char* src,
                            const CopyContext& clones) {
    for (const FieldInfo& field : description.fields()) {
        // Plain fields are copied by offset. A field with `access` goes through With on both
        // sides, the flag being false for reading and true for storing; the store is nested so
        // that it runs while `from` is still valid.
        if (!field.access) {
            Copy(*field.type, dst + field.offset, src + field.offset, clones);
            continue;
        }
        field.With(const_cast<char*>(src), false, [&](void* from) {
            field.With(dst, true, [&](void* to) { Copy(*field.type, to, from, clones); });
        });
    }
}

} // namespace engine
