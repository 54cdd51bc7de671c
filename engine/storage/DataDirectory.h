#pragma once
#include <string>

namespace engine {

// Where the game keeps its saved data: `$XDG_DATA_HOME/kestrion` when XDG_DATA_HOME is an absolute
// path, else `$HOME/.local/share/kestrion` (the home directory from the user database when HOME is
// unset). Empty when no home directory can be found. The executable's `--data-dir` replaces it.
std::string DefaultDataDirectory();

// Where the game keeps its log: `$XDG_STATE_HOME/kestrion`, else `$HOME/.local/state/kestrion`; empty
// when no home directory can be found.
std::string DefaultStateDirectory();

// Creates `path` and any missing parents with mode 0700; existing directories are left as they are.
// Returns false with `error` naming the directory that could not be made.
bool CreateDirectories(const std::string& path, std::string& error);

} // namespace engine
