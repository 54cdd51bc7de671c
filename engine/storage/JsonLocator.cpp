/*
 * Finds the line and column of a byte offset, or of the value named by a path such as
 * "items[2].name", in JSON text. LocateJsonPath moves a JsonCursor forward one Step per key or
 * index, then gives the byte it stopped on to LocateJsonOffset, which counts from the start of the
 * text. The cursor never moves back and only views the text, which must outlive it. When a path
 * leads nowhere, `where` is left untouched.
 */
#include "engine/storage/JsonLocator.h"
#include <cctype>
#include <charconv>
#include <string>

namespace engine {
namespace {

// A cursor over JSON text known to parse, so that only the structure needs reading.
class JsonCursor {
public:
    explicit JsonCursor(std::string_view text) : text(text) {}

    std::size_t position() const { return at; }
    bool AtEnd() const { return at >= text.size(); }
    // The end reads as '\0', which matches no JSON punctuation, so callers can compare without
    // testing for the end first.
    char Peek() const { return AtEnd() ? '\0' : text[at]; }
    void SkipSpace() {
        while (!AtEnd() && std::isspace(static_cast<unsigned char>(text[at])))
            ++at;
    }
    // On a mismatch the leading space is still consumed, but the unexpected character is not.
    bool Take(char expected) {
        SkipSpace();
        if (Peek() != expected) return false;
        ++at;
        return true;
    }
    // A string token, decoded (escapes included) through the parser itself.
    bool ReadString(std::string& out) {
        SkipSpace();
        const std::size_t start = at;
        if (Peek() != '"') return false;
        SkipString();
        nlohmann::json decoded;
        JsonError ignored;
        if (!ParseJson(text.substr(start, at - start), decoded, ignored) || !decoded.is_string())
            return false;
        out = decoded.get<std::string>();
        return true;
    }
    void SkipValue() {
        SkipSpace();
        if (Peek() == '"') return SkipString();
        if (Peek() != '{' && Peek() != '[') {
            while (!AtEnd() && !std::isspace(static_cast<unsigned char>(Peek())) && Peek() != ',' &&
                   Peek() != ']' && Peek() != '}')
                ++at;
            return;
        }
        // One counter serves both bracket kinds, since parsed text has them paired. Strings are
        // skipped whole, so in [1,"]",{}] the depth goes 1, 2, 1, 0 and the quoted bracket is not
        // counted.
        int depth = 0;
        do {
            if (Peek() == '"') {
                SkipString();
                continue;
            }
            if (Peek() == '{' || Peek() == '[') ++depth;
            if (Peek() == '}' || Peek() == ']') --depth;
            ++at;
        } while (depth > 0 && !AtEnd());
    }
    // Moves onto the value of member `key` of the object here.
    bool EnterMember(std::string_view key) {
        if (!Take('{')) return false;
        std::string name;
        while (ReadString(name) && Take(':')) {
            SkipSpace();
            // With duplicate keys the first one wins.
            if (name == key) return true;
            SkipValue();
            if (!Take(',')) return false;
        }
        return false;
    }
    // Moves onto element `index` of the array here.
    bool EnterElement(std::size_t index) {
        if (!Take('[')) return false;
        for (std::size_t i = 0; i < index; ++i) {
            SkipValue();
            if (!Take(',')) return false;
        }
        SkipSpace();
        // Catches index 0 of an empty array; a larger index past the end already failed at the
        // missing comma.
        return Peek() != ']' && !AtEnd();
    }

private:
    // Must start on the opening quote; ends just past the closing one.
    void SkipString() {
        for (++at; !AtEnd() && text[at] != '"'; ++at)
            if (text[at] == '\\') ++at;
        ++at;
    }

    std::string_view text;
    std::size_t at = 0;
};

// Follows one step of `path` from `from`: ".key", "key" at the start, or "[index]".
bool Step(JsonCursor& cursor, std::string_view path, std::size_t& from) {
    // For "items[2].name", `from` goes 0, 5, 8, 13 over three steps. A key containing "." or "["
    // cannot be addressed.
    if (path[from] == '[') {
        const std::size_t close = path.find(']', from);
        if (close == std::string_view::npos) return false;
        const std::string_view digits = path.substr(from + 1, close - from - 1);
        std::size_t index = 0;
        // Digits only; an index beyond size_t is no element (std::stoull would throw there).
        const auto [stop, failed] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
        // Requires the whole bracket to be digits, so "[]" and "[1x]" fail.
        if (failed != std::errc{} || stop != digits.data() + digits.size()) return false;
        from = close + 1;
        return cursor.EnterElement(index);
    }
    if (path[from] == '.') ++from;
    const std::size_t end = path.find_first_of(".[", from);
    const std::string_view key =
        path.substr(from, end == std::string_view::npos ? path.size() - from : end - from);
    from += key.size();
    return cursor.EnterMember(key);
}

} // namespace

void LocateJsonOffset(std::string_view text, std::size_t offset, JsonError& where) {
    const std::size_t end = std::min(offset, text.size());
    where.line = 1;
    where.column = 1;
    for (std::size_t i = 0; i < end; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\n') {
            ++where.line;
            where.column = 1;
        } else if ((c & 0xC0) != 0x80) {
            // UTF-8 continuation bytes are passed over, so a two-byte "é" advances the column by
            // one.
            ++where.column;
        }
    }
}

bool LocateJsonPath(std::string_view text, std::string_view path, JsonError& where) {
    JsonCursor cursor(text);
    // An empty path takes no step and locates the root value.
    for (std::size_t from = 0; from < path.size();)
        if (!Step(cursor, path, from)) return false;
    // Without this the position could be the space before the value.
    cursor.SkipSpace();
    LocateJsonOffset(text, cursor.position(), where);
    return true;
}

} // namespace engine
