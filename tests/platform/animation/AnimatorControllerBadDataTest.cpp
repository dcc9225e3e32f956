// Damaged controller files: one line each, the controller refused, the process alive.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "platform/animation/AnimatorController.h"
#include "platform/log/Log.h"
#include "platform/resources/Paths.h"
#include "support/TestEngine.h"

namespace ms {
namespace {

using ::testing::HasSubstr;

// Gives depth opening brackets followed by as many closing ones, so Nested(2) is "[[]]": valid
// JSON whose one fault is its depth.
std::string Nested(int depth) {
    return std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']');
}

// Writes each damaged text to a file in a temporary data folder and loads it by name, the way the
// game loads its own. Loading twice must give null both times and one error in total, naming the
// file and the fault.
TEST(AnimatorControllerBadData, EachDamageIsOneLineAndNoController) {
    const auto data = test::MakeTempDir("moonstep-controller-bad");
    const std::string clip = R"({"fps": 10, "frames": ["art/a.png"]})";
    struct Case {
        const char* label;
        std::string text;
        const char* said;
    };
    const Case cases[] = {
        {"deep nesting", "{\"states\": " + Nested(20000) + "}", "nested deeper than 200"},
        {"deep nesting in a clip",
         "{\"states\": [{\"name\": \"a\", \"clip\": {\"curves\": " + Nested(3000) + "}}]}", "nested deeper"},
        {"beyond a double", "{\"parameters\": [{\"name\": \"v\", \"type\": \"float\", \"default\": 1e400}]}",
         "1e400"},
        {"a base outside the data folder", R"({"base": "../../../../etc/passwd", "clips": {}})",
         "refused controller path"},
        {"a base that is missing", R"({"base": "animations/none.controller.json"})", "not found"},
        {"not an object", "[1, 2]", "should be a JSON object"},
    };
    const auto previous = Paths::DataDir();
    Paths::SetDataDir(data);
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A new name for each case keeps a remembered failure of one file from answering for the
        // next.
        const std::string name = "c" + std::to_string(i++) + ".controller.json";
        // The stream is a temporary, closed at the end of this statement, so the text is on disk
        // before Load reads it.
        std::ofstream(data / name) << c.text;
        LogCapture log;
        Log::SetQuiet(true);
        EXPECT_EQ(AnimatorController::Load(name), nullptr);
        // A second use of the same file says nothing more.
        EXPECT_EQ(AnimatorController::Load(name), nullptr);
        Log::SetQuiet(false);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
        EXPECT_THAT(log.Lines()[0].text, HasSubstr(name));
        EXPECT_THAT(log.Lines()[0].text, HasSubstr(c.said));
    }
    Paths::SetDataDir(previous);
    // The cache is static, so what it remembers of the temporary files is dropped before they are
    // deleted.
    AnimatorController::ClearCache();
    std::filesystem::remove_all(data);
}

}  // namespace
}  // namespace ms
