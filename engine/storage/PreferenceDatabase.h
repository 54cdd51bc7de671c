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

    // Opens or creates the file (mode 0600) at `path` and reads every pair into `values`. A file that
    // is not a usable database is moved aside and replaced by a fresh one (reported with Log::Error).
    // A file that can be read but not written (read-only directory or file system, full disk) is
    // opened read-only: IsWritable() is false (reported) and each Write tries to open it for writing
    // again. When the file cannot be opened at all, IsOpen() is false (also reported) and `values`
    // is empty.
    PreferenceDatabase(std::string path, Values& values);
    ~PreferenceDatabase();
    PreferenceDatabase(const PreferenceDatabase&) = delete;
    PreferenceDatabase& operator=(const PreferenceDatabase&) = delete;

    bool IsOpen() const;
    bool IsWritable() const;
    // True when a Write ever committed to this file (a marker row says so), so an empty store that
    // should not be empty can be told from a new one.
    bool WasWritten() const;
    // Applies all `changes` in one transaction, or none of them (false, `error` says why).
    bool Write(const std::vector<Change>& changes, std::string& error);

private:
    struct Connection;

    enum class Outcome { Opened, Damaged, Unavailable };
    enum class Access { ReadWrite, ReadOnly, Immutable };
    Outcome TryOpen(Access access, Values& values, std::string& reason);
    Outcome Connect(Access access, std::string& reason);
    Outcome ReadAll(Values& values, std::string& reason);
    bool OpenForWriting(std::string& error);
    bool MoveAside(std::string& aside, std::string& error);

    std::string path;
    std::unique_ptr<Connection> connection;
    bool writable = false;
    bool written = false;
};

} // namespace engine
