/*
 * Checks the player's input actions at three depths: the contents of the embedded asset, the
 * lookups built on it, and the calls that reach a subscriber when controls change. The first tests
 * only read a freshly built collection. The callback test feeds its own device state straight into
 * the asset, while the dispose test goes through the shared Input devices and its global update,
 * so it depends on the collection being registered there. The last test writes an override file
 * before building the collection, because the bindings are read at construction.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "input/GameplayControl.h"
#include "platform/input/Input.h"
#include "platform/input/InputDevices.h"
#include "platform/log/Log.h"
#include "support/TestEngine.h"

namespace ms {
namespace {

using Actions = GameplayControl::PlayerControlActions;

TEST(GameplayControl, TheEmbeddedAssetHasTheTwelveButtonsAndTheEighteenBindingsInOrder) {
    // The capture has to exist before the collection is built, or messages logged while the asset
    // loads would be missed.
    LogCapture log;
    GameplayControl controls;
    EXPECT_TRUE(log.Lines().empty()) << "the embedded asset loads without a word";
    InputActionAsset* asset = controls.asset();
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(asset->name(), "GameplayControl");
    // A fatal check, because map(0) is read right after it.
    ASSERT_EQ(asset->mapCount(), 1);
    const InputActionMap& map = asset->map(0);
    EXPECT_EQ(map.name(), "PlayerControl");

    const std::vector<std::string> actions = {"Melee",  "Jump",    "Dash", "Throw",  "Hide",  "Power Skill",
                                              "D Left", "D Right", "D Up", "D Down", "Pause", "Block"};
    // Fatal as well: the loop runs to the map's count and indexes the local list, so a longer map
    // would read past its end.
    ASSERT_EQ(map.actionCount(), static_cast<int>(actions.size()));
    for (int i = 0; i < map.actionCount(); ++i) {
        EXPECT_EQ(map.action(i).name(), actions[static_cast<size_t>(i)]);
        EXPECT_EQ(map.action(i).type(), InputAction::Type::Button) << map.action(i).name();
    }

    struct Binding {
        const char* action;
        const char* path;
    };
    // The order is the map's own binding order, not grouped by slot. The FindBinding test relies
    // on the same positions: Pause's escape is 9, Melee's j is 13 and Jump's space is 15. Moving a
    // binding in the asset means updating both tables.
    const Binding expected[] = {
        {"Throw", "<Keyboard>/k"},         {"Throw", "<Gamepad>/buttonNorth"},
        {"D Left", "<Keyboard>/a"},        {"D Left", "<Gamepad>/leftStick/left"},
        {"D Right", "<Keyboard>/d"},       {"D Right", "<Gamepad>/leftStick/right"},
        {"Dash", "<Keyboard>/l"},          {"D Up", "<Keyboard>/w"},
        {"D Down", "<Keyboard>/s"},        {"Pause", "<Keyboard>/escape"},
        {"Pause", "<Gamepad>/start"},      {"Power Skill", "<Keyboard>/p"},
        {"Hide", "<Keyboard>/h"},          {"Melee", "<Keyboard>/j"},
        {"Melee", "<Gamepad>/buttonWest"}, {"Jump", "<Keyboard>/space"},
        {"Jump", "<Gamepad>/buttonSouth"}, {"Block", "<Keyboard>/n"},
    };
    ASSERT_EQ(map.bindingCount(), 18);
    // A set drops duplicates, so two equal ids anywhere among the map, actions and bindings leave
    // fewer than 1 + 12 + 18 = 31 entries.
    std::set<std::string> ids = {map.id()};
    for (int i = 0; i < map.actionCount(); ++i) ids.insert(map.action(i).id());
    for (int i = 0; i < map.bindingCount(); ++i) {
        SCOPED_TRACE("binding " + std::to_string(i));
        EXPECT_EQ(map.binding(i).action->name(), expected[i].action);
        EXPECT_EQ(map.binding(i).path.text(), expected[i].path);
        ids.insert(map.binding(i).id);
    }
    EXPECT_EQ(ids.size(), 1u + 12u + 18u) << "the map, every action and every binding has its own id";
    // One empty id would still count as a distinct entry above, so it needs its own check.
    EXPECT_EQ(ids.count(""), 0u);
}

TEST(GameplayControl, TheViewHandsOutEachActionByItsSlot) {
    GameplayControl controls;
    const Actions pc = controls.PlayerControl();
    struct Slot {
        InputAction* action;
        const char* name;
    };
    // Each accessor is paired with the name its action must carry, so two swapped slots fail here
    // even though both pointers are valid.
    const Slot slots[] = {{pc.Melee(), "Melee"},  {pc.Jump(), "Jump"},      {pc.Dash(), "Dash"},
                          {pc.Throw(), "Throw"},  {pc.Hide(), "Hide"},      {pc.PowerSkill(), "Power Skill"},
                          {pc.DLeft(), "D Left"}, {pc.DRight(), "D Right"}, {pc.DUp(), "D Up"},
                          {pc.DDown(), "D Down"}, {pc.Pause(), "Pause"},    {pc.Block(), "Block"}};
    for (const Slot& s : slots) {
        ASSERT_NE(s.action, nullptr) << s.name;
        EXPECT_EQ(s.action->name(), s.name);
        EXPECT_TRUE(controls.Contains(s.action)) << s.name;
        EXPECT_EQ(controls.FindAction(s.name), s.action) << s.name;
    }
    EXPECT_EQ(static_cast<InputActionMap*>(pc), pc.Get());
    EXPECT_EQ(controls.actions().size(), 12u);
    EXPECT_EQ(controls.bindings().size(), 18u);

    GameplayControl other;
    // Both collections hold a Jump action with the same name; Contains must therefore go by the
    // object, not by the name.
    EXPECT_FALSE(controls.Contains(other.PlayerControl().Jump())) << "each collection has its own asset";
    EXPECT_EQ(controls.FindAction("Fly"), nullptr);
    // Created after the quiet lookup, so the single error counted below belongs to the call that
    // passes true.
    LogCapture log;
    EXPECT_EQ(controls.FindAction("Fly", true), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST(GameplayControl, FindBindingMatchesByControlAndByAction) {
    GameplayControl controls;
    struct Case {
        GameplayControl::BindingMask mask;
        int index;
        const char* action;  // null: none found
    };
    // An empty half of the mask matches anything, and when both halves are given both must fit.
    // Pause alone fits bindings 9 and 10 and yields the first, 9; adding the gamepad's start
    // control narrows it to 10. Space exists, but not on Melee, so that pair gives -1.
    const Case cases[] = {
        {{"<Keyboard>/space", ""}, 15, "Jump"},
        {{"<keyboard>/J", ""}, 13, "Melee"},  // matched as a control, not as text
        {{"", "Pause"}, 9, "Pause"},
        {{"<Gamepad>/start", "pause"}, 10, "Pause"},
        {{"<Keyboard>/space", "Melee"}, -1, nullptr},
        {{"<Keyboard>/q", ""}, -1, nullptr},
        {{"not a control", ""}, -1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask.path + " | " + c.mask.action);
        // Reset for each case, so an action found by the previous case can't be mistaken for this
        // one's result.
        InputAction* action = nullptr;
        EXPECT_EQ(controls.FindBinding(c.mask, action), c.index);
        if (c.action) {
            ASSERT_NE(action, nullptr);
            EXPECT_EQ(action->name(), c.action);
        } else {
            EXPECT_EQ(action, nullptr);
        }
    }
}

// Writes down every slot call as "OnJump started".
class SlotRecorder : public GameplayControl::IPlayerControlActions {
  public:
    std::vector<std::string> calls;
    void OnMelee(const InputCallbackContext& c) override { Note("OnMelee", c); }
    void OnJump(const InputCallbackContext& c) override { Note("OnJump", c); }
    void OnDash(const InputCallbackContext& c) override { Note("OnDash", c); }
    void OnThrow(const InputCallbackContext& c) override { Note("OnThrow", c); }
    void OnHide(const InputCallbackContext& c) override { Note("OnHide", c); }
    void OnPowerSkill(const InputCallbackContext& c) override { Note("OnPowerSkill", c); }
    void OnDLeft(const InputCallbackContext& c) override { Note("OnDLeft", c); }
    void OnDRight(const InputCallbackContext& c) override { Note("OnDRight", c); }
    void OnDUp(const InputCallbackContext& c) override { Note("OnDUp", c); }
    void OnDDown(const InputCallbackContext& c) override { Note("OnDDown", c); }
    void OnPause(const InputCallbackContext& c) override { Note("OnPause", c); }
    void OnBlock(const InputCallbackContext& c) override { Note("OnBlock", c); }

  private:
    // The slot name comes from the override that ran, not from the context's action, so an action
    // wired to the wrong slot shows up in the recorded text.
    void Note(const char* slot, const InputCallbackContext& c) {
        calls.push_back(std::string(slot) + " " + ToString(c.phase));
    }
};

// One press and release of `control`, as the engine's input step sees it.
void Tap(InputDevices& devices, InputActionAsset& asset, const char* control) {
    // A failed ASSERT here leaves only this helper; the calling test carries on and then fails on
    // its missing calls.
    const auto path = ControlPath::Parse(control);
    ASSERT_TRUE(path);
    // Press and release each get their own frame and Update. With both in one step the asset would
    // see only the final, released state of the control.
    devices.BeginFrame();
    devices.SetControl(*path, true);
    asset.Update(devices);
    devices.BeginFrame();
    devices.SetControl(*path, false);
    asset.Update(devices);
}

TEST(GameplayControl, SetCallbacksServesOneObjectAtATimeInEveryPhase) {
    GameplayControl controls;
    const Actions pc = controls.PlayerControl();
    // The map is enabled before any tap, since actions of a disabled map don't respond.
    pc.Enable();
    EXPECT_TRUE(pc.enabled());
    InputDevices devices;
    SlotRecorder first;
    SlotRecorder second;

    pc.SetCallbacks(&first);
    Tap(devices, *controls.asset(), "<Keyboard>/p");
    Tap(devices, *controls.asset(), "<Gamepad>/leftStick/left");
    EXPECT_EQ(first.calls, (std::vector<std::string>{"OnPowerSkill started", "OnPowerSkill performed",
                                                     "OnPowerSkill canceled", "OnDLeft started",
                                                     "OnDLeft performed", "OnDLeft canceled"}));

    first.calls.clear();
    // Nothing is unregistered by hand in between: SetCallbacks itself has to detach the first
    // recorder before attaching the second.
    pc.SetCallbacks(&second);
    Tap(devices, *controls.asset(), "<Keyboard>/n");
    EXPECT_TRUE(first.calls.empty()) << "the object registered before is unsubscribed";
    EXPECT_EQ(second.calls,
              (std::vector<std::string>{"OnBlock started", "OnBlock performed", "OnBlock canceled"}));

    second.calls.clear();
    pc.SetCallbacks(nullptr);
    Tap(devices, *controls.asset(), "<Keyboard>/n");
    EXPECT_TRUE(second.calls.empty());
    // Silence alone could also come from a subscriber that ignores the call, so the event's own
    // list is checked too.
    EXPECT_EQ(pc.Block()->started.subscriberCount(), 0);
}

TEST(GameplayControl, TheEngineUpdatesItUntilItIsDisposed) {
    GameplayControl controls;
    controls.PlayerControl().Enable();
    int jumps = 0;
    // The subscription is made on the action itself and counts only the started phase, so one
    // press and release adds exactly 1.
    controls.PlayerControl().Jump()->started.Subscribe([&](const InputCallbackContext&) { ++jumps; });
    const auto space = ControlPath::Parse("<Keyboard>/space");
    InputDevices& devices = Input::Devices();
    const auto press = [&] {
        devices.BeginFrame();
        devices.SetControl(*space, true);
        // No asset is passed in: the update reaches this one only because building the collection
        // registered it with Input.
        Input::UpdateActions();
        devices.BeginFrame();
        devices.SetControl(*space, false);
        Input::UpdateActions();
    };
    press();
    EXPECT_EQ(jumps, 1);
    EXPECT_EQ(Input::FindAction("PlayerControl/Jump"), controls.PlayerControl().Jump());

    controls.Dispose();
    EXPECT_EQ(controls.asset(), nullptr);
    // After Dispose the view can still be asked for, but it answers with null and false. Action
    // pointers taken earlier must not be used any more.
    EXPECT_EQ(controls.PlayerControl().Jump(), nullptr);
    EXPECT_FALSE(controls.PlayerControl().enabled());
    press();  // an unregistered asset is not updated (and is gone)
    EXPECT_EQ(jumps, 1);
}

TEST(GameplayControl, ThePlayersOwnBindingsFromTheSaveFolderApply) {
    // Comes first because its folder is where the override file is written and looked up.
    test::TestEngine engine;
    {
        // The inner scope closes the stream, so the text is on disk before the collection below
        // reads it.
        std::ofstream out(engine.dir() / InputActionAsset::kOverrideFileName);
        // The binding number counts within the action, not within the map: Jump's 0 is the space
        // key, which is 15 in the map's list. The new key is also D Up's default, and loading
        // applies it all the same.
        out << R"({"overrides": [{"action": "PlayerControl/Jump", "binding": 0, "path": "<Keyboard>/w"}]})";
    }
    GameplayControl controls;
    const InputAction* jump = controls.PlayerControl().Jump();
    ASSERT_NE(jump, nullptr);
    EXPECT_EQ(jump->binding(0).path.text(), "<Keyboard>/w");
    // Jump's other binding isn't named in the file and keeps its default.
    EXPECT_EQ(jump->binding(1).path.text(), "<Gamepad>/buttonSouth");
}

}  // namespace
}  // namespace ms
