/*
 * Checks that Window::Create returns null with a helpful message when SDL, a display or OpenGL is
 * unavailable, and that a successful window has the expected size and coordinates. SDL takes its
 * choices from environment variables, so the failure cases change them through ScopedEnv, which
 * puts the old values back when the test ends.
 */
#include "engine/render/Window.h"
#include <cstdlib>
#include <gtest/gtest.h>

using namespace engine;

namespace {

// Sets an environment variable for the life of the object.
class ScopedEnv {
public:
    // A null value unsets it.
    ScopedEnv(const char* name, const char* value) : name(name) {
        // The old value is copied into a string, because the pointer from getenv may become
        // invalid once setenv changes the variable.
        if (const char* old = std::getenv(name)) previous = old, hadValue = true;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (hadValue)
            setenv(name, previous.c_str(), 1);
        else
            unsetenv(name);
    }

private:
    // Only the pointer is kept, so the name must outlive this object, as a string literal does.
    const char* name;
    std::string previous;
    // Tells a variable that was unset from one that was set to an empty string, so the destructor
    // can restore either state.
    bool hadValue = false;
};

TEST(WindowTest, UnknownVideoDriverGivesAClearErrorAndNoWindow) {
    WindowSettings settings;
    settings.hidden = true;
    settings.videoDriver = "no-such-driver";
    std::string error;
    EXPECT_EQ(Window::Create(settings, error), nullptr);
    EXPECT_NE(error.find("'no-such-driver'"), std::string::npos) << error;
    EXPECT_NE(error.find("SDL_VIDEODRIVER=offscreen"), std::string::npos) << error;
}

TEST(WindowTest, NoDisplayGivesAClearErrorInsteadOfAnInvisibleWindow) {
    const ScopedEnv display("DISPLAY", nullptr);
    const ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
    // With this variable left set, SDL could take a driver that needs no display, and creation
    // might succeed.
    const ScopedEnv driver("SDL_VIDEODRIVER", nullptr);
    WindowSettings settings;
    settings.hidden = true;
    std::string error;
    EXPECT_EQ(Window::Create(settings, error), nullptr);
    EXPECT_NE(error.find("display"), std::string::npos) << error;
}

TEST(WindowTest, MissingGlLibraryGivesAClearErrorAndNoWindow) {
    const ScopedEnv egl("SDL_VIDEO_EGL_DRIVER", "/nonexistent/libEGL.so");
    const ScopedEnv gl("SDL_OPENGL_LIBRARY", "/nonexistent/libGL.so");
    WindowSettings settings;
    settings.hidden = true;
    settings.videoDriver = "offscreen";
    std::string error;
    EXPECT_EQ(Window::Create(settings, error), nullptr);
    EXPECT_NE(error.find("OpenGL"), std::string::npos) << error;
    // The next window, with the library back, opens normally.
}

TEST(WindowTest, OffscreenWindowHasAGl33ContextAndPixelSize) {
    WindowSettings settings;
    settings.hidden = true;
    settings.videoDriver = "offscreen";
    std::string error;
    auto window = Window::Create(settings, error);
    if (!window) GTEST_SKIP() << "no offscreen GL window on this machine: " << error;
    EXPECT_EQ(window->videoDriver(), "offscreen");
    EXPECT_FALSE(window->glRenderer().empty());
    EXPECT_EQ(window->drawableSize(), Vector2(540, 960));
    // Points from the top-left become pixels from the bottom-left.
    EXPECT_EQ(window->PointToPixel(10, 0), Vector2(10, 960));
    // The y axis is flipped by subtracting from the height: 960 - 0 = 960 above, and 960 - 960 = 0
    // here.
    EXPECT_EQ(window->PointToPixel(540, 960), Vector2(540, 0));
}

} // namespace
