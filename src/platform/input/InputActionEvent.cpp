/*
 * Keeps one phase's handlers in the order they subscribed and calls them in that order. Invoke
 * counts its nesting depth in a member, and Unsubscribe reads that count to choose between erasing
 * an entry and merely emptying it, so the indexes of a running loop stay valid.
 */
#include "platform/input/InputActionEvent.h"

#include <algorithm>

namespace ms {

const char* ToString(InputActionPhase phase) {
    switch (phase) {
        case InputActionPhase::Disabled:
            return "disabled";
        case InputActionPhase::Waiting:
            return "waiting";
        case InputActionPhase::Started:
            return "started";
        case InputActionPhase::Performed:
            return "performed";
        case InputActionPhase::Canceled:
            return "canceled";
    }
    // Reached only by a value outside the enumerators.
    return "waiting";
}

InputActionEvent::SubscriptionId InputActionEvent::Subscribe(Handler handler) {
    if (!handler) return 0;
    const SubscriptionId id = nextId_++;
    entries_.push_back({id, std::make_shared<Handler>(std::move(handler))});
    return id;
}

bool InputActionEvent::Unsubscribe(SubscriptionId id) {
    auto it = std::find_if(entries_.begin(), entries_.end(),
                           [id](const Entry& e) { return e.id == id && e.handler; });
    if (it == entries_.end()) return false;
    if (invoking_ > 0) {
        it->handler.reset();  // the running call holds its own reference
    } else {
        entries_.erase(it);
    }
    return true;
}

int InputActionEvent::subscriberCount() const {
    return static_cast<int>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.handler != nullptr; }));
}

void InputActionEvent::Invoke(const InputCallbackContext& context) {
    ++invoking_;
    // Handlers subscribed during the call land past `count` and wait for the next phase.
    const size_t count = entries_.size();
    for (size_t i = 0; i < count && i < entries_.size(); ++i) {
        // Copying the pointer keeps the handler alive through its call: subscribing may reallocate
        // entries_, and unsubscribing resets the entry's own pointer.
        std::shared_ptr<Handler> handler = entries_[i].handler;
        if (handler) (*handler)(context);
    }
    // Emptied entries go only when the outermost call ends, since an outer loop may still be
    // indexing past them.
    if (--invoking_ == 0) {
        entries_.erase(
            std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.handler; }),
            entries_.end());
    }
}

}  // namespace ms
