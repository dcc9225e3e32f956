#pragma once
// A control named the way the game's action maps name it: "<Keyboard>/space",
// "<Gamepad>/buttonSouth", "<Gamepad>/leftStick/left". Parsing turns the text into the SDL
// code the devices report, so a binding costs an array lookup per frame, not a string compare.
// The codes are plain ints here, so the game code that sees this header needs no SDL header.
//
// Device and control names are matched without regard to case ("<keyboard>/J" is
// "<Keyboard>/j"); text() always gives the canonical spelling.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ms {

// SDL's own numbers for keys (scancodes: places on the keyboard), game-controller buttons and
// axes; ControlPath.cpp checks these counts and "none" values against SDL's.
using Scancode = int;
using GamepadButton = int;
using GamepadAxis = int;
inline constexpr int kScancodeCount = 512;
inline constexpr int kGamepadButtonCount = 21;
inline constexpr int kGamepadAxisCount = 6;
inline constexpr Scancode kNoScancode = 0;
inline constexpr GamepadButton kNoGamepadButton = -1;
inline constexpr GamepadAxis kNoGamepadAxis = -1;

// Mouse and Touch are told apart because the on-screen controls are for touch screens only.
enum class InputDeviceKind { None, Keyboard, Gamepad, Mouse, Touch };

const char* ToString(InputDeviceKind kind);

class ControlPath {
  public:
    enum class Kind {
        Key,     // a keyboard key, by scancode (its place on the keyboard, not its letter)
        Button,  // a game-controller button, dpad directions included
        Axis,    // one direction of a stick, or a trigger: pressed past 0.5 of full travel
    };

    // Empty when the text names no control this engine knows; the caller says where it came from.
    static std::optional<ControlPath> Parse(std::string_view text);
    // Every control this engine knows, in canonical spelling: keyboard keys, then gamepad
    // buttons, then stick directions and triggers (what a "press the new key" prompt listens to).
    static const std::vector<ControlPath>& All();

    Kind kind() const { return kind_; }
    InputDeviceKind device() const {
        return kind_ == Kind::Key ? InputDeviceKind::Keyboard : InputDeviceKind::Gamepad;
    }
    // Each accessor is meaningful only for its kind; the others return the "none" value.
    Scancode scancode() const { return scancode_; }
    GamepadButton button() const { return button_; }
    GamepadAxis axis() const { return axis_; }
    // +1 or -1: which half of the axis counts. SDL's stick Y grows downwards, so "up" is -1.
    // Triggers only travel one way and are always +1.
    int axisSign() const { return axisSign_; }
    const std::string& text() const { return text_; }

    friend bool operator==(const ControlPath& a, const ControlPath& b) {
        return a.kind_ == b.kind_ && a.scancode_ == b.scancode_ && a.button_ == b.button_ &&
               a.axis_ == b.axis_ && a.axisSign_ == b.axisSign_;
    }

  private:
    ControlPath() = default;

    Kind kind_ = Kind::Key;
    Scancode scancode_ = kNoScancode;
    GamepadButton button_ = kNoGamepadButton;
    GamepadAxis axis_ = kNoGamepadAxis;
    int axisSign_ = 0;
    std::string text_;
};

}  // namespace ms
