#include "Orvanta/Helpers.h"

float Helpers::ToAnotherSystemValue(float value, float minFrom, float maxFrom, float minTo, float maxTo) {
    // The percentage step is kept: callers rely on the exact single-precision rounding it gives.
    const float percent = (value - minFrom) * 100.0f / (maxFrom - minFrom);
    return percent * (maxTo - minTo) / 100.0f + minTo;
}
