/*
 * Finds, parses and caches resources under one asset root, all held in a single process-wide
 * state. A public load runs an internal loader on a private error list, which checks the cache,
 * locates the file, builds the object and stores it only on success. Object files and data assets
 * can refer to other files, so their loading is tracked on a stack that catches cycles.
 * `ResolveReference` calls the internal loaders directly, so nested errors land in the caller's
 * list and are logged once by the outermost load.
 */
#include "engine/data/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/data/DataAsset.h"
#include "engine/data/FieldCodec.h"
#include "engine/data/ObjectTreeReader.h"
#include "engine/data/ReferenceTarget.h"
#include "engine/data/TextAsset.h"
#include "engine/data/TypeRegistry.h"
#include "engine/storage/Json.h"
#include "engine/storage/TextFile.h"
#include <algorithm>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <unistd.h>
#include <unordered_map>

namespace engine {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

// One entry per pair of extension and type. A type may have several extensions, and these are
// tried in the order they were registered.
struct RegisteredLoader {
    std::string extension;
    std::type_index type;
    Resources::Loader load;
};

// The four caches own their objects, while `paths` only borrows their addresses as keys. An object
// entering a cache must be added to `paths` too, and both have to be emptied together.
struct State {
    // Stored in canonical form, because `FindFile` compares resolved file names against it as a
    // prefix.
    std::string root;
    bool rootChosen = false;
    // `std::less<>` allows lookup by `string_view` without building a string.
    std::map<std::string, std::unique_ptr<DataAsset>, std::less<>> assets;
    std::map<std::string, std::unique_ptr<TextAsset>, std::less<>> texts;
    std::map<std::string, std::unique_ptr<SceneObject>, std::less<>> templates;
    // The type is part of the key, so one path can be cached as two different types without a
    // clash.
    std::map<std::pair<std::type_index, std::string>, std::unique_ptr<Object>> loaded;
    std::unordered_map<const Object*, std::string> paths;
    std::vector<RegisteredLoader> loaders;
    // The files being loaded, outermost first: a file met again is a cycle.
    std::vector<std::string> loading;
};

State& state() {
    // Never destroyed: cached objects must not outlive the engine's own statics at exit.
    static State* s = new State;
    return *s;
}

// Climbs from the executable's directory until one has an "assets" directory. For
// /opt/game/bin/app it tests /opt/game/bin/assets, then /opt/game/assets, and so on up to /assets.
std::string DefaultRoot() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec)
        for (fs::path dir = exe.parent_path(); !dir.empty(); dir = dir.parent_path()) {
            if (fs::is_directory(dir / "assets", ec)) return (dir / "assets").string();
            // The parent of "/" is "/" itself, so without this the loop would not end.
            if (dir == dir.parent_path()) break;
        }
    return (fs::current_path(ec) / "assets").string();
}

// Resolves links and dots even when the tail of the path does not exist, and falls back to the
// text as given if that fails. Trailing slashes are dropped, but a lone "/" is kept.
std::string Canonical(const std::string& directory) {
    std::error_code ec;
    fs::path path = fs::weakly_canonical(fs::absolute(directory, ec), ec);
    std::string text = ec ? directory : path.string();
    while (text.size() > 1 && text.back() == '/')
        text.pop_back();
    return text;
}

// Logs `local` when this is the outermost load (nested loads report to their caller's list), and
// hands the errors to the caller.
void Report(DataErrors& local, DataErrors* errors) {
    // The load has returned and its `LoadingScope` is gone by now, so an empty stack means no
    // other load is waiting for this one.
    if (state().loading.empty()) LogErrors(local);
    if (errors) errors->insert(errors->end(), local.begin(), local.end());
}

// `load` run on an error list of its own, which is then reported as above.
template <class Load> auto Reported(DataErrors* errors, Load load) {
    // A separate list gives the loader somewhere to write when the caller passed null, and keeps
    // the caller's earlier errors out of the log.
    DataErrors local;
    auto result = load(local);
    Report(local, errors);
    return result;
}

