#pragma once
#include <string>
#include <vector>

namespace engine::testing {

// The journal lines a test has gathered, joined with ", ", and cleared: "wake A, enable A, ...".
inline std::string TakeJoined(std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines)
        out += (out.empty() ? "" : ", ") + line;
    lines.clear();
    return out;
}

} // namespace engine::testing
