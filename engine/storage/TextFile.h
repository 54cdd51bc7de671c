#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace engine {

// Writes all of `data` to the descriptor `fd`, going on after short and interrupted writes. False
// with errno set when a write fails.
bool WriteAll(int fd, std::string_view data);

// The largest file ReadTextFile takes: far beyond any data file, well below what would exhaust memory.
inline constexpr std::size_t kMaxTextFileSize = std::size_t{64} << 20;

// Reads the whole file at `path` into `out`. Returns false with `error` naming the file and the
// reason (missing, not a regular file, larger than kMaxTextFileSize, unreadable); `out` is left
// empty then. A named pipe or device is refused at once, never waited on.
bool ReadTextFile(const std::string& path, std::string& out, std::string& error);

// Replaces the file at `path` with `contents` so that a reader (or a crash at any moment) sees
// either the old file or the complete new one: writes a temporary file beside it, syncs it,
// renames it over `path` and syncs the directory. The new file gets `mode`. Returns false with
// `error` set, leaving the old file untouched, when any step fails.
bool WriteFileAtomically(const std::string& path, std::string_view contents, std::string& error,
                         mode_t mode = 0644);

} // namespace engine
