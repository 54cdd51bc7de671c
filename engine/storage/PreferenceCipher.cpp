/*
 * Encrypts and decrypts single text values under one key that is looked up lazily. The first Ready
 * call settles the key: from the environment if set there, else random for a store without a key
 * file path, else from the key file, which is created if absent. That result is kept for the
 * object's lifetime, failure included. Sealing and opening share one layout, nonce then ciphertext
 * with its tag, and the text prefix chooses the algorithm when opening. Buffers that held key
 * material are wiped once used.
 */
#include "engine/storage/PreferenceCipher.h"

#include "engine/core/Log.h"
#include "engine/storage/KeyFile.h"

#include <cerrno>
#include <cstdlib>
#include <sodium.h>
#include <sys/stat.h>
#include <vector>

namespace engine {
namespace {

// The key array's size is written as a plain 32 in the header; this ties it to what the older
// form's cipher reads.
static_assert(crypto_secretbox_KEYBYTES == 32);

constexpr const char* kKeyVariable = "KESTRION_PREFS_KEY";
// Marks a value sealed with its key name as associated data; values without it are the older form,
// sealed without the name, which are still read.
constexpr const char* kBoundPrefix = "2:";

// An empty view may carry a null pointer, which the cipher functions do not take.
const unsigned char* Bytes(std::string_view text) {
    // The byte is never read, because the length passed along with it is 0.
    static const unsigned char nothing = 0;
    return text.empty() ? &nothing : reinterpret_cast<const unsigned char*>(text.data());
}

std::string_view Trim(std::string_view text) {
    const char* space = " \t\r\n";
    std::size_t first = text.find_first_not_of(space);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

bool DecodeBase64(std::string_view text, unsigned char* out, std::size_t capacity, std::size_t& size,
                  int variant) {
    const char* end = nullptr;
    // The decoder can stop early at a character it does not know, so the end is compared too and
    // trailing text makes the decoding fail.
    return sodium_base642bin(out, capacity, text.data(), text.size(), nullptr, &size, &end, variant) == 0 &&
           end == text.data() + text.size();
}

} // namespace

PreferenceCipher::PreferenceCipher(std::string path) : keyFilePath(std::move(path)) {}

PreferenceCipher::~PreferenceCipher() {
    // sodium_memzero is not optimized away, as a plain memset before destruction could be.
    sodium_memzero(key.data(), key.size());
}

bool PreferenceCipher::ParseKey(std::string_view text, std::array<unsigned char, 32>& out) {
    text = Trim(text);
    std::array<unsigned char, 32> parsed{};
    std::size_t size = 0;
    bool ok = false;
    // Length alone picks the format: 32 bytes are 64 hex digits, but 44 base64 characters with
    // padding or 43 without, so the two cannot be confused.
    if (text.size() == 64) {
        const char* end = nullptr;
        ok = sodium_hex2bin(parsed.data(), parsed.size(), text.data(), text.size(), nullptr, &size, &end) ==
                 0 &&
             end == text.data() + text.size() && size == parsed.size();
    } else {
        ok = (DecodeBase64(text, parsed.data(), parsed.size(), size, sodium_base64_VARIANT_ORIGINAL) ||
              DecodeBase64(text, parsed.data(), parsed.size(), size,
                           sodium_base64_VARIANT_ORIGINAL_NO_PADDING)) &&
             size == parsed.size();
    }
    // `out` is written only on success, so a malformed text leaves the caller's key as it was.
    if (ok) out = parsed;
    sodium_memzero(parsed.data(), parsed.size());
    return ok;
}

bool PreferenceCipher::Ready() {
    // Both outcomes are final, so the key file is not looked for again and the reason for a
    // failure is logged once.
    if (state == State::Unresolved) state = Resolve() ? State::Ready : State::Unavailable;
    return state == State::Ready;
}

bool PreferenceCipher::Resolve() {
    // Must come before the random and cipher calls below; a repeated call returns 1, which is no
    // failure.
    if (sodium_init() < 0) {
        Log::Error("preferences: the crypto library failed to start; encrypted preferences are unavailable");
        return false;
    }
    const char* setting = std::getenv(kKeyVariable);
    if (setting && setting[0] != '\0') {
        // A malformed setting ends the search. Going on to the key file would seal values under a
        // key other than the one the user meant to give.
        if (ParseKey(setting, key)) return true;
        Log::Error(std::string(kKeyVariable) +
                   " is malformed (expected 64 hex digits or the base64 form of 32 bytes); encrypted "
                   "preferences are unavailable");
        return false;
    }
    if (keyFilePath.empty()) {
        // Nothing outlives this session, so a key of its own is enough.
        randombytes_buf(key.data(), key.size());
        return true;
    }
    return LoadOrCreateKeyFile();
}

bool PreferenceCipher::LoadOrCreateKeyFile() {
    // Two tries: another process may create the file between our look and our create.
    for (int attempt = 0; attempt < 2; ++attempt) {
        struct stat info {};
        // Only a file known to be missing is created. With any other error, such as a directory
        // that may not be searched, ReadKeyFile runs into the same trouble and reports it.
        if (stat(keyFilePath.c_str(), &info) == 0 || errno != ENOENT) return ReadKeyFile();
        const KeyFile::Creation created = CreateKeyFile();
        if (created != KeyFile::Creation::AlreadyThere) return created == KeyFile::Creation::Created;
    }
    // Reached when creation twice found the name taken, for instance by a symbolic link to
    // nothing: stat calls it missing while link calls it present. The read then logs the error.
    return ReadKeyFile();
}

bool PreferenceCipher::ReadKeyFile() {
    std::string text, error;
    if (!KeyFile::Read(keyFilePath, text, error)) {
        Log::Error("preferences: cannot use the key file " + error +
                   "; encrypted preferences are unavailable");
        return false;
    }
    bool ok = ParseKey(text, key);
    sodium_memzero(text.data(), text.size());
    if (!ok)
        Log::Error("preferences: the key file " + keyFilePath +
                   " is malformed (expected 64 hex digits); encrypted preferences are unavailable");
    return ok;
}

KeyFile::Creation PreferenceCipher::CreateKeyFile() {
    std::array<unsigned char, 32> fresh{};
    randombytes_buf(fresh.data(), fresh.size());
    // Room for 64 digits and the NUL that sodium_bin2hex writes, which the newline then replaces.
    std::string text(fresh.size() * 2 + 1, '\0');
    sodium_bin2hex(text.data(), text.size(), fresh.data(), fresh.size());
    text.back() = '\n';

    std::string error;
    const KeyFile::Creation created = KeyFile::Create(keyFilePath, text, error);
    sodium_memzero(text.data(), text.size());
    // Taken over only once the file holds it. If another process was first, this key is dropped
    // and the caller reads theirs.
    if (created == KeyFile::Creation::Created) key = fresh;
    sodium_memzero(fresh.data(), fresh.size());
    if (created == KeyFile::Creation::Failed)
        Log::Error("preferences: " + error + "; encrypted preferences are unavailable");
    return created;
}

std::string PreferenceCipher::Seal(std::string_view name, std::string_view plain) const {
    constexpr std::size_t nonceSize = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
    // The box is a 24-byte nonce, the ciphertext and a 16-byte tag: 5 bytes of text make 45, or 60
    // base64 characters, 62 with the prefix.
    std::vector<unsigned char> box(nonceSize + crypto_aead_xchacha20poly1305_ietf_ABYTES + plain.size());
    unsigned char* nonce = box.data();
    randombytes_buf(nonce, nonceSize);
    // The name is authenticated but not stored in the box, so Open must be given the same bytes.
    crypto_aead_xchacha20poly1305_ietf_encrypt(nonce + nonceSize, nullptr, Bytes(plain), plain.size(),
                                               Bytes(name), name.size(), nullptr, nonce, key.data());
    std::string text(sodium_base64_ENCODED_LEN(box.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(text.data(), text.size(), box.data(), box.size(), sodium_base64_VARIANT_ORIGINAL);
    text.pop_back(); // the terminating NUL
    return kBoundPrefix + text;
}

bool PreferenceCipher::Open(std::string_view name, std::string_view sealed, std::string& plain) const {
    if (state != State::Ready || sealed.empty()) return false;
    const bool bound = sealed.starts_with(kBoundPrefix);
    if (bound) sealed.remove_prefix(std::string_view(kBoundPrefix).size());
    // Decoded base64 is shorter than its text, so the text's length is room enough.
    std::vector<unsigned char> box(sealed.size());
    std::size_t size = 0;
    const std::size_t nonceSize =
        bound ? crypto_aead_xchacha20poly1305_ietf_NPUBBYTES : crypto_secretbox_NONCEBYTES;
    constexpr std::size_t macSize = crypto_secretbox_MACBYTES;
    static_assert(macSize == crypto_aead_xchacha20poly1305_ietf_ABYTES);
    // The length check keeps the subtractions below from wrapping. Exactly 40 bytes is valid and
    // opens to an empty string.
    if (!DecodeBase64(sealed, box.data(), box.size(), size, sodium_base64_VARIANT_ORIGINAL) ||
        size < nonceSize + macSize)
        return false;
    const unsigned char* nonce = box.data();
    const unsigned char* cipher = nonce + nonceSize;
    const std::size_t cipherSize = size - nonceSize;
    // Decrypted into a local string, so `plain` is unchanged when authentication fails.
    std::string result(cipherSize - macSize, '\0');
    auto* out = reinterpret_cast<unsigned char*>(result.data());
    const int failed =
        bound ? crypto_aead_xchacha20poly1305_ietf_decrypt(out, nullptr, nullptr, cipher, cipherSize,
                                                           Bytes(name), name.size(), nonce, key.data())
              : crypto_secretbox_open_easy(out, cipher, cipherSize, nonce, key.data());
    if (failed != 0) return false;
    plain = std::move(result);
    return true;
}

} // namespace engine
