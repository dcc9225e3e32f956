/*
 * Checks how ControlPath::Parse turns binding text such as "<Keyboard>/space" into a control, and
 * which text it refuses with an empty optional. Tables pair each text with the SDL key, button or
 * axis half it must give, along with the canonical text the path reports back. The last test
 * compares parsed paths with each other, which shows that equality rests on the control and not on
 * how it was typed.
 */
#include <SDL_gamecontroller.h>
#include <SDL_scancode.h>
#include <gtest/gtest.h>

#include "platform/input/ControlPath.h"

namespace ms {
namespace {

// A keyboard path as typed, the scancode it must give, and the spelling that text() must return.
struct KeyCase {
    const char* text;
    SDL_Scancode key;
    const char* canonical;
};

TEST(ControlPath, KeyboardPathsMapToScancodes) {
    // Case is ignored on input and normalised on output: "<keyboard>/Escape" gives
    // "<Keyboard>/escape", while "leftArrow" keeps its inner capital. The letter rows cover both
    // ends of the alphabet, where a computed offset would go wrong first. On the numpad, too, SDL
    // puts 0 after 9, so it needs the same care as the digit row.
    const KeyCase cases[] = {
        {"<Keyboard>/space", SDL_SCANCODE_SPACE, "<Keyboard>/space"},
        {"<Keyboard>/j", SDL_SCANCODE_J, "<Keyboard>/j"},
        {"<Keyboard>/a", SDL_SCANCODE_A, "<Keyboard>/a"},
        {"<Keyboard>/z", SDL_SCANCODE_Z, "<Keyboard>/z"},
        {"<Keyboard>/J", SDL_SCANCODE_J, "<Keyboard>/j"},
        {"<keyboard>/Escape", SDL_SCANCODE_ESCAPE, "<Keyboard>/escape"},
        {"<Keyboard>/leftArrow", SDL_SCANCODE_LEFT, "<Keyboard>/leftArrow"},
        {"<Keyboard>/downArrow", SDL_SCANCODE_DOWN, "<Keyboard>/downArrow"},
        {"<Keyboard>/leftCtrl", SDL_SCANCODE_LCTRL, "<Keyboard>/leftCtrl"},
        {"<Keyboard>/enter", SDL_SCANCODE_RETURN, "<Keyboard>/enter"},
        // SDL puts 0 after 9 on the digit row; the mapping must not be off by one.
        {"<Keyboard>/1", SDL_SCANCODE_1, "<Keyboard>/1"},
        {"<Keyboard>/9", SDL_SCANCODE_9, "<Keyboard>/9"},
        {"<Keyboard>/0", SDL_SCANCODE_0, "<Keyboard>/0"},
        {"<Keyboard>/numpad0", SDL_SCANCODE_KP_0, "<Keyboard>/numpad0"},
        {"<Keyboard>/numpad7", SDL_SCANCODE_KP_7, "<Keyboard>/numpad7"},
        {"<Keyboard>/f1", SDL_SCANCODE_F1, "<Keyboard>/f1"},
        {"<Keyboard>/F12", SDL_SCANCODE_F12, "<Keyboard>/f12"},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.text);
        std::optional<ControlPath> path = ControlPath::Parse(c.text);
        // Stops the test on a refused path, since the lines below dereference the optional.
        ASSERT_TRUE(path.has_value());
        EXPECT_EQ(path->kind(), ControlPath::Kind::Key);
        EXPECT_EQ(path->device(), InputDeviceKind::Keyboard);
        EXPECT_EQ(path->scancode(), c.key);
        EXPECT_EQ(path->text(), c.canonical);
    }
}

// What a gamepad path must give. A button row has no axis and sign 0; an axis row has no button
// and a sign of -1 or +1 for the half of the axis that counts as pressed.
struct PadCase {
    const char* text;
    ControlPath::Kind kind;
    SDL_GameControllerButton button;
    SDL_GameControllerAxis axis;
    int sign;
};

TEST(ControlPath, GamepadPathsMapToButtonsAndAxisHalves) {
    // The unused side must be SDL's INVALID value, not zero: zero is a real control in both enums,
    // button A and the left stick's X axis.
    constexpr auto kNoButton = SDL_CONTROLLER_BUTTON_INVALID;
    constexpr auto kNoAxis = SDL_CONTROLLER_AXIS_INVALID;
    // One stick axis serves two paths that differ in sign: leftStick/left is LEFTX with -1,
    // leftStick/right is LEFTX with +1. Triggers rest at 0 and move only upwards in SDL, so they
    // have just the +1 half.
    const PadCase cases[] = {
        {"<Gamepad>/buttonSouth", ControlPath::Kind::Button, SDL_CONTROLLER_BUTTON_A, kNoAxis, 0},
        {"<Gamepad>/buttonEast", ControlPath::Kind::Button, SDL_CONTROLLER_BUTTON_B, kNoAxis, 0},
        {"<Gamepad>/buttonWest", ControlPath::Kind::Button, SDL_CONTROLLER_BUTTON_X, kNoAxis, 0},
        {"<Gamepad>/buttonNorth", ControlPath::Kind::Button, SDL_CONTROLLER_BUTTON_Y, kNoAxis, 0},
        {"<Gamepad>/start", ControlPath::Kind::Button, SDL_CONTROLLER_BUTTON_START, kNoAxis, 0},
        {"<Gamepad>/select", ControlPath::Kind::Button, SDL_CONTROLLER_BUTTON_BACK, kNoAxis, 0},
        {"<Gamepad>/leftShoulder", ControlPath::Kind::Button, SDL_CONTROLLER_BUTTON_LEFTSHOULDER, kNoAxis, 0},
        {"<Gamepad>/rightShoulder", ControlPath::Kind::Button, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, kNoAxis,
         0},
        {"<Gamepad>/dpad/up", ControlPath::Kind::Button, SDL_CONTROLLER_BUTTON_DPAD_UP, kNoAxis, 0},
        {"<Gamepad>/dpad/left", ControlPath::Kind::Button, SDL_CONTROLLER_BUTTON_DPAD_LEFT, kNoAxis, 0},
        {"<Gamepad>/leftStick/left", ControlPath::Kind::Axis, kNoButton, SDL_CONTROLLER_AXIS_LEFTX, -1},
        {"<Gamepad>/leftStick/right", ControlPath::Kind::Axis, kNoButton, SDL_CONTROLLER_AXIS_LEFTX, +1},
        // SDL's Y grows downwards.
        {"<Gamepad>/leftStick/up", ControlPath::Kind::Axis, kNoButton, SDL_CONTROLLER_AXIS_LEFTY, -1},
        {"<Gamepad>/leftStick/down", ControlPath::Kind::Axis, kNoButton, SDL_CONTROLLER_AXIS_LEFTY, +1},
        {"<Gamepad>/rightStick/up", ControlPath::Kind::Axis, kNoButton, SDL_CONTROLLER_AXIS_RIGHTY, -1},
        {"<Gamepad>/rightStick/right", ControlPath::Kind::Axis, kNoButton, SDL_CONTROLLER_AXIS_RIGHTX, +1},
        {"<Gamepad>/leftTrigger", ControlPath::Kind::Axis, kNoButton, SDL_CONTROLLER_AXIS_TRIGGERLEFT, +1},
        {"<Gamepad>/rightTrigger", ControlPath::Kind::Axis, kNoButton, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, +1},
    };
    for (const PadCase& c : cases) {
        SCOPED_TRACE(c.text);
        std::optional<ControlPath> path = ControlPath::Parse(c.text);
        ASSERT_TRUE(path.has_value());
        EXPECT_EQ(path->device(), InputDeviceKind::Gamepad);
        EXPECT_EQ(path->kind(), c.kind);
        // Button and axis are both checked in each row, so a path that sets the right one but
        // leaves a stale value in the other fails.
        EXPECT_EQ(path->button(), c.button);
        EXPECT_EQ(path->axis(), c.axis);
        EXPECT_EQ(path->axisSign(), c.sign);
        // The rows are already in canonical spelling, so the text must come back unchanged.
        EXPECT_EQ(path->text(), c.text);
    }
}

TEST(ControlPath, UnknownPathsAreRefused) {
    // Near misses matter most here. "spacebar" starts with a valid key name and "buttonSouthWest"
    // with a valid button name, so matching by prefix would accept them; the last two rows are
    // real names under the wrong device, so the lookup has to be kept apart for each device.
    const char* cases[] = {
        "",
        "space",                      // no device
        "<Keyboard>/",                // no control
        "<Keyboard>/spacebar",        // not a key name
        "<Keyboard>/jj",              // two letters
        "<Keyboard>/f13",             // beyond the F-keys we map
        "<Keyboard>/numpad",          // numpad without a digit
        "<Keyboard> /space",          // stray space
        "<Mouse>/leftButton",         // device we do not bind
        "<Gamepad>/buttonSouthWest",  // no such button
        "<Gamepad>/leftStick",        // a whole stick is not a button
        "<Gamepad>/leftStick/upLeft",
        "<Gamepad>/dpad",
        "<Keyboard>/buttonSouth",  // a pad control under the keyboard
        "<Gamepad>/space",         // a key under the pad
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(ControlPath::Parse(text).has_value());
    }
}

TEST(ControlPath, EqualityComparesTheControlNotTheSpelling) {
    // The two spellings differ in the case of both the device and the key, yet give the same
    // scancode. These paths are known to parse, so the optionals are dereferenced directly.
    EXPECT_EQ(*ControlPath::Parse("<Keyboard>/J"), *ControlPath::Parse("<keyboard>/j"));
    // Same axis, opposite sign: equality has to include the sign, or the two directions of a stick
    // would count as one control.
    EXPECT_FALSE(*ControlPath::Parse("<Gamepad>/leftStick/left") ==
                 *ControlPath::Parse("<Gamepad>/leftStick/right"));
    // Same sign, different axis: the sign alone is not enough either.
    EXPECT_FALSE(*ControlPath::Parse("<Gamepad>/leftStick/left") ==
                 *ControlPath::Parse("<Gamepad>/rightStick/left"));
}

}  // namespace
}  // namespace ms
