/*
 * Drives an action asset, parsed from inline JSON, with hand-made SDL events and checks the phases
 * its actions report. Each simulated frame opens with BeginFrame, feeds the events to
 * InputDevices, then has the asset update its actions from that state; a PhaseRecorder turns the
 * callbacks into text lines that are compared in order. Device state outlives a frame, so a key
 * pressed in one stays down until a release event arrives. Phases can also come between frames,
 * for example when a map is disabled.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "InputTestEvents.h"
#include "platform/input/InputAction.h"
#include "platform/input/InputActionAsset.h"
#include "platform/input/InputDevices.h"
#include "platform/log/Log.h"

namespace ms {
namespace {

using test::input::AxisEvent;
using test::input::ButtonEvent;
using test::input::KeyEvent;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The order of the bindings matters: reports within a frame follow it, and one test fetches Jump's
// gamepad path by its index, 1. Raw has two keys so that a PassThrough action can be seen to keep
// them apart.
constexpr const char* kControls = R"({
  "name": "TestControls",
  "maps": [
    {"name": "PlayerControl",
     "actions": [{"name": "Jump", "type": "Button"}, {"name": "D Left", "type": "Button"},
                 {"name": "Melee", "type": "Button"}, {"name": "Aim", "type": "Value"},
                 {"name": "Raw", "type": "PassThrough"}],
     "bindings": [
       {"path": "<Keyboard>/space", "action": "Jump"}, {"path": "<Gamepad>/buttonSouth", "action": "Jump"},
       {"path": "<Keyboard>/a", "action": "D Left"}, {"path": "<Gamepad>/leftStick/left", "action": "D Left"},
       {"path": "<Keyboard>/j", "action": "Melee"}, {"path": "<Gamepad>/buttonWest", "action": "Melee"},
       {"path": "<Gamepad>/rightTrigger", "action": "Aim"},
       {"path": "<Keyboard>/r", "action": "Raw"}, {"path": "<Keyboard>/t", "action": "Raw"}]},
    {"name": "Menu",
     "actions": [{"name": "Back"}],
     "bindings": [{"path": "<Keyboard>/escape", "action": "Back"}]}
  ]})";

// Members are initialised in declaration order, so asset_ must stay above recorder_, whose
// constructor walks the actions of *asset_. Each test gets a fresh fixture, so held keys and extra
// subscriptions do not carry over.
class InputActionPhases : public ::testing::Test {
  protected:
    InputActionPhases() : asset_(InputActionAsset::FromJson(kControls, "test controls")), recorder_(*asset_) {
        // The recorder has already subscribed by now, ahead of any handler a test adds later.
        asset_->Enable();
    }

    // One frame: the events, then the actions' update. Returns the phases it reported.
    std::vector<std::string> Frame(std::initializer_list<SDL_Event> events = {}) {
        // This must come before the events: it drops the previous frame's down and up edges, and
        // run after them it would wipe out the ones Update needs.
        devices_.BeginFrame();
        for (const SDL_Event& e : events) devices_.HandleEvent(e);
        asset_->Update(devices_);
        // Taking empties the recorder, so the next result holds only what was reported after this
        // point, including phases raised between frames.
        return recorder_.Take();
    }

    // Takes a bare action name or "map/action", as in "Menu/Back". The result is dereferenced, so
    // the name must exist in kControls.
    InputAction& Action(const char* path) { return *asset_->FindAction(path); }
    InputActionMap& Map(const char* name) { return *asset_->FindActionMap(name); }

    std::unique_ptr<InputActionAsset> asset_;
    InputDevices devices_;
    test::input::PhaseRecorder recorder_;
};

TEST_F(InputActionPhases, AKeyStartsAndPerformsOnPressAndCancelsOnRelease) {
    EXPECT_THAT(Frame({KeyEvent(SDL_SCANCODE_SPACE, true)}),
                ElementsAre("Jump started <Keyboard>/space", "Jump performed <Keyboard>/space"));
    EXPECT_TRUE(Action("Jump").IsPressed());
    EXPECT_EQ(Action("Jump").phase(), InputActionPhase::Performed);
    // The key is still down, but phases mark changes and not the held state, so an idle frame
    // reports nothing.
    EXPECT_THAT(Frame(), IsEmpty());
    // A held key makes SDL send further key-down events with the repeat flag set; these must not
    // look like new presses.
    EXPECT_THAT(Frame({KeyEvent(SDL_SCANCODE_SPACE, true, /*repeat=*/true)}), IsEmpty());
    EXPECT_THAT(Frame({KeyEvent(SDL_SCANCODE_SPACE, false)}), ElementsAre("Jump canceled <Keyboard>/space"));
    EXPECT_EQ(Action("Jump").phase(), InputActionPhase::Waiting);
}

