/*
 * Passes key pickups and uses on to the icon's Animator as parameters. The calls go through Anim,
 * which looks the Animator up while the handle is empty and may return null, in which case they do
 * nothing.
 */
#include "ui/KeyUI.h"

#include "core/GameManager.h"
#include "platform/animation/Animator.h"
#include "platform/scene/Reflect.h"

namespace ms {

MS_REGISTER_COMPONENT(KeyUI)

void KeyUI::Reflect(TypeBuilder<KeyUI>& t) {
    t.Field("anim", &KeyUI::anim);
    t.Method("Get", &KeyUI::Get).Method("Used", &KeyUI::Used);
}

Animator* KeyUI::Anim() {
    if (!anim) anim = GetComponent<Animator>();
    return anim.Get();
}

void KeyUI::Awake() {
    Instance = this;
    Anim();
}

void KeyUI::OnEnable() {
    const GameManager* game = GameManager::Instance.Get();
    if (!game) return;
    if (Animator* a = Anim()) a->SetBool("got", game->hasKey);
}

void KeyUI::Get() {
    if (Animator* a = Anim()) a->SetBool("get", true);
}

void KeyUI::Used() {
    if (Animator* a = Anim()) {
        a->SetTrigger("use");
        // Both flags are cleared because either may be set: "get" by a pickup, "got" by OnEnable.
        a->SetBool("get", false);
        a->SetBool("got", false);
    }
}

}  // namespace ms
