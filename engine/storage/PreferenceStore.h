#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A persistent key-value store of strings (and numbers written as text), kept in an SQLite file
// in the data directory.
//
// Sets and deletes are pending until Flush, which writes all of them in one transaction: a crash
// or a kill at any moment leaves the file with either every pending change or none. Reads see the
// pending values at once. Destroying the store flushes what is pending.
//
// Encrypted values are sealed with an authenticated cipher under a fresh random nonce each, and
// stored as base64 text. The key comes from the environment setting KESTRION_PREFS_KEY (64 hex
// digits, or the base64 form of 32 bytes); when that is unset or empty, from the key file
// `preferences.key` beside the store (64 hex digits), created once with mode 0600 when first needed.
// A malformed key is reported, and encrypted values then read as absent and cannot be set. A value
// that fails to decrypt (tampered with, moved to another key name, or sealed under another key)
// reads as absent, with an error naming its key, and is kept as it was under
// `<key>.damaged-<UTC time>` so that a later write of the key loses nothing; the last kKeptAside
// copies of each key are kept. A copy opens under its origin's name, so renaming it back restores it.
// The key file must be a regular file of this user's that no one else can write; one that others
// can read is tightened to 0600 with a warning.
//
// A store file that is not a usable database is moved aside as `preferences.db.damaged-<UTC time>`,
// reported, and replaced by a fresh one. An empty store beside a key file that was written before
// (a 0-byte or replaced file) is reported. A store that can be read but not written is read, said
// so once, and each Flush tries to write it again. When the store cannot be opened at all (no data
// directory, no access) it keeps values in memory for the session and says so. The store file is
// created with mode 0600, missing directories with 0700.
//
// Main thread only.
class PreferenceStore {
public:
    static constexpr const char* kFileName = "preferences.db";
    static constexpr const char* kKeyFileName = "preferences.key";
    static constexpr const char* kKeyVariable = "KESTRION_PREFS_KEY";
    static constexpr int kKeptAside = 5;

    // Opens (or creates) the store in `dataDirectory`, creating missing directories with mode 0700.
    explicit PreferenceStore(const std::string& dataDirectory);
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // The process-wide store, opened on first use in the directory given to SetDefaultDataDirectory,
    // else in DefaultDataDirectory(). It is flushed when the process exits normally.
    static PreferenceStore& Default();
    // Makes `dataDirectory` the default store's directory (the executable's --data-dir; tests).
    // A default store already open is flushed and closed; the next Default() opens the new one.
    static void SetDefaultDataDirectory(const std::string& dataDirectory);
    // Flushes and closes the default store (on quit); the next Default() opens it again.
    static void CloseDefault();

    // The value under `key`, or `defaultValue` when there is none.
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    void SetString(std::string_view key, std::string_view value);

    // Decimal text. A value that is not a number in range reads as `defaultValue`, with a warning.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    void SetInt(std::string_view key, int value);
    // Shortest text that reads back as the same float.
    float GetFloat(std::string_view key, float defaultValue = 0) const;
    void SetFloat(std::string_view key, float value);

    // The decrypted value under `key`; `defaultValue` when there is none or it cannot be decrypted
    // (then the value is kept aside, a pending change like any set).
    std::string GetEncryptedString(std::string_view key, std::string_view defaultValue = {});
    // Returns false, storing nothing, when no usable key is available (the reason is logged).
    bool SetEncryptedString(std::string_view key, std::string_view value);

    // Copies the value under `key` as it is stored (sealed values stay sealed) to a new key
    // `<key>.damaged-<UTC time>`, unless a copy with the same value is kept already, and drops the
    // oldest copies beyond kKeptAside. Returns the copy's key; empty when `key` holds nothing.
    std::string KeepAside(std::string_view key);

    bool HasKey(std::string_view key) const;
    // Every key that starts with `prefix`, in order.
    std::vector<std::string> KeysStartingWith(std::string_view prefix) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes every pending set and delete in one transaction. Returns true when nothing is pending
    // or all of it was written; false (logged, changes kept pending) otherwise.
    bool Flush();

    // False when the store could not be opened and lives in memory only.
    bool IsPersistent() const;
    // False when changes cannot be written now (read-only or in memory only).
    bool IsWritable() const;
    // The store file ("<dataDirectory>/preferences.db").
    const std::string& FilePath() const;

private:
    struct Impl;
    void ReportLostValues(const std::string& keyFilePath) const;
    std::unique_ptr<Impl> impl;
};

} // namespace engine