// Marks `file` as being loaded while it lives; refuses a file already being loaded (a cycle).
class LoadingScope {
public:
    // When A.json needs B.json and B.json needs A.json again, the message reads "A.json -> B.json
    // -> A.json". A refused scope leaves the stack as it was.
    LoadingScope(const std::string& file, DataErrors& errors) : file_(file) {
        auto& loading = state().loading;
        if (std::find(loading.begin(), loading.end(), file) != loading.end()) {
            std::string chain;
            for (const std::string& f : loading)
                chain += f + " -> ";
            errors.push_back(DataError{file, "", "cycle of nested templates or assets: " + chain + file});
            return;
        }
        loading.push_back(file);
        entered_ = true;
    }
    ~LoadingScope() {
        // Pops only what this scope pushed; a refused scope would otherwise remove another file's
        // entry. Removing the last entry is right as long as scopes end in reverse order of
        // creation.
        if (entered_) state().loading.pop_back();
    }
    bool entered() const { return entered_; }

private:
    std::string file_;
    bool entered_ = false;
};

// Errors carry `display`, the short resource name, rather than the full file name. The depth limit
// makes overly nested JSON fail here as a parse error.
bool ParseFile(const std::string& file, const std::string& display, Json& out, DataErrors& errors) {
    std::string text;
    std::string error;
    if (!ReadTextFile(file, text, error)) {
        errors.push_back(DataError{display, "", error});
        return false;
    }
    if (!ParseJson(text, out, error, ObjectTreeReader::kMaxJsonDepth)) {
        errors.push_back(DataError{display, "", error});
        return false;
    }
    return true;
}

// The resource path plus the extension of the file found: "Paths/Level1.json".
std::string DisplayName(std::string_view path, const std::string& file) {
    return std::string(path) + fs::path(file).extension().string();
}

// The error's file is left empty on purpose: `ResolveReference` takes that as a sign that the path
// is at fault, and fills in the file that holds the reference.
bool Locate(std::string_view path, std::initializer_list<std::string_view> extensions, std::string& file,
            DataErrors& errors) {
    std::string error;
    if (Resources::FindFile(path, extensions, file, error)) return true;
    errors.push_back(DataError{"", "", error});
    return false;
}

DataAsset* LoadAssetFile(std::string_view path, DataErrors& errors) {
    State& s = state();
    // A cache hit returns before the cycle check, so only files that are still unfinished can form
    // a cycle.
    if (auto it = s.assets.find(path); it != s.assets.end()) return it->second.get();
    std::string file;
    if (!Locate(path, {".json"}, file, errors)) return nullptr;
    std::string display = DisplayName(path, file);
    LoadingScope scope(display, errors);
    if (!scope.entered()) return nullptr;
    Json document;
    if (!ParseFile(file, display, document, errors)) return nullptr;

    // The list may already hold errors from an outer load, so success is judged by whether it
    // grew, not by whether it is empty.
    std::size_t errorsBefore = errors.size();
    DataContext context(display, errors);
    if (!document.is_object() || !document.contains("type") || !document["type"].is_string()) {
        context.Error("expected a data asset {\"type\": name, \"fields\": {...}}, got " +
                      FieldCodec::Quote(document));
        return nullptr;
    }
    // Unknown keys do not stop the load at once, so that field errors are reported in the same
    // run; the asset is still dropped at the end.
    for (const auto& [key, value] : document.items())
        if (key != "type" && key != "fields")
            context.Error("unknown key '" + key + "'; a data asset has \"type\" and \"fields\"");
    const std::string& typeName = document["type"].get_ref<const std::string&>();
    const TypeInfo* info = TypeRegistry::Get().Find(typeName);
    if (!info || !info->isDataAsset) {
        // Places the error at the "type" key instead of at the document as a whole.
        DataContext::Scope at(context, "type");
        context.Error(info ? "'" + typeName + "' is a component type, not a data asset"
                           : "unknown data asset type '" + typeName + "'");
        return nullptr;
    }
    std::unique_ptr<DataAsset> asset = info->CreateDataAsset();
    if (document.contains("fields")) {
        DataContext::Scope at(context, "fields");
        FieldCodec::ReadFields(TypeDescription::Of(*asset), FieldBase(*asset), document["fields"], context,
                               info->type);
    }
    // Covers unknown keys, bad fields and errors added by files that the fields refer to. The
    // unfinished asset is freed and nothing is cached, so a later call reads the file again.
    if (errors.size() != errorsBefore) return nullptr;
    asset->SetAssetPath(std::string(path));
    asset->SetName(fs::path(std::string(path)).filename().string());
    // Moving the `unique_ptr` into the cache below does not move the asset itself, so this address
    // stays valid as a key.
    s.paths[asset.get()] = std::string(path);
    return s.assets.emplace(std::string(path), std::move(asset)).first->second.get();
}

