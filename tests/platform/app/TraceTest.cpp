#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/app/Trace.h"
#include "platform/log/Log.h"

namespace ms {
namespace {

// The line must parse whatever reached it; the text of the frame's log lines included.
nlohmann::json Parsed(const std::string& line) {
    EXPECT_FALSE(line.empty());
    EXPECT_EQ(line.back(), '\n');
    return nlohmann::json::parse(line);
}

TEST(TraceLine, BytesThatAreNotUtf8BecomeReplacementCharacters) {
    Log::TakeFrameLines();
    Log::SetQuiet(true);
    Log::Error("cannot read 'level\xff\xfe.tmj'");  // a file name from a broken disk, say
    Log::Warning("cut short \xe6\x97");             // a character cut in half
    Log::SetQuiet(false);
    const int id = Trace::AddContributor([](nlohmann::json& f) { f["player"] = "hero\xc3"; });
    const nlohmann::json f = Parsed(Trace::FrameLine());
    Trace::RemoveContributor(id);
    ASSERT_EQ(f["log"].size(), 2u);
    EXPECT_EQ(f["log"][0]["text"], "cannot read 'level\xef\xbf\xbd\xef\xbf\xbd.tmj'");
    EXPECT_EQ(f["log"][1]["text"], "cut short \xef\xbf\xbd");
    EXPECT_EQ(f["player"], "hero\xef\xbf\xbd");
}

TEST(TraceLine, AContributorThatFailsStillLeavesTheFramesLine) {
    Log::TakeFrameLines();
    const int id = Trace::AddContributor([](nlohmann::json& f) { f["coins"] = f.at("no such key"); });
    const nlohmann::json f = Parsed(Trace::FrameLine());
    Trace::RemoveContributor(id);
    EXPECT_TRUE(f.contains("frame"));
    ASSERT_EQ(f["log"].size(), 1u);
    EXPECT_EQ(f["log"][0]["level"], "error");
    EXPECT_NE(f["log"][0]["text"].get<std::string>().find("could not be built"), std::string::npos);
}

}  // namespace
}  // namespace ms
