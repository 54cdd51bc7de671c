/*
 * Checks that a log sink which removes itself during a call runs just once, and that the capture
 * added after it still receives that same message.
 */
#include "engine/core/Log.h"
#include <gtest/gtest.h>

namespace {

TEST(LogTest, SinkRemovingItselfWhileCalledDoesNotHideTheNextSink) {
    bool console = engine::Log::ConsoleEnabled();
    engine::Log::SetConsoleEnabled(false);
    int selfId = 0;
    int selfCalls = 0;
    selfId = engine::Log::AddSink([&](engine::LogLevel, std::string_view) {
        ++selfCalls;
        // selfId is captured by reference because AddSink returns the id only after this lambda
        // has been built.
        engine::Log::RemoveSink(selfId);
    });
    engine::LogCapture capture;
    engine::Log::Warning("first");
    engine::Log::Error("second");
    engine::Log::SetConsoleEnabled(console);

    EXPECT_EQ(selfCalls, 1);
    ASSERT_EQ(capture.Lines().size(), 2u);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "fir"));
    EXPECT_FALSE(capture.Contains(engine::LogLevel::Error, "first"));
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 1);
}

} // namespace