TEST_F(InputActionPhases, AGamepadButtonDrivesTheSameAction) {
    // SDL's button X is the west one of the four face buttons, and A in the next test is the south
    // one.
    EXPECT_THAT(Frame({ButtonEvent(0, SDL_CONTROLLER_BUTTON_X, true)}),
                ElementsAre("Melee started <Gamepad>/buttonWest", "Melee performed <Gamepad>/buttonWest"));
    EXPECT_THAT(Frame({ButtonEvent(0, SDL_CONTROLLER_BUTTON_X, false)}),
                ElementsAre("Melee canceled <Gamepad>/buttonWest"));
}

TEST_F(InputActionPhases, TwoBindingsHeldTogetherMakeOnePress) {
    EXPECT_THAT(Frame({KeyEvent(SDL_SCANCODE_SPACE, true)}),
                ElementsAre("Jump started <Keyboard>/space", "Jump performed <Keyboard>/space"));
    // Space already holds the action down, so a second control adds no phase, and letting go of
    // Space afterwards leaves the gamepad button holding it.
    EXPECT_THAT(Frame({ButtonEvent(0, SDL_CONTROLLER_BUTTON_A, true)}), IsEmpty());
    EXPECT_THAT(Frame({KeyEvent(SDL_SCANCODE_SPACE, false)}), IsEmpty());
    // The cancel names the control whose release ended the press, not the one that started it.
    EXPECT_THAT(Frame({ButtonEvent(0, SDL_CONTROLLER_BUTTON_A, false)}),
                ElementsAre("Jump canceled <Gamepad>/buttonSouth"));

    // Both going down in the same frame is still one press, credited to the first binding.
    EXPECT_THAT(Frame({ButtonEvent(0, SDL_CONTROLLER_BUTTON_A, true), KeyEvent(SDL_SCANCODE_SPACE, true)}),
                ElementsAre("Jump started <Keyboard>/space", "Jump performed <Keyboard>/space"));
    // The gamepad button is named although its event came first: Space, the earlier binding, is
    // not the one credited when both go up together.
    EXPECT_THAT(Frame({ButtonEvent(0, SDL_CONTROLLER_BUTTON_A, false), KeyEvent(SDL_SCANCODE_SPACE, false)}),
                ElementsAre("Jump canceled <Gamepad>/buttonSouth"));
}

TEST_F(InputActionPhases, AStickDirectionIsPressedPastHalfTravel) {
    // Over a full travel of 32767, -12000 is about 0.37 and stays under the half; -20000 below is
    // about 0.61 and counts.
    EXPECT_THAT(Frame({AxisEvent(0, SDL_CONTROLLER_AXIS_LEFTX, -12000)}), IsEmpty());
    EXPECT_THAT(
        Frame({AxisEvent(0, SDL_CONTROLLER_AXIS_LEFTX, -20000)}),
        ElementsAre("D Left started <Gamepad>/leftStick/left", "D Left performed <Gamepad>/leftStick/left"));
    EXPECT_THAT(Frame({AxisEvent(0, SDL_CONTROLLER_AXIS_LEFTX, -32768)}),
                IsEmpty());  // a Button does not re-perform
    // At about 0.46 the stick still leans left, yet it has dropped under the half, which ends the
    // press.
    EXPECT_THAT(Frame({AxisEvent(0, SDL_CONTROLLER_AXIS_LEFTX, -15000)}),
                ElementsAre("D Left canceled <Gamepad>/leftStick/left"));
    EXPECT_THAT(Frame({AxisEvent(0, SDL_CONTROLLER_AXIS_LEFTX, 32767)}), IsEmpty());  // the other way
}

TEST_F(InputActionPhases, PressesShorterThanAFrameAreNotLost) {
    // Both events are handled before the update, when the key is up again. The held state alone
    // would show nothing; the edges kept for the frame let the whole press be reported.
    EXPECT_THAT(Frame({KeyEvent(SDL_SCANCODE_SPACE, true), KeyEvent(SDL_SCANCODE_SPACE, false)}),
                ElementsAre("Jump started <Keyboard>/space", "Jump performed <Keyboard>/space",
                            "Jump canceled <Keyboard>/space"));
    EXPECT_THAT(Frame({KeyEvent(SDL_SCANCODE_A, true)}),
                ElementsAre("D Left started <Keyboard>/a", "D Left performed <Keyboard>/a"));
    // Released and pressed again before the update: the old press ends and a new one begins.
    EXPECT_THAT(Frame({KeyEvent(SDL_SCANCODE_A, false), KeyEvent(SDL_SCANCODE_A, true)}),
                ElementsAre("D Left canceled <Keyboard>/a", "D Left started <Keyboard>/a",
                            "D Left performed <Keyboard>/a"));
}

