/*
 * Makes a uniquely named directory with mkdtemp on construction and deletes its tree on
 * destruction; an empty path stands for a failed creation.
 */
#include "engine/storage/TemporaryDirectory.h"
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace engine {

TemporaryDirectory::TemporaryDirectory(std::string_view prefix) {
    const char* base = std::getenv("TMPDIR");
    std::string pattern =
        std::string(base && base[0] ? base : "/tmp") + "/" + std::string(prefix) + "-XXXXXX";
    // mkdtemp rewrites the X's within pattern itself.
    if (char* made = mkdtemp(pattern.data())) directory = made;
}

TemporaryDirectory::~TemporaryDirectory() {
    std::error_code ignored;
    if (!directory.empty()) std::filesystem::remove_all(directory, ignored);
}

} // namespace engine
