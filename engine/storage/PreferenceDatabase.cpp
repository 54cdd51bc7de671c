/*
 * Keeps a map of keys and values in an SQLite file. Construction tries to open for reading and
 * writing, replaces a damaged file once, and otherwise falls back to read-only access and then to
 * no connection at all. Each attempt connects, checks the file and loads the pairs into the
 * caller's map, which is left empty if the attempt fails. Later writes take a list of changes and
 * commit them in one transaction, first reopening for writing if only reading worked before. The
 * map is filled only at construction; writes do not read it or refresh it.
 */
#include "engine/storage/PreferenceDatabase.h"

#include "engine/core/Log.h"
#include "engine/storage/AsideName.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

bool Exists(const std::string& path) {
    struct stat info {};
    // lstat does not follow links, so a symbolic link to nothing counts as existing and its name
    // is not taken for free.
    return lstat(path.c_str(), &info) == 0;
}

// Failures that mean the file itself is bad, as opposed to being busy, unreadable or out of space.
bool IsDamage(int code) {
    // Extended codes carry the primary one in the low byte: 267 (SQLITE_CORRUPT_VTAB) & 0xff is
    // 11, SQLITE_CORRUPT.
    int primary = code & 0xff;
    // SQLITE_ERROR counts as damage because a sound database whose `preferences` table lacks our
    // columns fails with it when the SELECT is prepared.
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT ||
           primary == SQLITE_ERROR || primary == SQLITE_SCHEMA || primary == SQLITE_MISMATCH;
}

// Run at each writable open, so it must stay harmless on a store that already has its tables.
// `marks` holds the row 'written' once a Write has committed.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS preferences (key TEXT PRIMARY KEY NOT NULL, value BLOB NOT NULL) WITHOUT "
    "ROWID;"
    "CREATE TABLE IF NOT EXISTS marks (name TEXT PRIMARY KEY NOT NULL) WITHOUT ROWID";

// The file as a URI that opens it without locks or a log, for a directory where neither can be made.
std::string ImmutableUri(const std::string& path) {
    std::string uri = "file:";
    for (char c : path) {
        // These three have a meaning in a URI, so they are escaped: "/a?b" becomes
        // "file:/a%3fb?immutable=1". Left as it is, the '?' would end the path.
        if (c == '%' || c == '?' || c == '#') {
            const char* hex = "0123456789abcdef";
            uri += '%';
            uri += hex[(c >> 4) & 15];
            uri += hex[c & 15];
        } else {
            uri += c;
        }
    }
    return uri + "?immutable=1";
}

// Owns a prepared statement for the length of a scope. If preparing fails, `code` says so and
// `statement` stays null, which sqlite3_finalize accepts.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) { code = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr); }
    ~Statement() { sqlite3_finalize(statement); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    sqlite3_stmt* statement = nullptr;
    int code = SQLITE_OK;
};

// Binds and runs one store (`value` given) or delete statement.
bool Apply(sqlite3_stmt* statement, const std::string& key, const std::string* value) {
    // A statement that has been stepped must be reset before it takes new bindings, as the same
    // one serves many changes.
    sqlite3_reset(statement);
    if (sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC) != SQLITE_OK)
        return false;
    // SQLITE_STATIC makes no copy, so key and value must live until the step below. An empty
    // string still has a non-null pointer and is stored as an empty blob, not as NULL, which the
    // table forbids.
    if (value && sqlite3_bind_blob(statement, 2, value->data(), static_cast<int>(value->size()),
                                   SQLITE_STATIC) != SQLITE_OK)
        return false;
    return sqlite3_step(statement) == SQLITE_DONE;
}

} // namespace

// Closes the handle on every path. SQLite can hand out a handle even when opening fails, and a
// null one is accepted too.
struct PreferenceDatabase::Connection {
    sqlite3* db = nullptr;

    ~Connection() { sqlite3_close_v2(db); }
};

