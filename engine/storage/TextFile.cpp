/*
 * Reads a bounded regular file whole into memory, and replaces a file by way of a temporary one
 * renamed over it. Both report failure as false plus a message with the path in it. WriteAll
 * carries the bytes for the replacement and leaves its reason in errno, which the caller turns
 * into text.
 */
#include "engine/storage/TextFile.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

std::string Reason(const std::string& path, const char* what, int code) {
    return path + ": " + what + ": " + std::strerror(code);
}

// "a/b" gives "a", "/b" gives "/", and a bare "b" gives ".", so the result can always be opened as
// a directory.
std::string DirectoryOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

} // namespace

bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t written = write(fd, data.data(), data.size());
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return false;
        // A write that takes nothing would be retried for ever.
        if (written == 0) {
            // A write that returns 0 does not set errno, yet callers read it to explain the
            // failure.
            errno = EIO;
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool ReadTextFile(const std::string& path, std::string& out, std::string& error) {
    out.clear();
    // Without O_NONBLOCK, opening a named pipe waits for a writer that may never come.
    int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        error = Reason(path, "cannot open", errno);
        return false;
    }
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        error = path + ": not a regular file";
        close(fd);
        return false;
    }
    if (static_cast<std::size_t>(info.st_size) > kMaxTextFileSize) {
        error = path + ": larger than " + std::to_string(kMaxTextFileSize) + " bytes";
        close(fd);
        return false;
    }
    out.reserve(static_cast<std::size_t>(info.st_size));
    char chunk[65536];
    for (;;) {
        // The size from fstat is only a snapshot, so the limit is checked again before each read;
        // out passes it by one chunk at most.
        if (out.size() > kMaxTextFileSize) {
            error = path + ": grew past " + std::to_string(kMaxTextFileSize) + " bytes while read";
            close(fd);
            out.clear();
            return false;
        }
        ssize_t got = read(fd, chunk, sizeof chunk);
        if (got < 0) {
            if (errno == EINTR) continue;
            error = Reason(path, "cannot read", errno);
            close(fd);
            out.clear();
            return false;
        }
        if (got == 0) break;
        out.append(chunk, static_cast<std::size_t>(got));
    }
    close(fd);
    return true;
}

bool WriteFileAtomically(const std::string& path, std::string_view contents, std::string& error,
                         mode_t mode) {
    std::string temp = path + ".tmp-XXXXXX";
    int fd = mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        error = Reason(temp, "cannot create", errno);
        return false;
    }
    // The message is built first because close and unlink may overwrite errno.
    auto fail = [&](const char* what) {
        error = Reason(path, what, errno);
        close(fd);
        unlink(temp.c_str());
        return false;
    };
    // mkostemp creates the file with mode 0600, and fchmod, unlike open, is not subject to the
    // umask.
    if (fchmod(fd, mode) != 0) return fail("cannot set mode");
    if (!WriteAll(fd, contents)) return fail("cannot write");
    // The data must reach the disk before the rename, or a crash could leave the name on an
    // incomplete file.
    if (fsync(fd) != 0) return fail("cannot sync");
    // This does not go through fail, which would close the descriptor a second time.
    if (close(fd) != 0) {
        error = Reason(path, "cannot write", errno);
        unlink(temp.c_str());
        return false;
    }
    if (rename(temp.c_str(), path.c_str()) != 0) {
        error = Reason(path, "cannot replace", errno);
        unlink(temp.c_str());
        return false;
    }
    // The rename itself survives a power cut only once the directory is synced.
    int dir = open(DirectoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        fsync(dir);
        close(dir);
    }
    return true;
}

} // namespace engine
