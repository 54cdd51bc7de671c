#pragma once
// The entry point every fuzz target defines: libFuzzer calls it with each input it makes, the
// replay driver (ReplayMain.cpp) with each corpus file. It returns 0 and must not crash, hang or
// leak on any input.
#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace fuzz {

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

} // namespace fuzz
