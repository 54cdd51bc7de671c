#pragma once
#include "engine/core/Routine.h"
#include <functional>
#include <string>

namespace engine {
class RichLabel;
}

namespace Orvanta::Tools {

// A label that counts from one number to another (a roulette counter).
class RichLabelExt {
public:
    // Starts RouletteTextFillingRoutine on the label's own component, so it stops when the label's
    // object is deactivated. On a label that is not active it cannot run: a warning is logged and
    // the final text (and the callback) come at once.
    static void RouletteTextFilling(engine::RichLabel& text, float startValue, float endValue, float duration,
                                    float delay, std::function<void()> callback = {},
                                    std::string format = "{0}");

    // The counting routine, for callers that run it on a component of their choice:
    // 1. waits `delay` seconds of game time (at least until the next frame);
    // 2. shows floor(startValue);
    // 3. while the elapsed time is below `duration`: waits a frame, shows floor of the value at the
    //    time elapsed before that frame, then adds the frame's game time;
    // 4. shows the integer floor(endValue), then calls `callback` once.
    // The texts of 2 and 3 pass the number to `format`'s item {0} as text, the last one as an
    // integer, so a number format such as {0:N0} shows on the last text only. A malformed format is
    // logged once and shown as it is. Ends quietly if the label is destroyed.
    static engine::Routine RouletteTextFillingRoutine(engine::RichLabel& text, float startValue,
                                                      float endValue, float duration, float delay,
                                                      std::function<void()> callback = {},
                                                      std::string format = "{0}");
};

} // namespace Orvanta::Tools
