#pragma once
#include "engine/math/Vector2.h"
#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

struct WindowSettings {
    std::string title = "Kestrion";
    // Size in screen points (the drawable may have more pixels on high-DPI displays).
    int width = 540;
    int height = 960;
    bool resizable = true;
    bool fullscreen = false; // desktop full screen
    bool vsync = true;
    bool hidden = false;
    // The SDL video driver ("x11", "wayland", "offscreen"); empty: SDL's choice (SDL_VIDEODRIVER).
    // Only the first window of a process picks it.
    std::string videoDriver;
};

// An SDL window with an OpenGL 3.3 core context, current on the calling thread. The viewport
// follows the drawable size in pixels (SyncScreen keeps Screen in step with it).
class Window {
public:
    // Opens the window. On failure returns nullptr and sets `error` to what went wrong and what to
    // try (no display, no such video driver, no GL 3.3 context); nothing is left open.
    static std::unique_ptr<Window> Create(const WindowSettings& settings, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* handle() const { return window; }
    // The video driver in use and the GL implementation ("llvmpipe (LLVM 15.0.6, 256 bits)").
    const std::string& videoDriver() const { return driverName; }
    const std::string& glRenderer() const { return rendererName; }

    // Size in points, and of the drawable in pixels.
    Vector2 size() const;
    Vector2 drawableSize() const;
    // Window points to pixels from the bottom-left corner (pointer positions).
    Vector2 PointToPixel(float x, float y) const;
    // Sets Screen's size to the drawable size when it differs; true when it changed.
    bool SyncScreen();

    bool isFullscreen() const;
    void SetFullscreen(bool on);
    void ToggleFullscreen() { SetFullscreen(!isFullscreen()); }

    // Shows the frame drawn into the back buffer.
    void Present();

private:
    Window() = default;

    SDL_Window* window = nullptr;
    void* context = nullptr;
    std::string driverName;
    std::string rendererName;
};

} // namespace engine
