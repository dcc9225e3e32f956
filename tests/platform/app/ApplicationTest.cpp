/*
 * Tests the static Application calls that open web addresses and switch full screen, and the
 * reading and writing of ScriptedInput events. The script tests write JSON into a temporary
 * folder, load it with the log quiet, and compare the surviving events with the error lines.
 * Single events then go through ToJsonLine and Load again, which must not change them. Opener,
 * window and quiet flag are static state shared by the whole process, so the tests set what they
 * need and the full screen test takes its window back.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/app/Application.h"
#include "platform/app/ScriptedInput.h"
#include "platform/log/Log.h"
#include "platform/settings/SettingsStore.h"
#include "support/TestEngine.h"

namespace ms {
namespace {

TEST(Application, OnlyPlainHttpAddressesAreOpened) {
    struct Case {
        const char* url;
        bool accepted;
    };
    const Case cases[] = {
        {"https://store.example.com/app/moonstep", true},
        {"http://example.com/?id=1&x=2", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://example.com/a b", false},           // a space could split an argument
        {"https://example.com/\"; rm -rf ~", false},  // quotes never reach an opener
        {"ftp://example.com", false},
        {"", false},
    };
    // With the opener off nothing is launched, yet OpenURL still judges the address and records an
    // accepted one for LastOpenedURL.
    Application::SetOpenerEnabled(false);
    for (const Case& c : cases) {
        // A fresh capture for each case, so the lines checked below come from this address alone.
        LogCapture log;
        Log::SetQuiet(true);
        EXPECT_EQ(Application::OpenURL(c.url), c.accepted) << c.url;
        Log::SetQuiet(false);
        if (c.accepted) {
            EXPECT_EQ(Application::LastOpenedURL(), c.url);
        }
        // The address itself is never logged: it may carry a player's identifiers.
        for (const auto& l : log.Lines()) EXPECT_EQ(l.text.find("example.com"), std::string::npos) << l.text;
    }
}

// Reads a script with its error lines kept out of the test output (a LogCapture still sees them).
std::optional<std::vector<ScriptedEvent>> LoadQuietly(const std::filesystem::path& file) {
    Log::SetQuiet(true);
    auto events = ScriptedInput::Load(file);
    Log::SetQuiet(false);
    return events;
}

TEST(ScriptedInputFile, BadEntriesAreNamedAndSkipped) {
    auto dir = test::MakeTempDir("moonstep-input");
    // Entries count from 0 in file order. 0 to 2 are good; 3 has no frame, 4 an unknown phase, 5 a
    // tap with one coordinate and 6 no known kind of event. The temporary stream closes at the end
    // of the statement, so the file is complete before it is loaded.
    std::ofstream(dir / "in.json") << R"([
        {"frame": 5, "control": "<Keyboard>/space", "phase": "down"},
        {"frame": 3, "action": "Jump", "phase": "started"},
        {"frame": 7, "tap": [10, 20]},
        {"control": "<Keyboard>/a", "phase": "down"},
        {"frame": 8, "control": "<Keyboard>/a", "phase": "pressed"},
        {"frame": 9, "tap": [1]},
        {"frame": 10, "wave": true}
    ])";
    LogCapture log;
    auto events = LoadQuietly(dir / "in.json");
    ASSERT_TRUE(events);
    ASSERT_EQ(events->size(), 3u);
    // The file lists frames 5, 3, 7 and the result holds 3, 5, 7, so index 1 below is the space
    // key and index 2 the tap.
    EXPECT_EQ((*events)[0].frame, 3) << "events are ordered by frame";
    EXPECT_EQ((*events)[0].kind, ScriptedEvent::Kind::Action);
    EXPECT_EQ((*events)[2].position, (Vec2{10, 20}));
    EXPECT_EQ(log.Count(LogLevel::Error), 4);
    for (const char* entry : {"entry 3", "entry 4", "entry 5", "entry 6"})
        EXPECT_TRUE(log.Contains(entry)) << entry;
    // A recorded event reads back as itself.
    auto line = ScriptedInput::ToJsonLine((*events)[1]);
    // ToJsonLine gives a bare object while a script is an array, hence the brackets.
    std::ofstream(dir / "one.json") << "[" << line << "]";
    auto again = ScriptedInput::Load(dir / "one.json");
    ASSERT_TRUE(again && again->size() == 1);
    EXPECT_EQ((*again)[0].name, "<Keyboard>/space");
    EXPECT_TRUE((*again)[0].down);
    std::filesystem::remove_all(dir);
}

TEST(ScriptedInputFile, FocusEventsReadBackAsThemselves) {
    auto dir = test::MakeTempDir("moonstep-input");
    std::ofstream(dir / "in.json") << R"([
        {"frame": 4, "focus": false}, {"frame": 9, "focus": true}, {"frame": 6, "focus": 0}
    ])";
    LogCapture log;
    auto events = LoadQuietly(dir / "in.json");
    ASSERT_TRUE(events);
    ASSERT_EQ(events->size(), 2u);
    // The third entry holds the number 0, which is not converted to false.
    EXPECT_TRUE(log.Contains("entry 2")) << "a focus that is not true or false is named";
    for (const ScriptedEvent& e : *events) {
        EXPECT_EQ(e.kind, ScriptedEvent::Kind::Focus);
        std::ofstream(dir / "one.json") << "[" << ScriptedInput::ToJsonLine(e) << "]";
        auto again = ScriptedInput::Load(dir / "one.json");
        ASSERT_TRUE(again && again->size() == 1);
        EXPECT_EQ((*again)[0].kind, ScriptedEvent::Kind::Focus);
        // A focus event keeps its value in `down`: false for frame 4, true for frame 9.
        EXPECT_EQ((*again)[0].down, e.frame == 9) << "frame " << e.frame;
    }
    std::filesystem::remove_all(dir);
}

TEST(ScriptedInputFile, FingersAreToldApartAndReadBackAsThemselves) {
    auto dir = test::MakeTempDir("moonstep-input");
    std::ofstream(dir / "in.json") << R"([
        {"frame": 4, "press": [248, 615], "finger": 1}, {"frame": 5, "tap": [1176, 608], "finger": 2},
        {"frame": 6, "release": [248, 615], "finger": 1}, {"frame": 7, "press": [10, 10]},
        {"frame": 8, "press": [10, 10], "finger": 0}, {"frame": 9, "press": [10, 10], "finger": "two"},
        {"frame": 10, "move": [300, 200], "finger": 1}, {"frame": 11, "press": [10, 10], "mouse": true},
        {"frame": 12, "tap": [10, 10], "mouse": "yes"}
    ])";
    LogCapture log;
    auto events = LoadQuietly(dir / "in.json");
    ASSERT_TRUE(events);
    ASSERT_EQ(events->size(), 6u);
    EXPECT_EQ(log.Count(LogLevel::Error), 3)
        << "finger 0 is the first pointer's, a finger is a number, and a mouse a yes or no";
    EXPECT_EQ((*events)[4].kind, ScriptedEvent::Kind::Move);
    // Frames 8, 9 and 12 are dropped, which leaves 4, 5, 6, 7, 10 and 11 in this order. An event
    // that names no finger gets pointer 0, as frames 7 and 11 do.
    const int fingers[] = {1, 2, 1, 0, 1, 0};
    // Pointer events are touches unless they are marked as the mouse's.
    const bool mice[] = {false, false, false, false, false, true};
    for (size_t i = 0; i < events->size(); ++i) {
        const ScriptedEvent& e = (*events)[i];
        EXPECT_EQ(e.pointer, fingers[i]) << "frame " << e.frame;
        EXPECT_EQ(e.mouse, mice[i]) << "frame " << e.frame;
        std::ofstream(dir / "one.json") << "[" << ScriptedInput::ToJsonLine(e) << "]";
        auto again = ScriptedInput::Load(dir / "one.json");
        ASSERT_TRUE(again && again->size() == 1);
        EXPECT_EQ((*again)[0].pointer, e.pointer);
        EXPECT_EQ((*again)[0].mouse, e.mouse);
        EXPECT_EQ((*again)[0].kind, e.kind);
        EXPECT_EQ((*again)[0].position, e.position);
    }
    std::filesystem::remove_all(dir);
}

// A window that goes full screen unless told to refuse, as a video driver may.
class FakeWindow : public IAppWindow {
  public:
    bool refuse = false;
    // Counts refused requests too, so a test can tell a refusal from a call that never reached the
    // window.
    int calls = 0;
    // Returns the state now in effect, not success: refusing to leave full screen returns true.
    bool SetFullscreen(bool on) override {
        ++calls;
        if (!refuse) full_ = on;
        return full_;
    }
    bool IsFullscreen() const override { return full_; }

  private:
    bool full_ = false;
};

TEST(Application, FullScreenReachesTheWindowAndIsRememberedOnlyWhenItTookEffect) {
    test::TestEngine engine;
    SettingsStore& store = engine.engine().settings();
    FakeWindow window;
    // Application holds a pointer to this local window, so it must be cleared before the test
    // ends.
    Application::SetWindow(&window);
    EXPECT_TRUE(Application::CanSetFullscreen());
    EXPECT_TRUE(Application::SetFullscreen(true));
    EXPECT_TRUE(Application::IsFullscreen());
    // The fallback -1 differs from both stored values, so a missing key cannot pass for a choice.
    EXPECT_EQ(store.GetInt(Application::kFullscreenKey, -1), 1);
    window.refuse = true;
    // The window answers true to a request for false; that mismatch is what makes the call fail
    // and leaves the stored 1 alone.
    EXPECT_FALSE(Application::SetFullscreen(false)) << "the driver said no";
    EXPECT_TRUE(Application::IsFullscreen());
    EXPECT_EQ(store.GetInt(Application::kFullscreenKey, -1), 1) << "a refused change is no new choice";
    EXPECT_EQ(window.calls, 2);

    // Headless: nothing to change, nothing stored, nothing fails.
    Application::SetWindow(nullptr);
    // The 1 stored above would still be there; without this the HasKey check could not show that a
    // headless call writes nothing.
    store.DeleteKey(Application::kFullscreenKey);
    EXPECT_FALSE(Application::CanSetFullscreen());
    EXPECT_FALSE(Application::SetFullscreen(true));
    EXPECT_FALSE(Application::IsFullscreen());
    EXPECT_FALSE(store.HasKey(Application::kFullscreenKey));
    // Still the two calls from before: once cleared, the window is not asked again.
    EXPECT_EQ(window.calls, 2);
}

}  // namespace
}  // namespace ms
