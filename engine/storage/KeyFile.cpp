/*
 * Reads and writes a small secret text file and clears up after interrupted writes. Reading opens
 * the file once and checks owner, mode and size on that descriptor, so the file checked is the
 * file read even if the path is replaced meanwhile. Creation fills a temporary file whose name
 * carries the process id, then links it to its final name. The cleanup reads that id back to tell
 * abandoned files from those in use, so the layout of the name must stay the same in both.
 */
#include "engine/storage/KeyFile.h"

#include "engine/core/Log.h"
#include "engine/storage/TextFile.h"

#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

constexpr const char* kTemporaryInfix = ".tmp-";

// Reads at most `limit` + 1 bytes, so that a larger file is seen without reading it whole.
bool ReadAtMost(int fd, std::size_t limit, std::string& text) {
    // One byte over the limit: for 256, a result of 257 bytes tells the caller that the file is
    // too large.
    text.assign(limit + 1, '\0');
    std::size_t size = 0;
    while (size < text.size()) {
        // read may return less than asked, so only 0 means the end of the file.
        ssize_t got = read(fd, text.data() + size, text.size() - size);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return false;
        if (got == 0) break;
        size += static_cast<std::size_t>(got);
    }
    text.resize(size);
    return true;
}

// Why the opened file cannot hold our key, or empty when it can; tightens a readable one.
std::string Refusal(int fd, const std::string& path) {
    struct stat info {};
    if (fstat(fd, &info) != 0) return std::strerror(errno);
    if (!S_ISREG(info.st_mode)) return "not a regular file";
    if (info.st_uid != geteuid()) return "owned by another user (uid " + std::to_string(info.st_uid) + ")";
    if (info.st_mode & (S_IWGRP | S_IWOTH)) return "others can write it";
    if (info.st_size > static_cast<off_t>(KeyFile::kMaxSize))
        return std::to_string(info.st_size) + " bytes, more than a key needs";
    // Unlike write access, read access does not refuse the key: if fchmod fails, the warning is
    // all that happens.
    if (info.st_mode & (S_IRGRP | S_IROTH)) {
        const bool tightened = fchmod(fd, 0600) == 0;
        Log::Warning("preferences: the key file " + path + " was readable by others; " +
                     (tightened ? "made it readable by you only"
                                : "cannot tighten it: " + std::string(std::strerror(errno))));
    }
    return {};
}

// The process id in a temporary name "<key file>.tmp-<pid>-<random>", or 0.
pid_t TemporaryOwner(std::string_view name, std::string_view prefix) {
    if (!name.starts_with(prefix)) return 0;
    name.remove_prefix(prefix.size());
    pid_t pid = 0;
    const auto [stop, error] = std::from_chars(name.data(), name.data() + name.size(), pid);
    // With prefix "k.tmp-", the name "k.tmp-412-9" gives 412, while "k.tmp-412" gives 0 for want
    // of the dash, as does an id too large for pid_t. The end is tested before `*stop` is read.
    return error == std::errc() && stop != name.data() + name.size() && *stop == '-' ? pid : 0;
}

} // namespace

bool KeyFile::Read(const std::string& path, std::string& text, std::string& error) {
    text.clear();
    // O_NONBLOCK lets the open of a named pipe return at once, so that Refusal can reject it by
    // type.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        error = path + ": " + std::strerror(errno);
        return false;
    }
    std::string refusal = Refusal(fd, path);
    if (refusal.empty() && !ReadAtMost(fd, kMaxSize, text)) refusal = std::strerror(errno);
    if (refusal.empty() && text.size() > kMaxSize)
        refusal = "it grew past " + std::to_string(kMaxSize) + " bytes";
    close(fd);
    if (refusal.empty()) return true;
    // Wiped first, since clear only resets the length and leaves the bytes in the buffer.
    sodium_memzero(text.data(), text.size());
    text.clear();
    error = path + ": " + refusal;
    return false;
}

KeyFile::Creation KeyFile::Create(const std::string& path, std::string_view text, std::string& error) {
    // link refuses to replace a file that another process linked first, so that one is kept.
    const std::string temp =
        path + kTemporaryInfix + std::to_string(getpid()) + "-" + std::to_string(randombytes_random());
    int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    int failure = 0;
    if (fd < 0) {
        failure = errno;
    } else {
        // Synced before the link, so the final name never appears ahead of the contents.
        if (!WriteAll(fd, text) || fsync(fd) != 0) failure = errno;
        if (close(fd) != 0 && failure == 0) failure = errno;
        if (failure == 0 && link(temp.c_str(), path.c_str()) != 0) failure = errno;
        // After a successful link the file has two names, and dropping this one leaves the key
        // under `path`.
        unlink(temp.c_str());
    }
    if (failure == 0) return Creation::Created;
    if (failure == EEXIST) return Creation::AlreadyThere;
    error = "cannot create the key file " + path + ": " + std::strerror(failure);
    return Creation::Failed;
}

void KeyFile::RemoveStaleTemporaries(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    // The slash stays, so "/k" is looked up in "/" and not in an empty name.
    const std::string directory = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const std::string prefix = (slash == std::string::npos ? path : path.substr(slash + 1)) + kTemporaryInfix;
    DIR* listing = opendir(directory.c_str());
    if (!listing) return;
    const std::time_t now = std::time(nullptr);
    while (const dirent* entry = readdir(listing)) {
        const pid_t owner = TemporaryOwner(entry->d_name, prefix);
        struct stat info {};
        if (owner <= 0 || fstatat(dirfd(listing), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
        // Signal 0 delivers nothing and only asks whether the process exists. The age rule covers
        // an id since taken over by another process.
        const bool ownerGone = kill(owner, 0) != 0 && errno == ESRCH;
        if (S_ISREG(info.st_mode) && (ownerGone || now - info.st_mtime > 60))
            unlinkat(dirfd(listing), entry->d_name, 0);
    }
    closedir(listing);
}

} // namespace engine
