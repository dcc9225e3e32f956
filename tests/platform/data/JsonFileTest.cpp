/*
 * Feeds damaged, borderline and healthy JSON to JsonFile and checks both the verdict and the error
 * text. Parse works on text in memory, ReadText fetches a file up to a byte cap, and Read goes
 * from a path to a parsed document. A refusal shows as a result that tests false plus a message in
 * the caller's error string, so each case starts with a fresh string.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/data/JsonFile.h"
#include "support/TestEngine.h"

namespace ms {
namespace {

using ::testing::HasSubstr;

std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// Each kind of damage is refused with one "file (line N or byte N): why" error; none throws.
TEST(JsonFile, DamagedTextIsRefusedWithItsPlaceAndReason) {
    struct Case {
        const char* label;
        std::string text;
        const char* where;
        const char* why;
    };
    // Text with line breaks is expected to report a line, single-line text a byte counted from 1.
    // In "[0, -2e308]" the minus sign is the fifth character, hence byte 5; among 5000 brackets
    // the 201st is the first beyond the limit of 200. Rows with a bare "(byte" or "(line" leave
    // the number open.
    const Case cases[] = {
        {"beyond a double", "{\n  \"speed\": 1e400\n}", "(line 2)", "1e400"},
        {"beyond a double, negative", "[0, -2e308]", "(byte 5)", "beyond the range"},
        {"deep nesting", Repeat("[", 5000) + Repeat("]", 5000), "(byte 201)", "nested deeper than 200"},
        {"deep objects", Repeat("{\"a\":", 300) + "1" + Repeat("}", 300), "(byte", "nested deeper"},
        {"not UTF-8", "{\"name\": \"\xff\xfe\"}", "(byte", "not valid JSON"},
        {"truncated", "{\n\"maps\": [\n", "(line", "not valid JSON"},
        {"empty", "", "(byte", "not valid JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::string error;
        EXPECT_FALSE(JsonFile::Parse(c.text, "levels/x.json", error));
        EXPECT_THAT(error, HasSubstr("levels/x.json " + std::string(c.where)));
        EXPECT_THAT(error, HasSubstr(c.why));
        // The line must stay printable text whatever the file held.
        for (char ch : error)
            EXPECT_TRUE(static_cast<unsigned char>(ch) >= 0x20 && static_cast<unsigned char>(ch) < 0x7f);
    }
}

TEST(JsonFile, WhatIsWithinTheLimitsParses) {
    struct Case {
        const char* label;
        std::string text;
    };
    // The 500 brackets exceed the depth limit but sit in a string, and the escaped quote after
    // them must not end that string early. 1e-400 is too small for a double yet is accepted,
    // unlike 1e400.
    const Case cases[] = {
        {"nesting at the limit", Repeat("[", JsonFile::kMaxDepth) + Repeat("]", JsonFile::kMaxDepth)},
        {"brackets inside strings", "{\"a\": \"" + Repeat("[", 500) + "\\\"\"}"},
        {"tiny and large numbers", "[1e-400, 1e308, -1.7e308, 18446744073709551615]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::string error;
        EXPECT_TRUE(JsonFile::Parse(c.text, "x.json", error)) << error;
    }
}

TEST(JsonFile, FilesThatCannotBeReadOrNeverEndAreRefused) {
    const auto dir = test::MakeTempDir("moonstep-jsonfile");
    // Each temporary stream closes at the end of its statement, so both files are complete before
    // they are read. This one holds 2002 bytes, past the cap of 1000 used below.
    std::ofstream(dir / "big.json") << "[" << std::string(2000, ' ') << "]";
    std::ofstream(dir / "ok.json") << "{\"a\": [1, 2]}";
    struct Case {
        const char* label;
        std::filesystem::path file;
        std::size_t cap;
        const char* why;
    };
    // /dev/zero has no end to reach, so the read has to stop by itself once it passes the cap.
    const Case cases[] = {
        {"missing", dir / "absent.json", JsonFile::kMaxBytes, "cannot read"},
        {"a folder", dir, JsonFile::kMaxBytes, "is a folder"},
        {"longer than the cap", dir / "big.json", 1000, "longer than"},
        {"a device that never ends", "/dev/zero", 1 << 20, "longer than"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::string error;
        EXPECT_FALSE(JsonFile::ReadText(c.file, error, c.cap));
        EXPECT_THAT(error, HasSubstr(c.file.generic_string()));
        EXPECT_THAT(error, HasSubstr(c.why));
    }
    std::string error;
    auto j = JsonFile::Read(dir / "ok.json", error);
    ASSERT_TRUE(j) << error;
    EXPECT_EQ((*j)["a"][1], 2);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace ms
