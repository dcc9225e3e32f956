/*
 * Keeps two kinds of state for keys and pads: what is held now, and which controls went down or up
 * since the frame began. SDL events and scripted presses meet in SetKey, SetButton and SetAxis,
 * which record an edge only when the held state really changes and note which device was used. The
 * queries combine all pads, so callers never choose one. Pads are found by joystick instance id,
 * and the scripted pad lives in the same list under an id of its own.
 */
#include "platform/input/InputDevices.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "platform/log/Log.h"

namespace ms {
namespace {

// Each use of a scancode as an index into the key tables passes this check first, so unknown or
// out-of-range codes read as not pressed and are ignored when set.
bool ValidKey(Scancode key) {
    return key > SDL_SCANCODE_UNKNOWN && key < SDL_NUM_SCANCODES;
}

// SDL reports -32768..32767; both ends map to full travel.
float NormalisedAxis(Sint16 raw) {
    // The negative end is one step longer: -32768 / 32767 falls just below -1, and the clamp trims
    // it.
    return std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f);
}

// Half 0 flips the sign so that both halves compare against the same positive threshold. Raw 16384
// gives just over 0.5 and is pressed; raw 16383 gives just under and is not.
bool HalfPressed(float value, int half) {
    return (half == 0 ? -value : value) > InputDevices::kPressThreshold;
}

int HalfOf(int sign) {
    return sign < 0 ? 0 : 1;
}

}  // namespace

InputDevices::~InputDevices() {
    // Once SDL's controller support is shut down it has dealt with every controller itself.
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) return;
    for (Pad& pad : pads_) {
        // The scripted pad, and a pad known only from its events, have no handle to close.
        if (pad.handle) SDL_GameControllerClose(pad.handle);
    }
}

// Clears only the edges. Held keys, buttons and axis positions carry over, so a control held
// across frames reports one press, not one per frame.
void InputDevices::BeginFrame() {
    keyDown_.fill(false);
    keyUp_.fill(false);
    for (Pad& pad : pads_) {
        pad.buttonDown.fill(false);
        pad.buttonUp.fill(false);
        for (auto& halves : pad.axisDown) halves = {false, false};
        for (auto& halves : pad.axisUp) halves = {false, false};
    }
}

void InputDevices::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
            // Beyond adding no edge, a repeat must not count as use: a key held during a mouse
            // click would otherwise make the keyboard the last device again.
            if (event.key.repeat == 0) SetKey(event.key.keysym.scancode, true);
            break;
        case SDL_KEYUP:
            SetKey(event.key.keysym.scancode, false);
            break;
        case SDL_CONTROLLERDEVICEADDED:
            // SDL gives a device index when a controller is added but an instance id when it is
            // removed, so the two calls take different numbers.
            OpenController(event.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            CloseController(event.cdevice.which);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            SetButton(PadFor(event.cbutton.which), event.cbutton.button,
                      event.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        case SDL_CONTROLLERAXISMOTION:
            SetAxis(PadFor(event.caxis.which), event.caxis.axis, NormalisedAxis(event.caxis.value));
            break;
        // SDL copies touches into mouse events and, where asked, clicks into touches;
        // the copies say nothing new about the device in the player's hand.
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.which != SDL_TOUCH_MOUSEID) NoteDevice(InputDeviceKind::Mouse);
            break;
        case SDL_FINGERDOWN:
            NoteDevice(event.tfinger.touchId == SDL_MOUSE_TOUCHID ? InputDeviceKind::Mouse
                                                                  : InputDeviceKind::Touch);
            break;
        default:
            break;
    }
}

void InputDevices::NoteDevice(InputDeviceKind kind) {
    if (kind == lastDevice_) return;
    // Stored before the listeners run, so one that asks for the last device gets the new kind, and
    // a nested press of the same kind returns early.
    lastDevice_ = kind;
    // By index: a listener may add or remove listeners.
    for (size_t i = 0; i < deviceListeners_.size(); ++i) {
        // A copy, because a listener that adds or removes listeners may move or destroy the stored
        // function while it is running.
        const auto listener = deviceListeners_[i].second;
        listener(kind);
    }
}

