/*
 * Independent helper functions for numbers, plural forms, debug drawing and end-of-frame work;
 * none calls another or keeps state between calls.
 */
#include "Orvanta/Helpers.h"
#include "engine/graphics/DebugLines.h"

float Helpers::ToAnotherSystemValue(float value, float minFrom, float maxFrom, float minTo, float maxTo) {
    // The percentage step is kept: callers rely on the exact single-precision rounding it gives.
    const float percent = (value - minFrom) * 100.0f / (maxFrom - minFrom);
    // Mapping 5 from 0..20 to 0..8 gives 25 percent, then 2.
    return percent * (maxTo - minTo) / 100.0f + minTo;
}

std::string Helpers::PluralForm(int n, const std::string& form1, const std::string& form2,
                                const std::string& form3) {
    // Widened first so that the magnitude of the most negative int is representable.
    const long long k = (n < 0 ? -static_cast<long long>(n) : n) % 100;
    // Must come before the last-digit tests: 112 leaves 12 and takes form3, although its last
    // digit 2 would select form2.
    if (k >= 11 && k <= 19) return form3;
    const long long d = k % 10;
    if (d >= 2 && d <= 4) return form2;
    return d == 1 ? form1 : form3;
}

void Helpers::DrawRectangle(engine::Rect r, engine::Color c) {
    using engine::DebugLines;
    DebugLines::Draw({r.xMin(), r.yMin(), 0}, {r.xMax(), r.yMin(), 0}, c);
    DebugLines::Draw({r.xMin(), r.yMax(), 0}, {r.xMax(), r.yMax(), 0}, c);
    DebugLines::Draw({r.xMax(), r.yMin(), 0}, {r.xMax(), r.yMax(), 0}, c);
    DebugLines::Draw({r.xMin(), r.yMin(), 0}, {r.xMin(), r.yMax(), 0}, c);
}

float Helpers::DistanceXY(engine::Vector3 a, engine::Vector3 b) {
    // Compare the result with a squared limit: for a radius of 5, test against 25.
    return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
}

float Helpers::DistanceXZ(engine::Vector3 a, engine::Vector3 b) {
    return (a.x - b.x) * (a.x - b.x) + (a.z - b.z) * (a.z - b.z);
}

// The action is taken by value so that the coroutine keeps its own copy while suspended; a
// reference could outlive the caller's object.
engine::Routine Helpers::ActionAfterEndFrame(std::function<void()> action) {
    co_await engine::EndOfFrame{};
    if (action) action();
}
