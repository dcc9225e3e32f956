/*
 * Checks how InputDevices turns SDL events into held state, per-frame down and up edges, analog
 * values and the kind of device last used. Most tests feed it hand-built events or SetControl
 * calls and read the result through key or ControlPath queries. BeginFrame separates frames: held
 * state survives it, edges do not. The hot-plug fixture near the end attaches a virtual SDL
 * joystick and drains the real event queue instead, so that opening and closing a controller goes
 * through SDL.
 */
#include <gtest/gtest.h>

#include <vector>

#include "InputTestEvents.h"
#include "platform/input/InputDevices.h"

namespace ms {
namespace {

using test::input::AxisEvent;
using test::input::ButtonEvent;
using test::input::KeyEvent;
using test::input::PadRemovedEvent;

// The parse result is dereferenced, so the text must be a valid control path.
ControlPath Path(const char* text) {
    return *ControlPath::Parse(text);
}

TEST(InputDevices, KeyHeldWentDownAndWentUpFollowFrames) {
    InputDevices devices;
    struct Step {
        std::vector<SDL_Event> events;
        bool held, down, up;
    };
    // The rows are successive frames on one InputDevices, so each depends on those before it: the
    // third has no events and still expects J held because the first pressed it.
    const Step steps[] = {
        {{KeyEvent(SDL_SCANCODE_J, true)}, true, true, false},
        {{KeyEvent(SDL_SCANCODE_J, true, /*repeat=*/true)}, true, false, false},  // repeats are not presses
        {{}, true, false, false},
        {{KeyEvent(SDL_SCANCODE_J, false)}, false, false, true},
        {{}, false, false, false},
        // Down and up inside one frame: a tap that is over by the time anyone looks.
        {{KeyEvent(SDL_SCANCODE_J, true), KeyEvent(SDL_SCANCODE_J, false)}, false, true, true},
    };
    int frame = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE("frame " + std::to_string(frame++));
        devices.BeginFrame();
        for (const SDL_Event& e : step.events) devices.HandleEvent(e);
        EXPECT_EQ(devices.GetKey(SDL_SCANCODE_J), step.held);
        EXPECT_EQ(devices.GetKeyDown(SDL_SCANCODE_J), step.down);
        EXPECT_EQ(devices.GetKeyUp(SDL_SCANCODE_J), step.up);
        EXPECT_FALSE(devices.GetKey(SDL_SCANCODE_K));
    }
    // Neither value names a real key, and SDL_NUM_SCANCODES is one past the end of SDL's scancode
    // range, so the query has to answer false without looking up a key.
    EXPECT_FALSE(devices.GetKey(SDL_SCANCODE_UNKNOWN));
    EXPECT_FALSE(devices.GetKey(static_cast<SDL_Scancode>(SDL_NUM_SCANCODES)));
}

TEST(InputDevices, StickDirectionsAndTriggersCountPastHalfTravel) {
    struct Case {
        int raw;
        bool left, right;
    };
    // 16383/32767 is just under a half, 16384/32767 just over.
    const Case cases[] = {
        {0, false, false},     {-32768, true, false}, {32767, false, true}, {-16383, false, false},
        {-16384, true, false}, {16383, false, false}, {16384, false, true}, {-8000, false, false},
    };
    const ControlPath left = Path("<Gamepad>/leftStick/left");
    const ControlPath right = Path("<Gamepad>/leftStick/right");
    const ControlPath otherStick = Path("<Gamepad>/rightStick/left");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.raw);
        // A new object for each case keeps an earlier stick position from showing through.
        InputDevices devices;
        devices.HandleEvent(AxisEvent(0, SDL_CONTROLLER_AXIS_LEFTX, c.raw));
        EXPECT_EQ(devices.IsControlPressed(left), c.left);
        EXPECT_EQ(devices.IsControlPressed(right), c.right);
        EXPECT_FALSE(devices.IsControlPressed(otherStick));
    }

    InputDevices devices;
    const ControlPath trigger = Path("<Gamepad>/rightTrigger");
    // 12000 is about 0.37 of the travel: the trigger does not count as pressed, but its analog
    // value is still reported in full.
    devices.HandleEvent(AxisEvent(0, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 12000));
    EXPECT_FALSE(devices.IsControlPressed(trigger));
    EXPECT_NEAR(devices.ControlValue(trigger), 12000 / 32767.0f, 1e-4f);
    devices.HandleEvent(AxisEvent(0, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 30000));
    EXPECT_TRUE(devices.IsControlPressed(trigger));
}

