/*
 * Keeps the process-wide settings in one function-local static and opens links for the game. A
 * link is first checked against a short list of schemes, then goes to the installed opener or,
 * without one, to xdg-open in a detached process. Failures to open are logged and returned as
 * false, not thrown.
 */
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>

namespace engine {
namespace {

struct AppState {
    int targetFrameRate = -1;
    bool quitting = false;
    Application::UrlOpener opener;
};

AppState& State() {
    static AppState state;
    return state;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

// Only web and mail links go to the desktop opener: other schemes (file:, custom handlers) could
// open local files or programs.
bool IsAllowedUrl(std::string_view url) {
    static constexpr std::string_view schemes[] = {"http://", "https://", "mailto:"};
    bool schemeOk = false;
    for (std::string_view scheme : schemes)
        if (StartsWithNoCase(url, scheme) && url.size() > scheme.size()) schemeOk = true;
    if (!schemeOk) return false;
    // The cast keeps UTF-8 bytes (0x80 and up) from comparing as negative and being refused as
    // control characters.
    for (char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
    return true;
}

// Runs `xdg-open url` with the URL as its one argument (no shell), detached: the intermediate child
// exits at once so nothing is left to reap, and a close-on-exec pipe tells whether exec succeeded.
bool RunDesktopOpener(const std::string& url) {
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0) {
        Log::Error(std::string("OpenURL: cannot create a pipe: ") + std::strerror(errno));
        return false;
    }
    pid_t child = fork();
    if (child < 0) {
        close(pipeFds[0]);
        close(pipeFds[1]);
        Log::Error(std::string("OpenURL: cannot start xdg-open: ") + std::strerror(errno));
        return false;
    }
    if (child == 0) {
        close(pipeFds[0]);
        pid_t grandchild = fork();
        if (grandchild == 0) {
            // A session of its own keeps signals sent from the game's terminal away from the
            // opener.
            setsid();
            char program[] = "xdg-open";
            char* argv[] = {program, const_cast<char*>(url.c_str()), nullptr};
            execvp(program, argv);
            int error = errno;
            ssize_t ignored = write(pipeFds[1], &error, sizeof error);
            (void)ignored;
            // _exit, as exit would run the exit handlers and flush the stdio buffers copied from
            // the parent.
            _exit(127);
        }
        if (grandchild < 0) {
            int error = errno;
            ssize_t ignored = write(pipeFds[1], &error, sizeof error);
            (void)ignored;
        }
        _exit(0);
    }
    // The read below ends only when every write end is closed, so the parent's copy has to go
    // first.
    close(pipeFds[1]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    int error = 0;
    ssize_t got;
    do {
        got = read(pipeFds[0], &error, sizeof error);
    } while (got < 0 && errno == EINTR);
    close(pipeFds[0]);
    // A successful exec closes the pipe unwritten and read gives 0; a whole int is the errno of
    // the failed fork or exec. True therefore means started, not that a page opened.
    if (got == static_cast<ssize_t>(sizeof error)) {
        Log::Error(std::string("OpenURL: cannot run xdg-open: ") + std::strerror(error));
        return false;
    }
    return true;
}

} // namespace

void Application::SetTargetFrameRate(int fps) {
    State().targetFrameRate = fps <= 0 ? -1 : fps;
}

int Application::targetFrameRate() {
    return State().targetFrameRate;
}

void Application::Quit() {
    State().quitting = true;
}

bool Application::IsQuitting() {
    return State().quitting;
}

bool Application::OpenURL(const std::string& url) {
    if (!IsAllowedUrl(url)) {
        std::string shown = url;
        for (char& c : shown)
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
        Log::Error("OpenURL: refused '" + shown +
                   "': only http, https and mailto links without spaces or control characters are opened");
        return false;
    }
    AppState& s = State();
    // An installed opener, too, sees only URLs that passed the check.
    return s.opener ? s.opener(url) : RunDesktopOpener(url);
}

void Application::SetUrlOpener(UrlOpener opener) {
    State().opener = std::move(opener);
}

void Application::Reset() {
    State() = AppState{};
}

} // namespace engine
