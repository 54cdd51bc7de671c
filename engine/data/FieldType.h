#pragma once
#include "engine/core/Ref.h"
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace engine {

class Object;
class SceneObject;
class Component;
class DataAsset;
class TypeDescription;

// What kind of value an authored field holds. The codec (FieldCodec.cpp) switches on this.
enum class FieldKind {
    Bool,
    Integer, // any integer width; also enums
    Float,
    Double,
    String,
    Vector2,
    Vector3,
    Vector4,
    Quaternion,
    Color,
    Color32,
    Rect,
    Ref,    // Ref<T>, T a SceneObject, a Component or a DataAsset
    List,   // std::vector<T>
    Record, // a plain struct with `void Describe(Fields&)`
};

// What a Ref field may point at; decides how a reference in a data file is resolved.
enum class RefTarget { SceneObject, Component, DataAsset, Any };

// The type-erased description of one C++ field type, built once per type by FieldTypeOf<T>().
// Only plain data and function pointers: the JSON code lives in one place (FieldCodec.cpp).
struct FieldType {
    FieldKind kind;

    // Integer: width in bytes, signedness and range; enumType is typeid(E) for enums, else void.
    std::size_t size = 0;
    bool isSigned = false;
    long long minValue = 0;
    unsigned long long maxValue = 0;
    std::type_index enumType = typeid(void);

    // Ref<T>: the target type and the operations on the Ref object itself.
    RefTarget refTarget = RefTarget::Any;
    std::type_index refType = typeid(void);
    Object* (*refCast)(Object* target) = nullptr; // target as T, or nullptr when it is not a T
    Object* (*refGet)(const void* ref) = nullptr;
    void (*refSet)(void* ref, Object* target) = nullptr;

    // std::vector<T>.
    const FieldType* element = nullptr;
    std::size_t (*listSize)(const void* list) = nullptr;
    void (*listResize)(void* list, std::size_t size) = nullptr;
    void* (*listAt)(void* list, std::size_t index) = nullptr;

    // Records: the description, fetched lazily so that a record may hold a list of itself.
    const TypeDescription& (*record)() = nullptr;
    std::type_index recordType = typeid(void);
};

// "a number", "a Ref<PlayerManager>", "a list of Point": what a value of `type` looks like in a file.
std::string DescribeFieldType(const FieldType& type);

class Fields;
struct Vector2;
struct Vector3;
struct Vector4;
struct Quaternion;
struct Color;
struct Color32;
struct Rect;

namespace detail {

template <class T> struct IsRef : std::false_type {};
template <class T> struct IsRef<Ref<T>> : std::true_type { using Target = T; };
template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type { using Element = T; };

template <class T>
concept DescribedRecord = !std::is_base_of_v<Object, T> && requires(T & value, Fields& fields) {
    value.Describe(fields);
};

// The fixed leaf types; defined in FieldType.cpp.
template <class T> const FieldType* LeafFieldType() {
    return nullptr;
}
template <> const FieldType* LeafFieldType<bool>();
template <> const FieldType* LeafFieldType<float>();
template <> const FieldType* LeafFieldType<double>();
template <> const FieldType* LeafFieldType<std::string>();
template <> const FieldType* LeafFieldType<Vector2>();
template <> const FieldType* LeafFieldType<Vector3>();
template <> const FieldType* LeafFieldType<Vector4>();
template <> const FieldType* LeafFieldType<Quaternion>();
template <> const FieldType* LeafFieldType<Color>();
template <> const FieldType* LeafFieldType<Color32>();
template <> const FieldType* LeafFieldType<Rect>();

template <class T>
constexpr bool IsLeaf =
    std::is_same_v<T, bool> || std::is_same_v<T, float> || std::is_same_v<T, double> ||
    std::is_same_v<T, std::string> || std::is_same_v<T, Vector2> || std::is_same_v<T, Vector3> ||
    std::is_same_v<T, Vector4> || std::is_same_v<T, Quaternion> || std::is_same_v<T, Color> ||
    std::is_same_v<T, Color32> || std::is_same_v<T, Rect>;

template <class R> const TypeDescription& RecordDescription();

template <class T> FieldType MakeFieldType();

} // namespace detail

// The description of field type T. Supported: bool, every integer type, float, double,
// std::string, enums, the engine math types, Ref<T>, std::vector<T> of any of these (not
// std::vector<bool>) and plain records with `void Describe(engine::Fields&)`.
template <class T> const FieldType& FieldTypeOf() {
    if constexpr (detail::IsLeaf<T>) {
        return *detail::LeafFieldType<T>();
    } else {
        static const FieldType type = detail::MakeFieldType<T>();
        return type;
    }
}

namespace detail {

template <class T> FieldType MakeFieldType() {
    if constexpr (std::is_enum_v<T> || std::is_integral_v<T>) {
        using U = typename std::conditional_t<std::is_enum_v<T>, std::underlying_type<T>,
                                              std::type_identity<T>>::type;
        static_assert(!std::is_same_v<U, bool>, "bool-based enums are not supported");
        FieldType type{FieldKind::Integer};
        type.size = sizeof(U);
        type.isSigned = std::is_signed_v<U>;
        type.minValue = static_cast<long long>(std::numeric_limits<U>::min());
        type.maxValue = static_cast<unsigned long long>(std::numeric_limits<U>::max());
        if constexpr (std::is_enum_v<T>) type.enumType = typeid(T);
        return type;
    } else if constexpr (IsRef<T>::value) {
        using Target = typename IsRef<T>::Target;
        FieldType type{FieldKind::Ref};
        if constexpr (std::is_same_v<Target, SceneObject>)
            type.refTarget = RefTarget::SceneObject;
        else if constexpr (std::is_base_of_v<Component, Target>)
            type.refTarget = RefTarget::Component;
        else if constexpr (std::is_base_of_v<DataAsset, Target>)
            type.refTarget = RefTarget::DataAsset;
        else
            static_assert(std::is_same_v<Target, Object>,
                          "Ref fields hold SceneObjects, Components or DataAssets");
        type.refType = typeid(Target);
        type.refCast = [](Object* target) -> Object* { return dynamic_cast<Target*>(target); };
        type.refGet = [](const void* ref) -> Object* { return static_cast<const T*>(ref)->Get(); };
        type.refSet = [](void* ref, Object* target) {
            *static_cast<T*>(ref) = T(dynamic_cast<Target*>(target));
        };
        return type;
    } else if constexpr (IsVector<T>::value) {
        using E = typename IsVector<T>::Element;
        static_assert(!std::is_same_v<E, bool>,
                      "std::vector<bool> fields are not supported; use a list of int");
        FieldType type{FieldKind::List};
        type.element = &FieldTypeOf<E>();
        type.listSize = [](const void* list) { return static_cast<const T*>(list)->size(); };
        type.listResize = [](void* list, std::size_t size) { static_cast<T*>(list)->resize(size); };
        type.listAt = [](void* list, std::size_t index) -> void* { return &(*static_cast<T*>(list))[index]; };
        return type;
    } else if constexpr (DescribedRecord<T>) {
        static_assert(std::is_default_constructible_v<T>, "records must be default constructible");
        FieldType type{FieldKind::Record};
        type.record = &RecordDescription<T>;
        type.recordType = typeid(T);
        return type;
    } else {
        static_assert(sizeof(T) == 0, "unsupported authored field type");
        return FieldType{FieldKind::Bool};
    }
}

} // namespace detail
} // namespace engine