TEST(InputDevices, AStickPushedAndReturnedInOneFrameShowsBothEdges) {
    InputDevices devices;
    const ControlPath up = Path("<Gamepad>/leftStick/up");
    devices.BeginFrame();
    // SDL's Y axis grows downwards, so a negative value is up. -30000 is past the half and -100 is
    // almost centred; the edges must be noted as each event arrives, because comparing frame ends
    // would miss the flick.
    devices.HandleEvent(AxisEvent(0, SDL_CONTROLLER_AXIS_LEFTY, -30000));
    devices.HandleEvent(AxisEvent(0, SDL_CONTROLLER_AXIS_LEFTY, -100));
    EXPECT_FALSE(devices.IsControlPressed(up));
    EXPECT_TRUE(devices.WasControlPressedThisFrame(up));
    EXPECT_TRUE(devices.WasControlReleasedThisFrame(up));
    // Both edges go away with the new frame, without any further event.
    devices.BeginFrame();
    EXPECT_FALSE(devices.WasControlPressedThisFrame(up));
    EXPECT_FALSE(devices.WasControlReleasedThisFrame(up));
}

TEST(InputDevices, EveryPadAnswersAndARemovedPadReleasesWhatItHeld) {
    InputDevices devices;
    const ControlPath south = Path("<Gamepad>/buttonSouth");
    const ControlPath right = Path("<Gamepad>/leftStick/right");
    // No added event precedes these; pads 3 and 7 are known only by the ids in their events, and a
    // path matches whichever pad holds the control.
    devices.HandleEvent(ButtonEvent(3, SDL_CONTROLLER_BUTTON_A, true));
    devices.HandleEvent(AxisEvent(3, SDL_CONTROLLER_AXIS_LEFTX, 32767));
    devices.HandleEvent(ButtonEvent(7, SDL_CONTROLLER_BUTTON_A, true));
    EXPECT_TRUE(devices.IsControlPressed(south));

    devices.HandleEvent(PadRemovedEvent(7));
    EXPECT_TRUE(devices.IsControlPressed(south));  // pad 3 still holds it
    EXPECT_TRUE(devices.IsControlPressed(right));

    // The last holder goes without a button-up or a centred axis, so removal itself has to release
    // the button and reset the stick to 0.
    devices.HandleEvent(PadRemovedEvent(3));
    EXPECT_FALSE(devices.IsControlPressed(south));
    EXPECT_FALSE(devices.IsControlPressed(right));
    EXPECT_EQ(devices.ControlValue(right), 0.0f);
}

TEST(InputDevices, SyntheticControlsGoThroughTheSameState) {
    InputDevices devices;
    devices.BeginFrame();
    devices.SetControl(Path("<Keyboard>/space"), true);
    // Setting a stick direction to true means full travel that way: this side reads 1 while the
    // opposite one stays unpressed.
    devices.SetControl(Path("<Gamepad>/leftStick/left"), true);
    devices.SetControl(Path("<Gamepad>/start"), true);
    EXPECT_TRUE(devices.GetKey(SDL_SCANCODE_SPACE));
    EXPECT_TRUE(devices.GetKeyDown(SDL_SCANCODE_SPACE));
    EXPECT_TRUE(devices.IsControlPressed(Path("<Gamepad>/leftStick/left")));
    EXPECT_FALSE(devices.IsControlPressed(Path("<Gamepad>/leftStick/right")));
    EXPECT_EQ(devices.ControlValue(Path("<Gamepad>/leftStick/left")), 1.0f);
    EXPECT_TRUE(devices.IsControlPressed(Path("<Gamepad>/start")));
    EXPECT_EQ(devices.gamepadCount(), 0);  // the scripted pad is not a connected controller

    // A new frame drops the press edges, so the up edges checked below come from these releases.
    devices.BeginFrame();
    devices.SetControl(Path("<Gamepad>/leftStick/left"), false);
    devices.SetControl(Path("<Keyboard>/space"), false);
    EXPECT_FALSE(devices.IsControlPressed(Path("<Gamepad>/leftStick/left")));
    EXPECT_TRUE(devices.WasControlReleasedThisFrame(Path("<Gamepad>/leftStick/left")));
    EXPECT_TRUE(devices.GetKeyUp(SDL_SCANCODE_SPACE));
}

