/*
 * Polls the button in Update and passes its hovered or pressed state through Set to the animator's
 * bool.
 */
#include "input/BtnPressFX.h"

#include "platform/animation/Animator.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"

namespace ms {

MS_REGISTER_COMPONENT(BtnPressFX)

void BtnPressFX::Reflect(TypeBuilder<BtnPressFX>& t) {
    t.Field("btnAnim", &BtnPressFX::btnAnim);
}

void BtnPressFX::Start() {
    if (!btnAnim) btnAnim = GetComponent<Animator>();
    button_ = GetComponent<Button>();
    if (!btnAnim || !button_)
        Log::Warning(LogPrefix() + ": " + (btnAnim ? "no Button" : "no Animator") +
                     " on the object; the press effect is skipped");
}

void BtnPressFX::Update() {
    const Button* b = button_.Get();
    Set(b && (b->isHovered() || b->isPressed()));
}

void BtnPressFX::OnDisable() {
    // The button forgets its pointer when it goes away; so does the effect.
    Set(false);
}

void BtnPressFX::Set(bool holding) {
    // Only a change reaches the animator. holding_ starts false, so nothing is sent until the
    // first hover or press, and OnDisable sends false only if the effect was on.
    if (holding == holding_) return;
    holding_ = holding;
    if (Animator* a = btnAnim.Get()) a->SetBool(kHolding, holding);
}

}  // namespace ms
