/*
 * Turns control names from action maps into SDL codes and one canonical spelling. The device
 * prefix of the text picks the branch: keyboard names go through arithmetic for letters and digits
 * and then a table, gamepad names through a button table and then an axis table. The same tables
 * feed the list of all controls, so a row added to one of them is at once parseable and listed.
 */
#include "platform/input/ControlPath.h"

#include <SDL_gamecontroller.h>
#include <SDL_scancode.h>

#include <array>
#include <cctype>

#include "platform/text/TextCompare.h"

namespace ms {

// A build against an SDL whose counts or "none" values differ stops here, rather than running with
// codes that no longer match the header.
static_assert(kScancodeCount == SDL_NUM_SCANCODES);
static_assert(kGamepadButtonCount == SDL_CONTROLLER_BUTTON_MAX);
static_assert(kGamepadAxisCount == SDL_CONTROLLER_AXIS_MAX);
static_assert(kNoScancode == SDL_SCANCODE_UNKNOWN);
static_assert(kNoGamepadButton == SDL_CONTROLLER_BUTTON_INVALID);
static_assert(kNoGamepadAxis == SDL_CONTROLLER_AXIS_INVALID);

namespace {

struct NamedKey {
    std::string_view name;
    SDL_Scancode code;
};

// Keys with a name of more than one character. Single letters and digits are handled apart.
constexpr std::array kNamedKeys{
    NamedKey{"space", SDL_SCANCODE_SPACE},
    NamedKey{"enter", SDL_SCANCODE_RETURN},
    NamedKey{"escape", SDL_SCANCODE_ESCAPE},
    NamedKey{"back", SDL_SCANCODE_AC_BACK},  // a phone's back key
    NamedKey{"tab", SDL_SCANCODE_TAB},
    NamedKey{"backspace", SDL_SCANCODE_BACKSPACE},
    NamedKey{"delete", SDL_SCANCODE_DELETE},
    NamedKey{"insert", SDL_SCANCODE_INSERT},
    NamedKey{"home", SDL_SCANCODE_HOME},
    NamedKey{"end", SDL_SCANCODE_END},
    NamedKey{"pageUp", SDL_SCANCODE_PAGEUP},
    NamedKey{"pageDown", SDL_SCANCODE_PAGEDOWN},
    NamedKey{"leftArrow", SDL_SCANCODE_LEFT},
    NamedKey{"rightArrow", SDL_SCANCODE_RIGHT},
    NamedKey{"upArrow", SDL_SCANCODE_UP},
    NamedKey{"downArrow", SDL_SCANCODE_DOWN},
    NamedKey{"leftShift", SDL_SCANCODE_LSHIFT},
    NamedKey{"rightShift", SDL_SCANCODE_RSHIFT},
    NamedKey{"leftCtrl", SDL_SCANCODE_LCTRL},
    NamedKey{"rightCtrl", SDL_SCANCODE_RCTRL},
    NamedKey{"leftAlt", SDL_SCANCODE_LALT},
    NamedKey{"rightAlt", SDL_SCANCODE_RALT},
    NamedKey{"minus", SDL_SCANCODE_MINUS},
    NamedKey{"equals", SDL_SCANCODE_EQUALS},
    NamedKey{"comma", SDL_SCANCODE_COMMA},
    NamedKey{"period", SDL_SCANCODE_PERIOD},
    NamedKey{"slash", SDL_SCANCODE_SLASH},
    NamedKey{"backslash", SDL_SCANCODE_BACKSLASH},
    NamedKey{"semicolon", SDL_SCANCODE_SEMICOLON},
    NamedKey{"quote", SDL_SCANCODE_APOSTROPHE},
    NamedKey{"backquote", SDL_SCANCODE_GRAVE},
    NamedKey{"leftBracket", SDL_SCANCODE_LEFTBRACKET},
    NamedKey{"rightBracket", SDL_SCANCODE_RIGHTBRACKET},
    NamedKey{"numpadEnter", SDL_SCANCODE_KP_ENTER},
    NamedKey{"f1", SDL_SCANCODE_F1},
    NamedKey{"f2", SDL_SCANCODE_F2},
    NamedKey{"f3", SDL_SCANCODE_F3},
    NamedKey{"f4", SDL_SCANCODE_F4},
    NamedKey{"f5", SDL_SCANCODE_F5},
    NamedKey{"f6", SDL_SCANCODE_F6},
    NamedKey{"f7", SDL_SCANCODE_F7},
    NamedKey{"f8", SDL_SCANCODE_F8},
    NamedKey{"f9", SDL_SCANCODE_F9},
    NamedKey{"f10", SDL_SCANCODE_F10},
    NamedKey{"f11", SDL_SCANCODE_F11},
    NamedKey{"f12", SDL_SCANCODE_F12},
};

struct NamedButton {
    std::string_view name;
    SDL_GameControllerButton button;
};

// Face buttons are named by where they sit, so one binding means the same thumb
// position on every make of controller; SDL's A/B/X/Y are the south/east/west/north spots.
constexpr std::array kNamedButtons{
    NamedButton{"buttonSouth", SDL_CONTROLLER_BUTTON_A},
    NamedButton{"buttonEast", SDL_CONTROLLER_BUTTON_B},
    NamedButton{"buttonWest", SDL_CONTROLLER_BUTTON_X},
    NamedButton{"buttonNorth", SDL_CONTROLLER_BUTTON_Y},
    NamedButton{"start", SDL_CONTROLLER_BUTTON_START},
    NamedButton{"select", SDL_CONTROLLER_BUTTON_BACK},
    NamedButton{"leftShoulder", SDL_CONTROLLER_BUTTON_LEFTSHOULDER},
    NamedButton{"rightShoulder", SDL_CONTROLLER_BUTTON_RIGHTSHOULDER},
    NamedButton{"leftStickPress", SDL_CONTROLLER_BUTTON_LEFTSTICK},
    NamedButton{"rightStickPress", SDL_CONTROLLER_BUTTON_RIGHTSTICK},
    NamedButton{"dpad/up", SDL_CONTROLLER_BUTTON_DPAD_UP},
    NamedButton{"dpad/down", SDL_CONTROLLER_BUTTON_DPAD_DOWN},
    NamedButton{"dpad/left", SDL_CONTROLLER_BUTTON_DPAD_LEFT},
    NamedButton{"dpad/right", SDL_CONTROLLER_BUTTON_DPAD_RIGHT},
};

// One direction of an axis. The axis code alone cannot tell left from right, so the sign picks the
// half that counts.
struct NamedAxis {
    std::string_view name;
    SDL_GameControllerAxis axis;
    int sign;
};

// Each stick axis appears twice, once per sign, while a trigger has a single row. The slash in a
// stick name is matched as part of the name.
constexpr std::array kNamedAxes{
    NamedAxis{"leftStick/up", SDL_CONTROLLER_AXIS_LEFTY, -1},
    NamedAxis{"leftStick/down", SDL_CONTROLLER_AXIS_LEFTY, +1},
    NamedAxis{"leftStick/left", SDL_CONTROLLER_AXIS_LEFTX, -1},
    NamedAxis{"leftStick/right", SDL_CONTROLLER_AXIS_LEFTX, +1},
    NamedAxis{"rightStick/up", SDL_CONTROLLER_AXIS_RIGHTY, -1},
    NamedAxis{"rightStick/down", SDL_CONTROLLER_AXIS_RIGHTY, +1},
    NamedAxis{"rightStick/left", SDL_CONTROLLER_AXIS_RIGHTX, -1},
    NamedAxis{"rightStick/right", SDL_CONTROLLER_AXIS_RIGHTX, +1},
    NamedAxis{"leftTrigger", SDL_CONTROLLER_AXIS_TRIGGERLEFT, +1},
    NamedAxis{"rightTrigger", SDL_CONTROLLER_AXIS_TRIGGERRIGHT, +1},
};

constexpr std::string_view kKeyboardPrefix = "<Keyboard>/";
constexpr std::string_view kGamepadPrefix = "<Gamepad>/";

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

}  // namespace

const char* ToString(InputDeviceKind kind) {
    // There is no default case, so a compiler can warn when an enumerator is added; the return
    // after the switch serves a value outside the enumeration.
    switch (kind) {
        case InputDeviceKind::None:
            return "none";
        case InputDeviceKind::Keyboard:
            return "keyboard";
        case InputDeviceKind::Gamepad:
            return "gamepad";
        case InputDeviceKind::Mouse:
            return "mouse";
        case InputDeviceKind::Touch:
            return "touch";
    }
    return "none";
}

// Works from the device prefix to the name and returns at the first match. The stored text is
// rebuilt from the canonical prefix and name, not copied from the input, so "<keyboard>/SPACE"
// ends as "<Keyboard>/space".
std::optional<ControlPath> ControlPath::Parse(std::string_view text) {
    ControlPath path;
    if (StartsWithNoCase(text, kKeyboardPrefix)) {
        const std::string_view name = text.substr(kKeyboardPrefix.size());
        path.kind_ = Kind::Key;
        // The casts to unsigned char matter: isalpha and tolower are undefined for negative
        // values, which bytes above 127 become where char is signed.
        if (name.size() == 1 && std::isalpha(static_cast<unsigned char>(name[0]))) {
            const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
            // SDL numbers the letters in a row from A, so "J" becomes 'j', 'j' - 'a' is 9, and
            // SDL_SCANCODE_A plus 9 is SDL_SCANCODE_J.
            path.scancode_ = static_cast<SDL_Scancode>(SDL_SCANCODE_A + (lower - 'a'));
            path.text_ = std::string(kKeyboardPrefix) + lower;
            return path;
        }
        // For "7" the offset from '1' is 6, which lands on SDL_SCANCODE_7; "0" would give -1 and
        // so has its own case.
        if (name.size() == 1 && name[0] >= '0' && name[0] <= '9') {
            // SDL orders the digit row 1..9 then 0.
            path.scancode_ =
                name[0] == '0' ? SDL_SCANCODE_0 : static_cast<SDL_Scancode>(SDL_SCANCODE_1 + (name[0] - '1'));
            path.text_ = std::string(kKeyboardPrefix) + name[0];
            return path;
        }
        // Six letters and one digit make the length 7, so "numpadEnter" does not match here and is
        // found in the table. The keypad codes also run 1 to 9 and then 0: "numpad3" is
        // SDL_SCANCODE_KP_1 plus 2.
        if (name.size() == 7 && StartsWithNoCase(name, "numpad") && name[6] >= '0' && name[6] <= '9') {
            path.scancode_ = name[6] == '0' ? SDL_SCANCODE_KP_0
                                            : static_cast<SDL_Scancode>(SDL_SCANCODE_KP_1 + (name[6] - '1'));
            path.text_ = std::string(kKeyboardPrefix) + "numpad" + name[6];
            return path;
        }
        for (const NamedKey& key : kNamedKeys) {
            if (EqualsNoCase(name, key.name)) {
                path.scancode_ = key.code;
                path.text_ = std::string(kKeyboardPrefix) + std::string(key.name);
                return path;
            }
        }
        return std::nullopt;
    }
    if (StartsWithNoCase(text, kGamepadPrefix)) {
        const std::string_view name = text.substr(kGamepadPrefix.size());
        for (const NamedButton& button : kNamedButtons) {
            if (EqualsNoCase(name, button.name)) {
                path.kind_ = Kind::Button;
                path.button_ = button.button;
                path.text_ = std::string(kGamepadPrefix) + std::string(button.name);
                return path;
            }
        }
        // For example, "<gamepad>/leftstick/UP" stores the left Y axis with sign -1 and the text
        // "<Gamepad>/leftStick/up".
        for (const NamedAxis& axis : kNamedAxes) {
            if (EqualsNoCase(name, axis.name)) {
                path.kind_ = Kind::Axis;
                path.axis_ = axis.axis;
                path.axisSign_ = axis.sign;
                path.text_ = std::string(kGamepadPrefix) + std::string(axis.name);
                return path;
            }
        }
    }
    // Reached by an unknown gamepad name as well as by a text with neither prefix.
    return std::nullopt;
}

// Built by the lambda on the first call and kept until the program ends, so callers can hold on to
// the reference.
const std::vector<ControlPath>& ControlPath::All() {
    static const std::vector<ControlPath> all = [] {
        std::vector<std::string> texts;
        // The push order is the order of the result: 26 letters, 10 digits, 10 numpad digits, then
        // the three tables in row order.
        for (char c = 'a'; c <= 'z'; ++c) texts.push_back(std::string(kKeyboardPrefix) + c);
        for (char c = '0'; c <= '9'; ++c) texts.push_back(std::string(kKeyboardPrefix) + c);
        for (char c = '0'; c <= '9'; ++c) texts.push_back(std::string(kKeyboardPrefix) + "numpad" + c);
        for (const NamedKey& key : kNamedKeys)
            texts.push_back(std::string(kKeyboardPrefix) + std::string(key.name));
        for (const NamedButton& b : kNamedButtons)
            texts.push_back(std::string(kGamepadPrefix) + std::string(b.name));
        for (const NamedAxis& a : kNamedAxes)
            texts.push_back(std::string(kGamepadPrefix) + std::string(a.name));
        std::vector<ControlPath> paths;
        // Going through Parse gives these entries the same codes and text as a parsed binding, so
        // the two compare equal. A text that failed to parse would be dropped without a message.
        for (const std::string& t : texts)
            if (std::optional<ControlPath> p = Parse(t)) paths.push_back(*p);
        return paths;
    }();
    return all;
}

}  // namespace ms
