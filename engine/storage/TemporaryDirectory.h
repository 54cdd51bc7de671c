#pragma once
#include <string>
#include <string_view>

namespace engine {

// A fresh directory under the temporary directory ($TMPDIR, else /tmp), removed with everything in it
// when the object goes. Its name starts with `prefix`, so one left behind by a crash says whose it is.
class TemporaryDirectory {
public:
    explicit TemporaryDirectory(std::string_view prefix = "kestrion");
    ~TemporaryDirectory();
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

    // Empty when the directory could not be made.
    const std::string& path() const { return directory; }
    std::string operator/(std::string_view name) const { return directory + "/" + std::string(name); }

private:
    std::string directory;
};

} // namespace engine
