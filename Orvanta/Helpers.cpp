#include "Orvanta/Helpers.h"

float Helpers::ToAnotherSystemValue(float value, float minFrom, float maxFrom, float minTo, float maxTo) {
    // The percentage step is kept: callers rely on the exact single-precision rounding it gives.
    const float percent = (value - minFrom) * 100.0f / (maxFrom - minFrom);
    return percent * (maxTo - minTo) / 100.0f + minTo;
}

std::string Helpers::PluralForm(int n, const std::string& form1, const std::string& form2,
                                const std::string& form3) {
    // Widened first so that the magnitude of the most negative int is representable.
    const long long k = (n < 0 ? -static_cast<long long>(n) : n) % 100;
    if (k >= 11 && k <= 19) return form3;
    const long long d = k % 10;
    if (d >= 2 && d <= 4) return form2;
    return d == 1 ? form1 : form3;
}
