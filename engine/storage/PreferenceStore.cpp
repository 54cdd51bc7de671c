/*
 * Serves typed and encrypted preferences from a map in memory, loaded from the database at
 * construction. Setters and deletions alter the map and note the key; nothing reaches the disk
 * until a flush, which the destructor also does. A flush looks up each noted key and sends its
 * value, or a deletion if the key is gone, as one transaction. The noted keys are forgotten only
 * after a commit, so a failed flush is repeated in full. Numbers are stored as text and encrypted
 * values as sealed text, all in the same map.
 */
#include "engine/storage/PreferenceStore.h"

#include "engine/core/Log.h"
#include "engine/storage/AsideName.h"
#include "engine/storage/DataDirectory.h"
#include "engine/storage/KeyFile.h"
#include "engine/storage/PreferenceCipher.h"
#include "engine/storage/PreferenceDatabase.h"

#include <charconv>
#include <optional>
#include <set>
#include <sys/stat.h>

namespace engine {
namespace {

std::string Quoted(std::string_view key) {
    std::string text;
    text.reserve(key.size() + 2);
    text.append(1, '\'').append(key).append(1, '\'');
    return text;
}

template <typename Number> bool ParseNumber(const std::string& text, Number& out) {
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, out);
    // The whole text must be the number: "12" passes as an int, while "12a", "3.5", " 12", "" and
    // "3000000000" fail.
    return error == std::errc() && stop == end;
}

// For a float, to_chars gives the shortest text that reads back as the same value, so 0.1f is
// stored as "0.1". Neither conversion depends on the locale.
template <typename Number> std::string FormatNumber(Number value) {
    char text[64];
    auto [end, error] = std::to_chars(text, text + sizeof text, value);
    return error == std::errc() ? std::string(text, end) : std::string();
}

struct DefaultSlot {
    // The log is touched first so that it outlives the default store, whose destructor may report a
    // failed final flush at exit.
    DefaultSlot() { Log::RemoveSink(0); }

    // Unset means DefaultDataDirectory; set but empty means a store kept in memory only.
    std::optional<std::string> directory;
    std::unique_ptr<PreferenceStore> store;
};

DefaultSlot& Slot() {
    // Built on the first call and destroyed at exit, when a store still open is flushed.
    static DefaultSlot slot;
    return slot;
}

} // namespace

struct PreferenceStore::Impl {
    std::string filePath;
    // The working copy: getters read this and not the file.
    PreferenceDatabase::Values values;
    // A key listed here and found in `values` is to be stored; one listed here but not found there
    // is to be deleted.
    std::set<std::string, std::less<>> changed; // keys set or deleted since the last flush
    // Null when there is no data directory.
    std::unique_ptr<PreferenceDatabase> database;
    std::unique_ptr<PreferenceCipher> cipher;

    // The pointer stays good until that entry is erased, since a map does not move its elements.
    const std::string* Find(std::string_view key) const {
        auto found = values.find(key);
        return found == values.end() ? nullptr : &found->second;
    }

    void Store(std::string_view key, std::string value) {
        values.insert_or_assign(std::string(key), std::move(value));
        changed.emplace(key);
    }

    // Copies `value` to a new name derived from `key` and leaves the entry under `key` as it is.
    std::string KeepAside(std::string_view key, const std::string& value) {
        const std::string prefix = std::string(key).append(kAsideInfix);
        std::vector<std::string> kept;
        // The map is sorted, so the names with this prefix lie next to each other.
        for (auto it = values.lower_bound(prefix); it != values.end() && it->first.starts_with(prefix);
             ++it) {
            // Reading the same broken value again returns the copy already made, so repeated reads
            // do not push out older copies.
            if (it->second == value) return it->first;
            kept.push_back(it->first);
        }
        // The names carry the time, so the first in order are the oldest, and a new one must sort last.
        std::string aside = AsideName(key, [&](const std::string& name) {
            return Find(name) != nullptr || (!kept.empty() && name <= kept.back());
        });
        // Makes room for one more: if kKeptAside were 3 with 3 copies kept, i = 0 passes (0 + 3 <=
        // 3) and i = 1 does not, so the oldest goes and the new copy is again the third.
        for (std::size_t i = 0; i + kKeptAside <= kept.size(); ++i)
            Delete(kept[i]);
        Store(aside, value);
        return aside;
    }

