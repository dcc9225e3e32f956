/*
 * Checks that a capture receives lines of all levels while the log is quiet and that nested
 * captures take turns.
 */
#include <gtest/gtest.h>

#include "platform/log/Log.h"

namespace ms {

TEST(Log, CaptureSeesEveryLevelAndRestoresThePreviousCapture) {
    LogCapture outer;
    {
        LogCapture inner;
        Log::SetQuiet(true);
        Log::Info("one");
        Log::Warning("two");
        Log::Error("three");
        Log::SetQuiet(false);
        EXPECT_EQ(inner.Lines().size(), 3u);
        EXPECT_EQ(inner.Count(LogLevel::Warning), 1);
        EXPECT_TRUE(inner.Contains("thr"));
    }
    Log::SetQuiet(true);
    Log::Info("after");
    Log::SetQuiet(false);
    // The inner capture kept its three lines to itself, so "after" is the outer one's first.
    ASSERT_EQ(outer.Lines().size(), 1u);
    EXPECT_EQ(outer.Lines()[0].text, "after");
}

}  // namespace ms
