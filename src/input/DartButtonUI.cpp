/*
 * Holds a button's action back until the manager's ActionButton event fires. OnClick subscribes
 * once the dart has started, and CallFunction drops that subscription and sends the message. A
 * non-zero subscription_ is what marks the button as waiting.
 */
#include "input/DartButtonUI.h"

#include "input/DartButtonManager.h"
#include "platform/log/Log.h"
#include "platform/scene/Reflect.h"

namespace ms {

MS_REGISTER_COMPONENT(DartButtonUI)

void DartButtonUI::Reflect(TypeBuilder<DartButtonUI>& t) {
    t.Field("target", &DartButtonUI::target)
        .Field("message", &DartButtonUI::message)
        .Field("setValue", &DartButtonUI::setValue);
    t.Method("OnClick", &DartButtonUI::OnClick).Method("CallFunction", &DartButtonUI::CallFunction);
}

void DartButtonUI::Start() {
    DartButtonManager::WireClick(*this);
}

void DartButtonUI::OnDestroy() {
    if (subscription_) DartButtonManager::ActionButton.Remove(subscription_);
}

void DartButtonUI::OnClick() {
    DartButtonManager* manager = DartButtonManager::Instance.Get();
    if (!manager) {
        Log::Warning("DartButtonUI on '" + name() +
                     "': no DartButtonManager in the scene; acting without the dart");
        CallFunction();
        return;
    }
    if (!manager->SpawnDartFX() || subscription_) return;
    // The callback captures a handle rather than `this` and resolves it when the event fires, so a
    // button that is gone by then is skipped.
    Handle<DartButtonUI> self = this;
    subscription_ = DartButtonManager::ActionButton.Add(self, [self] {
        if (DartButtonUI* b = self.Get()) b->CallFunction();
    });
}

void DartButtonUI::CallFunction() {
    // Both steps come before the message, so a handler that clicks this button again finds it free
    // to subscribe.
    if (subscription_) DartButtonManager::ActionButton.Remove(subscription_);
    subscription_ = 0;
    if (GameObject* t = target.Get()) t->SendMessage(message, setValue);
}

}  // namespace ms