int InputDevices::AddDeviceListener(std::function<void(InputDeviceKind)> listener) {
    // Ids count up from 1 and do not return to the pool on removal, so an old id cannot remove a
    // later listener.
    deviceListeners_.emplace_back(++lastListenerId_, std::move(listener));
    return lastListenerId_;
}

void InputDevices::RemoveDeviceListener(int id) {
    std::erase_if(deviceListeners_, [id](const auto& l) { return l.first == id; });
}

void InputDevices::SetControl(const ControlPath& control, bool down) {
    switch (control.kind()) {
        case ControlPath::Kind::Key:
            SetKey(control.scancode(), down);
            break;
        case ControlPath::Kind::Button:
            SetButton(PadFor(kVirtualPad), control.button(), down);
            break;
        case ControlPath::Kind::Axis:
            // A press of a negative direction sets the axis to -1, a positive one to 1. Both
            // directions share one axis, so releasing either puts it at rest.
            SetAxis(PadFor(kVirtualPad), control.axis(),
                    down ? static_cast<float>(control.axisSign()) : 0.0f);
            break;
    }
}

bool InputDevices::GetKey(Scancode key) const {
    return ValidKey(key) && key_[key];
}
bool InputDevices::GetKeyDown(Scancode key) const {
    return ValidKey(key) && keyDown_[key];
}
bool InputDevices::GetKeyUp(Scancode key) const {
    return ValidKey(key) && keyUp_[key];
}

bool InputDevices::IsControlPressed(const ControlPath& control) const {
    switch (control.kind()) {
        case ControlPath::Kind::Key:
            return GetKey(control.scancode());
        case ControlPath::Kind::Button:
            return std::any_of(pads_.begin(), pads_.end(),
                               [&](const Pad& p) { return p.button[control.button()]; });
        case ControlPath::Kind::Axis:
            return std::any_of(pads_.begin(), pads_.end(), [&](const Pad& p) {
                return HalfPressed(p.axis[control.axis()], HalfOf(control.axisSign()));
            });
    }
    return false;
}

// Reads the recorded edges, not the held state, so a press already released within the frame still
// answers true.
bool InputDevices::WasControlPressedThisFrame(const ControlPath& control) const {
    switch (control.kind()) {
        case ControlPath::Kind::Key:
            return GetKeyDown(control.scancode());
        case ControlPath::Kind::Button:
            return std::any_of(pads_.begin(), pads_.end(),
                               [&](const Pad& p) { return p.buttonDown[control.button()]; });
        case ControlPath::Kind::Axis:
            return std::any_of(pads_.begin(), pads_.end(), [&](const Pad& p) {
                return p.axisDown[control.axis()][HalfOf(control.axisSign())];
            });
    }
    return false;
}

bool InputDevices::WasControlReleasedThisFrame(const ControlPath& control) const {
    switch (control.kind()) {
        case ControlPath::Kind::Key:
            return GetKeyUp(control.scancode());
        case ControlPath::Kind::Button:
            return std::any_of(pads_.begin(), pads_.end(),
                               [&](const Pad& p) { return p.buttonUp[control.button()]; });
        case ControlPath::Kind::Axis:
            return std::any_of(pads_.begin(), pads_.end(), [&](const Pad& p) {
                return p.axisUp[control.axis()][HalfOf(control.axisSign())];
            });
    }
    return false;
}

float InputDevices::ControlValue(const ControlPath& control) const {
    switch (control.kind()) {
        case ControlPath::Kind::Key:
        case ControlPath::Kind::Button:
            return IsControlPressed(control) ? 1.0f : 0.0f;
        case ControlPath::Kind::Axis: {
            float best = 0.0f;
            // Multiplying by the sign makes the wanted direction positive, and starting from 0
            // discards pads pushed the other way. For the negative direction, pads at -0.8 and 0.3
            // become 0.8 and -0.3, giving 0.8. The threshold plays no part: a push of 0.3 returns
            // 0.3 although it does not count as pressed.
            for (const Pad& p : pads_) best = std::max(best, p.axis[control.axis()] * control.axisSign());
            return best;
        }
    }
    return 0.0f;
}

