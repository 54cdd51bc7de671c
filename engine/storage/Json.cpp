/*
 * Parses and writes JSON through nlohmann and turns its exceptions into a line, a column and a
 * message. A parse first scans the raw text for nesting depth and only then runs the library
 * parser. The overloads with text errors wrap the JsonError form, and the file readers put the
 * path in front of a parse error. Templates hold the shared logic, and the public overloads pick
 * json or ordered_json.
 */
#include "engine/storage/Json.h"

#include "engine/storage/JsonLocator.h"
#include "engine/storage/TextFile.h"

#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

namespace engine {
namespace {

// Drops nlohmann's "[json.exception.parse_error.101] parse error at line 1, column 2: " prefix.
std::string Reason(const char* what) {
    std::string_view text = what;
    std::size_t start = text.find("parse error");
    if (start != std::string_view::npos) {
        // The first ": " after those words ends the position part. Text without either marker
        // comes back whole.
        std::size_t colon = text.find(": ", start);
        if (colon != std::string_view::npos) return std::string(text.substr(colon + 2));
    }
    return std::string(text);
}

// Calls `visit(offset)` for each byte outside string literals until it returns false; returns that
// offset, or npos. Malformed text is walked too: the parser reports its own errors.
template <typename Visit> std::size_t FindOutsideStrings(std::string_view text, Visit visit) {
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Jumping over the escaped byte keeps \" from ending the string early.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (!visit(i)) {
            return i;
        }
    }
    return std::string_view::npos;
}

// The bracket that opens the first list or object nested deeper than `maxDepth`, or npos.
std::size_t TooDeepAt(std::string_view text, int maxDepth) {
    int depth = 0;
    return FindOutsideStrings(text, [&](std::size_t i) {
        const char c = text[i];
        // With maxDepth 1, the second bracket of "[[1]]" raises depth to 2, so the walk stops and
        // returns offset 1.
        if (c == '[' || c == '{') return ++depth <= maxDepth;
        if (c == ']' || c == '}') --depth;
        return true;
    });
}

// The first number that does not fit a double ("1e400"), as nlohmann names no place for it.
std::size_t OverflowingNumberAt(std::string_view text, std::string& number) {
    bool inNumber = false;
    return FindOutsideStrings(text, [&](std::size_t i) {
        // Only the first character of a number starts a check, so "1e400" is converted once, at
        // its "1", and not again at "400".
        const bool starts = !inNumber && (text[i] == '-' || (text[i] >= '0' && text[i] <= '9'));
        inNumber = std::string_view("+-0123456789.eE").find(text[i]) != std::string_view::npos;
        if (!starts) return true;
        const std::size_t end = text.find_first_not_of("+-0123456789.eE", i);
        number = std::string(text.substr(i, end == std::string_view::npos ? end : end - i));
        // strtod returns infinity on overflow, which ends the walk here. A number too small for a
        // double becomes zero or nearly so and passes.
        return std::isfinite(std::strtod(number.c_str(), nullptr));
    });
}

// Both JSON types throw the same exception classes, so the handlers naming nlohmann::json also
// cover ordered_json. The particular handlers must stay ahead of the general one, which would
// otherwise catch their errors first.
template <typename Json> bool Parse(std::string_view text, Json& out, JsonError& error, int maxDepth) {
    if (const std::size_t deep = TooDeepAt(text, maxDepth); deep != std::string_view::npos) {
        LocateJsonOffset(text, deep, error);
        error.message = "lists and objects nest deeper than " + std::to_string(maxDepth) + " levels here";
        return false;
    }
    try {
        // A throwing parse never reaches the assignment, which is what leaves `out` unchanged on
        // failure.
        out = Json::parse(text.begin(), text.end());
        return true;
    } catch (const nlohmann::json::parse_error& e) {
        // nlohmann reports the byte offset just past the character it stopped at.
        LocateJsonOffset(text, e.byte > 0 ? e.byte - 1 : 0, error);
        error.message = Reason(e.what());
    } catch (const nlohmann::json::out_of_range& e) {
        std::string number;
        // The exception carries no offset, so the text is scanned again for the number; if none is
        // found, the start of the text is reported.
        const std::size_t at = OverflowingNumberAt(text, number);
        LocateJsonOffset(text, at == std::string_view::npos ? 0 : at, error);
        error.message = at == std::string_view::npos ? e.what() : "number " + number + " is out of range";
    } catch (const nlohmann::json::exception& e) {
        // No position is known for other errors, so they point at the start.
        error = {1, 1, e.what()};
    }
    return false;
}

template <typename Json>
bool ParseToText(std::string_view text, Json& out, std::string& error, int maxDepth) {
    JsonError failure;
    if (Parse(text, out, failure, maxDepth)) return true;
    error = failure.ToString();
    return false;
}

template <typename Json> bool ReadFile(const std::string& path, Json& out, std::string& error) {
    std::string text;
    if (!ReadTextFile(path, text, error)) return false;
    if (ParseToText(text, out, error, kMaxJsonDepth)) return true;
    // Only parse errors get the path added here; a read error is passed on as ReadTextFile wrote
    // it.
    error = path + ": " + error;
    return false;
}

template <typename Json> std::string Dump(const Json& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace

std::string JsonError::ToString() const {
    return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + message;
}

bool ParseJson(std::string_view text, nlohmann::ordered_json& out, JsonError& error, int maxDepth) {
    return Parse(text, out, error, maxDepth);
}
bool ParseJson(std::string_view text, nlohmann::json& out, JsonError& error, int maxDepth) {
    return Parse(text, out, error, maxDepth);
}
bool ParseJson(std::string_view text, nlohmann::ordered_json& out, std::string& error, int maxDepth) {
    return ParseToText(text, out, error, maxDepth);
}
bool ParseJson(std::string_view text, nlohmann::json& out, std::string& error, int maxDepth) {
    return ParseToText(text, out, error, maxDepth);
}

bool JsonNestsDeeperThan(const nlohmann::ordered_json& value, int maxDepth) {
    // Each entry pairs a value with the number of containers around it. The pointers lead into
    // `value`, which must not change during the walk.
    std::vector<std::pair<const nlohmann::ordered_json*, int>> pending{{&value, 0}};
    while (!pending.empty()) {
        // Copied, not referenced, because pop_back destroys the entry.
        const auto [json, depth] = pending.back();
        pending.pop_back();
        if (!json->is_structured()) continue;
        // Empty containers count as a level too. With maxDepth 1, the inner list of [[]] has depth
        // 1, and 1 + 1 > 1 returns true.
        if (depth + 1 > maxDepth) return true;
        for (const auto& child : *json)
            pending.emplace_back(&child, depth + 1);
    }
    return false;
}

bool ReadJsonFile(const std::string& path, nlohmann::ordered_json& out, std::string& error) {
    return ReadFile(path, out, error);
}
bool ReadJsonFile(const std::string& path, nlohmann::json& out, std::string& error) {
    return ReadFile(path, out, error);
}

std::string DumpJson(const nlohmann::ordered_json& value) {
    return Dump(value);
}
std::string DumpJson(const nlohmann::json& value) {
    return Dump(value);
}

} // namespace engine
