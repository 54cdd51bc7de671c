/*
 * Counts a number towards a final value in a label. An active label gets a routine that waits,
 * redraws each frame and ends with the exact final value and the callback; an inactive one gets
 * both at once. Both paths write through RouletteText, whose Ref lets the routine notice after a
 * wait that the label is gone.
 */
#include "Orvanta/Tools/RichLabelExt.h"
#include "Orvanta/Tools/CompositeFormat.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RichLabel.h"
#include <charconv>
#include <climits>
#include <cmath>

namespace Orvanta::Tools {
namespace {

// Shows `format` filled with the text or the integer; a malformed format is reported once per run.
class RouletteText {
public:
    RouletteText(engine::RichLabel& label, const std::string& format) : label(&label), format(format) {}

    bool alive() const { return label.Get() != nullptr; }

    // floor(value) written as decimal text.
    void ShowFloorAsText(float value) {
        // Room for any finite float written in full: the largest has 39 digits, plus a sign.
        char digits[64];
        const double floored = std::floor(static_cast<double>(value));
        const auto end = std::to_chars(digits, digits + sizeof digits, floored, std::chars_format::fixed).ptr;
        // -0 shows as 0.
        const std::string_view text(digits, static_cast<std::size_t>(end - digits));
        Show(CompositeFormat::Format(format, text == "-0" ? "0" : text, buffer, error));
    }

    // The integer floor(value), saturated to the int range.
    void ShowFloorAsInteger(float value) {
        const double floored = std::floor(static_cast<double>(value));
        // NaN is tested first because it fails both comparisons and would reach the cast. The
        // limits keep the cast in range: 3e9 shows as 2147483647.
        const long long integer = std::isnan(floored)  ? 0
                                  : floored <= INT_MIN ? INT_MIN
                                  : floored >= INT_MAX ? INT_MAX
                                                       : static_cast<long long>(floored);
        Show(CompositeFormat::Format(format, integer, buffer, error));
    }

private:
    // After a failed format the buffer holds the format text itself, so the label still shows
    // something.
    void Show(bool formatted) {
        if (!formatted && !reported) {
            engine::Log::Error("RouletteTextFilling: " + error);
            reported = true;
        }
        if (engine::RichLabel* l = label.Get()) l->SetText(buffer);
    }

    engine::Ref<engine::RichLabel> label;
    // Only a reference: the string must outlive this object. In the routine it is the by-value
    // parameter, which lives in the coroutine's frame.
    const std::string& format;
    std::string buffer;
    std::string error;
    bool reported = false;
};

} // namespace

void RichLabelExt::RouletteTextFilling(engine::RichLabel& text, float startValue, float endValue,
                                       float duration, float delay, std::function<void()> callback,
                                       std::string format) {
    if (!text.isActiveAndEnabled()) {
        engine::Log::Warning("RouletteTextFilling: the label '" + text.sceneObject().name() +
                             "' is not active, so it cannot count; it shows the final value at once");
        RouletteText(text, format).ShowFloorAsInteger(endValue);
        if (callback) callback();
        return;
    }
    text.StartRoutine(RouletteTextFillingRoutine(text, startValue, endValue, duration, delay,
                                                 std::move(callback), std::move(format)),
                      "RouletteTextFilling");
}

engine::Routine RichLabelExt::RouletteTextFillingRoutine(engine::RichLabel& text, float startValue,
                                                         float endValue, float duration, float delay,
                                                         std::function<void()> callback, std::string format) {
    RouletteText shown(text, format);
    co_await engine::WaitForSeconds{delay};
    // If the label is gone, the routine ends here without calling the callback.
    if (!shown.alive()) co_return;
    shown.ShowFloorAsText(startValue);
    float currDuration = 0;
    // A duration of zero or less skips the loop, which also keeps the division below from dividing
    // by zero.
    while (currDuration < duration) {
        co_await engine::NextFrame{};
        if (!shown.alive()) co_return;
        // The value goes in as text, so a specification such as N0 takes effect only on the final
        // value: 12345 while counting, 12,345 at the end. From 0 to 100 over 2 seconds, 0.5
        // seconds elapsed shows 25.
        shown.ShowFloorAsText(engine::Mathf::Lerp(startValue, endValue, currDuration / duration));
        // Added after drawing, so the first pass still shows the start value.
        currDuration += engine::Time::deltaTime();
    }
    // The loop's fraction stays below 1, so the end value is written here.
    shown.ShowFloorAsInteger(endValue);
    if (callback) callback();
}

} // namespace Orvanta::Tools