bool InputDevices::AnyControlPressed() const {
    if (std::any_of(key_.begin(), key_.end(), [](bool k) { return k; })) return true;
    for (const Pad& p : pads_) {
        if (std::any_of(p.button.begin(), p.button.end(), [](bool b) { return b; })) return true;
        for (float a : p.axis)
            if (HalfPressed(a, 0) || HalfPressed(a, 1)) return true;
    }
    return false;
}

int InputDevices::gamepadCount() const {
    return static_cast<int>(
        std::count_if(pads_.begin(), pads_.end(), [](const Pad& p) { return p.id != kVirtualPad; }));
}

void InputDevices::SetKey(Scancode key, bool down) {
    if (!ValidKey(key)) return;
    // Comes before the comparison, so a down event for a key already held still counts as use of
    // the keyboard. Listeners run before the key table changes.
    if (down) NoteDevice(InputDeviceKind::Keyboard);
    // Without a change there is no edge; a release of a key that was not held leaves no trace.
    if (key_[key] == down) return;
    key_[key] = down;
    (down ? keyDown_ : keyUp_)[key] = true;
}

// Finds a pad by id or adds one at rest. The reference points into pads_ and lasts only until a
// pad is added or removed.
InputDevices::Pad& InputDevices::PadFor(int id) {
    for (Pad& pad : pads_) {
        if (pad.id == id) return pad;
    }
    // Events of a pad we never saw added (or the virtual pad's first press) still count.
    Pad& pad = pads_.emplace_back();
    pad.id = id;
    return pad;
}

void InputDevices::SetButton(Pad& pad, int button, bool down) {
    if (button < 0 || button >= SDL_CONTROLLER_BUTTON_MAX) return;
    if (down) NoteDevice(InputDeviceKind::Gamepad);
    if (pad.button[button] == down) return;
    pad.button[button] = down;
    (down ? pad.buttonDown : pad.buttonUp)[button] = true;
}

// Treats the axis as two buttons, one per half. A jump from -0.9 to 0.9 in one event releases the
// negative half and presses the positive one; a move from 0.6 to 0.9 makes no edge but still
// updates the value that ControlValue reads.
void InputDevices::SetAxis(Pad& pad, int axis, float value) {
    if (axis < 0 || axis >= SDL_CONTROLLER_AXIS_MAX) return;
    const float old = pad.axis[axis];
    pad.axis[axis] = value;
    for (int half = 0; half < 2; ++half) {
        const bool before = HalfPressed(old, half);
        const bool after = HalfPressed(value, half);
        if (before == after) continue;
        if (after) {
            pad.axisDown[axis][half] = true;
            // Resting sticks drift; only a deliberate push says the player picked up the pad.
            NoteDevice(InputDeviceKind::Gamepad);
        } else {
            pad.axisUp[axis][half] = true;
        }
    }
}

void InputDevices::OpenController(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* handle = SDL_GameControllerOpen(deviceIndex);
    if (!handle) {
        Log::Warning(std::string("input: could not open game controller ") + std::to_string(deviceIndex) +
                     ": " + SDL_GetError());
        return;
    }
    // The device index can shift as controllers come and go; the instance id stays with this
    // connection and is what later events carry.
    const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(handle));
    Pad& pad = PadFor(id);
    // A pad first created by one of its own events has no handle yet and takes this one.
    if (pad.handle) {
        // SDL reports a pad present at start-up once more when it is opened; keep one reference.
        SDL_GameControllerClose(handle);
        return;
    }
    pad.handle = handle;
    const char* name = SDL_GameControllerName(handle);
    Log::Info(std::string("input: game controller connected: ") + (name ? name : "unnamed"));
}

// Erasing the pad drops its held state together with its edges, so no release is recorded for this
// frame. The action maps still see one, because their last sample was pressed and the control now
// reads released, unless another pad holds it.
void InputDevices::CloseController(int instanceId) {
    auto it = std::find_if(pads_.begin(), pads_.end(), [&](const Pad& p) { return p.id == instanceId; });
    if (it == pads_.end()) return;
    if (it->handle) {
        SDL_GameControllerClose(it->handle);
        Log::Info("input: game controller disconnected");
    }
    pads_.erase(it);
}

}  // namespace ms