PreferenceDatabase::PreferenceDatabase(std::string filePath, Values& values) : path(std::move(filePath)) {
    std::string reason;
    Outcome outcome = TryOpen(Access::ReadWrite, values, reason);
    if (outcome == Outcome::Damaged) {
        connection.reset();
        values.clear();
        std::string aside, error;
        // TryOpen has closed the file by now, so it is not renamed under an open connection.
        if (!MoveAside(aside, error)) {
            Log::Error("preferences: " + path + " is damaged (" + reason + ") and cannot be moved aside (" +
                       error + "); preferences are kept in memory only this session");
            return;
        }
        Log::Error("preferences: " + path + " is damaged (" + reason + "); moved it to " + aside +
                   " and started a fresh store");
        // Tried once more only: if the fresh file is judged damaged as well, control ends in the
        // last branch with no connection.
        outcome = TryOpen(Access::ReadWrite, values, reason);
    }
    if (outcome == Outcome::Unavailable && Exists(path)) {
        // Saved values that can be read are played with, even when changes cannot be written.
        std::string readOnlyReason;
        // Immutable access ignores the log, so it is tried only when no "-wal" file exists;
        // otherwise commits still in the log would be missing without notice. `reason` keeps the
        // cause of the failed writable open for the message.
        if (TryOpen(Access::ReadOnly, values, readOnlyReason) == Outcome::Opened ||
            (!Exists(path + "-wal") &&
             TryOpen(Access::Immutable, values, readOnlyReason) == Outcome::Opened)) {
            Log::Error("preferences: cannot open " + path + " for writing (" + reason +
                       "); its values are read, but changes are not saved until it can be written again "
                       "(tried at each save)");
            return;
        }
    }
    if (outcome != Outcome::Opened) {
        connection.reset();
        values.clear();
        Log::Error("preferences: cannot open " + path + " (" + reason +
                   "); preferences are kept in memory only this session");
    }
}

// Defined here because unique_ptr needs the complete Connection type to destroy it.
PreferenceDatabase::~PreferenceDatabase() = default;

bool PreferenceDatabase::IsOpen() const {
    return connection != nullptr;
}

bool PreferenceDatabase::IsWritable() const {
    return connection && writable;
}

bool PreferenceDatabase::WasWritten() const {
    return written;
}

PreferenceDatabase::Outcome PreferenceDatabase::TryOpen(Access access, Values& values, std::string& reason) {
    values.clear();
    Outcome outcome = Connect(access, reason);
    if (outcome == Outcome::Opened) outcome = ReadAll(values, reason);
    // Leaves `connection` set only when the values were loaded too, which is what IsOpen reports.
    if (outcome != Outcome::Opened) connection.reset();
    return outcome;
}

PreferenceDatabase::Outcome PreferenceDatabase::Connect(Access access, std::string& reason) {
    // Set before the outcome is known, so it can be true without a connection; IsWritable
    // therefore tests both.
    writable = access == Access::ReadWrite;
    // SQLite would create the file with the umask's mode; the store is private.
    if (writable && !Exists(path)) {
        // SQLite takes an empty file for a new database. A failure here is not handled, since the
        // open below meets the same obstacle and reports it.
        const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd >= 0) close(fd);
    }
    // Becomes `connection` only at the end; each earlier return closes it.
    auto next = std::make_unique<Connection>();
    sqlite3*& db = next->db;
    const int flags = writable                     ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE
                      : access == Access::ReadOnly ? SQLITE_OPEN_READONLY
                                                   : SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
    const std::string name = access == Access::Immutable ? ImmutableUri(path) : path;
    int code = sqlite3_open_v2(name.c_str(), &db, flags, nullptr);
    // SQLite quietly opens a file read-only when the system denies writing, so success alone does
    // not prove that it can be written.
    if (code == SQLITE_OK && writable && sqlite3_db_readonly(db, "main") == 1) {
        reason = "the file is read-only";
        return Outcome::Unavailable;
    }
    if (code == SQLITE_OK) {
        sqlite3_extended_result_codes(db, 1);
        // Another process of the game may hold the file for a moment.
        sqlite3_busy_timeout(db, 2000);
        // The first statement reads the header, so a file that is no database fails here. WAL with
        // full syncing makes each commit atomic and durable.
        code = sqlite3_exec(
            db, writable ? "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL" : "PRAGMA schema_version",
            nullptr, nullptr, nullptr);
    }
    if (code == SQLITE_OK && writable) code = sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) {
        // Without a handle, as when memory ran out, only the code can be turned into a message.
        reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
        return IsDamage(code) ? Outcome::Damaged : Outcome::Unavailable;
    }
    connection = std::move(next);
    return Outcome::Opened;
}

