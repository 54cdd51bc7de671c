#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Orvanta::Lang {

// Hashes keys given as std::string or std::string_view alike, so lookups by a view build no string.
struct LanguageKeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
};

// The strings of one language: key to text.
using LanguageTable = std::unordered_map<std::string, std::string, LanguageKeyHash, std::equal_to<>>;

} // namespace Orvanta::Lang