// Text is taken as it is and refers to no other file, so no `LoadingScope` is needed.
TextAsset* LoadTextFile(std::string_view path, DataErrors& errors) {
    State& s = state();
    if (auto it = s.texts.find(path); it != s.texts.end()) return it->second.get();
    std::string file;
    if (!Locate(path, {".txt", ".xml", ".json"}, file, errors)) return nullptr;
    auto asset = std::make_unique<TextAsset>();
    std::string error;
    if (!ReadTextFile(file, asset->text, error)) {
        errors.push_back(DataError{DisplayName(path, file), "", error});
        return nullptr;
    }
    asset->SetAssetPath(std::string(path));
    asset->SetName(fs::path(std::string(path)).filename().string());
    s.paths[asset.get()] = std::string(path);
    return s.texts.emplace(std::string(path), std::move(asset)).first->second.get();
}

// Returns what the reader produced even if errors were added, so callers must check the error list
// and discard the trees themselves. Nothing is cached here.
std::vector<std::unique_ptr<SceneObject>> LoadObjectFile(std::string_view path, DataErrors& errors) {
    std::string file;
    if (!Locate(path, {".json"}, file, errors)) return {};
    std::string display = DisplayName(path, file);
    LoadingScope scope(display, errors);
    if (!scope.entered()) return {};
    Json document;
    if (!ParseFile(file, display, document, errors)) return {};
    DataContext context(display, errors);
    return ObjectTreeReader::Read(document, context);
}

SceneObject* LoadTemplateFile(std::string_view path, DataErrors& errors) {
    State& s = state();
    if (auto it = s.templates.find(path); it != s.templates.end()) return it->second.get();
    std::size_t errorsBefore = errors.size();
    std::vector<std::unique_ptr<SceneObject>> roots = LoadObjectFile(path, errors);
    // Any new error rejects the whole template, even if a root was built.
    if (errors.size() != errorsBefore) return nullptr;
    if (roots.size() != 1) {
        errors.push_back(DataError{std::string(path) + ".json", "objects",
                                   "a template has exactly one root object, this file has " +
                                       std::to_string(roots.size())});
        return nullptr;
    }
    // The pointer is taken before ownership moves into the cache, which leaves `roots[0]` null.
    SceneObject* root = roots[0].get();
    s.paths[root] = std::string(path);
    s.templates.emplace(std::string(path), std::move(roots[0]));
    return root;
}

// Refuses paths that are empty, absolute, or step out of the root by "..".
bool CheckPath(std::string_view path, std::string& error) {
    std::string text(path);
    if (text.empty()) {
        error = "empty resource path";
        return false;
    }
    // A NUL character is refused because system calls would end the file name there, opening a
    // different file from the one checked.
    if (text.front() == '/' || text.find('\\') != std::string::npos || text.find('\0') != std::string::npos) {
        error = "resource path '" + text + "' is refused: it must be relative to the asset root, with '/'";
        return false;
    }
    std::size_t start = 0;
    // Walks the segments between slashes. "a/b" gives "a", then "b", and then `start` is 4, past
    // the size of 3. The `<=` matters for "a/": `start` reaches 2, equal to the size, and yields
    // an empty segment that is refused.
    while (start <= text.size()) {
        std::size_t end = std::min(text.find('/', start), text.size());
        std::string_view segment(text.data() + start, end - start);
        if (segment == "..") {
            error = "resource path '" + text + "' is refused: it leaves the asset root";
            return false;
        }
        if (segment.empty() || segment == ".") {
            error = "resource path '" + text + "' is malformed (empty or '.' segment)";
            return false;
        }
        start = end + 1;
    }
    return true;
}