TEST(InputDevices, LastDeviceIsTheOneLastPressed) {
    InputDevices devices;
    EXPECT_EQ(devices.lastDeviceKind(), InputDeviceKind::None);

    struct Step {
        SDL_Event event;
        InputDeviceKind expected;
    };
    // The zeroed event leaves button.which at 0, which differs from SDL_TOUCH_MOUSEID, so this is
    // a genuine click. SDL marks its copies with special ids; without checking them, one tap could
    // be taken for both a touch and a click.
    SDL_Event mouse{};
    mouse.type = SDL_MOUSEBUTTONDOWN;
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    SDL_Event touchAsMouse = mouse;  // SDL's mouse copy of a touch
    touchAsMouse.button.which = SDL_TOUCH_MOUSEID;
    SDL_Event mouseAsTouch = finger;  // SDL's touch copy of a click
    mouseAsTouch.tfinger.touchId = SDL_MOUSE_TOUCHID;
    // One InputDevices runs through all rows, so an event that must be ignored is expected to
    // leave the previous row's answer. An axis at 6000 is about 0.18 of the travel, and the
    // keyboard stays the last device.
    const Step steps[] = {
        {KeyEvent(SDL_SCANCODE_A, true), InputDeviceKind::Keyboard},
        {AxisEvent(0, SDL_CONTROLLER_AXIS_LEFTX, 6000), InputDeviceKind::Keyboard},  // drift is not use
        {AxisEvent(0, SDL_CONTROLLER_AXIS_LEFTX, 30000), InputDeviceKind::Gamepad},
        {KeyEvent(SDL_SCANCODE_A, false), InputDeviceKind::Gamepad},  // releasing says nothing
        {mouse, InputDeviceKind::Mouse},
        {finger, InputDeviceKind::Touch},
        {touchAsMouse, InputDeviceKind::Touch},  // the copy of the touch is not a click
        {mouseAsTouch, InputDeviceKind::Mouse},  // nor the copy of a click a touch
        {KeyEvent(SDL_SCANCODE_B, true), InputDeviceKind::Keyboard},
        {motion, InputDeviceKind::Keyboard},  // a mouse moved is not a mouse used
        {ButtonEvent(0, SDL_CONTROLLER_BUTTON_START, true), InputDeviceKind::Gamepad},
    };
    for (const Step& step : steps) {
        devices.HandleEvent(step.event);
        EXPECT_EQ(devices.lastDeviceKind(), step.expected) << "after event type " << step.event.type;
    }
    // The table ends on the gamepad, so this shows that a scripted key press also switches the
    // device.
    devices.SetControl(Path("<Keyboard>/k"), true);
    EXPECT_EQ(devices.lastDeviceKind(), InputDeviceKind::Keyboard);
}

TEST(InputDevices, ListenersHearEachChangeOfDeviceOnce) {
    InputDevices devices;
    std::vector<InputDeviceKind> heard;
    const int id = devices.AddDeviceListener([&](InputDeviceKind k) { heard.push_back(k); });
    devices.SetControl(Path("<Keyboard>/k"), true);
    devices.SetControl(Path("<Keyboard>/j"), true);  // the same device: no news
    // True is heard as Touch and false as Mouse.
    devices.NotePointerUsed(true);
    devices.NotePointerUsed(false);
    devices.SetControl(Path("<Gamepad>/start"), true);
    // The key set next changes the device from gamepad to keyboard, which would be news, but the
    // removed listener must not hear it.
    devices.RemoveDeviceListener(id);
    devices.SetControl(Path("<Keyboard>/l"), true);
    EXPECT_EQ(heard, (std::vector<InputDeviceKind>{InputDeviceKind::Keyboard, InputDeviceKind::Touch,
                                                   InputDeviceKind::Mouse, InputDeviceKind::Gamepad}));
}

}  // namespace
}  // namespace ms

