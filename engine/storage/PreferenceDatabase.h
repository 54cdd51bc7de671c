#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// The SQLite file under a PreferenceStore: one table of key and value, written in whole
// transactions with full syncing in WAL mode, so a killed process leaves the last committed state.
class PreferenceDatabase {
public:
    using Values = std::map<std::string, std::string, std::less<>>;
    // A pending change: store `*value` under `*key`, or delete `*key` when `value` is null.
    struct Change {
        const std::string* key;
        const std::string* value;
    };

    // Opens or creates the file at `path` and reads every pair into `values`. A file that is not a
    // usable database is moved aside and replaced by a fresh one (reported with Log::Error). When the
    // file cannot be opened at all, IsOpen() is false (also reported) and `values` is empty.
    PreferenceDatabase(std::string path, Values& values);
    ~PreferenceDatabase();
    PreferenceDatabase(const PreferenceDatabase&) = delete;
    PreferenceDatabase& operator=(const PreferenceDatabase&) = delete;

    bool IsOpen() const;
    // Applies all `changes` in one transaction, or none of them (false, `error` says why).
    bool Write(const std::vector<Change>& changes, std::string& error);

private:
    struct Connection;

    enum class Outcome { Opened, Damaged, Unavailable };
    Outcome TryOpen(Values& values, std::string& reason);
    bool MoveAside(std::string& aside, std::string& error);

    std::string path;
    std::unique_ptr<Connection> connection;
};

} // namespace engine
