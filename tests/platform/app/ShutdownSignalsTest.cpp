#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/app/LineFile.h"
#include "platform/app/ShutdownSignals.h"

namespace ms {
namespace {

std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A frame that never looks at the flag: only the watchdog can end the process. It closes
// the file with its last words on the way out.
[[noreturn]] void StuckFrame(const std::string& path, std::chrono::milliseconds grace, int signals) {
    static LineFile file;
    file.Open(path);
    file.Write("[\n{\"frame\": 1}");
    ShutdownSignals::Install(grace);
    ShutdownSignals::AddEmergencyClose([] { file.Close("\n]\n"); });
    for (int i = 0; i < signals; ++i) raise(SIGTERM);
    for (;;) std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

// The default ("fast") death tests fork without starting again, so the child writes the
// file this process named; the watchdog thread is only ever made in the child.
class ShutdownSignalsDeathTest : public ::testing::Test {
  protected:
    std::filesystem::path file = std::filesystem::temp_directory_path() /
                                 ("moonstep-shutdown-" + std::to_string(::getpid()) + ".json");
    void TearDown() override { std::filesystem::remove(file); }
};

TEST_F(ShutdownSignalsDeathTest, AFrameThatDoesNotEndIsEndedAfterTheGrace) {
    EXPECT_EXIT(StuckFrame(file.string(), std::chrono::milliseconds(200), 1),
                ::testing::ExitedWithCode(128 + SIGTERM), "SIGTERM: the frame did not end within 200 ms");
    EXPECT_EQ(Read(file), "[\n{\"frame\": 1}\n]\n");
}

TEST_F(ShutdownSignalsDeathTest, ASecondSignalEndsItAtOnce) {
    // A grace longer than the death test would wait: only the second signal can end it.
    EXPECT_EXIT(StuckFrame(file.string(), std::chrono::minutes(10), 2),
                ::testing::ExitedWithCode(128 + SIGTERM), "a second signal came");
    EXPECT_EQ(Read(file), "[\n{\"frame\": 1}\n]\n");
}

TEST(ShutdownSignals, ASignalIsNotedForTheLoopAndTheProcessGoesOn) {
    ShutdownSignals::Install(std::chrono::minutes(10));
    EXPECT_EQ(ShutdownSignals::Received(), 0);
    raise(SIGINT);
    EXPECT_EQ(ShutdownSignals::Received(), SIGINT);
    // The loop ends normally: the watchdog stops without acting.
    ShutdownSignals::Uninstall();
    ShutdownSignals::Install(std::chrono::minutes(10));
    EXPECT_EQ(ShutdownSignals::Received(), 0);
    ShutdownSignals::Uninstall();
}

}  // namespace
}  // namespace ms
