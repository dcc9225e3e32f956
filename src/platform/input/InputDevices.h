#pragma once
// The raw state of the keyboard and the game controllers, fed from SDL's events.
//
// Frame contract: BeginFrame() first (it forgets what went down or up last frame), then every
// event of the frame through HandleEvent() or SetControl(), then the queries and the action
// maps' Update(). "Went down this frame" therefore means "between the last two BeginFrame()".
//
// Gamepads come through SDL's game-controller layer (SDL_INIT_GAMECONTROLLER must be up before
// the first event arrives and until this object is gone): a controller is opened when SDL
// reports it added, closed when it is removed, and whatever it held reads as released at once.
// Every connected pad answers every "<Gamepad>/..." path; a control is pressed when any pad
// presses it. Scripted runs press controls with SetControl(), which drives a virtual pad and
// the same key table, so scripted and real input reach the actions through the same code.
#include <array>
#include <functional>
#include <utility>
#include <vector>

#include "platform/input/ControlPath.h"

union SDL_Event;
struct _SDL_GameController;  // SDL_GameController

namespace ms {

class InputDevices {
  public:
    // A stick direction or a trigger counts as pressed strictly past this share of its travel.
    static constexpr float kPressThreshold = 0.5f;

    InputDevices() = default;
    ~InputDevices();
    InputDevices(const InputDevices&) = delete;
    InputDevices& operator=(const InputDevices&) = delete;

    void BeginFrame();
    // Keyboard (key repeats ignored), controller added/removed/button/axis, and pointer presses
    // (only to know the last device used). Any other event is ignored.
    void HandleEvent(const SDL_Event& event);
    // Presses or releases a control as if a device had: a stick direction goes to full travel
    // on press and back to rest on release.
    void SetControl(const ControlPath& control, bool down);

    bool GetKey(Scancode key) const;
    bool GetKeyDown(Scancode key) const;
    bool GetKeyUp(Scancode key) const;

    bool IsControlPressed(const ControlPath& control) const;
    // A pointer event that does not pass through HandleEvent (scripted taps) still makes
    // its device the last one used.
    void NotePointerUsed(bool touch) { NoteDevice(touch ? InputDeviceKind::Touch : InputDeviceKind::Mouse); }
    // Any key or gamepad button held, or a stick or trigger past the threshold.
    bool AnyControlPressed() const;
    // Went from released to pressed (or up) at least once this frame; a tap shorter than a
    // frame shows as down and up together while IsControlPressed() is false.
    bool WasControlPressedThisFrame(const ControlPath& control) const;
    bool WasControlReleasedThisFrame(const ControlPath& control) const;
    // 0..1: 1 for a pressed key or button, the share of travel of a stick direction or trigger.
    float ControlValue(const ControlPath& control) const;

    // The device of the last press (keyboard key, gamepad button or stick past the threshold,
    // mouse button, touch). None until the first one.
    InputDeviceKind lastDeviceKind() const { return lastDevice_; }
    // Called with the new kind whenever the last device used changes, from inside the call
    // that noted the press: before a pointer press reaches the UI, so what hangs on the
    // device can change in time for that very press. Returns an id for the removal.
    int AddDeviceListener(std::function<void(InputDeviceKind)> listener);
    void RemoveDeviceListener(int id);
    // Real controllers currently open (the virtual pad of SetControl() is not counted).
    int gamepadCount() const;

  private:
    struct Pad {
        int id = -1;  // SDL joystick instance id; kVirtualPad for the scripted pad
        _SDL_GameController* handle = nullptr;
        std::array<bool, kGamepadButtonCount> button{};
        std::array<bool, kGamepadButtonCount> buttonDown{};
        std::array<bool, kGamepadButtonCount> buttonUp{};
        std::array<float, kGamepadAxisCount> axis{};  // -1..1 (triggers 0..1)
        // Index [axis][0] is the negative half, [axis][1] the positive half.
        std::array<std::array<bool, 2>, kGamepadAxisCount> axisDown{};
        std::array<std::array<bool, 2>, kGamepadAxisCount> axisUp{};
    };
    static constexpr int kVirtualPad = -1;

    void NoteDevice(InputDeviceKind kind);
    void SetKey(Scancode key, bool down);
    Pad& PadFor(int id);
    void SetButton(Pad& pad, int button, bool down);
    void SetAxis(Pad& pad, int axis, float value);
    void OpenController(int deviceIndex);
    void CloseController(int instanceId);

    std::array<bool, kScancodeCount> key_{};
    std::array<bool, kScancodeCount> keyDown_{};
    std::array<bool, kScancodeCount> keyUp_{};
    std::vector<Pad> pads_;
    InputDeviceKind lastDevice_ = InputDeviceKind::None;
    std::vector<std::pair<int, std::function<void(InputDeviceKind)>>> deviceListeners_;
    int lastListenerId_ = 0;
};

}  // namespace ms