namespace ms {
namespace {

// A controller made by SDL itself (a virtual joystick typed as a game controller), so the
// added/removed events, the opening and the button mapping are SDL's real ones.
class InputDevicesHotPlug : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
        // Drops whatever is already queued, so the first Pump sees only this test's controller.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override {
        if (deviceIndex_ >= 0) SDL_JoystickDetachVirtual(deviceIndex_);
        // The devices go before the subsystem is shut down, because destroying them closes the
        // controllers they opened.
        devices_.reset();
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }

    void Attach() {
        SDL_VirtualJoystickDesc desc;
        SDL_zero(desc);
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        // The game controller type makes SDL supply a mapping itself, and the full axis and button
        // counts below give each controller input a place on the pad.
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Moonstep test pad";
        // This is a device index, not the instance id that later events carry. Attaching only
        // announces the pad; the devices open it when Pump delivers the added event.
        deviceIndex_ = SDL_JoystickAttachVirtualEx(&desc);
        ASSERT_GE(deviceIndex_, 0) << SDL_GetError();
    }

    void Detach() {
        SDL_JoystickDetachVirtual(deviceIndex_);
        // Keeps TearDown from detaching the same pad again.
        deviceIndex_ = -1;
    }

    // Pumps SDL and hands every queued event to the devices, as the frame loop does.
    void Pump() {
        devices_->BeginFrame();
        // Lets SDL notice the virtual pad's new state and queue events for it before the loop
        // drains them.
        SDL_JoystickUpdate();
        SDL_Event e;
        while (SDL_PollEvent(&e)) devices_->HandleEvent(e);
    }

    // Held by pointer so that a test can destroy the devices early and look at what SDL still has
    // open.
    std::unique_ptr<InputDevices> devices_ = std::make_unique<InputDevices>();
    int deviceIndex_ = -1;
};

TEST_F(InputDevicesHotPlug, AControllerIsOpenedWhenAddedAndClosedWhenRemoved) {
    const ControlPath south = Path("<Gamepad>/buttonSouth");
    const ControlPath left = Path("<Gamepad>/leftStick/left");
    Attach();
    Pump();
    ASSERT_EQ(devices_->gamepadCount(), 1);

    // Goes from device index to instance id to joystick; SDL finds a joystick by instance id only
    // while it is open.
    SDL_Joystick* joystick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(deviceIndex_));
    ASSERT_NE(joystick, nullptr);  // opened by the devices, not by this test
    // The virtual pad's default mapping puts "a" on button 0 and "leftx" on axis 0.
    SDL_JoystickSetVirtualButton(joystick, 0, SDL_PRESSED);
    SDL_JoystickSetVirtualAxis(joystick, 0, -30000);
    Pump();
    EXPECT_TRUE(devices_->IsControlPressed(south));
    EXPECT_TRUE(devices_->WasControlPressedThisFrame(south));
    EXPECT_TRUE(devices_->IsControlPressed(left));
    EXPECT_EQ(devices_->lastDeviceKind(), InputDeviceKind::Gamepad);

    // The pad leaves with its button and stick still held, and the devices must forget both.
    Detach();
    Pump();
    EXPECT_EQ(devices_->gamepadCount(), 0);
    EXPECT_FALSE(devices_->IsControlPressed(south));
    EXPECT_FALSE(devices_->IsControlPressed(left));

    // Plugged in again: a fresh pad with nothing held.
    Attach();
    Pump();
    EXPECT_EQ(devices_->gamepadCount(), 1);
    EXPECT_FALSE(devices_->IsControlPressed(south));
}

TEST_F(InputDevicesHotPlug, ClosingTheDevicesLetsGoOfTheController) {
    Attach();
    Pump();
    ASSERT_EQ(devices_->gamepadCount(), 1);
    // Read before the reset, so the same id can be looked up on both sides of it. SDL returns a
    // controller only while it is open: non-null first, null once the destructor has closed it.
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex_);
    EXPECT_NE(SDL_GameControllerFromInstanceID(id), nullptr);
    devices_.reset();
    EXPECT_EQ(SDL_GameControllerFromInstanceID(id), nullptr);
}

}  // namespace
}  // namespace ms
