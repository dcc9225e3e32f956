/*
 * Parses control paths into a list and polls it against the input devices; an empty list, or one
 * where nothing parsed, answers false on each frame.
 */
#include "dialogue/PressedKeys.h"

#include "platform/input/Input.h"
#include "platform/input/InputDevices.h"

namespace ms {

PressedKeys::PressedKeys(std::initializer_list<const char*> names) {
    for (const char* name : names)
        if (std::optional<ControlPath> path = ControlPath::Parse(name)) paths_.push_back(*path);
}

bool PressedKeys::AnyThisFrame() const {
    for (const ControlPath& path : paths_)
        if (Input::Devices().WasControlPressedThisFrame(path)) return true;
    return false;
}

}  // namespace ms
