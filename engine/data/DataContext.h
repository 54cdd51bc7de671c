#pragma once
#include "engine/data/DataError.h"
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

class Object;
struct FieldType;

// A reference to an object of the same file, read before that object exists. The loader sets it
// once the whole tree is built.
struct PendingReference {
    void* ref = nullptr; // the Ref field to set; stays put until the load ends
    const FieldType* type = nullptr;
    std::string path; // JSON path, for errors
    long long id = 0;
    std::string objectPath; // "Body/Gun": a part of a nested template instance
    std::string component;  // a component type name
};

// The state of reading or writing one data file: its name, the JSON path being visited (for
// messages such as "objects[3].components[1].maxHealth"), the errors found so far, and the
// references that wait for their targets (read) or the local ids of the written objects (write).
class DataContext {
public:
    DataContext(std::string file, DataErrors& errors) : file_(std::move(file)), errors_(errors) {}

    const std::string& file() const { return file_; }
    const std::string& path() const { return path_; }
    DataErrors& errors() { return errors_; }
    // Records an error at the current path, or at `path` when given.
    void Error(std::string message);
    void ErrorAt(std::string path, std::string message);

    // Appends ".key" or "[index]" to the path while it lives.
    class Scope {
    public:
        Scope(DataContext& context, std::string_view key);
        Scope(DataContext& context, std::size_t index);
        ~Scope() { context_.path_.resize(length_); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        DataContext& context_;
        std::size_t length_;
    };

    // Reading: whether `{"ref": id}` may appear (scene and template files), and the references
    // read so far.
    bool allowLocalReferences = false;
    std::vector<PendingReference> pendingReferences;

    // Writing: the ids under which objects of the written tree appear.
    std::unordered_map<const Object*, long long> localIds;

private:
    std::string file_;
    std::string path_;
    DataErrors& errors_;
};

// Clone remapping: references to an original inside the cloned tree become references to its clone;
// every other reference is kept as it is. A flat sorted list: one allocation per clone, not one
// per object.
class CopyContext {
public:
    void Add(const Object* original, Object* clone) {
        pairs_.emplace_back(original, clone);
        sorted_ = false;
    }
    // The clone of `original`, or `original` itself when it is not part of the cloned tree.
    Object* Map(Object* original) const;
    void Reserve(std::size_t count) { pairs_.reserve(count); }

private:
    mutable std::vector<std::pair<const Object*, Object*>> pairs_;
    mutable bool sorted_ = true;
};

} // namespace engine
