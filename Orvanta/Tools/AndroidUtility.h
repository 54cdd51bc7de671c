#pragma once

namespace Orvanta::Tools {

// Queries of the Android OS.
class AndroidUtility {
public:
    // The OS's API level (android.os.Build$VERSION.SDK_INT), read through the platform's bridge to
    // the Android runtime. This build runs on a desktop, where there is no such bridge: it throws
    // std::runtime_error saying so, as the bridge's own errors would reach the caller.
    static int GetSDKInt();
};

} // namespace Orvanta::Tools
