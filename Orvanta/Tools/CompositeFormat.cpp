/*
 * Expands a format text in one pass from left to right. Both Format overloads wrap their value in
 * an Argument for Fill, which copies plain characters, turns doubled braces into single ones and
 * replaces items, sending integers through AppendInteger and AppendDigits. The first problem ends
 * the pass and discards the partial output.
 */
#include "Orvanta/Tools/CompositeFormat.h"
#include <charconv>
#include <cstdlib>

namespace Orvanta::Tools {

// isText decides which of the other two fields counts. The text is only a view, so the caller's
// characters must stay alive during Fill.
struct CompositeFormat::Argument {
    bool isText = false;
    std::string_view text;
    long long value = 0;
};

namespace {

void AppendDigits(std::string& out, unsigned long long magnitude, int minimumDigits, bool grouped) {
    // Enough for a 64-bit magnitude, which has at most 20 digits.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, magnitude).ptr;
    const int count = static_cast<int>(end - digits);
    for (int pad = count; pad < minimumDigits; ++pad)
        out += '0';
    for (int i = 0; i < count; ++i) {
        // A comma goes in when the digits still to be written are a multiple of three: in 12345
        // that is at i = 2, giving 12,345.
        if (grouped && i > 0 && (count - i) % 3 == 0) out += ',';
        out += digits[i];
    }
}

// The integer written by `spec` ("", "N<k>", "D<k>"); false for any other specification.
bool AppendInteger(std::string& out, long long value, std::string_view spec) {
    // Negating in unsigned arithmetic keeps the lowest long long well defined, as its magnitude,
    // 2^63, does not fit the signed type.
    const unsigned long long magnitude =
        value < 0 ? 0ull - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    int precision = 0;
    const char kind = spec.empty() ? 'G' : static_cast<char>(spec.front() & ~0x20); // upper case
    if (spec.size() > 1) {
        const auto [end, failed] = std::from_chars(spec.data() + 1, spec.data() + spec.size(), precision);
        // The digits must run to the end of the specification and stay within 99, so "N2x" and
        // "N100" are both refused.
        if (failed != std::errc{} || end != spec.data() + spec.size() || precision > 99) return false;
    }
    if (kind != 'G' && kind != 'N' && kind != 'D') return false;
    // A lone G means plain digits, like an empty specification; "G5" is refused.
    if (kind == 'G' && spec.size() > 1) return false;
    if (value < 0) out += '-';
    AppendDigits(out, magnitude, kind == 'D' ? precision : 1, kind == 'N');
    // The value is whole, so its decimals are zeros: 1234 with N2 becomes 1,234.00.
    if (kind == 'N' && precision > 0) {
        out += '.';
        out.append(static_cast<std::size_t>(precision), '0');
    }
    return true;
}

} // namespace

bool CompositeFormat::Format(std::string_view format, std::string_view text, std::string& out,
                             std::string& error) {
    Argument argument;
    argument.isText = true;
    argument.text = text;
    return Fill(format, argument, out, error);
}

bool CompositeFormat::Format(std::string_view format, long long value, std::string& out, std::string& error) {
    Argument argument;
    argument.value = value;
    return Fill(format, argument, out, error);
}

bool CompositeFormat::Fill(std::string_view format, const Argument& argument, std::string& out,
                           std::string& error) {
    out.clear();
    auto fail = [&](std::size_t at, const char* problem) {
        error = "format \"" + std::string(format) + "\" at " + std::to_string(at) + ": " + problem;
        out.assign(format);
        return false;
    };
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c == '}') {
            if (i + 1 < format.size() && format[i + 1] == '}') {
                out += '}';
                ++i;
                continue;
            }
            return fail(i, "a '}' without its '{' (write \"}}\" for a brace)");
        }
        if (c != '{') {
            out += c;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        // An item ends at the first closing brace after its opening one.
        const std::size_t close = format.find('}', i);
        if (close == std::string_view::npos) return fail(i, "an item without its closing '}'");
        const std::string_view item = format.substr(i + 1, close - i - 1);
        const std::size_t colon = item.find(':');
        // Without a colon, substr takes the whole item. The match is exact, so "{ 0}" and "{1}"
        // both fail.
        if (item.substr(0, colon) != "0") return fail(i, "only item {0} has an argument");
        const std::string_view spec =
            colon == std::string_view::npos ? std::string_view{} : item.substr(colon + 1);
        if (argument.isText)
            out += argument.text;
        else if (!AppendInteger(out, argument.value, spec))
            return fail(i, "an unknown number format (N<digits>, D<digits> or none)");
        // Continues at the closing brace, which the loop's own increment then steps over.
        i = close;
    }
    return true;
}

} // namespace Orvanta::Tools
