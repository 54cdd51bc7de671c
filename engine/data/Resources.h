#pragma once
#include "engine/data/DataContext.h"
#include "engine/data/DataError.h"
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace engine {

class Object;
class SceneObject;
class Component;
class DataAsset;
class TextAsset;
struct FieldType;

// Authored resources by path: data assets, templates, text, and whatever other modules add loaders
// for (sprites). A path is relative to the asset root, uses '/', and has no extension
// ("Paths/Level1", "Prefabs/Enemies/Plane"). Paths that leave the root (absolute, "..", or a
// symbolic link pointing outside) are refused. Loaded resources are cached and owned here until
// UnloadAll; failures are not cached. Every error is logged (Log::Error) and, when `errors` is
// given, appended to it.
class Resources {
public:
    // The asset root. Default: the "assets" directory beside the executable or in one of its parent
    // directories, else "./assets". Changing it empties the cache.
    static void SetRoot(const std::string& directory);
    static const std::string& root();

    // A data asset of type T (a DataAsset), a text (TextAsset), a template root (SceneObject), a
    // component of a template's root (a Component type, e.g. Load<Level>("Prefabs/Levels/Level1")),
    // or a type a loader was registered for. nullptr when missing, damaged or of another type.
    template <class T> static T* Load(std::string_view path, DataErrors* errors = nullptr) {
        if constexpr (std::is_same_v<T, TextAsset>)
            return LoadText(path, errors);
        else if constexpr (std::is_same_v<T, SceneObject>)
            return LoadTemplate(path, errors);
        else if constexpr (std::is_same_v<T, DataAsset>)
            return LoadAsset(path, errors);
        else
            return dynamic_cast<T*>(LoadAs(path, typeid(T), errors));
    }

    // `<path>.json` holding `{ "type": "...", "fields": {...} }`.
    static DataAsset* LoadAsset(std::string_view path, DataErrors* errors = nullptr);
    // `<path>.txt`, `<path>.xml` or `<path>.json` (first found, in that order), as text.
    static TextAsset* LoadText(std::string_view path, DataErrors* errors = nullptr);
    // `<path>.json` holding `{ "objects": [...] }` with one root object: the root of a live, inactive
    // tree outside any scene (none of its hooks run). Clone it with Instantiate.
    static SceneObject* LoadTemplate(std::string_view path, DataErrors* errors = nullptr);
    // The resource at `path` as a `type` (see Load): a registered data asset or component type,
    // TextAsset, SceneObject, or a type with a registered loader.
    static Object* LoadAs(std::string_view path, std::type_index type, DataErrors* errors = nullptr);

    // Reads the scene or template file `<path>.json` into new detached trees (not cached): all of
    // them, or none when anything in the file is wrong. Scenes load through this.
    static std::vector<std::unique_ptr<SceneObject>> LoadObjects(std::string_view path,
                                                                 DataErrors* errors = nullptr);

    // Makes files with `extension` (".png") loadable as `type` (a Sprite): `load` gets the file's
    // full name and the resource path, returns the object or nullptr after adding errors. Registering
    // the same extension and type again replaces the loader.
    using Loader = std::function<std::unique_ptr<Object>(const std::string& file, std::string_view path,
                                                         DataErrors& errors)>;
    static void RegisterLoader(std::string extension, std::type_index type, Loader load);

    // The resource path an object was loaded from (a data asset, a loaded object or a template
    // root); empty when it is not a cached resource.
    static std::string PathOf(const Object& object);
    // How a data file refers to `target`: {"asset": path}, with "path"/"component" for parts of a
    // template; null when it is not part of a cached resource.
    static nlohmann::ordered_json ReferenceTo(const Object& target);

    // Frees every cached resource (tests, tools). Refs to them read null afterwards.
    static void UnloadAll();

    // The file for resource `path` with one of `extensions` (".json"), checked to lie under the root.
    // False with `error` set when the path is refused or no such file exists.
    static bool FindFile(std::string_view path, std::initializer_list<std::string_view> extensions,
                         std::string& file, std::string& error);

    // Resolves `{"asset": path, "path": objectPath, "component": name}` for a field of `type`.
    // Errors of the referenced file are added to `context` too, then the reference's own error.
    static Object* ResolveReference(std::string_view asset, std::string_view objectPath,
                                    std::string_view component, const FieldType& type, DataContext& context);
};

} // namespace engine
