/*
 * Writes small JSON text files into a temporary folder, loads them into the table and checks what
 * lookups return in Chinese and in English. A second path opens a settings store in the same
 * folder and follows the language from the system or the command line into the saved setting and
 * back. The table and the current language are static state shared by the whole process, so the
 * fixture resets both after a test and the order of tests does not matter.
 */
#include "platform/text/TextTable.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "platform/settings/SettingsStore.h"

namespace ms {
namespace {

namespace fs = std::filesystem;

// A folder of its own per test, removed after; the table and the language are put back to
// the game's defaults so no other test reads English.
class TextTableTest : public testing::Test {
  protected:
    // mkdtemp replaces the XXXXXX in place, so it needs a writable string and the real name is
    // read from pattern afterwards. The path goes into dir_ only once the folder exists.
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "moonstep-texts-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        TextTable::Clear();
        TextTable::SetCurrent(GameLanguage::Chinese);
        // With an error code remove_all reports a failure instead of throwing, so cleaning up
        // cannot end the test run.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before LoadDir reads it.
    void Write(const std::string& name, const std::string& content) { std::ofstream(dir_ / name) << content; }
    // Nothing here creates the "save" folder, so Open has to cope with its absence. Two calls in
    // one test use the same path, so the second store sees what the first one saved.
    std::unique_ptr<SettingsStore> Store() { return SettingsStore::Open(dir_ / "save" / SettingsStore::kFileName); }

    fs::path dir_;
};

TEST(TextTableLocales, TheSystemsFirstNamedLanguageDecides) {
    // Case, the separator and an encoding suffix must not matter: "ZH_tw.UTF-8" counts as Chinese
    // just as "zh-Hant" does.
    struct Case {
        std::vector<std::string> locales;
        GameLanguage expected;
    } cases[] = {
        {{"zh_CN"}, GameLanguage::Chinese},
        {{"zh-Hant", "en_US"}, GameLanguage::Chinese},
        {{"ZH_tw.UTF-8"}, GameLanguage::Chinese},
        {{"en_GB"}, GameLanguage::English},
        {{"de_DE", "zh_CN"}, GameLanguage::English},  // a third language reads English
        {{"C", "en_US"}, GameLanguage::English},      // "C" names no language: the next decides
        {{"C.UTF-8"}, GameLanguage::Chinese},         // none at all: the game's own Chinese
        {{"POSIX"}, GameLanguage::Chinese},
        {{}, GameLanguage::Chinese},
    };
    for (const Case& c : cases) {
        // front() on an empty list is undefined, and the last case has no locales.
        SCOPED_TRACE(c.locales.empty() ? std::string("(none)") : c.locales.front());
        EXPECT_EQ(TextTable::ForSystemLocales(c.locales), c.expected);
    }
}

TEST_F(TextTableTest, LabelsAndCodeReadTheChosenLanguage) {
    Write("a.json", R"({"texts": [{"zh": "开始游戏", "en": "Start"}, {"zh": "关卡: {0}", "en": "Level: {0}"},
                                 {"zh": "{0} 已用于「{1}」", "en": "{0} is used for {1}"},
                                 {"zh": "已选择", "en": "Picked"}]})");
    TextTable::LoadDir(dir_);
    ASSERT_EQ(TextTable::Size(), 4u);
    const std::string start = "开始游戏", number = "12", unknown = "没有英文", picked = "Picked";
    // No language is set before this, so these lines rely on Chinese being the default, or put
    // back by TearDown.
    EXPECT_EQ(TextTable::Shown(start), "开始游戏");
    EXPECT_EQ(TextTable::Shown(picked), "已选择") << "a text kept in English is found by its English";
    EXPECT_EQ(TrFormat("关卡: {0}", {"3"}), "关卡: 3");

    // Only the language changes and nothing is loaded again: the same four entries now answer with
    // their other side.
    TextTable::SetCurrent(GameLanguage::English);
    EXPECT_EQ(TextTable::Shown(start), "Start");
    EXPECT_EQ(TextTable::Shown(number), "12") << "a text with no entry shows as it is";
    EXPECT_EQ(TextTable::Shown(unknown), "没有英文");
    EXPECT_EQ(TextTable::Shown(picked), "Picked");
    EXPECT_EQ(Tr("开始游戏"), "Start");
    EXPECT_EQ(TrFormat("关卡: {0}", {"3"}), "Level: 3");
    EXPECT_EQ(TrFormat("{0} 已用于「{1}」", {"Space", "Jump"}), "Space is used for Jump");
    EXPECT_EQ(TrFormat("{0} 已用于「{1}」", {"Space"}), "Space is used for ") << "a missing value leaves its place empty";
}

