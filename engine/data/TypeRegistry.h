#pragma once
#include "engine/data/DataError.h"
#include <cstddef>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

class Object;
class SceneObject;
class Component;
class Transform;
class DataAsset;

// A registered component or data asset type: its name in data files and how to make one.
struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::size_t size = 0;
    bool isComponent = false;
    bool isDataAsset = false;
    // Transform or a subclass (LayoutRect): in a data file it replaces the object's default transform.
    bool isTransform = false;
    Object* (*create)() = nullptr;                      // a new default-constructed instance
    bool (*isInstance)(const Object& object) = nullptr; // object is this type or a subclass

    std::unique_ptr<Object> Create() const;
    // nullptr when this is not a component (or data asset) type.
    std::unique_ptr<Component> CreateComponent() const;
    std::unique_ptr<DataAsset> CreateDataAsset() const;
};

// The process-wide list of the types data files may name. Each module registers its own in one
// `RegisterTypes(engine::TypeRegistry&)` function called at start-up; nothing registers itself.
class TypeRegistry {
public:
    static TypeRegistry& Get();

    // Registers component or data asset type T (default constructible) under `name`. Registering the
    // same type under the same name again does nothing; reusing a name or a type otherwise is a bug.
    template <class T> const TypeInfo& Register(std::string name) {
        static_assert(std::is_base_of_v<Component, T> || std::is_base_of_v<DataAsset, T>,
                      "only components and data assets are registered");
        static_assert(std::is_default_constructible_v<T>, "registered types are default constructible");
        TypeInfo info;
        info.name = std::move(name);
        info.type = typeid(T);
        info.size = sizeof(T);
        info.isComponent = std::is_base_of_v<Component, T>;
        info.isDataAsset = std::is_base_of_v<DataAsset, T>;
        info.isTransform = std::is_base_of_v<Transform, T>;
        info.create = []() -> Object* { return new T(); };
        info.isInstance = [](const Object& object) { return dynamic_cast<const T*>(&object) != nullptr; };
        return Add(std::move(info));
    }

    // Names for the values of enum E, so data files may write "Fast" instead of 1.
    template <class E> void RegisterEnum(std::initializer_list<std::pair<std::string_view, E>> names) {
        static_assert(std::is_enum_v<E>);
        auto& list = enums_[typeid(E)];
        list.clear();
        for (const auto& [name, value] : names)
            list.emplace_back(std::string(name), static_cast<long long>(value));
    }

    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;
    template <class T> const TypeInfo* Find() const { return Find(typeid(T)); }
    // The registered type of `object`'s dynamic type, or nullptr.
    const TypeInfo* TypeOf(const Object& object) const;

    // The enum value named `name`; false when E has no registered names or no such name.
    bool FindEnumValue(std::type_index enumType, std::string_view name, long long& value) const;
    // The registered names of an enum, for messages ("Default, Fast"); empty when none.
    std::string EnumNames(std::type_index enumType) const;

    // The registered name of `type`, else a readable C++ name ("PlayerManager").
    std::string NameOf(std::type_index type) const;

    const std::vector<std::unique_ptr<TypeInfo>>& types() const { return types_; }

    // A check run on every tree read from a scene or template file once its references are
    // resolved (the UI module binds callback lists to their methods). Errors it adds fail the load.
    // Adding the same check again does nothing.
    using TreeCheck = bool (*)(const SceneObject& root, const std::string& file, DataErrors& errors);
    void AddTreeCheck(TreeCheck check) {
        for (TreeCheck existing : treeChecks_)
            if (existing == check) return;
        treeChecks_.push_back(check);
    }
    const std::vector<TreeCheck>& treeChecks() const { return treeChecks_; }

    // How data files may name physics layers ("layer": "Enemy"): set by the physics module. The
    // function returns -1 for unknown names.
    void SetLayerNames(int (*nameToLayer)(std::string_view name)) { layerNames_ = nameToLayer; }
    // The layer named `name`, or -1.
    int FindLayer(std::string_view name) const { return layerNames_ ? layerNames_(name) : -1; }

private:
    const TypeInfo& Add(TypeInfo info);

    std::vector<std::unique_ptr<TypeInfo>> types_;
    std::map<std::string, const TypeInfo*, std::less<>> byName_;
    std::unordered_map<std::type_index, const TypeInfo*> byType_;
    std::unordered_map<std::type_index, std::vector<std::pair<std::string, long long>>> enums_;
    int (*layerNames_)(std::string_view) = nullptr;
    std::vector<TreeCheck> treeChecks_;
};

} // namespace engine
