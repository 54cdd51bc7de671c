#pragma once
#include <functional>
#include <string>

namespace engine {

// Process-wide application settings and services.
class Application {
public:
    // Frames per second the windowed driver aims for; -1 (default) means as fast as the display allows.
    static void SetTargetFrameRate(int fps);
    static int targetFrameRate();
    // Asks the driver to stop after the current frame.
    static void Quit();
    static bool IsQuitting();

    // Opens `url` in the desktop's browser or mail program. Only http, https and mailto URLs without
    // control characters or spaces are accepted; others are refused with a logged error. Returns true
    // when the URL was handed to the opener.
    static bool OpenURL(const std::string& url);
    // Replaces the opener: the default runs `xdg-open <url>` directly (no shell, detached). Headless
    // drivers and tests install one that logs; pass nullptr to restore the default.
    using UrlOpener = std::function<bool(const std::string& url)>;
    static void SetUrlOpener(UrlOpener opener);

    // Back to defaults (tests).
    static void Reset();
};

} // namespace engine
