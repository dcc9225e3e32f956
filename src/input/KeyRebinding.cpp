/*
 * Edits the player's bindings on a table of its own, one slot per action and device, each with the
 * default path and the current one. The constructor fills the table from two copies of the
 * embedded asset, one plain and one with the override file applied. Bind and ResetToDefaults
 * change slots and then call Save, which writes the differences. Neither copy is registered with
 * Input, and both are gone when the constructor ends.
 */
#include "input/KeyRebinding.h"

#include <cctype>
#include <memory>
#include <utility>

#include "input/GameplayControl.h"
#include "platform/input/InputAction.h"
#include "platform/input/InputActionAsset.h"
#include "platform/input/InputActionMap.h"
#include "platform/text/TextCompare.h"

namespace ms {
namespace {

constexpr std::string_view kMap = "PlayerControl";

}  // namespace

KeyRebinding::KeyRebinding() {
    std::unique_ptr<InputActionAsset> defaults =
        InputActionAsset::FromJson(GameplayControl::kJson, GameplayControl::kSource);
    std::unique_ptr<InputActionAsset> current =
        InputActionAsset::FromJson(GameplayControl::kJson, GameplayControl::kSource);
    current->ApplyOverrides(GameplayControl::OverrideFile());
    InputActionMap* map = defaults->FindActionMap(kMap);
    InputActionMap* now = current->FindActionMap(kMap);
    // Without the map the table stays empty: the paths come back empty and Bind answers NoBinding.
    if (!map || !now) return;
    for (int a = 0; a < map->actionCount(); ++a) {
        const InputAction& action = map->action(a);
        const InputAction* mine = now->FindAction(action.name());
        for (int b = 0; b < action.bindingCount(); ++b) {
            const ControlPath& path = action.binding(b).path;
            // Find sees the slots added so far. For Pause, escape becomes the keyboard slot with
            // binding 0 and start the gamepad slot with binding 1; the index counts within the
            // action, not the map.
            if (Find(action.name(), path.device())) continue;  // only the first per device
            Slot slot{action.name(), b, path.device(), path.text(), path.text()};
            if (mine && b < mine->bindingCount()) slot.path = mine->binding(b).path.text();
            slots_.push_back(std::move(slot));
        }
    }
}

const KeyRebinding::Slot* KeyRebinding::Find(std::string_view action, InputDeviceKind device) const {
    for (const Slot& s : slots_)
        if (s.device == device && EqualsNoCase(s.action, action)) return &s;
    return nullptr;
}

KeyRebinding::Slot* KeyRebinding::Find(std::string_view action, InputDeviceKind device) {
    // The const overload does the search; dropping const is legal because slots_ belongs to this
    // non-const object.
    return const_cast<Slot*>(std::as_const(*this).Find(action, device));
}

std::string KeyRebinding::Path(std::string_view action, InputDeviceKind device) const {
    const Slot* s = Find(action, device);
    return s ? s->path : std::string();
}

std::string KeyRebinding::DefaultPath(std::string_view action, InputDeviceKind device) const {
    const Slot* s = Find(action, device);
    return s ? s->defaultPath : std::string();
}

KeyRebinding::Result KeyRebinding::Bind(std::string_view action, const ControlPath& control,
                                        std::string* holder) {
    // The control's device picks the slot, so a key never replaces a gamepad button.
    Slot* slot = Find(action, control.device());
    if (!slot) return Result::NoBinding;
    if (slot->path == control.text()) return Result::Unchanged;
    for (const Slot& other : slots_) {
        // With the defaults, binding Jump to "<Keyboard>/k" stops here with Throw as the holder;
        // the two are not swapped.
        if (&other == slot || other.device != slot->device || other.path != control.text()) continue;
        if (holder) *holder = other.action;
        return Result::Conflict;
    }
    // Set before saving, so after NotSaved the change stays in the table and the next Save tries
    // it again.
    slot->path = control.text();
    return Save() ? Result::Bound : Result::NotSaved;
}

bool KeyRebinding::ResetToDefaults() {
    for (Slot& s : slots_) s.path = s.defaultPath;
    return Save();
}

bool KeyRebinding::Save() const {
    std::vector<InputActionAsset::Override> changed;
    // Jump moved to "<Keyboard>/m" yields one entry: "PlayerControl/Jump", 0, "<Keyboard>/m".
    // After a reset the list is empty.
    for (const Slot& s : slots_)
        if (s.path != s.defaultPath)
            changed.push_back({std::string(kMap) + "/" + s.action, s.binding, s.path});
    return InputActionAsset::SaveOverrides(GameplayControl::OverrideFile(), changed);
}

std::string KeyRebinding::DisplayName(std::string_view path) {
    // Cuts at the first slash only: "<Gamepad>/leftStick/left" shows as "LeftStick/left". A path
    // without a slash is kept whole.
    const size_t slash = path.find('/');
    std::string name(slash == std::string_view::npos ? path : path.substr(slash + 1));
    if (!name.empty()) name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return name;
}

}  // namespace ms