PreferenceDatabase::Outcome PreferenceDatabase::ReadAll(Values& values, std::string& reason) {
    sqlite3* db = connection->db;
    auto fail = [&](int failure) {
        reason = sqlite3_errmsg(db);
        return IsDamage(failure) ? Outcome::Damaged : Outcome::Unavailable;
    };
    int code = SQLITE_OK;
    // Gives a single row "ok" for a sound file, or else rows that describe the faults, of which
    // the first becomes the reason.
    Statement check(db, "PRAGMA quick_check");
    if (check.code != SQLITE_OK) return fail(check.code);
    if ((code = sqlite3_step(check.statement)) != SQLITE_ROW) return fail(code);
    const char* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.statement, 0));
    if (!verdict || std::strcmp(verdict, "ok") != 0) {
        reason = verdict ? verdict : "integrity check failed";
        return Outcome::Damaged;
    }

    Statement all(db, "SELECT key, value FROM preferences");
    if (all.code != SQLITE_OK) return fail(all.code);
    auto column = [&](int index) {
        // The blob is fetched before its size, since fetching may convert the value. A zero-length
        // blob comes back as null and becomes an empty string.
        const void* data = sqlite3_column_blob(all.statement, index);
        auto size = static_cast<std::size_t>(sqlite3_column_bytes(all.statement, index));
        return data ? std::string(static_cast<const char*>(data), size) : std::string();
    };
    while ((code = sqlite3_step(all.statement)) == SQLITE_ROW)
        values.insert_or_assign(column(0), column(1));
    if (code != SQLITE_DONE) {
        // Drops the rows read before the error, so that a partial set is not taken for the whole
        // store.
        values.clear();
        return fail(code);
    }
    // A store from before the marker has none; a read-only one may lack the table.
    Statement marked(db, "SELECT 1 FROM marks WHERE name = 'written'");
    written = marked.code == SQLITE_OK && sqlite3_step(marked.statement) == SQLITE_ROW;
    return Outcome::Opened;
}

bool PreferenceDatabase::OpenForWriting(std::string& error) {
    // Held until the writable connection is ready and put back if it fails, so the store stays
    // open for reading. On success it closes on return. Damage found here only fails the write;
    // the file is not moved.
    std::unique_ptr<Connection> readOnly = std::move(connection);
    if (Connect(Access::ReadWrite, error) == Outcome::Opened) return true;
    connection = std::move(readOnly);
    writable = false;
    return false;
}

bool PreferenceDatabase::MoveAside(std::string& aside, std::string& error) {
    // The name must be free for the log as well, because rename would replace an existing file
    // without asking.
    aside = AsideName(path, [](const std::string& name) { return Exists(name) || Exists(name + "-wal"); });
    if (rename(path.c_str(), aside.c_str()) != 0) {
        error = std::strerror(errno);
        return false;
    }
    // The log belongs to the damaged file; a fresh store must not replay it. The shared-memory index
    // is rebuilt from the log, so it can go.
    std::string log = path + "-wal";
    if (Exists(log) && rename(log.c_str(), (aside + "-wal").c_str()) != 0) unlink(log.c_str());
    unlink((path + "-shm").c_str());
    return true;
}

bool PreferenceDatabase::Write(const std::vector<Change>& changes, std::string& error) {
    if (!connection) {
        error = "the store is not open";
        return false;
    }
    if (!writable && !OpenForWriting(error)) return false;
    sqlite3* db = connection->db;
    // Takes the write lock at once, so another writer is met here and not halfway through the
    // changes.
    if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(db);
        return false;
    }
    Statement store(db, "INSERT OR REPLACE INTO preferences (key, value) VALUES (?1, ?2)");
    Statement erase(db, "DELETE FROM preferences WHERE key = ?1");
    bool ok = store.code == SQLITE_OK && erase.code == SQLITE_OK &&
              sqlite3_exec(db, "INSERT OR IGNORE INTO marks (name) VALUES ('written')", nullptr, nullptr,
                           nullptr) == SQLITE_OK;
    for (std::size_t i = 0; ok && i < changes.size(); ++i)
        ok = Apply(changes[i].value ? store.statement : erase.statement, *changes[i].key, changes[i].value);
    if (ok && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) {
        written = true;
        return true;
    }
    // Copied before the rollback, which would replace the message. The rollback's result is
    // ignored because SQLite may already have rolled back by itself.
    error = sqlite3_errmsg(db);
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

} // namespace engine