TEST_F(TextTableTest, DamagedFilesAndEntriesAreSkippedWithALineEach) {
    Write("a_good.json", R"({"texts": [{"zh": "继续", "en": "Continue"}, {"zh": "继续", "en": "Go on"}]})");
    Write("b_broken.json", R"({"texts": [)");
    Write("c_shape.json", R"({"texts": {"zh": "设置"}})");
    Write("d_entries.json", R"({"texts": [{"zh": "设置"}, {"zh": "", "en": "Empty"}, {"zh": "商店", "en": "Shop"}]})");
    // The capture has to exist before LoadDir. The checks below show that it still records while
    // the log is quiet.
    LogCapture log;
    Log::SetQuiet(true);
    TextTable::LoadDir(dir_);
    Log::SetQuiet(false);
    EXPECT_EQ(TextTable::Size(), 2u) << "继续 once and 商店";
    // An assertion, because the next line dereferences the pointer.
    ASSERT_NE(TextTable::English("继续"), nullptr);
    EXPECT_EQ(*TextTable::English("继续"), "Continue") << "the first English of a text listed twice is kept";
    EXPECT_TRUE(log.Contains("b_broken.json"));
    EXPECT_TRUE(log.Contains("c_shape.json: field \"texts\" must be a list"));
    EXPECT_TRUE(log.Contains("d_entries.json: entry 0"));
    EXPECT_TRUE(log.Contains("d_entries.json: entry 1"));
    EXPECT_TRUE(log.Contains("listed twice"));
    // One error for b_broken, one for c_shape and two for entries 0 and 1 of d_entries make 4; the
    // repeated text is therefore logged at another level.
    EXPECT_EQ(log.Count(LogLevel::Error), 4);
}

TEST_F(TextTableTest, TheFirstStartFollowsTheSystemAndTheChoiceIsKept) {
    setenv("LANGUAGE", "", 1);
    // LC_ALL outranks LANG and the other LC_ variables, so the locale of the machine running the
    // test has no say.
    setenv("LC_ALL", "en_US.UTF-8", 1);  // what the system names, read through the engine
    {
        auto store = Store();
        ASSERT_TRUE(store);
        TextTable::ChooseAtStart(*store, nullptr);
        EXPECT_EQ(TextTable::Current(), GameLanguage::English);
        EXPECT_EQ(store->GetString(TextTable::kLanguageKey), "en") << "saved, so a later start keeps it";

        TextTable::Choose(*store, GameLanguage::Chinese);  // the settings switch
        EXPECT_EQ(TextTable::Current(), GameLanguage::Chinese);
    }
    {
        // The first store is gone by now, so "zh" can only come from the file, while the system
        // still names English.
        auto store = Store();
        TextTable::ChooseAtStart(*store, nullptr);
        EXPECT_EQ(TextTable::Current(), GameLanguage::Chinese) << "the player's choice beats the system";

        const GameLanguage forced = GameLanguage::English;  // --language en
        TextTable::ChooseAtStart(*store, &forced);
        EXPECT_EQ(TextTable::Current(), GameLanguage::English);
        EXPECT_EQ(store->GetString(TextTable::kLanguageKey), "zh") << "the command line decides one run only";

        store->SetString(TextTable::kLanguageKey, "klingon");
        LogCapture log;
        Log::SetQuiet(true);
        TextTable::ChooseAtStart(*store, nullptr);
        Log::SetQuiet(false);
        EXPECT_EQ(TextTable::Current(), GameLanguage::English) << "a damaged value falls back to the system";
        // English was already current from the forced start; the saved value changing from
        // "klingon" to "en" shows that the system was asked again.
        EXPECT_EQ(store->GetString(TextTable::kLanguageKey), "en");
        EXPECT_TRUE(log.Contains("\"klingon\""));
    }
    // The environment belongs to the process and would otherwise reach later tests.
    unsetenv("LC_ALL");
}

}  // namespace
}  // namespace ms
