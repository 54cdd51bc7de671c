#pragma once

#include <string>

// Small numeric helpers shared by the library and the game.
class Helpers {
public:
    // Maps `value` linearly from [minFrom, maxFrom] to [minTo, maxTo], in single precision and without
    // clamping, as ((value - minFrom) * 100 / (maxFrom - minFrom)) * (maxTo - minTo) / 100 + minTo.
    // An empty source range (minFrom == maxFrom) gives a non-finite result.
    static float ToAnotherSystemValue(float value, float minFrom, float maxFrom, float minTo, float maxTo);

    // The noun form that goes with the count `n` in the three-form plural of Russian: `form1` for
    // 1, 21, 101, ...; `form2` for 2-4, 22-24, ...; `form3` for 0, 5-20, 25-30, ... and 11-19 of every
    // hundred. The sign of `n` is ignored.
    static std::string PluralForm(int n, const std::string& form1, const std::string& form2,
                                  const std::string& form3);
};
