#pragma once
#include "engine/data/FieldType.h"
#include "engine/data/TypeDescription.h"
#include <cstring>
#include <string_view>
#include <tuple>
#include <type_traits>

namespace engine {

class Fields;

// Returned by `f("name", field)`: options of the field just listed.
class FieldOptions {
public:
    // Data written under `oldName` loads into this field too (renamed fields keep old files working).
    FieldOptions& formerly(std::string_view oldName);

private:
    friend class Fields;
    FieldOptions(TypeDescription& description, std::size_t index)
        : description_(description), index_(index) {}
    TypeDescription& description_;
    std::size_t index_;
};

namespace detail {
template <class T>
constexpr bool IsFieldValue = IsLeaf<T> || std::is_integral_v<T> || std::is_enum_v<T> || IsRef<T>::value ||
                              IsVector<T>::value || DescribedRecord<T>;
} // namespace detail

// The list of a type's authored fields and bindable methods, written once in its `Describe`:
//
//     void Describe(engine::Fields& f) override {
//         f("maxHealth", maxHealth);
//         f("splashFX", splashFX).formerly("waterSplashFX");
//         f.Method("PlayGameButtonHandler", &UIMainMenuView::PlayGameButtonHandler);
//     }
//
// That one list serves loading from JSON, writing JSON, cloning (references into the cloned tree
// are remapped) and field-wise copying. Fields must be data members of the described object and
// `Describe` must list the same fields every time and do nothing else: it runs once per type, on
// the first instance the engine meets, and the result is kept.
class Fields {
public:
    // Lists the data member `field` under `name`. See FieldTypeOf for the supported types.
    template <class T> FieldOptions operator()(std::string_view name, T& field) {
        static_assert(detail::IsFieldValue<T>, "unsupported authored field type");
        return Add(name, &field, sizeof(T), FieldTypeOf<T>());
    }

    // Lists a value behind a getter and a setter (a member whose changes must be noticed, such as a
    // transform's local position). Values of leaf types, integers and enums only, since a reference
    // read from a file is set later through its address.
    template <class C, class T, class S>
    FieldOptions Property(std::string_view name, T (C::*getter)() const, void (C::*setter)(S)) {
        using V = std::remove_cvref_t<T>;
        static_assert(std::is_same_v<V, std::remove_cvref_t<S>>, "getter and setter disagree on the type");
        static_assert(detail::IsLeaf<V> || std::is_integral_v<V> || std::is_enum_v<V>,
                      "properties hold leaf values, integers or enums");
        using G = T (C::*)() const;
        using W = void (C::*)(S);
        static_assert(sizeof(G) + sizeof(W) <= sizeof(FieldInfo::accessors));
        FieldInfo info;
        info.name = name;
        info.type = &FieldTypeOf<V>();
        std::memcpy(info.accessors, &getter, sizeof(G));
        std::memcpy(info.accessors + sizeof(G), &setter, sizeof(W));
        info.access = [](const FieldInfo& field, char* base, void (*use)(void*, void*), void* state,
                         bool store) {
            G get;
            W set;
            std::memcpy(&get, field.accessors, sizeof(G));
            std::memcpy(&set, field.accessors + sizeof(G), sizeof(W));
            C* object;
            if constexpr (std::is_base_of_v<Object, C>)
                object = static_cast<C*>(reinterpret_cast<Object*>(base));
            else
                object = reinterpret_cast<C*>(base);
            V value = (object->*get)();
            use(&value, state);
            if (store) (object->*set)(value);
        };
        return Add(std::move(info));
    }

    // Lists a bindable method that data (such as a UI callback list) can name and call through a
    // BoundMethod. It takes no argument, or one argument by value or const reference: a supported
    // field type (an authored argument) or any other type passed by the caller (event data).
    template <class C, class R, class... A> void Method(std::string_view name, R (C::*method)(A...)) {
        AddMethod<C, R (C::*)(A...), A...>(name, method);
    }
    template <class C, class R, class... A> void Method(std::string_view name, R (C::*method)(A...) const) {
        AddMethod<C, R (C::*)(A...) const, A...>(name, method);
    }

private:
    friend class TypeDescription;
    Fields(TypeDescription& description, const char* base, const char* low, const char* high)
        : description_(description), base_(base), low_(low), high_(high) {}

    FieldOptions Add(std::string_view name, const void* address, std::size_t size, const FieldType& type);
    FieldOptions Add(FieldInfo field);
    void Add(MethodInfo method);

    template <class C, class M, class... A> void AddMethod(std::string_view name, M method) {
        static_assert(std::is_base_of_v<Object, C>, "bindable methods belong to components or data assets");
        static_assert(sizeof...(A) <= 1, "bindable methods take at most one argument");
        static_assert(sizeof(M) <= sizeof(MethodInfo::function));
        MethodInfo info;
        info.name = name;
        std::memcpy(info.function, &method, sizeof(M));
        if constexpr (sizeof...(A) == 0) {
            info.invoke = [](const MethodInfo& m, Object& target, const void*) {
                M fn;
                std::memcpy(&fn, m.function, sizeof(M));
                (static_cast<C&>(target).*fn)();
            };
        } else {
            using Param = std::tuple_element_t<0, std::tuple<A...>>;
            using Arg = std::remove_cvref_t<Param>;
            static_assert(!std::is_reference_v<Param> || std::is_const_v<std::remove_reference_t<Param>>,
                          "bindable methods take their argument by value or const reference");
            info.argumentType = typeid(Arg);
            if constexpr (detail::IsFieldValue<Arg>) info.argumentField = &FieldTypeOf<Arg>();
            info.invoke = [](const MethodInfo& m, Object& target, const void* argument) {
                M fn;
                std::memcpy(&fn, m.function, sizeof(M));
                (static_cast<C&>(target).*fn)(*static_cast<const Arg*>(argument));
            };
        }
        Add(std::move(info));
    }

    TypeDescription& description_;
    const char* base_;
    const char* low_; // the described object's bounds, or nullptr when unknown
    const char* high_;
};

namespace detail {
template <class R> const TypeDescription& RecordDescription() {
    static const TypeDescription description = [] {
        R instance{};
        return TypeDescription::OfRecordInstance(
            &instance, sizeof(R), [](void* record, Fields& f) { static_cast<R*>(record)->Describe(f); });
    }();
    return description;
}
} // namespace detail

} // namespace engine
