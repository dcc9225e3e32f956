/*
 * Builds the SDL events that input tests feed to InputDevices and records the phases the actions
 * report in answer. Each builder zeroes the event and fills in only the fields that describe the
 * input. PhaseRecorder keeps one line per callback until Take() hands them over.
 */
#pragma once
// SDL events built by hand, so input tests run without a window or a real controller.
#include <SDL.h>

#include <string>
#include <vector>

#include "platform/input/InputActionAsset.h"

namespace ms::test::input {

inline SDL_Event KeyEvent(SDL_Scancode key, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = key;
    e.key.repeat = repeat ? 1 : 0;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    return e;
}

inline SDL_Event ButtonEvent(int pad, SDL_GameControllerButton button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.which = pad;
    e.cbutton.button = static_cast<Uint8>(button);
    return e;
}

inline SDL_Event AxisEvent(int pad, SDL_GameControllerAxis axis, int value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = pad;
    e.caxis.axis = static_cast<Uint8>(axis);
    // The range is -32768 to 32767; a value outside it would not survive the cast.
    e.caxis.value = static_cast<Sint16>(value);
    return e;
}

inline SDL_Event PadRemovedEvent(int pad) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERDEVICEREMOVED;
    // For a removed controller SDL puts the instance id here, the same number that button and axis
    // events carry.
    e.cdevice.which = pad;
    return e;
}

// Writes "<action> <phase> <control>" for every phase of every action of the asset.
class PhaseRecorder {
  public:
    // The handlers capture this, so the recorder must stay at its address and outlive the last
    // phase the asset reports.
    explicit PhaseRecorder(InputActionAsset& asset) {
        for (int m = 0; m < asset.mapCount(); ++m) {
            InputActionMap& map = asset.map(m);
            for (int a = 0; a < map.actionCount(); ++a) {
                InputAction& action = map.action(a);
                for (InputActionEvent* event : {&action.started, &action.performed, &action.canceled})
                    event->Subscribe([this](const InputCallbackContext& c) { Record(c); });
            }
        }
    }

    // The phases seen since the last call.
    std::vector<std::string> Take() {
        // Swapping with an empty vector returns the lines and clears the store in one step.
        std::vector<std::string> out;
        out.swap(lines_);
        return out;
    }

  private:
    void Record(const InputCallbackContext& c) {
        lines_.push_back(std::string(c.actionName) + " " + ToString(c.phase) + " " + std::string(c.control));
    }

    std::vector<std::string> lines_;
};

}  // namespace ms::test::input
