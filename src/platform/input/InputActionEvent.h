#pragma once
// One phase's list of handlers on an action (started, performed or canceled).
//
// Handlers may subscribe, unsubscribe (themselves included) or disable maps while the list is
// being called: a handler removed during a call is not called afterwards, a handler added
// during a call is first called on the next occasion, and a handler that unsubscribes itself
// finishes its own call safely (the list keeps it alive until it returns).
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace ms {

class InputAction;

enum class InputActionPhase { Disabled, Waiting, Started, Performed, Canceled };

const char* ToString(InputActionPhase phase);

// What a handler learns about the phase it is called for. Transient: the views point into the
// action asset and are valid only during the call; copy what you need.
struct InputCallbackContext {
    const InputAction* action = nullptr;
    std::string_view actionName;
    std::string_view mapName;
    InputActionPhase phase = InputActionPhase::Waiting;
    // Canonical path of the control that caused the phase ("<Keyboard>/space"); for a
    // cancellation by disabling the map, the control that was holding the action.
    std::string_view control;
    // 0..1: the control's amount (1 for a key or button; a stick's share of travel); 0 on cancel.
    float value = 0.0f;

    bool ReadButton() const { return value > 0.5f; }
};

class InputActionEvent {
  public:
    using Handler = std::function<void(const InputCallbackContext&)>;
    using SubscriptionId = std::uint64_t;  // 0 is never issued

    InputActionEvent() = default;
    InputActionEvent(const InputActionEvent&) = delete;
    InputActionEvent& operator=(const InputActionEvent&) = delete;

    // The id to unsubscribe with; 0 (nothing subscribed) for an empty handler.
    SubscriptionId Subscribe(Handler handler);
    // False when the id is not (or no longer) subscribed here.
    bool Unsubscribe(SubscriptionId id);
    int subscriberCount() const;

  private:
    friend class InputAction;
    void Invoke(const InputCallbackContext& context);

    struct Entry {
        SubscriptionId id = 0;
        std::shared_ptr<Handler> handler;  // null once unsubscribed during a call
    };

    std::vector<Entry> entries_;
    SubscriptionId nextId_ = 1;
    int invoking_ = 0;  // depth of nested Invoke calls; removals are compacted at depth 0
};

}  // namespace ms
