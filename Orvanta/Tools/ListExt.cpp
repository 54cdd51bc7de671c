/*
 * Creates the shuffling generator on first use and returns the same one afterwards.
 */
#include "Orvanta/Tools/ListExt.h"

namespace Orvanta::Tools {

std::mt19937& ListExt::Generator() {
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}

} // namespace Orvanta::Tools
