#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {

// Where and why a JSON text failed to parse. Lines and columns count from 1; columns count
// characters (UTF-8 code points), so they match what an editor shows.
struct JsonError {
    int line = 0;
    int column = 0;
    std::string message;

    // "line 3, column 7: syntax error while parsing object key - unexpected '}'; ..."
    std::string ToString() const;
};

// How deep lists and objects may nest in a document by default. Deeper documents are refused before
// they are parsed, since copying, comparing or writing a JSON value recurses once per level.
inline constexpr int kMaxJsonDepth = 256;

// Parses one JSON document (nothing but whitespace may follow it). On failure `out` is left
// unchanged and `error` tells where. `ordered_json` keeps object keys in the order written.
// A document nested deeper than `maxDepth` and a number too large for a double are errors too.
bool ParseJson(std::string_view text, nlohmann::ordered_json& out, JsonError& error,
               int maxDepth = kMaxJsonDepth);
bool ParseJson(std::string_view text, nlohmann::json& out, JsonError& error, int maxDepth = kMaxJsonDepth);
// As above, with the error as text ("line 3, column 7: ...").
bool ParseJson(std::string_view text, nlohmann::ordered_json& out, std::string& error,
               int maxDepth = kMaxJsonDepth);
bool ParseJson(std::string_view text, nlohmann::json& out, std::string& error, int maxDepth = kMaxJsonDepth);

// Reads and parses the file at `path`; the error names the file ("path: line 3, column 7: ...").
bool ReadJsonFile(const std::string& path, nlohmann::ordered_json& out, std::string& error);
bool ReadJsonFile(const std::string& path, nlohmann::json& out, std::string& error);

// True when lists and objects nest more than `maxDepth` levels in `value` (a scalar is level 0).
// Walks without recursing.
bool JsonNestsDeeperThan(const nlohmann::ordered_json& value, int maxDepth);

// Compact JSON text (no spaces). Strings that are not valid UTF-8 have the bad bytes replaced by
// U+FFFD rather than failing.
std::string DumpJson(const nlohmann::ordered_json& value);
std::string DumpJson(const nlohmann::json& value);

} // namespace engine