// The first registered loader of this type whose file exists wins, and `file` receives its full
// name. The pointer leads into the `loaders` vector, so adding a loader can invalidate it. The
// reason for a failed search is dropped here and worked out again by the caller.
const RegisteredLoader* FindLoader(std::type_index type, std::string_view path, std::string& file) {
    std::string error;
    for (const RegisteredLoader& loader : state().loaders)
        if (loader.type == type && Resources::FindFile(path, {loader.extension}, file, error)) return &loader;
    return nullptr;
}

// Tells a type nobody loads from one whose file is merely missing, so that the latter can get a
// message listing the names tried.
bool HasLoader(std::type_index type) {
    for (const RegisteredLoader& loader : state().loaders)
        if (loader.type == type) return true;
    return false;
}

Object* LoadWithLoader(std::string_view path, std::type_index type, DataErrors& errors) {
    State& s = state();
    auto key = std::make_pair(type, std::string(path));
    if (auto it = s.loaded.find(key); it != s.loaded.end()) return it->second.get();
    std::string file;
    const RegisteredLoader* loader = FindLoader(type, path, file);
    if (!loader) {
        std::string error;
        // `FindLoader` gives null for a malformed path as well, so the path is checked again to
        // report the real reason.
        if (!CheckPath(path, error)) {
            errors.push_back(DataError{"", "", error});
            return nullptr;
        }
        std::string tried;
        // With loaders for ".png" and ".jpg", the path "Icons/Gun" is listed as "Icons/Gun.png,
        // Icons/Gun.jpg".
        for (const RegisteredLoader& l : s.loaders)
            if (l.type == type) tried += (tried.empty() ? "" : ", ") + std::string(path) + l.extension;
        errors.push_back(DataError{
            "", "", "missing asset '" + std::string(path) + "' (no " + tried + " under the asset root)"});
        return nullptr;
    }
    std::unique_ptr<Object> object = loader->load(file, path, errors);
    // A null result is not cached, so the next request runs the loader again.
    if (!object) return nullptr;
    s.paths[object.get()] = std::string(path);
    return s.loaded.emplace(std::move(key), std::move(object)).first->second.get();
}

// Loads `path` as whatever `type` asks for; see Resources::LoadAs.
Object* LoadFor(std::string_view path, std::type_index type, DataErrors& errors) {
    // The order decides: text and templates have fixed routes, and a registered loader comes
    // before the registry, so it takes over even for a type registered as a data asset or
    // component.
    if (type == typeid(TextAsset)) return LoadTextFile(path, errors);
    if (type == typeid(SceneObject)) return LoadTemplateFile(path, errors);
    if (HasLoader(type)) return LoadWithLoader(path, type, errors);
    const TypeInfo* info = TypeRegistry::Get().Find(type);
    if (type == typeid(DataAsset) || (info && info->isDataAsset)) {
        DataAsset* asset = LoadAssetFile(path, errors);
        // Only this request fails. The asset stays cached and is returned at once when asked for
        // as a type it does match.
        if (asset && info && !info->isInstance(*asset)) {
            errors.push_back(DataError{std::string(path) + ".json", "type",
                                       "the asset is a " + TypeRegistry::Get().NameOf(typeid(*asset)) +
                                           ", not a " + info->name});
            return nullptr;
        }
        return asset;
    }
    if (info && info->isComponent) {
        SceneObject* root = LoadTemplateFile(path, errors);
        if (!root) return nullptr;
        // Only the root's own components are searched, not those of its children. The result
        // belongs to the cached template and lives as long as it does.
        for (const auto& c : root->components())
            if (info->isInstance(*c)) return c.get();
        errors.push_back(
            DataError{std::string(path) + ".json", "", "the template's root has no " + info->name});
        return nullptr;
    }
    errors.push_back(DataError{"", "",
                               "cannot load '" + std::string(path) + "' as a " +
                                   TypeRegistry::Get().NameOf(type) + ": no such resource type"});
    return nullptr;
}

} // namespace

