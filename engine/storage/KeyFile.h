#pragma once
#include <string>
#include <string_view>

namespace engine {

// The file that holds the store's key, beside the store. It is a few bytes of text in a regular file
// of this user's, mode 0600. Reading never blocks (a named pipe in its place is refused, not waited
// on) and never takes more than kMaxSize bytes.
class KeyFile {
public:
    static constexpr std::size_t kMaxSize = 256;
    enum class Creation { Created, AlreadyThere, Failed };

    // Reads the file at `path` into `text`. Refuses (false, `error` names the file and the reason) a
    // file that is missing, not a regular file, owned by another user, writable by group or others,
    // or larger than kMaxSize. A file that group or others can read is tightened to 0600 with a warning.
    static bool Read(const std::string& path, std::string& text, std::string& error);

    // Creates the file at `path` holding `text`, mode 0600, never half written: the text goes to a
    // private temporary file that is then linked in place. An existing file is kept (AlreadyThere).
    // On failure `error` says why.
    static Creation Create(const std::string& path, std::string_view text, std::string& error);

    // Removes temporary files that a Create of `path` left behind when its process was killed: those
    // of processes no longer running, and any older than a minute.
    static void RemoveStaleTemporaries(const std::string& path);
};

} // namespace engine
