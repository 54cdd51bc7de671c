#pragma once
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <unistd.h>

namespace engine::testing {

// A fresh directory under the temporary directory ($TMPDIR, else /tmp), removed with everything in it
// at the end. Its name starts with `prefix`, so a directory a crashed test left behind says whose it is.
class TempDirectory {
public:
    explicit TempDirectory(std::string_view prefix = "kestrion-test") {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && base[0] ? base : "/tmp") + "/" + std::string(prefix) + "-XXXXXX";
        if (char* made = mkdtemp(pattern.data())) directory = made;
    }
    ~TempDirectory() {
        std::error_code ignored;
        if (!directory.empty()) std::filesystem::remove_all(directory, ignored);
    }
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;

    // Empty when the directory could not be made.
    const std::string& path() const { return directory; }
    std::string operator/(const std::string& name) const { return directory + "/" + name; }

private:
    std::string directory;
};

} // namespace engine::testing
