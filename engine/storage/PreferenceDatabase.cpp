#include "engine/storage/PreferenceDatabase.h"

#include "engine/core/Log.h"
#include "engine/storage/AsideName.h"

#include <cerrno>
#include <cstring>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

bool Exists(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0;
}

// Failures that mean the file itself is bad, as opposed to being busy, unreadable or out of space.
bool IsDamage(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT ||
           primary == SQLITE_ERROR || primary == SQLITE_SCHEMA || primary == SQLITE_MISMATCH;
}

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
    sqlite3_reset(statement);
    if (sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC) != SQLITE_OK)
        return false;
    if (value && sqlite3_bind_blob(statement, 2, value->data(), static_cast<int>(value->size()),
                                   SQLITE_STATIC) != SQLITE_OK)
        return false;
    return sqlite3_step(statement) == SQLITE_DONE;
}

} // namespace

struct PreferenceDatabase::Connection {
    sqlite3* db = nullptr;

    ~Connection() { sqlite3_close_v2(db); }
};

PreferenceDatabase::PreferenceDatabase(std::string filePath, Values& values) : path(std::move(filePath)) {
    std::string reason;
    Outcome outcome = TryOpen(values, reason);
    if (outcome == Outcome::Damaged) {
        connection.reset();
        values.clear();
        std::string aside, error;
        if (!MoveAside(aside, error)) {
            Log::Error("preferences: " + path + " is damaged (" + reason + ") and cannot be moved aside (" +
                       error + "); preferences are kept in memory only this session");
            return;
        }
        Log::Error("preferences: " + path + " is damaged (" + reason + "); moved it to " + aside +
                   " and started a fresh store");
        outcome = TryOpen(values, reason);
    }
    if (outcome != Outcome::Opened) {
        connection.reset();
        values.clear();
        Log::Error("preferences: cannot open " + path + " (" + reason +
                   "); preferences are kept in memory only this session");
    }
}

PreferenceDatabase::~PreferenceDatabase() = default;

bool PreferenceDatabase::IsOpen() const {
    return connection != nullptr;
}

PreferenceDatabase::Outcome PreferenceDatabase::TryOpen(Values& values, std::string& reason) {
    values.clear();
    connection = std::make_unique<Connection>();
    sqlite3*& db = connection->db;
    int code = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    auto fail = [&](int failure) {
        reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(failure);
        return IsDamage(failure) ? Outcome::Damaged : Outcome::Unavailable;
    };
    if (code != SQLITE_OK) return fail(code);
    sqlite3_extended_result_codes(db, 1);
    // Another process of the game may hold the file for a moment.
    sqlite3_busy_timeout(db, 2000);

    // The first statement reads the header, so a file that is no database fails here. WAL with full
    // syncing makes each commit atomic and durable.
    if ((code =
             sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL", nullptr, nullptr, nullptr)))
        return fail(code);

    Statement check(db, "PRAGMA quick_check");
    if (check.code != SQLITE_OK) return fail(check.code);
    if ((code = sqlite3_step(check.statement)) != SQLITE_ROW) return fail(code);
    const char* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.statement, 0));
    if (!verdict || std::strcmp(verdict, "ok") != 0) {
        reason = verdict ? verdict : "integrity check failed";
        return Outcome::Damaged;
    }

    const char* schema = "CREATE TABLE IF NOT EXISTS preferences "
                         "(key TEXT PRIMARY KEY NOT NULL, value BLOB NOT NULL) WITHOUT ROWID";
    if ((code = sqlite3_exec(db, schema, nullptr, nullptr, nullptr))) return fail(code);

    Statement all(db, "SELECT key, value FROM preferences");
    if (all.code != SQLITE_OK) return fail(all.code);
    auto column = [&](int index) {
        const void* data = sqlite3_column_blob(all.statement, index);
        auto size = static_cast<std::size_t>(sqlite3_column_bytes(all.statement, index));
        return data ? std::string(static_cast<const char*>(data), size) : std::string();
    };
    while ((code = sqlite3_step(all.statement)) == SQLITE_ROW)
        values.insert_or_assign(column(0), column(1));
    if (code != SQLITE_DONE) {
        values.clear();
        return fail(code);
    }
    return Outcome::Opened;
}

bool PreferenceDatabase::MoveAside(std::string& aside, std::string& error) {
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
    sqlite3* db = connection->db;
    if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(db);
        return false;
    }
    Statement store(db, "INSERT OR REPLACE INTO preferences (key, value) VALUES (?1, ?2)");
    Statement erase(db, "DELETE FROM preferences WHERE key = ?1");
    bool ok = store.code == SQLITE_OK && erase.code == SQLITE_OK;
    for (std::size_t i = 0; ok && i < changes.size(); ++i)
        ok = Apply(changes[i].value ? store.statement : erase.statement, *changes[i].key, changes[i].value);
    if (ok && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    error = sqlite3_errmsg(db);
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

} // namespace engine
