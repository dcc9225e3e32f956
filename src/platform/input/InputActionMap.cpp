/*
 * Turns sampled device state into presses, releases and value changes for the actions of one map.
 * Bindings sit in one list for the whole map, with each action holding indexes into it. Each
 * binding remembers its last sample; Update compares that with the devices' current state and
 * per-frame edges, then passes what changed to the binding's action.
 */
#include "platform/input/InputActionMap.h"

#include <algorithm>

#include "platform/input/InputDevices.h"
#include "platform/text/TextCompare.h"

namespace ms {

void InputActionMap::Disable() {
    if (!enabled_) return;
    // Cleared before the cancels, so a handler called from them sees the map off, and an Update
    // further up the stack reports nothing more.
    enabled_ = false;
    for (auto& action : actions_) action->CancelIfInProgress();
}

InputAction* InputActionMap::FindAction(std::string_view nameOrId) const {
    for (const auto& action : actions_) {
        // Without the empty check, an empty search text would match the first action that has no
        // id.
        if (EqualsNoCase(action->name(), nameOrId) || (!action->id().empty() && action->id() == nameOrId))
            return action.get();
    }
    return nullptr;
}

InputAction& InputActionMap::AddAction(std::string name, std::string id, InputAction::Type type) {
    actions_.push_back(
        std::unique_ptr<InputAction>(new InputAction(*this, std::move(name), std::move(id), type)));
    return *actions_.back();
}

void InputActionMap::AddBinding(InputAction& action, ControlPath path, std::string id) {
    action.bindings_.push_back(static_cast<int>(bindings_.size()));
    bindings_.push_back(InputBinding{std::move(id), std::move(path), &action});
}

void InputActionMap::SetBindingPath(const InputAction& action, int actionBindingIndex,
                                    const ControlPath& path) {
    // Translates the action's own count into the map-wide index: if the action holds {4, 5}, index
    // 1 changes binding 5. Neither index is checked here.
    bindings_[static_cast<size_t>(action.bindings_[static_cast<size_t>(actionBindingIndex)])].path = path;
}

void InputActionMap::Update(const InputDevices& devices) {
    for (size_t i = 0; i < bindings_.size(); ++i) {
        const int index = static_cast<int>(i);
        InputBinding& b = bindings_[i];
        const bool was = b.pressed;
        const bool now = devices.IsControlPressed(b.path);
        const float oldValue = b.value;
        b.value = devices.ControlValue(b.path);
        // A control that went down and up inside one frame still makes a whole press, and one
        // released and pressed again makes a release and a new press.
        bool edges[2];
        int edgeCount = 0;
        if (was != now) {
            edges[edgeCount++] = now;
        } else if (!now && devices.WasControlPressedThisFrame(b.path)) {
            edges[edgeCount++] = true;
            edges[edgeCount++] = false;
        } else if (now && devices.WasControlReleasedThisFrame(b.path)) {
            edges[edgeCount++] = false;
            edges[edgeCount++] = true;
        }
        if (!enabled_) {
            // Tracked while off so that a control held across Enable() does not count as a press.
            b.pressed = now;
            continue;
        }
        // A tap that is already over samples as 0, so its press is passed as 1; a stick still held
        // at 0.8 passes 0.8.
        const float pressValue = now ? b.value : 1.0f;
        for (int e = 0; e < edgeCount; ++e) {
            // The handler of the first edge may have disabled the map; the second edge is then
            // dropped.
            if (!enabled_) break;
            b.pressed = edges[e];
            b.action->OnBindingEdge(index, pressValue);
        }
        b.pressed = now;
        if (edgeCount == 0 && now && b.value != oldValue && enabled_) b.action->OnValueChanged(index);
    }
}

}  // namespace ms
