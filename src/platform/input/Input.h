#pragma once
// The game's view of input: key queries by control path ("<Keyboard>/f1"), the last
// device used, and the action assets that the input system updates every frame. Works
// without SDL in the caller; the engine's input module feeds it.
#include <string_view>

#include "platform/input/ControlPath.h"

namespace ms {

class InputAction;
class InputActionAsset;
class InputDevices;

class Input {
  public:
    // By control path; an unknown path is false (and logged once).
    static bool GetKey(std::string_view control);
    static bool GetKeyDown(std::string_view control);
    static bool GetKeyUp(std::string_view control);
    static InputDeviceKind LastDevice();
    // Any key or button held (the idle zoom of the level camera waits for none).
    static bool anyKey();

    // Assets registered here are updated after the frame's events (step 1). The asset
    // must unregister before it is freed.
    static void Register(InputActionAsset* asset);
    static void Unregister(InputActionAsset* asset);

    // The first registered action of that name ("Jump" or "PlayerControl/Jump").
    static InputAction* FindAction(std::string_view name);

    // Engine side.
    static InputDevices& Devices();
    static void UpdateActions();
};

}  // namespace ms
