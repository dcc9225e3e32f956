/*
 * Follows an input asset from JSON text or a file to the action phases a key press produces.
 * Loading gives maps of actions and bindings, where a bad part is dropped with a warning and an
 * unreadable whole leaves an empty asset with an error. ApplyOverrides then replaces binding paths
 * from a second file, taking all of its entries or none. The fixture plays taps in a fixed order:
 * begin the frame, feed the events, update the enabled asset, take the recorded phases. Log lines
 * are captured throughout, because the number of messages is part of what is checked.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "InputTestEvents.h"
#include "platform/input/InputActionAsset.h"
#include "platform/input/InputDevices.h"
#include "platform/log/Log.h"

namespace ms {
namespace {

using test::input::KeyEvent;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// The shape of the game's own controls: ids, expected control types and empty groups are
// written the way an exported action map writes them.
constexpr const char* kControls = R"({
  "name": "GameplayControl",
  "maps": [{
    "name": "PlayerControl", "id": "map-1",
    "actions": [
      {"name": "Jump", "type": "Button", "id": "act-jump", "expectedControlType": "Button",
       "processors": "", "interactions": "", "initialStateCheck": false},
      {"name": "Power Skill", "type": "Button", "id": "act-power"},
      {"name": "Pause"}
    ],
    "bindings": [
      {"name": "", "id": "b-1", "path": "<Keyboard>/space", "interactions": "", "processors": "",
       "groups": "", "action": "Jump", "isComposite": false, "isPartOfComposite": false},
      {"id": "b-2", "path": "<Gamepad>/buttonSouth", "action": "Jump"},
      {"id": "b-3", "path": "<Keyboard>/p", "action": "Power Skill"},
      {"id": "b-4", "path": "<Keyboard>/escape", "action": "Pause"},
      {"id": "b-5", "path": "<Gamepad>/start", "action": "Pause"}
    ]
  }]
})";

// A folder that lives as long as the object and is deleted with everything in it at the end of the
// scope.
class TempFolder {
  public:
    // The name joins test suite, test and process id, so tests running in parallel processes do
    // not share a folder. GoogleTest knows the current test only while one is running, so build
    // this inside a test or as a fixture member, not as a global.
    TempFolder() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        path_ = std::filesystem::temp_directory_path() /
                (std::string("moonstep-input-") + info->test_suite_name() + "-" + info->name() + "-" +
                 std::to_string(getpid()));
        // A crashed run may have left a folder of the same name behind; clearing it first means
        // the test starts empty.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() { std::filesystem::remove_all(path_); }

    // Writes the text under that name, replacing what an earlier call put there, and returns the
    // full path. Tests rely on the replacement to change a file between two reads.
    std::filesystem::path Write(const std::string& name, const std::string& text) const {
        const std::filesystem::path file = path_ / name;
        // Binary mode keeps the bytes exactly as given, which matters where an error reports a
        // byte position. The temporary stream closes at the end of the statement, so the file is
        // complete when the path is returned.
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

TEST(InputActionAsset, LoadsMapsActionsAndBindingsInFileOrder) {
    LogCapture log;
    // Ids, empty groups and the other extra keys in the text must load without a single log line.
    auto asset = InputActionAsset::FromJson(kControls, "GameplayControl");
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(asset->name(), "GameplayControl");
    ASSERT_EQ(asset->mapCount(), 1);
    InputActionMap& map = asset->map(0);
    EXPECT_EQ(map.name(), "PlayerControl");
    EXPECT_EQ(map.id(), "map-1");
    EXPECT_FALSE(map.enabled());  // maps start off; their owner enables them
    ASSERT_EQ(map.actionCount(), 3);
    EXPECT_EQ(map.action(2).type(), InputAction::Type::Button);  // no type given
    ASSERT_EQ(map.bindingCount(), 5);
    // The map numbers bindings across all its actions: index 3 is the fourth entry in the file,
    // the first one of Pause.
    EXPECT_EQ(map.binding(3).path.text(), "<Keyboard>/escape");
    // A binding points at the action object itself, so the actions must not move in memory while
    // bindings refer to them.
    EXPECT_EQ(map.binding(3).action, &map.action(2));
    EXPECT_EQ(map.binding(3).id, "b-4");

    // An action can be found by "Map/Action", by its bare name in any case, or by its id, and all
    // three must lead to the same object.
    InputAction* jump = asset->FindAction("PlayerControl/Jump");
    ASSERT_NE(jump, nullptr);
    EXPECT_EQ(asset->FindAction("jump"), jump);
    EXPECT_EQ(asset->FindAction("act-jump"), jump);
    EXPECT_EQ(asset->FindActionMap("map-1"), &map);
    EXPECT_EQ(asset->FindAction("Power Skill"), &map.action(1));
    // Jump exists, but not in a map called Menu. A map prefix that does not match gives null and
    // does not fall back to the bare name.
    EXPECT_EQ(asset->FindAction("Menu/Jump"), nullptr);
    EXPECT_EQ(asset->FindAction("Dash"), nullptr);
    // An action counts its own bindings from 0, apart from the map's numbering. Override files use
    // this index.
    ASSERT_EQ(jump->bindingCount(), 2);
    EXPECT_EQ(jump->binding(1).path.text(), "<Gamepad>/buttonSouth");
}

// One damaged asset, the warning it must cause, and how much of map "M" must be left afterwards.
struct BadPartCase {
    const char* label;
    const char* json;
    const char* warning;  // text the single warning must contain
    int actions;          // actions of map "M" that survive
    int bindings;         // bindings of map "M" that survive
};

TEST(InputActionAsset, ABadPartIsSkippedWithOneWarningNamingTheFile) {
    // The counts show how far each fault reaches. A bad binding costs just itself, so one of two
    // is left. "A" and "a" are the same name, so one action remains. An unknown type does not cost
    // the action, which still counts as 1. A nameless map is dropped while its neighbour stays.
    const BadPartCase cases[] = {
        {"unknown control path",
         R"({"maps":[{"name":"M","actions":[{"name":"A"}],"bindings":[
            {"path":"<Keyboard>/spacebar","action":"A"},{"path":"<Keyboard>/x","action":"A"}]}]})",
         "unknown control path '<Keyboard>/spacebar'", 1, 1},
        {"binding to a missing action",
         R"({"maps":[{"name":"M","actions":[{"name":"A"}],"bindings":[
            {"path":"<Keyboard>/x","action":"B"},{"path":"<Keyboard>/y","action":"A"}]}]})",
         "no action 'B'", 1, 1},
        {"composite binding",
         R"({"maps":[{"name":"M","actions":[{"name":"A"}],"bindings":[
            {"path":"2DVector","action":"A","isComposite":true},{"path":"<Keyboard>/y","action":"A"}]}]})",
         "composite", 1, 1},
        {"action without a name",
         R"({"maps":[{"name":"M","actions":[{"type":"Button"},{"name":"A"}],"bindings":[]}]})",
         "action 0 has no \"name\"", 1, 0},
        {"action defined twice",
         R"({"maps":[{"name":"M","actions":[{"name":"A"},{"name":"a"}],"bindings":[]}]})", "defined twice", 1,
         0},
        {"unknown action type",
         R"({"maps":[{"name":"M","actions":[{"name":"A","type":"Toggle"}],"bindings":[]}]})",
         "unknown type \"Toggle\"", 1, 0},
        {"bindings not a list", R"({"maps":[{"name":"M","actions":[{"name":"A"}],"bindings":{}}]})",
         "\"bindings\" is not a list", 1, 0},
        {"a map without a name next to a good one",
         R"({"maps":[{"actions":[]},{"name":"M","actions":[{"name":"A"}]}]})", "map 0 has no \"name\"", 1, 0},
    };
    for (const BadPartCase& c : cases) {
        SCOPED_TRACE(c.label);
        LogCapture log;
        Log::SetQuiet(true);
        auto asset = InputActionAsset::FromJson(c.json, "data/input/test.json");
        Log::SetQuiet(false);
        // Exactly one warning, neither none nor a second one for the same fault; the lines below
        // index that one entry.
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
        EXPECT_THAT(log.Lines()[0].text, HasSubstr("data/input/test.json"));
        EXPECT_THAT(log.Lines()[0].text, HasSubstr(c.warning));
        // Found by name and not by index, because in the last row "M" is the second map of the
        // file.
        InputActionMap* map = asset->FindActionMap("M");
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(map->actionCount(), c.actions);
        EXPECT_EQ(map->bindingCount(), c.bindings);
    }
}

TEST(InputActionAsset, AnUnreadableAssetGivesOneErrorAndNoMaps) {
    TempFolder folder;
    struct Case {
        const char* label;
        std::filesystem::path file;
        const char* error;
    };
    // The files are written while this table is built; absent.json is never written. In huge.json
    // the minus sign of -1e400 is the 30th character, hence byte 30. The text of deep.json also
    // never closes its brackets, yet the depth is what must be reported, so the limit has to act
    // before the end of the text is reached.
    const Case cases[] = {
        {"missing file", folder.path() / "absent.json", "cannot read"},
        {"not JSON", folder.Write("broken.json", R"({"maps": [ {"name": "M", )"), "not valid JSON"},
        {"not an object", folder.Write("list.json", "[1, 2]"), "top level"},
        {"no maps", folder.Write("nomaps.json", R"({"name": "X"})"), "\"maps\""},
        {"beyond a double", folder.Write("huge.json", R"({"maps": [{"name": "M", "x": -1e400}]})"),
         "(byte 30)"},
        {"deep nesting", folder.Write("deep.json", "{\"maps\": " + std::string(1000, '[') + "}"),
         "nested deeper"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        LogCapture log;
        Log::SetQuiet(true);
        auto asset = InputActionAsset::Load(c.file);
        Log::SetQuiet(false);
        // Load returns an asset even on failure, so callers need no null check; an asset without
        // maps stands for "nothing usable".
        ASSERT_NE(asset, nullptr);
        EXPECT_EQ(asset->mapCount(), 0);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
        EXPECT_THAT(log.Lines()[0].text, HasSubstr(c.file.generic_string()));
        EXPECT_THAT(log.Lines()[0].text, HasSubstr(c.error));
        // Updating an empty asset is harmless.
        InputDevices devices;
        asset->Enable();
        asset->Update(devices);
    }
}

// Gives each test its own folder, a fresh asset made from kControls, and a recorder that listens
// to it. The member order matters: recorder_ is built from *asset_, so asset_ must be declared
// before it.
class InputOverrides : public ::testing::Test {
  protected:
    // Maps start disabled, so without Enable a tap would produce no phases and the checks for an
    // unbound key would pass for the wrong reason.
    InputOverrides() : asset_(InputActionAsset::FromJson(kControls, "GameplayControl")), recorder_(*asset_) {
        asset_->Enable();
    }

    // Plays one frame in which the key goes down and up again, then returns the phases recorded.
    // Both events arrive before the single Update, so a press shorter than a frame must still give
    // started, performed and canceled.
    std::vector<std::string> Tap(SDL_Scancode key) {
        devices_.BeginFrame();
        devices_.HandleEvent(KeyEvent(key, true));
        devices_.HandleEvent(KeyEvent(key, false));
        asset_->Update(devices_);
        return recorder_.Take();
    }

    // Copies the paths of all bindings of the first map, in file order. Since these are strings
    // and not references, a list taken earlier stays as it was when overrides change the map.
    std::vector<std::string> BindingPaths() const {
        std::vector<std::string> out;
        for (int i = 0; i < asset_->map(0).bindingCount(); ++i)
            out.push_back(asset_->map(0).binding(i).path.text());
        return out;
    }

    TempFolder folder_;
    std::unique_ptr<InputActionAsset> asset_;
    InputDevices devices_;
    test::input::PhaseRecorder recorder_;
};

TEST_F(InputOverrides, AnOverrideRebindsOneBindingOfAnAction) {
    // "binding" counts within the action. Pause owns map bindings 3 and 4, so its binding 1 is the
    // map's last entry, and that is where "<Gamepad>/select" shows up below. The first entry names
    // its action with the map, the second without; both forms are accepted.
    const auto file = folder_.Write(InputActionAsset::kOverrideFileName, R"({"overrides": [
        {"action": "PlayerControl/Jump", "binding": 0, "path": "<Keyboard>/w"},
        {"action": "Pause", "binding": 1, "path": "<Gamepad>/select"}]})");
    LogCapture log;
    Log::SetQuiet(true);
    EXPECT_TRUE(asset_->ApplyOverrides(file));
    Log::SetQuiet(false);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    EXPECT_THAT(BindingPaths(), ElementsAre("<Keyboard>/w", "<Gamepad>/buttonSouth", "<Keyboard>/p",
                                            "<Keyboard>/escape", "<Gamepad>/select"));
    // An override replaces the old path instead of adding to it, so the space bar must no longer
    // do anything.
    EXPECT_THAT(Tap(SDL_SCANCODE_SPACE), IsEmpty());
    EXPECT_THAT(Tap(SDL_SCANCODE_W), ElementsAre("Jump started <Keyboard>/w", "Jump performed <Keyboard>/w",
                                                 "Jump canceled <Keyboard>/w"));
}

TEST_F(InputOverrides, AMissingFileChangesNothingAndSaysNothing) {
    LogCapture log;
    // Having no override file is an ordinary state, so the false result comes without a log line,
    // unlike a file that exists but is damaged.
    EXPECT_FALSE(asset_->ApplyOverrides(folder_.path() / "none.json"));
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(BindingPaths()[0], "<Keyboard>/space");
}

TEST_F(InputOverrides, AMalformedFileIsIgnoredWithOneWarning) {
    // Taken once before the loop: the cases share one asset, so a change that slipped through in
    // one case would show in the later ones too.
    const std::vector<std::string> before = BindingPaths();
    struct Case {
        const char* label;
        const char* text;
        const char* problem;
    };
    // Every case but the first starts with a valid override: all or nothing.
    const Case cases[] = {
        {"not JSON", R"({"overrides": [ {"action": "Jump", )", "not valid JSON"},
        {"no list", R"({"override": []})", "\"overrides\""},
        {"unknown action",
         R"({"overrides": [{"action": "Jump", "binding": 0, "path": "<Keyboard>/w"},
                           {"action": "PlayerControl/Fly", "binding": 0, "path": "<Keyboard>/f"}]})",
         "no action 'PlayerControl/Fly'"},
        {"binding out of range",
         R"({"overrides": [{"action": "Jump", "binding": 0, "path": "<Keyboard>/w"},
                           {"action": "Power Skill", "binding": 1, "path": "<Keyboard>/o"}]})",
         "has no binding 1"},
        {"unknown path",
         R"({"overrides": [{"action": "Jump", "binding": 0, "path": "<Keyboard>/w"},
                           {"action": "Jump", "binding": 1, "path": "<Gamepad>/buttonSouthWest"}]})",
         "unknown control path '<Gamepad>/buttonSouthWest'"},
        {"binding as text",
         R"({"overrides": [{"action": "Jump", "binding": 0, "path": "<Keyboard>/w"},
                           {"action": "Jump", "binding": "1", "path": "<Keyboard>/e"}]})",
         "\"binding\""},
        {"negative binding",
         R"({"overrides": [{"action": "Jump", "binding": 0, "path": "<Keyboard>/w"},
                           {"action": "Jump", "binding": -1, "path": "<Keyboard>/e"}]})",
         "has no binding -1"},
        {"binding beyond a double",
         R"({"overrides": [{"action": "Jump", "binding": 1e400, "path": "<Keyboard>/e"}]})", "1e400"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The same path is rewritten for each case, so each new fault in it must be reported
        // again, although the file name stays the same.
        const auto file = folder_.Write("overrides.json", c.text);
        LogCapture log;
        Log::SetQuiet(true);
        EXPECT_FALSE(asset_->ApplyOverrides(file));
        Log::SetQuiet(false);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
        EXPECT_THAT(log.Lines()[0].text, HasSubstr(file.generic_string()));
        EXPECT_THAT(log.Lines()[0].text, HasSubstr(c.problem));
        // Compares the whole list, which catches a partly applied file as well as a changed wrong
        // binding.
        EXPECT_EQ(BindingPaths(), before);
    }
    // After all the refused files the original key must still work from event to phase, not just
    // appear in the list.
    EXPECT_THAT(Tap(SDL_SCANCODE_SPACE),
                ElementsAre("Jump started <Keyboard>/space", "Jump performed <Keyboard>/space",
                            "Jump canceled <Keyboard>/space"));
}

// Every control object of the game applies the player's file: one fault, one warning.
TEST_F(InputOverrides, AFaultIsToldOnceHoweverManyReadersApplyIt) {
    const auto file = folder_.Write(
        "shared.json", R"({"overrides": [{"action": "Fly", "binding": 0, "path": "<Keyboard>/w"}]})");
    LogCapture log;
    Log::SetQuiet(true);
    // Each pass builds a new asset, so the knowledge that a fault was already told cannot be kept
    // in the asset itself. The result is still false for each reader; just the repeated line is
    // left out.
    for (int reader = 0; reader < 4; ++reader) {
        auto other = InputActionAsset::FromJson(kControls, "GameplayControl");
        EXPECT_FALSE(other->ApplyOverrides(file));
    }
    EXPECT_EQ(log.CountContaining("no action 'Fly'"), 1);
    // Another fault in the same file is a new warning.
    folder_.Write("shared.json",
                  R"({"overrides": [{"action": "Swim", "binding": 0, "path": "<Keyboard>/w"}]})");
    // Twice on the same asset: the first call tells of the new fault, the second must stay silent.
    EXPECT_FALSE(asset_->ApplyOverrides(file));
    EXPECT_FALSE(asset_->ApplyOverrides(file));
    Log::SetQuiet(false);
    EXPECT_EQ(log.CountContaining("no action 'Swim'"), 1);
    // Six refused calls in all, four for Fly and two for Swim, leave two warnings: one for each
    // fault.
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
}

}  // namespace
}  // namespace ms
