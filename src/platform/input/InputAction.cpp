/*
 * Turns changes in the bound controls into started, performed and canceled calls. The map holds
 * the bindings and reports their edges and value changes; the action keeps only indices into that
 * list, whether a press is in progress, and which binding holds it. State is changed before
 * handlers are invoked, so a handler that queries the action sees the new state.
 */
#include "platform/input/InputAction.h"

#include "platform/input/InputActionMap.h"

namespace ms {

bool InputAction::enabled() const {
    return map_->enabled();
}

InputActionPhase InputAction::phase() const {
    if (!map_->enabled()) return InputActionPhase::Disabled;
    return inProgress_ ? InputActionPhase::Performed : InputActionPhase::Waiting;
}

const InputBinding& InputAction::binding(int index) const {
    return map_->binding(bindings_[static_cast<size_t>(index)]);
}

int InputAction::FirstPressedBinding() const {
    for (int index : bindings_) {
        if (map_->binding(index).pressed) return index;
    }
    return -1;
}

// With space and buttonSouth bound to a Button action: space down fires started and performed,
// buttonSouth down fires nothing, space up hands the press to buttonSouth, and buttonSouth up
// fires canceled.
void InputAction::OnBindingEdge(int mapBindingIndex, float pressValue) {
    const bool down = map_->binding(mapBindingIndex).pressed;
    const bool anyPressed = FirstPressedBinding() >= 0;
    if (type_ == Type::PassThrough) {
        inProgress_ = anyPressed;
        // A release passes the hold to the first binding still pressed, or to -1 if there is none.
        activeBinding_ = down ? mapBindingIndex : FirstPressedBinding();
        Fire(InputActionPhase::Performed, mapBindingIndex, down ? pressValue : 0.0f);
        return;
    }
    if (!inProgress_ && anyPressed) {
        inProgress_ = true;
        activeBinding_ = mapBindingIndex;
        Fire(InputActionPhase::Started, mapBindingIndex, pressValue);
        // A started handler may have disabled the map, which already canceled this press.
        if (inProgress_ && map_->enabled()) Fire(InputActionPhase::Performed, mapBindingIndex, pressValue);
    } else if (inProgress_ && !anyPressed) {
        inProgress_ = false;
        activeBinding_ = -1;
        Fire(InputActionPhase::Canceled, mapBindingIndex, 0.0f);
    } else if (inProgress_ && !down && activeBinding_ == mapBindingIndex) {
        // Another bound control still holds the action: it now answers for it.
        activeBinding_ = FirstPressedBinding();
    }
}

// A Button ignores changes in amount, and so does an action whose press was canceled by disabling
// the map while the control stayed down.
void InputAction::OnValueChanged(int mapBindingIndex) {
    if (type_ == Type::Button || !inProgress_) return;
    Fire(InputActionPhase::Performed, mapBindingIndex, map_->binding(mapBindingIndex).value);
}

void InputAction::CancelIfInProgress() {
    if (!inProgress_) return;
    // Kept aside because the reset below clears it, and the canceled callback still has to name
    // the control.
    const int holder = activeBinding_;
    inProgress_ = false;
    activeBinding_ = -1;
    Fire(InputActionPhase::Canceled, holder, 0.0f);
}

void InputAction::Fire(InputActionPhase phase, int mapBindingIndex, float value) {
    InputCallbackContext context;
    context.action = this;
    context.actionName = name_;
    context.mapName = map_->name();
    context.phase = phase;
    if (mapBindingIndex >= 0) context.control = map_->binding(mapBindingIndex).path.text();
    context.value = value;
    switch (phase) {
        case InputActionPhase::Started:
            started.Invoke(context);
            break;
        case InputActionPhase::Performed:
            performed.Invoke(context);
            break;
        case InputActionPhase::Canceled:
            canceled.Invoke(context);
            break;
        default:
            break;
    }
}

}  // namespace ms
