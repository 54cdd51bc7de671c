#pragma once

namespace Orvanta::Kestrion {

// Stand-in for the publisher's services SDK, which exists only in the phone builds. The game
// manager initialises it once per scene load; here that only logs that this is a stand-in and
// counts the calls. Nothing is sent anywhere.
class PublisherServices {
public:
    static constexpr const char* kStandInNotice =
        "PublisherServices: stand-in for the publisher's services SDK initialised; nothing is sent anywhere";

    static void Initialize();
    static bool IsInitialized() { return initializations > 0; }
    // How often Initialize ran in this process.
    static int InitializationCount() { return initializations; }

    // Test hook: back to never initialised.
    static void ResetForTests() { initializations = 0; }

private:
    inline static int initializations = 0;
};

} // namespace Orvanta::Kestrion