    void Delete(std::string_view key) {
        auto found = values.find(key);
        if (found == values.end()) return;
        // Noted before the erase, which destroys the string that `found->first` refers to.
        changed.insert(found->first);
        values.erase(found);
    }

    bool flushFailing = false; // a failed flush was reported; the next failures in a row are not
};

PreferenceStore::PreferenceStore(const std::string& dataDirectory) : impl(std::make_unique<Impl>()) {
    std::string error;
    bool haveDirectory = !dataDirectory.empty() && CreateDirectories(dataDirectory, error);
    if (dataDirectory.empty())
        Log::Error("preferences: no data directory; preferences are kept in memory only this session");
    else if (!haveDirectory)
        Log::Error("preferences: " + error + "; preferences are kept in memory only this session");
    std::string directory =
        dataDirectory.empty() || dataDirectory.back() == '/' ? dataDirectory : dataDirectory + "/";
    impl->filePath = directory + kFileName;
    if (haveDirectory) {
        // Done before this store can create a key file of its own.
        KeyFile::RemoveStaleTemporaries(directory + kKeyFileName);
        impl->database = std::make_unique<PreferenceDatabase>(impl->filePath, impl->values);
        // Needs the database to exist and its values to be loaded.
        ReportLostValues(directory + kKeyFileName);
    }
    // The empty path makes the cipher use a key for this session, so encrypted values still work
    // in memory.
    impl->cipher =
        std::make_unique<PreferenceCipher>(haveDirectory ? directory + kKeyFileName : std::string());
}

void PreferenceStore::ReportLostValues(const std::string& keyFilePath) const {
    struct stat info {};
    // A store emptied through DeleteAll and a flush carries the written mark and is not reported;
    // the message is for a file that has neither mark nor values beside an existing key file.
    if (!impl->database->IsOpen() || impl->database->WasWritten() || !impl->values.empty() ||
        lstat(keyFilePath.c_str(), &info) != 0)
        return;
    Log::Error("preferences: " + impl->filePath + " holds no values, but the key file " + keyFilePath +
               " shows that values were saved here before: the store was emptied or replaced; going on "
               "with an empty store");
}

PreferenceStore::~PreferenceStore() {
    Flush();
}

PreferenceStore& PreferenceStore::Default() {
    DefaultSlot& slot = Slot();
    // The reference returned stays valid until CloseDefault or SetDefaultDataDirectory destroys
    // the store; the next call then opens a new one.
    if (!slot.store)
        slot.store = std::make_unique<PreferenceStore>(slot.directory.value_or(DefaultDataDirectory()));
    return *slot.store;
}

void PreferenceStore::SetDefaultDataDirectory(const std::string& dataDirectory) {
    DefaultSlot& slot = Slot();
    // Flushes and closes the old store in its own directory; the new one is opened at the next
    // Default call.
    slot.store.reset();
    slot.directory = dataDirectory;
}

void PreferenceStore::CloseDefault() {
    Slot().store.reset();
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const std::string* value = impl->Find(key);
    return value ? *value : std::string(defaultValue);
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    impl->Store(key, std::string(value));
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    const std::string* text = impl->Find(key);
    int value = 0;
    if (!text) return defaultValue;
    // Only the text counts, not the setter used: "42" from SetString reads as 42, while "1.5" from
    // SetFloat warns and gives the default.
    if (ParseNumber(*text, value)) return value;
    Log::Warning("preferences: " + Quoted(key) + " does not hold an integer; using " +
                 std::to_string(defaultValue));
    return defaultValue;
}

void PreferenceStore::SetInt(std::string_view key, int value) {
    impl->Store(key, FormatNumber(value));
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    const std::string* text = impl->Find(key);
    float value = 0;
    if (!text) return defaultValue;
    if (ParseNumber(*text, value)) return value;
    Log::Warning("preferences: " + Quoted(key) + " does not hold a number; using " +
                 FormatNumber(defaultValue));
    return defaultValue;
}

void PreferenceStore::SetFloat(std::string_view key, float value) {
    impl->Store(key, FormatNumber(value));
}

