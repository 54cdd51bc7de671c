#pragma once

// Small numeric helpers shared by the library and the game.
class Helpers {
public:
    // Maps `value` linearly from [minFrom, maxFrom] to [minTo, maxTo], in single precision and without
    // clamping, as ((value - minFrom) * 100 / (maxFrom - minFrom)) * (maxTo - minTo) / 100 + minTo.
    // An empty source range (minFrom == maxFrom) gives a non-finite result.
    static float ToAnotherSystemValue(float value, float minFrom, float maxFrom, float minTo, float maxTo);
};