TEST_F(InputActionPhases, PhasesOfOneFrameComeInBindingOrder) {
    // Events arrive Melee first, but Jump's binding comes first in the map.
    EXPECT_THAT(Frame({KeyEvent(SDL_SCANCODE_J, true), KeyEvent(SDL_SCANCODE_SPACE, true)}),
                ElementsAre("Jump started <Keyboard>/space", "Jump performed <Keyboard>/space",
                            "Melee started <Keyboard>/j", "Melee performed <Keyboard>/j"));
}

TEST_F(InputActionPhases, DisablingAMapCancelsWhatIsInProgressAndSilencesIt) {
    Frame({KeyEvent(SDL_SCANCODE_SPACE, true), KeyEvent(SDL_SCANCODE_A, true),
           KeyEvent(SDL_SCANCODE_ESCAPE, true)});
    recorder_.Take();

    // Disable() reports the cancels at once, with no Update in between, so the recorder is read
    // directly.
    Map("PlayerControl").Disable();
    EXPECT_THAT(recorder_.Take(),
                ElementsAre("Jump canceled <Keyboard>/space", "D Left canceled <Keyboard>/a"));
    EXPECT_EQ(Action("Jump").phase(), InputActionPhase::Disabled);
    EXPECT_TRUE(Action("Menu/Back").IsPressed());  // the other map is untouched

    // The devices still track J while the map is silent. It stays held from here until after
    // Enable(), where it serves as the old hold that must not count.
    EXPECT_THAT(Frame({KeyEvent(SDL_SCANCODE_J, true)}), IsEmpty());
    EXPECT_THAT(Frame({KeyEvent(SDL_SCANCODE_SPACE, false)}), IsEmpty());

    // A control held across Enable() must be pressed again to count.
    Map("PlayerControl").Enable();
    EXPECT_THAT(Frame(), IsEmpty());
    // No press was begun for J, so its release has nothing to cancel; only the next key-down
    // starts one.
    EXPECT_THAT(Frame({KeyEvent(SDL_SCANCODE_J, false)}), IsEmpty());
    EXPECT_THAT(Frame({KeyEvent(SDL_SCANCODE_J, true)}),
                ElementsAre("Melee started <Keyboard>/j", "Melee performed <Keyboard>/j"));
    EXPECT_THAT(Frame({KeyEvent(SDL_SCANCODE_SPACE, true)}),
                ElementsAre("Jump started <Keyboard>/space", "Jump performed <Keyboard>/space"));
}

TEST_F(InputActionPhases, HandlersMayUnsubscribeDuringTheCall) {
    InputActionEvent& started = Action("Jump").started;
    std::vector<std::string> calls;
    InputActionEvent::SubscriptionId self = 0, later = 0, added = 0;
    // The handler captures self by reference because the id is assigned only when Subscribe
    // returns. That is in time, since the handler first runs in the Frame call further down.
    self = started.Subscribe([&](const InputCallbackContext&) {
        calls.push_back("self");
        // The captures are still used after this line, so the event has to keep the running
        // handler alive until it returns.
        EXPECT_TRUE(started.Unsubscribe(self));
        EXPECT_TRUE(started.Unsubscribe(later));
        added = started.Subscribe([&](const InputCallbackContext&) { calls.push_back("added"); });
    });
    later = started.Subscribe([&](const InputCallbackContext&) { calls.push_back("later"); });

    Frame({KeyEvent(SDL_SCANCODE_SPACE, true)});
    EXPECT_THAT(calls, ElementsAre("self"));  // "later" went before its turn; "added" waits
    // The key must go up first, or the next key-down would not start a new press.
    Frame({KeyEvent(SDL_SCANCODE_SPACE, false)});
    Frame({KeyEvent(SDL_SCANCODE_SPACE, true)});
    EXPECT_THAT(calls, ElementsAre("self", "added"));

    // The id was already removed inside the handler, so removing it again returns false.
    EXPECT_FALSE(started.Unsubscribe(self));
    EXPECT_TRUE(started.Unsubscribe(added));
    EXPECT_EQ(started.subscriberCount(), 1);  // the recorder's
}

TEST_F(InputActionPhases, AHandlerThatDisablesItsMapEndsTheFrameForIt) {
    // The recorder was subscribed first, so it writes "Jump started" before this handler runs.
    // Disabling the map then cancels Jump before its performed phase, which is why that line is
    // missing below.
    Action("Jump").started.Subscribe([&](const InputCallbackContext&) {
        Map("PlayerControl").Disable();
        Map("Menu").Disable();
    });
    // Melee and Back go down in the same frame, after Jump in order: neither may be reported.
    EXPECT_THAT(Frame({KeyEvent(SDL_SCANCODE_SPACE, true), KeyEvent(SDL_SCANCODE_J, true),
                       KeyEvent(SDL_SCANCODE_ESCAPE, true)}),
                ElementsAre("Jump started <Keyboard>/space", "Jump canceled <Keyboard>/space"));
    EXPECT_FALSE(Action("Melee").IsPressed());
    EXPECT_FALSE(Action("Menu/Back").IsPressed());
}