void Resources::SetRoot(const std::string& directory) {
    State& s = state();
    std::string root = Canonical(directory);
    std::error_code ec;
    if (!fs::is_directory(root, ec))
        Log::Error("Resources: asset root '" + directory + "' is not a directory");
    // Choosing the same directory again, even spelled differently, keeps the cache and the
    // pointers already handed out.
    if (s.rootChosen && root == s.root) return;
    // Cache keys are relative paths, so entries from the old root would otherwise answer for files
    // under the new one.
    UnloadAll();
    s.root = root;
    s.rootChosen = true;
}

const std::string& Resources::root() {
    State& s = state();
    // The default is settled on first use, so a `SetRoot` call before any load avoids the search
    // altogether.
    if (!s.rootChosen) {
        s.root = Canonical(DefaultRoot());
        s.rootChosen = true;
    }
    return s.root;
}

// The order of `extensions` is a priority: the first regular file found ends the search. `tried`
// collects the misses for the final message.
bool Resources::FindFile(std::string_view path, std::initializer_list<std::string_view> extensions,
                         std::string& file, std::string& error) {
    if (!CheckPath(path, error)) return false;
    std::string text(path);
    const std::string& base = root();
    std::string tried;
    for (std::string_view extension : extensions) {
        std::string candidate = base + "/" + text + std::string(extension);
        std::error_code ec;
        if (!fs::is_regular_file(candidate, ec)) {
            tried += (tried.empty() ? "" : ", ") + text + std::string(extension);
            continue;
        }
        // A link inside the tree may point anywhere; only files really under the root are served.
        std::string real = fs::canonical(candidate, ec).string();
        // The slash is part of the comparison. With the root /srv/assets, the first 12 characters
        // must be "/srv/assets/", so a link to /srv/assets2/x.json is refused. A refusal ends the
        // search without trying the remaining extensions.
        if (ec || real.compare(0, base.size() + 1, base + "/") != 0) {
            error = "resource path '" + text + "' is refused: it leads outside the asset root";
            return false;
        }
        file = real;
        return true;
    }
    error = "missing asset '" + text + "' (no " + tried + " under the asset root)";
    return false;
}

DataAsset* Resources::LoadAsset(std::string_view path, DataErrors* errors) {
    return Reported(errors, [&](DataErrors& local) { return LoadAssetFile(path, local); });
}

TextAsset* Resources::LoadText(std::string_view path, DataErrors* errors) {
    return Reported(errors, [&](DataErrors& local) { return LoadTextFile(path, local); });
}

SceneObject* Resources::LoadTemplate(std::string_view path, DataErrors* errors) {
    return Reported(errors, [&](DataErrors& local) { return LoadTemplateFile(path, local); });
}

Object* Resources::LoadAs(std::string_view path, std::type_index type, DataErrors* errors) {
    return Reported(errors, [&](DataErrors& local) { return LoadFor(path, type, local); });
}

std::vector<std::unique_ptr<SceneObject>> Resources::LoadObjects(std::string_view path, DataErrors* errors) {
    return Reported(errors, [&](DataErrors& local) {
        std::vector<std::unique_ptr<SceneObject>> roots = LoadObjectFile(path, local);
        // The list is private to this call, so any entry in it comes from this file or one it
        // refers to, and a partly read scene is not handed out.
        if (!local.empty()) roots.clear();
        return roots;
    });
}

void Resources::RegisterLoader(std::string extension, std::type_index type, Loader load) {
    // Replacing a loader keeps its place in the search order. Objects the old one made stay cached
    // until `UnloadAll`.
    for (RegisteredLoader& loader : state().loaders)
        if (loader.extension == extension && loader.type == type) {
            loader.load = std::move(load);
            return;
        }
    state().loaders.push_back(RegisteredLoader{std::move(extension), type, std::move(load)});
}

