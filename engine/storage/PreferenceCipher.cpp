#include "engine/storage/PreferenceCipher.h"

#include "engine/core/Log.h"
#include "engine/storage/TextFile.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace engine {
namespace {

static_assert(crypto_secretbox_KEYBYTES == 32);

constexpr const char* kKeyVariable = "KESTRION_PREFS_KEY";

std::string_view Trim(std::string_view text) {
    const char* space = " \t\r\n";
    std::size_t first = text.find_first_not_of(space);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

bool DecodeBase64(std::string_view text, unsigned char* out, std::size_t capacity, std::size_t& size,
                  int variant) {
    const char* end = nullptr;
    return sodium_base642bin(out, capacity, text.data(), text.size(), nullptr, &size, &end, variant) == 0 &&
           end == text.data() + text.size();
}

bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        ssize_t written = write(fd, data.data(), data.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        data.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

} // namespace

PreferenceCipher::PreferenceCipher(std::string path) : keyFilePath(std::move(path)) {}

PreferenceCipher::~PreferenceCipher() {
    sodium_memzero(key.data(), key.size());
}

bool PreferenceCipher::ParseKey(std::string_view text, std::array<unsigned char, 32>& out) {
    text = Trim(text);
    std::array<unsigned char, 32> parsed{};
    std::size_t size = 0;
    bool ok = false;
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
    if (ok) out = parsed;
    sodium_memzero(parsed.data(), parsed.size());
    return ok;
}

bool PreferenceCipher::Ready() {
    if (state == State::Unresolved) state = Resolve() ? State::Ready : State::Unavailable;
    return state == State::Ready;
}

bool PreferenceCipher::Resolve() {
    if (sodium_init() < 0) {
        Log::Error("preferences: the crypto library failed to start; encrypted preferences are unavailable");
        return false;
    }
    const char* setting = std::getenv(kKeyVariable);
    if (setting && setting[0] != '\0') {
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
        if (stat(keyFilePath.c_str(), &info) == 0 || errno != ENOENT) return ReadKeyFile();
        KeyFileCreation created = CreateKeyFile();
        if (created != KeyFileCreation::AlreadyThere) return created == KeyFileCreation::Created;
    }
    return ReadKeyFile();
}

bool PreferenceCipher::ReadKeyFile() {
    std::string text, error;
    if (!ReadTextFile(keyFilePath, text, error)) {
        Log::Error("preferences: cannot read the key file " + error +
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

PreferenceCipher::KeyFileCreation PreferenceCipher::CreateKeyFile() {
    std::array<unsigned char, 32> fresh{};
    randombytes_buf(fresh.data(), fresh.size());
    std::string text(fresh.size() * 2 + 1, '\0');
    sodium_bin2hex(text.data(), text.size(), fresh.data(), fresh.size());
    text.back() = '\n';

    // The key is written in full to a private temporary file, which is then linked in place: the
    // key file never exists half written, is never readable by others, and a file that another
    // process linked first is kept (link refuses to replace it).
    std::string temp =
        keyFilePath + ".tmp-" + std::to_string(getpid()) + "-" + std::to_string(randombytes_random());
    int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    int failure = 0;
    if (fd < 0) {
        failure = errno;
    } else {
        if (!WriteAll(fd, text) || fsync(fd) != 0) failure = errno;
        if (close(fd) != 0 && failure == 0) failure = errno;
        if (failure == 0 && link(temp.c_str(), keyFilePath.c_str()) != 0) failure = errno;
        unlink(temp.c_str());
    }
    sodium_memzero(text.data(), text.size());
    if (failure == 0) key = fresh;
    sodium_memzero(fresh.data(), fresh.size());
    if (failure == 0) return KeyFileCreation::Created;
    if (failure == EEXIST) return KeyFileCreation::AlreadyThere;
    Log::Error("preferences: cannot create the key file " + keyFilePath + ": " + std::strerror(failure) +
               "; encrypted preferences are unavailable");
    return KeyFileCreation::Failed;
}

std::string PreferenceCipher::Seal(std::string_view plain) const {
    std::vector<unsigned char> box(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + plain.size());
    unsigned char* nonce = box.data();
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    static const unsigned char nothing = 0; // an empty view may carry a null pointer
    const auto* message = plain.empty() ? &nothing : reinterpret_cast<const unsigned char*>(plain.data());
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES, message, plain.size(), nonce, key.data());
    std::string text(sodium_base64_ENCODED_LEN(box.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(text.data(), text.size(), box.data(), box.size(), sodium_base64_VARIANT_ORIGINAL);
    text.pop_back(); // the terminating NUL
    return text;
}

bool PreferenceCipher::Open(std::string_view sealed, std::string& plain) const {
    if (state != State::Ready || sealed.empty()) return false;
    std::vector<unsigned char> box(sealed.size());
    std::size_t size = 0;
    if (!DecodeBase64(sealed, box.data(), box.size(), size, sodium_base64_VARIANT_ORIGINAL) ||
        size < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES)
        return false;
    const unsigned char* nonce = box.data();
    const unsigned char* cipher = nonce + crypto_secretbox_NONCEBYTES;
    std::size_t cipherSize = size - crypto_secretbox_NONCEBYTES;
    std::string result(cipherSize - crypto_secretbox_MACBYTES, '\0');
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(result.data()), cipher, cipherSize, nonce,
                                   key.data()) != 0)
        return false;
    plain = std::move(result);
    return true;
}

} // namespace engine
