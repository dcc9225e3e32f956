/*
 * Answers key queries and action lookups from shared state: one InputDevices object and one list
 * of registered assets, both created at first use. A query turns its control text into a cached
 * path and asks the devices about it; UpdateActions hands the same devices to the registered
 * assets in order.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "platform/input/InputAction.h"
#include "platform/input/InputActionAsset.h"
#include "platform/input/InputDevices.h"
#include "platform/log/Log.h"

namespace ms {
namespace {
std::vector<InputActionAsset*>& Assets() {
    static std::vector<InputActionAsset*> a;
    return a;
}

// Failed parses are cached too, as an empty value, so an unknown path is logged once and then
// gives null quietly. The pointer holds only until a new entry is added, since growth may move the
// elements.
const ControlPath* Lookup(std::string_view control) {
    static std::vector<std::pair<std::string, std::optional<ControlPath>>> cache;
    for (auto& [k, v] : cache)
        if (k == control) return v ? &*v : nullptr;
    auto parsed = ControlPath::Parse(control);
    if (!parsed) Log::Warning("unknown control path '" + std::string(control) + "'");
    cache.emplace_back(std::string(control), parsed);
    return cache.back().second ? &*cache.back().second : nullptr;
}
}  // namespace

InputDevices& Input::Devices() {
    static InputDevices devices;
    return devices;
}

bool Input::GetKey(std::string_view control) {
    const ControlPath* c = Lookup(control);
    return c && Devices().IsControlPressed(*c);
}
bool Input::GetKeyDown(std::string_view control) {
    const ControlPath* c = Lookup(control);
    return c && Devices().WasControlPressedThisFrame(*c);
}
bool Input::GetKeyUp(std::string_view control) {
    const ControlPath* c = Lookup(control);
    return c && Devices().WasControlReleasedThisFrame(*c);
}
InputDeviceKind Input::LastDevice() {
    return Devices().lastDeviceKind();
}
bool Input::anyKey() {
    return Devices().AnyControlPressed();
}

// Registering the same asset again is ignored; a second entry would update it twice a frame.
void Input::Register(InputActionAsset* asset) {
    if (std::find(Assets().begin(), Assets().end(), asset) == Assets().end()) Assets().push_back(asset);
}
void Input::Unregister(InputActionAsset* asset) {
    Assets().erase(std::remove(Assets().begin(), Assets().end(), asset), Assets().end());
}

InputAction* Input::FindAction(std::string_view name) {
    for (InputActionAsset* a : Assets())
        if (InputAction* action = a->FindAction(name)) return action;
    return nullptr;
}

void Input::UpdateActions() {
    // A handler may register or unregister assets while they update: index the live list
    // (no copy, so the frame does not allocate); one removed before its turn is skipped.
    auto& assets = Assets();
    for (size_t i = 0; i < assets.size(); ++i) {
        InputActionAsset* a = assets[i];
        a->Update(Devices());
        // At i = 0 the decrement wraps round and the loop's ++i brings it back to 0, which
        // unsigned arithmetic defines.
        if (i < assets.size() && assets[i] != a) --i;  // it unregistered itself: the next moved here
    }
}

}  // namespace ms