TEST_F(InputActionPhases, AValueActionPerformsAgainWhenTheAmountChanges) {
    std::vector<std::pair<InputActionPhase, float>> seen;
    InputAction& aim = Action("Aim");
    // One handler serves all three events and appends to one list, which keeps the order of the
    // calls across them.
    for (InputActionEvent* e : {&aim.started, &aim.performed, &aim.canceled})
        e->Subscribe([&](const InputCallbackContext& c) { seen.emplace_back(c.phase, c.value); });

    Frame({AxisEvent(0, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 9000)});  // under half: nothing
    // Crossing the half yields two entries, started and performed, both with 20000/32767, about
    // 0.61. Going on to 32767 adds one more performed, and the idle frame after it adds none
    // because the value is unchanged.
    Frame({AxisEvent(0, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 20000)});
    Frame({AxisEvent(0, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767)});
    Frame();
    // About 0.03 of the travel is a release. The cancel carries exactly 0, not the small amount
    // left on the trigger.
    Frame({AxisEvent(0, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1000)});
    // Stops the test here on a wrong count, since the checks below index up to seen[3].
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].first, InputActionPhase::Started);
    EXPECT_NEAR(seen[0].second, 20000 / 32767.0f, 1e-4f);
    EXPECT_EQ(seen[1].first, InputActionPhase::Performed);
    EXPECT_NEAR(seen[1].second, 20000 / 32767.0f, 1e-4f);
    EXPECT_EQ(seen[2].first, InputActionPhase::Performed);
    EXPECT_FLOAT_EQ(seen[2].second, 1.0f);
    EXPECT_EQ(seen[3].first, InputActionPhase::Canceled);
    EXPECT_EQ(seen[3].second, 0.0f);
}

TEST_F(InputActionPhases, APassThroughActionReportsEveryControlOnItsOwn) {
    EXPECT_THAT(Frame({KeyEvent(SDL_SCANCODE_R, true)}), ElementsAre("Raw performed <Keyboard>/r"));
    EXPECT_THAT(Frame({KeyEvent(SDL_SCANCODE_T, true)}), ElementsAre("Raw performed <Keyboard>/t"));
    // Even a release is reported as performed, and T being held does not hide it, unlike the
    // shared press of a Button action.
    EXPECT_THAT(Frame({KeyEvent(SDL_SCANCODE_R, false)}), ElementsAre("Raw performed <Keyboard>/r"));
    EXPECT_TRUE(Action("Raw").IsPressed());
    // Only T is still down, so the single cancel names T and not R.
    Map("PlayerControl").Disable();
    EXPECT_THAT(recorder_.Take(), ElementsAre("Raw canceled <Keyboard>/t"));
}

TEST_F(InputActionPhases, TheContextNamesTheActionMapAndControl) {
    InputCallbackContext copy;
    std::string action, map, control;
    // The names are turned into strings during the call, so the checks afterwards do not depend on
    // what the context refers to once it has returned.
    Action("D Left").started.Subscribe([&](const InputCallbackContext& c) {
        copy = c;
        action = c.actionName;
        map = c.mapName;
        control = c.control;
    });
    // Pad 1 shows that the binding is not tied to pad 0. The value must read as 1 although
    // 32768/32767 is slightly more.
    Frame({AxisEvent(1, SDL_CONTROLLER_AXIS_LEFTX, -32768)});
    EXPECT_EQ(copy.action, &Action("D Left"));
    EXPECT_EQ(copy.phase, InputActionPhase::Started);
    EXPECT_FLOAT_EQ(copy.value, 1.0f);
    EXPECT_TRUE(copy.ReadButton());
    EXPECT_EQ(action, "D Left");
    EXPECT_EQ(map, "PlayerControl");
    EXPECT_EQ(control, "<Gamepad>/leftStick/left");
}

TEST_F(InputActionPhases, ScriptedControlsReachTheActionsLikeDevices) {
    devices_.BeginFrame();
    // Binding 1 is Jump's second one, the south button. SetControl takes the place of HandleEvent,
    // between BeginFrame and Update.
    devices_.SetControl(Action("Jump").binding(1).path, true);
    asset_->Update(devices_);
    EXPECT_THAT(recorder_.Take(),
                ElementsAre("Jump started <Gamepad>/buttonSouth", "Jump performed <Gamepad>/buttonSouth"));
}

}  // namespace
}  // namespace ms
