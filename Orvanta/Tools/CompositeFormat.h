#pragma once
#include <string>
#include <string_view>

namespace Orvanta::Tools {

// A composite format text with one item, argument 0: "{0}", "{0:N0}", "Coins: {0} won", with "{{"
// and "}}" for literal braces. The argument is either text (written as it is; a format
// specification after the colon does not apply to text) or an integer, whose specification may be
//   N<k>: digits in groups of three with ",", and k decimals ("N0": 12,345);
//   D<k>: at least k digits, padded with zeros (a minus sign before them);
//   none: plain decimal digits.
class CompositeFormat {
public:
    // Writes `format` with its items filled by `text` into `out`. False, with `error` naming the
    // problem and its position, when the format is malformed (out then holds the format as it is).
    static bool Format(std::string_view format, std::string_view text, std::string& out, std::string& error);
    // As above with an integer argument.
    static bool Format(std::string_view format, long long value, std::string& out, std::string& error);

private:
    struct Argument;
    static bool Fill(std::string_view format, const Argument& argument, std::string& out, std::string& error);
};

} // namespace Orvanta::Tools
