/*
 * Turns the back buffer into a PNG file. Capture reads the pixels and puts them top row first, and
 * the WritePng overloads lead down to the one that encodes in memory and writes the file. Failures
 * come back as false, with a message from the overloads that take one. It needs the GL context
 * current, after drawing and before the buffers are swapped, because a swap leaves the back buffer
 * undefined.
 */
#include "engine/render/Screenshot.h"
#include "engine/core/Log.h"
#include "engine/storage/TextFile.h"
#include "engine/ui/Screen.h"
#include <algorithm>
#include <epoxy/gl.h>
#include <filesystem>
#include <stb_image_write.h>

namespace engine {

// Takes the size from Screen, which must therefore match the window's drawable size. The flip
// swaps rows in pairs: with height 5, rows 0 and 4, then 1 and 3, while row 2 stays.
bool Screenshot::Capture(std::vector<std::uint8_t>& rgb, int& width, int& height) {
    width = Screen::width();
    height = Screen::height();
    if (width <= 0 || height <= 0) return false;
    const std::size_t row = static_cast<std::size_t>(width) * 3;
    rgb.resize(row * static_cast<std::size_t>(height));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    // Rows of 3-byte pixels are not 4-byte aligned in general.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    if (glGetError() != GL_NO_ERROR) return false;
    // GL reads bottom row first; images are stored top row first.
    for (int y = 0; y < height / 2; ++y)
        std::swap_ranges(rgb.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(y)),
                         rgb.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(y + 1)),
                         rgb.begin() +
                             static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(height - 1 - y)));
    return true;
}

bool Screenshot::WritePng(const std::string& path, std::string& error) {
    std::vector<std::uint8_t> rgb;
    int width = 0, height = 0;
    if (!Capture(rgb, width, height)) {
        error = path + ": the frame cannot be read back";
        return false;
    }
    return WritePng(path, rgb, width, height, error);
}

bool Screenshot::WritePng(const std::string& path, const std::vector<std::uint8_t>& rgb, int width,
                          int height, std::string& error) {
    // A bare file name has an empty parent and means the working directory. A missing directory is
    // reported, not created.
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty() && !std::filesystem::is_directory(parent)) {
        error = path + ": no such directory " + parent.string();
        return false;
    }
    // stb's own file writer checks no write; the image is encoded in memory and written with checks.
    std::string png;
    // The lambda captures nothing, so it converts to the plain function pointer stb takes; the
    // string travels through the context pointer.
    auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                                   static_cast<std::size_t>(size));
    };
    if (!stbi_write_png_to_func(append, &png, width, height, 3, rgb.data(), width * 3)) {
        error = path + ": the image cannot be encoded";
        return false;
    }
    return WriteFileAtomically(path, png, error);
}

bool Screenshot::WritePng(const std::string& path) {
    std::string error;
    if (WritePng(path, error)) return true;
    Log::Error("screenshot " + error);
    return false;
}

} // namespace engine
