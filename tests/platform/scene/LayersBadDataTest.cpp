/*
 * Writes damaged project files to a temporary folder and expects loading to return false, log a
 * line with the file name and the cause, and leave the name of layer 0 alone.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "platform/log/Log.h"
#include "platform/scene/Layers.h"
#include "support/TestEngine.h"

namespace ms {
namespace {

// A damaged project.json is one line and changes no layer name.
TEST(LayersBadData, ADamagedFileIsOneLineAndKeepsTheNames) {
    const auto dir = test::MakeTempDir("moonstep-layers-bad");
    const std::string before = Layers::LayerToName(0);
    // The first text has a well-formed layer list ahead of the bad number, so an unchanged layer 0
    // shows that a failed load does not apply the part it could read.
    const struct {
        const char* what;
        std::string text;
        const char* said;
    } cases[] = {
        {"beyond a double", R"({"layers": ["A"], "tags": [], "x": 1e999})", "1e999"},
        {"deep nesting", "{\"layers\": " + std::string(500, '[') + "}", "nested deeper"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The temporary stream closes here, before Load opens the file.
        std::ofstream(dir / "project.json") << c.text;
        LogCapture log;
        Log::SetQuiet(true);
        EXPECT_FALSE(Layers::Load(dir / "project.json"));
        Log::SetQuiet(false);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_THAT(log.Lines()[0].text, ::testing::HasSubstr("project.json"));
        EXPECT_THAT(log.Lines()[0].text, ::testing::HasSubstr(c.said));
        EXPECT_EQ(Layers::LayerToName(0), before);
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace ms
