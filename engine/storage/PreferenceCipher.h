#pragma once
#include "engine/storage/KeyFile.h"
#include <array>
#include <string>
#include <string_view>

namespace engine {

// Seals and opens the store's encrypted values: authenticated encryption under a 32-byte key with
// the value's key name as associated data (so a value moved to another name no longer opens), a
// fresh random nonce per value, text out ("2:" and base64). The key is found on first need (see
// PreferenceStore for where it comes from) and wiped from memory on destruction.
class PreferenceCipher {
public:
    // `keyFilePath` is where the key file lives or is created when the environment gives no key;
    // empty for a store without a directory, which then uses a key of its own for the session.
    explicit PreferenceCipher(std::string keyFilePath);
    ~PreferenceCipher();
    PreferenceCipher(const PreferenceCipher&) = delete;
    PreferenceCipher& operator=(const PreferenceCipher&) = delete;

    // True when a usable key is at hand; the first call finds it and logs why when there is none.
    bool Ready();
    // "2:" and base64 of nonce and ciphertext of `plain` stored under `name`. Requires Ready().
    std::string Seal(std::string_view name, std::string_view plain) const;
    // False when `sealed` is not something Seal made for `name` with this key (or there is no key).
    // Values of the older form, base64 without the prefix and sealed without a name, still open.
    bool Open(std::string_view name, std::string_view sealed, std::string& plain) const;

    // Reads a key written as 64 hex digits or base64 of 32 bytes (surrounding whitespace ignored).
    static bool ParseKey(std::string_view text, std::array<unsigned char, 32>& key);

private:
    enum class State { Unresolved, Ready, Unavailable };

    bool Resolve();
    bool LoadOrCreateKeyFile();
    bool ReadKeyFile();
    KeyFile::Creation CreateKeyFile();

    std::string keyFilePath;
    State state = State::Unresolved;
    std::array<unsigned char, 32> key{};
};

} // namespace engine