// Parts inside a template are not in `paths`, so they give an empty string; `ReferenceTo` handles
// those.
std::string Resources::PathOf(const Object& object) {
    auto& paths = state().paths;
    auto it = paths.find(&object);
    return it == paths.end() ? std::string() : it->second;
}

Json Resources::ReferenceTo(const Object& target) {
    auto& paths = state().paths;
    // A cached resource itself needs only its path; anything else must be traced to a template
    // root.
    if (auto it = paths.find(&target); it != paths.end()) return Json{{"asset", it->second}};
    const auto* component = dynamic_cast<const Component*>(&target);
    const SceneObject* object =
        component ? &component->sceneObject() : dynamic_cast<const SceneObject*>(&target);
    if (!object) return nullptr;
    std::string inner;
    const SceneObject* root = object;
    // Builds the path from the inside out and leaves out the root's name, as the search starts
    // below the root. For Gun under Body under the root, `inner` is "Gun", then "Body/Gun". For
    // the root itself it stays empty and "path" is omitted.
    for (; root->parent(); root = root->parent())
        inner = root->name() + (inner.empty() ? "" : "/" + inner);
    auto it = paths.find(root);
    if (it == paths.end()) return nullptr;
    Json reference{{"asset", it->second}};
    if (!inner.empty()) reference["path"] = inner;
    if (component) reference["component"] = TypeRegistry::Get().NameOf(typeid(*component));
    return reference;
}

// Empties the path index together with the caches, as its keys point at the objects being freed.
// Raw pointers returned by earlier loads dangle after this; the root and the registered loaders
// are kept.
void Resources::UnloadAll() {
    State& s = state();
    s.paths.clear();
    s.templates.clear();
    s.assets.clear();
    s.texts.clear();
    s.loaded.clear();
}

Object* Resources::ResolveReference(std::string_view asset, std::string_view objectPath,
                                    std::string_view component, const FieldType& type, DataContext& context) {
    DataErrors& errors = context.errors();
    // Marks where this reference's errors begin, since the list is shared with the file being
    // read.
    std::size_t before = errors.size();
    Object* base;
    switch (type.refTarget) {
    case RefTarget::SceneObject:
    case RefTarget::Component:
        base = LoadTemplateFile(asset, errors);
        break;
    case RefTarget::DataAsset:
        base = LoadFor(asset, type.refType, errors);
        break;
    default: {
        // Ref<Object>: a template when the file holds objects, else a data asset.
        std::string file;
        std::string ignored;
        Json document;
        bool objects = FindFile(asset, {".json"}, file, ignored) && ParseFile(file, "", document, errors) &&
                       document.is_object() && document.contains("objects");
        // Throws away errors from the trial parse, as the real load below reads the file again and
        // reports them itself. With 2 errors before and 1 from the trial, the list goes back from
        // 3 to 2.
        errors.resize(std::min(errors.size(), before));
        base = objects ? static_cast<Object*>(LoadTemplateFile(asset, errors)) : LoadAssetFile(asset, errors);
    }
    }
    // Problems with the path itself belong to the reference; problems inside the file stay its own.
    bool reattributed = false;
    // Only errors added since `before` are looked at, and those that already name a file are left
    // alone. A missing file thus shows up at the field that asked for it.
    for (std::size_t i = before; i < errors.size(); ++i)
        if (errors[i].file.empty()) {
            errors[i].file = context.file();
            errors[i].path = context.path();
            reattributed = true;
        }
    if (!base) {
        // A reattributed error already explains the failure at this field, so the general message
        // is added only when the cause lies in another file.
        if (!reattributed) context.Error("asset '" + std::string(asset) + "' failed to load (see above)");
        return nullptr;
    }
    std::string error;
    // The base loaded, but the path or component inside it, or its type, may still not fit the
    // field.
    Object* target = SelectReferenceTarget(*base, objectPath, component, type, error);
    if (!target) context.Error("asset '" + std::string(asset) + "': " + error);
    return target;
}

} // namespace engine
