/*
 * Plays one dart effect at a time at the last pointer position and, when it ends, calls the
 * components waiting on it. SpawnDartFX takes the isWorking_ flag and creates the effect;
 * CallButtonAction releases the flag and raises ActionButton. The subscriber list is static, so it
 * belongs to no single manager, and OnDestroy clears it only for the manager that is still the
 * current Instance.
 */
#include "input/DartButtonManager.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"

namespace ms {

MS_REGISTER_COMPONENT(DartButtonManager)

void DartButtonManager::Reflect(TypeBuilder<DartButtonManager>& t) {
    t.Field("dartUiFx", &DartButtonManager::dartUiFx);
    // SpawnDartFX passes this same name to Invoke, so the two strings must change together.
    t.Method("CallButtonAction", &DartButtonManager::CallButtonAction);
}

int DartActionButtonEvent::Add(Handle<Component> owner, OnActionButton call) {
    subscribers_.push_back({nextId_, owner, std::move(call)});
    return nextId_++;
}

void DartActionButtonEvent::Remove(int id) {
    std::erase_if(subscribers_, [id](const Subscriber& s) { return s.id == id; });
}

void DartActionButtonEvent::Raise() {
    // Copy: a subscriber unsubscribes itself while it is called.
    const std::vector<Subscriber> now = subscribers_;
    for (const Subscriber& s : now) {
        // Checked right before each call, so an owner destroyed by an earlier subscriber in this
        // pass is skipped. A subscriber merely removed during the pass is still called, since the
        // copy holds it.
        const Component* owner = s.owner.Get();
        if (owner && !owner->IsBeingDestroyed()) s.call();
    }
}

void DartButtonManager::Awake() {
    Instance = this;
}

void DartButtonManager::OnDestroy() {
    // If a newer manager has already taken Instance, its subscribers must survive this one's end.
    if (Instance.Get() == this) {
        Instance = {};
        ActionButton.Clear();
    }
}

GameObject* DartButtonManager::SpawnUiEffect(const PrefabRef& fx, Transform& parent, Vec2 at,
                                             const Component& who) {
    if (!fx) {
        Log::Warning(who.GetType().name + " on '" + who.name() + "': no effect template is set");
        return nullptr;
    }
    GameObject* copy = Instantiate(parent.gameObject().scene(), fx, {0, 0}, 0, &parent);
    if (!copy) return nullptr;
    RectTransform* rt = copy->GetComponent<RectTransform>();
    const RectTransform* parentRt = parent.gameObject().GetComponent<RectTransform>();
    if (!rt || !parentRt) {
        Log::Warning(who.GetType().name + " on '" + who.name() + "': the effect " + fx.describe() +
                     " or its parent is no UI element; it is not shown");
        parent.gameObject().scene().Destroy(copy);
        return nullptr;
    }
    const DrawRect r = parentRt->CanvasRect();
    // With both anchors on the parent's (0, 0) corner, the position is an offset from there: a
    // parent at (100, 50) and a point at (400, 250) give (300, 200).
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->anchoredPosition = {at.x - r.x, at.y - r.y};
    return copy;
}

void DartButtonManager::WireClick(Component& button) {
    // Each call appends an entry, so wire a button once; a second call would add a second
    // "OnClick" per click.
    if (Button* b = button.GetComponent<Button>())
        b->onClick.push_back({&button.gameObject(), "OnClick", {}});
    else
        Log::Warning(button.GetType().name + " on '" + button.name() +
                     "': no Button on the object; it never acts");
}

bool DartButtonManager::SpawnDartFX() {
    // False tells the caller that its click started nothing.
    if (isWorking_) return false;
    isWorking_ = true;
    const Vec2 at = scene().Service<UISystem>().lastPointerPosition();
    // Without an effect nothing would ever end it: the buttons act in this frame's
    // scheduled calls instead (after the caller has subscribed).
    if (!SpawnUiEffect(dartUiFx, transform(), at, *this)) Invoke("CallButtonAction", 0);
    return true;
}

void DartButtonManager::CallButtonAction() {
    // Released before raising, so a subscriber can start a new effect from inside its call.
    isWorking_ = false;
    ActionButton.Raise();
}

}  // namespace ms
