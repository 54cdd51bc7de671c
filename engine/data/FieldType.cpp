/*
 * Supplies the shared descriptions of the fixed leaf types and puts any field type into words for
 * messages. Each LeafFieldType specialization ties a C++ type to its FieldKind through Leaf, and
 * FieldTypeOf hands the result out by reference. DescribeFieldType switches on the kind, asks
 * TypeRegistry for the names of enums, reference targets and records, and calls itself for list
 * elements.
 */
#include "engine/data/FieldType.h"
#include "engine/data/TypeRegistry.h"
#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

namespace {
// The static exists once per T, so the kind given in the first call for a T is the one kept. The
// returned address stays the same for the whole run, which lets list types store it as their
// element.
template <class T> const FieldType* Leaf(FieldKind kind) {
    static const FieldType type = [kind] {
        FieldType t{kind};
        // Leaves carry just a kind and a size. Their function pointers stay null, so code must
        // look at the kind before calling one.
        t.size = sizeof(T);
        return t;
    }();
    return &type;
}
} // namespace

namespace detail {
// The primary template returns nullptr and FieldTypeOf dereferences the result, so a type added to
// IsLeaf also needs a specialization declared in the header and defined here.
template <> const FieldType* LeafFieldType<bool>() {
    return Leaf<bool>(FieldKind::Bool);
}
template <> const FieldType* LeafFieldType<float>() {
    return Leaf<float>(FieldKind::Float);
}
template <> const FieldType* LeafFieldType<double>() {
    return Leaf<double>(FieldKind::Double);
}
template <> const FieldType* LeafFieldType<std::string>() {
    return Leaf<std::string>(FieldKind::String);
}
template <> const FieldType* LeafFieldType<Vector2>() {
    return Leaf<Vector2>(FieldKind::Vector2);
}
template <> const FieldType* LeafFieldType<Vector3>() {
    return Leaf<Vector3>(FieldKind::Vector3);
}
template <> const FieldType* LeafFieldType<Vector4>() {
    return Leaf<Vector4>(FieldKind::Vector4);
}
template <> const FieldType* LeafFieldType<Quaternion>() {
    return Leaf<Quaternion>(FieldKind::Quaternion);
}
template <> const FieldType* LeafFieldType<Color>() {
    return Leaf<Color>(FieldKind::Color);
}
template <> const FieldType* LeafFieldType<Color32>() {
    return Leaf<Color32>(FieldKind::Color32);
}
template <> const FieldType* LeafFieldType<Rect>() {
    return Leaf<Rect>(FieldKind::Rect);
}
} // namespace detail

std::string DescribeFieldType(const FieldType& type) {
    switch (type.kind) {
    case FieldKind::Bool:
        return "true or false";
    case FieldKind::Integer: {
        std::string text = "an integer";
        // typeid(void) marks a plain integer. An enum for which the registry gives no names is
        // described as "an integer" too.
        if (type.enumType != typeid(void)) {
            std::string names = TypeRegistry::Get().EnumNames(type.enumType);
            if (!names.empty()) text += " or one of " + names;
        }
        return text;
    }
    case FieldKind::Float:
    case FieldKind::Double:
        return "a number";
    case FieldKind::String:
        return "a string";
    case FieldKind::Vector2:
        return "{x, y} or [x, y]";
    case FieldKind::Vector3:
        return "{x, y, z} or [x, y, z]";
    case FieldKind::Vector4:
        return "{x, y, z, w} or [x, y, z, w]";
    case FieldKind::Quaternion:
        return "Euler degrees {x, y, z} or a quaternion {x, y, z, w}";
    case FieldKind::Color:
        return "{r, g, b, a} with components 0..1 or \"#RRGGBB[AA]\"";
    case FieldKind::Color32:
        return "{r, g, b, a} with components 0..255 or \"#RRGGBB[AA]\"";
    case FieldKind::Rect:
        return "{x, y, width, height} or [x, y, width, height]";
    case FieldKind::Ref:
        return "a reference to " + TypeRegistry::Get().NameOf(type.refType) +
               " ({\"ref\": id}, {\"asset\": \"path\"} or null)";
    case FieldKind::List:
        // Nested lists recurse: a vector of vectors of float reads "a list, each element a list,
        // each element a number".
        return "a list, each element " + DescribeFieldType(*type.element);
    case FieldKind::Record:
        // A record is named but its fields are not expanded, so the text stays finite even for a
        // record that holds a list of itself.
        return "an object of " + TypeRegistry::Get().NameOf(type.recordType);
    }
    return "a value";
}

} // namespace engine
