#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Reads back the frame just drawn (the back buffer, before Window::Present) of the current GL
// context, Screen's size.
class Screenshot {
public:
    // RGB pixels, rows from the top, 3 bytes each; false when nothing can be read.
    static bool Capture(std::vector<std::uint8_t>& rgb, int& width, int& height);
    // Writes the frame as a PNG at `path`; false with `error` naming the file and the problem.
    static bool WritePng(const std::string& path, std::string& error);
    // Writes `rgb` (as Capture gives it) as a PNG at `path`, every write and the close checked: a
    // file is either complete or not there (a full disk leaves no partial file behind).
    static bool WritePng(const std::string& path, const std::vector<std::uint8_t>& rgb, int width, int height,
                         std::string& error);
    // As above, logging the error.
    static bool WritePng(const std::string& path);
};

} // namespace engine
