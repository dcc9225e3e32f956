#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/audio/Audio.h"
#include "platform/log/Log.h"

namespace ms {
namespace {

// A clip named outside the data folder is refused in one line and never opened.
TEST(AudioPath, AClipOutsideTheDataFolderIsRefusedInOneLine) {
    for (const char* name : {"/etc/passwd", "../../../../etc/passwd"}) {
        SCOPED_TRACE(name);
        LogCapture log;
        Log::SetQuiet(true);
        EXPECT_EQ(Audio::Clip(name), nullptr);
        EXPECT_EQ(Audio::Clip(name), nullptr);  // remembered: no second line
        Log::SetQuiet(false);
        // (Opening the device may say an info line of its own.)
        EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 1);
        EXPECT_EQ(log.CountContaining("passwd"), 1);
        EXPECT_TRUE(log.Contains("refused asset path"));
    }
    Audio::Shutdown();
}

}  // namespace
}  // namespace ms
