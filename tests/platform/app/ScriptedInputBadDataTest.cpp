// Damaged input scripts: a damaged entry is one line and skipped, a damaged file one line
// and refused; nothing throws.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "platform/app/ScriptedInput.h"
#include "platform/log/Log.h"
#include "support/TestEngine.h"

namespace ms {
namespace {

using ::testing::HasSubstr;

TEST(ScriptedInputBadData, EachDamageIsOneLine) {
    const auto dir = test::MakeTempDir("moonstep-input-bad");
    // Stands first in the scripts that can be partly read, so the damaged entry is number 1 and
    // exactly one event survives it.
    const std::string good = R"({"frame": 1, "action": "Jump", "phase": "started"})";
    struct Case {
        const char* label;
        std::string text;
        bool fileRefused;
        const char* said;
    };
    // 1e400 does not fit a double, so parsing fails and the whole file is refused. 1e300 parses
    // but exceeds the float range of about 3.4e38, so only its entry is lost. The 400 nested
    // arrays are balanced, so depth alone refuses them.
    const Case cases[] = {
        {"beyond a double", "[" + good + ", {\"frame\": 2, \"tap\": [1e400, 0]}]", true, "1e400"},
        {"beyond a float", "[" + good + ", {\"frame\": 2, \"tap\": [1e300, 0]}]", false, "entry 1"},
        {"a phase that is a number", "[" + good + ", {\"frame\": 2, \"action\": \"Jump\", \"phase\": 3}]",
         false, "\"phase\""},
        {"deep nesting", std::string(400, '[') + std::string(400, ']'), true, "nested deeper"},
        {"not UTF-8", "[{\"frame\": 1, \"action\": \"\xc3\x28\", \"phase\": \"started\"}]", true,
         "not valid JSON"},
    };
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case has its own file name, so the path looked for in the log line must be that of
        // this case.
        const auto file = dir / ("in" + std::to_string(i++) + ".json");
        std::ofstream(file) << c.text;
        LogCapture log;
        Log::SetQuiet(true);
        auto events = ScriptedInput::Load(file);
        Log::SetQuiet(false);
        EXPECT_EQ(!events, c.fileRefused);
        if (events) EXPECT_EQ(events->size(), 1u);
        // Must stop the test on failure, since the checks below index the first line.
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_THAT(log.Lines()[0].text, HasSubstr(file.string()));
        EXPECT_THAT(log.Lines()[0].text, HasSubstr(c.said));
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace ms
