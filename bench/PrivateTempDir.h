#pragma once
// A scratch directory of this process's own under the system's temporary directory, so two benchmark
// runs at once never share (and remove) each other's save files.
#include <filesystem>
#include <string>
#include <string_view>
#include <unistd.h>

inline std::filesystem::path PrivateTempDir(std::string_view name) {
    return std::filesystem::temp_directory_path() / (std::string(name) + "-" + std::to_string(::getpid()));
}
