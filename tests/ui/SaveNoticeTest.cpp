#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "platform/app/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"
#include "platform/settings/SettingsStore.h"
#include "platform/time/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/SmallDisk.h"
#include "support/TestEngine.h"
#include "ui/SaveNotice.h"

namespace ms {
namespace {

namespace fs = std::filesystem;

// The notice on a real engine whose save folder is a small tmpfs, so a full disk is real.
// Mounting needs root: elsewhere the test is skipped.
TEST(SaveNotice, AFullDiskIsShownOnceForAWhileAndTheWaitingWritesAreSavedOnceThereIsRoom) {
    const fs::path dir = test::MakeTempDir("moonstep-notice");
    struct Cleanup {
        fs::path dir;
        ~Cleanup() {
            std::error_code ec;
            fs::remove_all(dir, ec);
        }
    } cleanup{dir};  // made before the disk, so it runs after the unmount
    test::SmallDisk disk(dir);
    if (!disk.mounted()) GTEST_SKIP() << "cannot mount a tmpfs";
    Time::Reset();
    EngineOptions options;
    options.headless = true;
    options.saveDir = dir;
    auto engine = std::make_unique<Engine>(options);
    engine->scenes().OpenJson(
        "Test", {{"objects", {{{"name", "Notice"}, {"components", {{{"type", "SaveNotice"}}}}}}}});
    auto step = [&](float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) engine->Frame(1.f / 60.f);
    };
    SettingsStore& store = engine->settings();
    store.SetRetryInterval(std::chrono::milliseconds(50));
    store.SetInt("Coins", 100);
    step(0.1f);
    auto* notice = engine->scene().FindObjectOfType<SaveNotice>();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->shown(), nullptr) << "nothing to tell while saving works";

    // Fill the disk to its last byte, then make progress that needs room.
    const fs::path filler = dir / "filler";
    {
        FILE* f = std::fopen(filler.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        const std::string block(1024, 'x');
        while (std::fwrite(block.data(), 1, block.size(), f) == block.size()) {
        }
        std::fclose(f);
    }
    LogCapture log;
    Log::SetQuiet(true);
    for (int i = 0; i < 40; ++i) store.SetString("AteScroll" + std::to_string(i), std::string(2000, 'a'));
    store.SetInt("Coins", 250);
    step(0.05f);
    GameObject* strip = notice->shown();
    ASSERT_NE(strip, nullptr) << "the player is told";
    const Text* text = strip->GetComponentInChildren<Text>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, notice->message);
    // A line at the top of the screen, the width of the canvas.
    const DrawRect rect = strip->GetComponent<RectTransform>()->CanvasRect();
    EXPECT_FLOAT_EQ(rect.y, 0);
    EXPECT_FLOAT_EQ(rect.w, 1280);
    EXPECT_GT(rect.h, 20);
    EXPECT_LT(rect.h, 80);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);

    // It goes after its time, and the same run of failures does not bring it back.
    step(notice->showSeconds + 0.1f);
    EXPECT_EQ(notice->shown(), nullptr);
    store.SetInt("Coins", 300);
    step(0.5f);
    EXPECT_EQ(notice->shown(), nullptr);
    EXPECT_EQ(store.GetInt("Coins"), 300);
    EXPECT_GT(store.PendingChanges(), 0u);

    // Room again: the notice's frame retries, with no further write from the game.
    fs::remove(filler);
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    step(0.05f);
    Log::SetQuiet(false);
    EXPECT_EQ(store.PendingChanges(), 0u);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    engine.reset();

    auto reopened = SettingsStore::Open(dir / SettingsStore::kFileName);
    EXPECT_EQ(reopened->GetInt("Coins"), 300);
    EXPECT_TRUE(reopened->HasKey("AteScroll39"));
    Time::Reset();
}

}  // namespace
}  // namespace ms