std::string PreferenceStore::GetEncryptedString(std::string_view key, std::string_view defaultValue) {
    const std::string* sealed = impl->Find(key);
    if (!sealed) return std::string(defaultValue);
    std::string plain;
    // Without a key nothing is known about the value, so it is left in place and no copy is made.
    if (!impl->cipher->Ready()) {
        Log::Error("preferences: cannot decrypt " + Quoted(key) +
                   " without a usable key; reading it as absent");
        return std::string(defaultValue);
    }
    // The name is part of what was authenticated, so this must pass the same AsideOrigin form that
    // SetEncryptedString seals with.
    if (impl->cipher->Open(AsideOrigin(key), *sealed, plain)) return plain;
    // The copy lets the value outlive a later SetEncryptedString under the same key. Like other
    // changes it reaches the disk with the next flush.
    std::string aside = impl->KeepAside(key, *sealed);
    Log::Error(
        "preferences: the encrypted value of " + Quoted(key) +
        " cannot be decrypted (damaged, or written with another key); reading it as absent and keeping "
        "it as " +
        Quoted(aside));
    return std::string(defaultValue);
}

bool PreferenceStore::SetEncryptedString(std::string_view key, std::string_view value) {
    // On failure an earlier value under `key` stays untouched. True means sealed and held in
    // memory, not yet written.
    if (!impl->cipher->Ready()) {
        Log::Error("preferences: cannot encrypt " + Quoted(key) + " without a usable key; it was not saved");
        return false;
    }
    impl->Store(key, impl->cipher->Seal(AsideOrigin(key), value));
    return true;
}

bool PreferenceStore::HasKey(std::string_view key) const {
    return impl->Find(key) != nullptr;
}

std::vector<std::string> PreferenceStore::KeysStartingWith(std::string_view prefix) const {
    // Returns copies in sorted order, so the caller may delete keys while going through them. An
    // empty prefix gives every key.
    std::vector<std::string> keys;
    for (auto it = impl->values.lower_bound(prefix);
         it != impl->values.end() && it->first.starts_with(prefix); ++it)
        keys.push_back(it->first);
    return keys;
}

std::string PreferenceStore::KeepAside(std::string_view key) {
    const std::string* value = impl->Find(key);
    return value ? impl->KeepAside(key, *value) : std::string();
}

void PreferenceStore::DeleteKey(std::string_view key) {
    impl->Delete(key);
}

void PreferenceStore::DeleteAll() {
    // The names are noted before the map is cleared, because the flush has to name each row that
    // it deletes.
    for (const auto& [key, value] : impl->values)
        impl->changed.insert(key);
    impl->values.clear();
}

bool PreferenceStore::Flush() {
    // True with nothing pending, even for a store that is kept in memory only.
    if (impl->changed.empty()) return true;
    if (!impl->database || !impl->database->IsOpen()) return false;
    std::vector<PreferenceDatabase::Change> changes;
    changes.reserve(impl->changed.size());
    // The changes point into `changed` and `values`, so neither may be altered until Write
    // returns. Find gives null for a deleted key, which Write takes as a deletion.
    for (const std::string& key : impl->changed)
        changes.push_back({&key, impl->Find(key)});
    std::string error;
    if (!impl->database->Write(changes, error)) {
        if (!impl->flushFailing)
            Log::Error("preferences: cannot save " + std::to_string(changes.size()) + " change(s) to " +
                       impl->filePath + ": " + error + "; they are kept and tried again at the next save");
        impl->flushFailing = true;
        return false;
    }
    if (impl->flushFailing)
        Log::Info("preferences: " + impl->filePath + " can be written again; changes saved");
    impl->flushFailing = false;
    // Reached only after the commit; the failure path above keeps the set for the next try.
    impl->changed.clear();
    return true;
}

bool PreferenceStore::IsPersistent() const {
    // Also true for a file opened read-only, where IsWritable is false until a flush manages to
    // reopen it for writing.
    return impl->database && impl->database->IsOpen();
}

bool PreferenceStore::IsWritable() const {
    return impl->database && impl->database->IsWritable();
}

const std::string& PreferenceStore::FilePath() const {
    return impl->filePath;
}

} // namespace engine
