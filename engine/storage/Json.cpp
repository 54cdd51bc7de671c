#include "engine/storage/Json.h"

#include "engine/storage/JsonLocator.h"
#include "engine/storage/TextFile.h"

namespace engine {
namespace {

// Drops nlohmann's "[json.exception.parse_error.101] parse error at line 1, column 2: " prefix.
std::string Reason(const char* what) {
    std::string_view text = what;
    std::size_t start = text.find("parse error");
    if (start != std::string_view::npos) {
        std::size_t colon = text.find(": ", start);
        if (colon != std::string_view::npos) return std::string(text.substr(colon + 2));
    }
    return std::string(text);
}

template <typename Json> bool Parse(std::string_view text, Json& out, JsonError& error) {
    try {
        out = Json::parse(text.begin(), text.end());
        return true;
    } catch (const nlohmann::json::parse_error& e) {
        // nlohmann reports the byte offset just past the character it stopped at.
        LocateJsonOffset(text, e.byte > 0 ? e.byte - 1 : 0, error);
        error.message = Reason(e.what());
    } catch (const nlohmann::json::exception& e) {
        error = {1, 1, e.what()};
    }
    return false;
}

template <typename Json> bool ParseToText(std::string_view text, Json& out, std::string& error) {
    JsonError failure;
    if (Parse(text, out, failure)) return true;
    error = failure.ToString();
    return false;
}

template <typename Json> bool ReadFile(const std::string& path, Json& out, std::string& error) {
    std::string text;
    if (!ReadTextFile(path, text, error)) return false;
    if (ParseToText(text, out, error)) return true;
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

bool ParseJson(std::string_view text, nlohmann::ordered_json& out, JsonError& error) {
    return Parse(text, out, error);
}
bool ParseJson(std::string_view text, nlohmann::json& out, JsonError& error) {
    return Parse(text, out, error);
}
bool ParseJson(std::string_view text, nlohmann::ordered_json& out, std::string& error) {
    return ParseToText(text, out, error);
}
bool ParseJson(std::string_view text, nlohmann::json& out, std::string& error) {
    return ParseToText(text, out, error);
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
