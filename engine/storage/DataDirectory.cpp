/*
 * Works out per-user directories from the environment, with the user database as second source for
 * the home, and creates directory chains. The Default functions only build a path;
 * CreateDirectories makes it exist. A missing home travels up as an empty string, which
 * CreateDirectories rejects.
 */
#include "engine/storage/DataDirectory.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace engine {
namespace {

std::string HomeDirectory() {
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return home;
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when it has no limit to report. The entry's strings point into this buffer,
    // so the result is copied out before it goes.
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir &&
        found->pw_dir[0] == '/')
        return found->pw_dir;
    return {};
}

bool MakeDirectory(const std::string& path, std::string& error) {
    if (mkdir(path.c_str(), 0700) == 0) return true;
    // Saved because the stat call below may overwrite errno.
    int mkdirError = errno;
    struct stat info {};
    // stat follows links, so a link to a directory is accepted too.
    if (mkdirError == EEXIST && stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) return true;
    error = "cannot create directory " + path + ": " +
            (mkdirError == EEXIST ? std::string("a file of that name exists") : std::strerror(mkdirError));
    return false;
}

// `$<variable>/kestrion`, else `<home>/<fallback>/kestrion`. The XDG base directory rules say
// relative values are to be ignored.
std::string XdgDirectory(const char* variable, const char* fallback) {
    const char* base = std::getenv(variable);
    if (base && base[0] == '/') return std::string(base) + "/kestrion";
    std::string home = HomeDirectory();
    if (home.empty()) return {};
    return home + "/" + fallback + "/kestrion";
}

} // namespace

std::string DefaultDataDirectory() {
    return XdgDirectory("XDG_DATA_HOME", ".local/share");
}

std::string DefaultStateDirectory() {
    return XdgDirectory("XDG_STATE_HOME", ".local/state");
}

bool CreateDirectories(const std::string& path, std::string& error) {
    if (path.empty()) {
        error = "no directory given";
        return false;
    }
    // Starting at 1 skips the root slash, and the test skips doubled ones: "/a//b" makes "/a",
    // then "/a//b" after the loop.
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1))
        if (path[slash - 1] != '/' && !MakeDirectory(path.substr(0, slash), error)) return false;
    return path.back() == '/' || MakeDirectory(path, error);
}

} // namespace engine
