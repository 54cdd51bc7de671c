/*
 * Throws on each call instead of returning a made-up level, so callers must be ready for the
 * exception.
 */
#include "Orvanta/Tools/AndroidUtility.h"
#include <stdexcept>

namespace Orvanta::Tools {

int AndroidUtility::GetSDKInt() {
    throw std::runtime_error("AndroidUtility.GetSDKInt: there is no Android runtime on this platform, so "
                             "android.os.Build$VERSION.SDK_INT cannot be read");
}

} // namespace Orvanta::Tools
