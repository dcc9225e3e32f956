#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "input/GameplayControl.h"
#include "input/KeyRebinding.h"
#include "platform/input/Input.h"
#include "platform/input/InputDevices.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"
#include "support/TestEngine.h"
#include "ui/RebindPanel.h"

namespace ms {
namespace {

using Result = KeyRebinding::Result;
constexpr InputDeviceKind kKeys = InputDeviceKind::Keyboard;
constexpr InputDeviceKind kPad = InputDeviceKind::Gamepad;

ControlPath Control(const char* text) {
    auto c = ControlPath::Parse(text);
    EXPECT_TRUE(c) << text;
    return *c;
}

// The path the level's controls would use for an action's binding `index`.
std::string LivePath(const char* action, int index) {
    GameplayControl controls;
    const InputAction* a = controls.FindAction(action, false);
    return a && index < a->bindingCount() ? a->binding(index).path.text() : std::string();
}

TEST(KeyRebinding, BindsRefusesConflictsAndResets) {
    test::TestEngine engine;
    const std::filesystem::path file = GameplayControl::OverrideFile();
    KeyRebinding keys;
    EXPECT_EQ(keys.Path("Jump", kKeys), "<Keyboard>/space");
    EXPECT_EQ(keys.Path("Jump", kPad), "<Gamepad>/buttonSouth");
    EXPECT_EQ(keys.Path("Dash", kPad), "");

    struct Case {
        const char* action;
        const char* control;
        Result result;
        const char* holder;  // on a conflict
    };
    const std::vector<Case> cases = {
        {"Jump", "<Keyboard>/w", Result::Conflict, "D Up"},
        {"Jump", "<Gamepad>/buttonWest", Result::Conflict, "Melee"},
        {"Dash", "<Gamepad>/rightShoulder", Result::NoBinding, ""},
        {"Fly", "<Keyboard>/f", Result::NoBinding, ""},
        {"Jump", "<Keyboard>/space", Result::Unchanged, ""},
        {"Jump", "<Keyboard>/u", Result::Bound, ""},
        {"Jump", "<Gamepad>/rightTrigger", Result::Bound, ""},
        // The old key is free now: another action may take it.
        {"Melee", "<Keyboard>/space", Result::Bound, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.action) + " " + c.control);
        std::string holder;
        EXPECT_EQ(keys.Bind(c.action, Control(c.control), &holder), c.result);
        EXPECT_EQ(holder, c.holder);
    }
    // A conflict changed nothing; the bindings are in the file and the level's controls.
    EXPECT_EQ(keys.Path("D Up", kKeys), "<Keyboard>/w");
    EXPECT_EQ(LivePath("Jump", 0), "<Keyboard>/u");
    EXPECT_EQ(LivePath("Jump", 1), "<Gamepad>/rightTrigger");
    EXPECT_EQ(LivePath("Melee", 0), "<Keyboard>/space");
    EXPECT_EQ(KeyRebinding().Path("Jump", kKeys), "<Keyboard>/u");

    EXPECT_TRUE(keys.ResetToDefaults());
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(keys.Path("Jump", kKeys), "<Keyboard>/space");
    EXPECT_EQ(LivePath("Jump", 0), "<Keyboard>/space");
    EXPECT_EQ(LivePath("Melee", 0), "<Keyboard>/j");
}

// The screen listens to the devices, as scripted keys reach them.
class RebindScreen : public ::testing::Test {
  protected:
    void SetUp() override {
        GameObject* o = engine_.scene().CreateGameObject("Rebind");
        text_ = o->AddComponent<Text>();
        panel_ = o->AddComponent<RebindPanel>();
        panel_->message = text_;
        engine_.Step();
    }
    void TearDown() override {
        InputDevices& d = Input::Devices();
        d.BeginFrame();
        const ControlPath f12 = Control("<Keyboard>/f12");  // leave the keyboard last used
        d.SetControl(f12, true);
        d.SetControl(f12, false);
        d.BeginFrame();
    }
    // One frame in which `control` goes down (and up again).
    void Tap(const char* control) {
        InputDevices& d = Input::Devices();
        d.BeginFrame();
        d.SetControl(Control(control), true);
        d.SetControl(Control(control), false);
        engine_.Step();
        d.BeginFrame();
    }

    test::TestEngine engine_;
    Text* text_ = nullptr;
    RebindPanel* panel_ = nullptr;
};

TEST_F(RebindScreen, TheNextKeyIsTheNewBindingAndAConflictIsShown) {
    panel_->Listen("Jump", kKeys);
    Tap("<Keyboard>/j");  // the frame of the pick itself is not listened to
    EXPECT_TRUE(panel_->listening());
    Tap("<Keyboard>/j");  // Melee's
    EXPECT_TRUE(panel_->listening());
    EXPECT_NE(text_->text.find("Melee"), std::string::npos) << text_->text;
    Tap("<Gamepad>/buttonNorth");  // not the device asked for
    EXPECT_TRUE(panel_->listening());
    Tap("<Keyboard>/i");
    EXPECT_FALSE(panel_->listening());
    EXPECT_EQ(KeyRebinding().Path("Jump", kKeys), "<Keyboard>/i");

    panel_->Listen("Jump", kPad);
    engine_.Step();
    Tap("<Keyboard>/escape");  // stops without a change
    EXPECT_FALSE(panel_->listening());
    EXPECT_EQ(KeyRebinding().Path("Jump", kPad), "<Gamepad>/buttonSouth");

    // The gamepad column takes a button: a key pressed meanwhile is not one.
    panel_->Listen("Throw", kPad);
    engine_.Step();
    Tap("<Keyboard>/o");
    EXPECT_TRUE(panel_->listening());
    Tap("<Gamepad>/rightShoulder");
    EXPECT_FALSE(panel_->listening());
    EXPECT_EQ(KeyRebinding().Path("Throw", kPad), "<Gamepad>/rightShoulder");

    // An action with no gamepad binding has nothing to change: the screen says so.
    panel_->Listen("Dash", kPad);
    EXPECT_FALSE(panel_->listening());
    EXPECT_NE(text_->text.find("Dash"), std::string::npos) << text_->text;

    panel_->ResetDefaults();
    EXPECT_EQ(KeyRebinding().Path("Jump", kKeys), "<Keyboard>/space");
    EXPECT_EQ(KeyRebinding().Path("Throw", kPad), "<Gamepad>/buttonNorth");
    EXPECT_FALSE(text_->text.empty());
}

}  // namespace
}  // namespace ms
