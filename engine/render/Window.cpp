/*
 * Owns the SDL window and its OpenGL context and keeps Screen in step with the drawable size.
 * Create starts the video system, picks a driver, opens the window, creates the context and checks
 * its version, in that order. From the moment the Window object exists, each failure simply
 * returns and lets the destructor undo what was done. Window sizes are in points and drawable
 * sizes in pixels; the two differ on high-density displays, and PointToPixel converts between
 * them.
 */
#include "engine/render/Window.h"
#include "engine/ui/Screen.h"
#include <SDL.h>
#include <epoxy/gl.h>

namespace engine {
namespace {

// SDL returns an empty string when it has recorded no error, which would leave the message without
// a reason.
std::string SdlError() {
    const char* text = SDL_GetError();
    return text && *text ? text : "unknown SDL error";
}

// The current SDL_VIDEODRIVER choice, for messages.
std::string RequestedDriver(const WindowSettings& settings) {
    // An empty result means that nobody asked for a driver; Create relies on this to tell a wanted
    // offscreen run from a fallback.
    if (!settings.videoDriver.empty()) return settings.videoDriver;
    const char* env = SDL_getenv("SDL_VIDEODRIVER");
    return env && *env ? env : "";
}

} // namespace

std::unique_ptr<Window> Window::Create(const WindowSettings& settings, std::string& error) {
    const std::string requested = RequestedDriver(settings);
    // The driver asked for wins over an SDL_VIDEODRIVER in the environment.
    if (!settings.videoDriver.empty())
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, settings.videoDriver.c_str(), SDL_HINT_OVERRIDE);
    // One tap is one click: touches keep their mirrored mouse events, SdlEvents drops those; real
    // mouse input is never turned into touches.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    const int initialised = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    // The override is needed only while the video system starts. Resetting it afterwards keeps it
    // from affecting a later start.
    if (!settings.videoDriver.empty()) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (initialised != 0) {
        error = "cannot start the video system" +
                (requested.empty() ? std::string() : " with driver '" + requested + "'") + ": " + SdlError() +
                ". Without a display, run with SDL_VIDEODRIVER=offscreen (or under xvfb-run).";
        return nullptr;
    }

    // Created only after the start succeeded, because the destructor shuts the subsystems down and
    // must not do so for a start that failed.
    auto result = std::unique_ptr<Window>(new Window());
    result->driverName = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    // SDL falls back to drivers without a screen when it finds no display; a window nobody sees
    // is only wanted when asked for by name.
    if (requested.empty() && (result->driverName == "offscreen" || result->driverName == "dummy")) {
        error = "no display found (DISPLAY and WAYLAND_DISPLAY are not set or not reachable). Run with "
                "SDL_VIDEODRIVER=offscreen to render without one (or under xvfb-run).";
        return nullptr;
    }
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both. The reset drops values left by an earlier window.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

    // High-DPI mode lets the drawable have more pixels than the window has points.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    flags |= settings.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    result->window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      settings.width, settings.height, flags);
    if (!result->window) {
        error = "cannot create an OpenGL window on video driver '" + result->driverName + "': " + SdlError();
        return nullptr; // the destructor shuts the video system down again
    }
    result->context = SDL_GL_CreateContext(result->window);
    if (!result->context) {
        error = "cannot create an OpenGL 3.3 core context on video driver '" + result->driverName +
                "': " + SdlError() + ". The graphics driver must support OpenGL 3.3 (Mesa's llvmpipe does).";
        return nullptr;
    }
    // epoxy packs the version as major * 10 + minor, so 3.3 is 33, and 31 is printed as "3.1".
    if (epoxy_gl_version() < 33) {
        error = "the OpenGL context is version " + std::to_string(epoxy_gl_version() / 10) + "." +
                std::to_string(epoxy_gl_version() % 10) + ", 3.3 is needed";
        return nullptr;
    }
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    result->rendererName = renderer ? renderer : "";
    SDL_GL_SetSwapInterval(settings.vsync ? 1 : 0);
    // Gives Screen its size before the first frame or event needs it.
    result->SyncScreen();
    return result;
}

// The context goes before the window it was made for. Either may be null when Create stopped
// early.
Window::~Window() {
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

Vector2 Window::size() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

Vector2 Window::drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

// Scales points to pixels and flips y, since SDL counts from the top and the engine from the
// bottom. With 800 x 600 points on 1600 x 1200 pixels, (100, 50) becomes (200, 1100). A window of
// zero size uses scale 1 instead of dividing by zero.
Vector2 Window::PointToPixel(float x, float y) const {
    const Vector2 points = size();
    const Vector2 pixels = drawableSize();
    const float sx = points.x > 0 ? pixels.x / points.x : 1;
    const float sy = points.y > 0 ? pixels.y / points.y : 1;
    return {x * sx, pixels.y - y * sy};
}

// Returns true only when the size changed. A zero size leaves the last valid one in Screen.
bool Window::SyncScreen() {
    const Vector2 pixels = drawableSize();
    const int w = static_cast<int>(pixels.x), h = static_cast<int>(pixels.y);
    if (w <= 0 || h <= 0 || (w == Screen::width() && h == Screen::height())) return false;
    Screen::SetSize(w, h);
    float dpi = 0;
    const int display = SDL_GetWindowDisplayIndex(window);
    if (display >= 0 && SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) == 0 && dpi > 0) {
        // SDL reports points per inch; the screen is measured in drawable pixels.
        const Vector2 points = size();
        // With 96 reported and two pixels per point, the screen gets 192.
        Screen::SetDpi(points.x > 0 ? dpi * pixels.x / points.x : dpi);
    }
    return true;
}

bool Window::isFullscreen() const {
    // This flag consists of several bits, one shared with exclusive full screen, so the whole mask
    // is compared instead of testing for non-zero.
    return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void Window::SetFullscreen(bool on) {
    SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void Window::Present() {
    SDL_GL_SwapWindow(window);
}

} // namespace engine
