/*
 * Answers a click with an effect at the pointer and a delayed message: Start wires the click,
 * OnClick spawns the effect and schedules CallFunction, and OnDisable drops a pending call.
 */
#include "input/BtnShowDartHitFX.h"

#include "input/DartButtonManager.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UISystem.h"

namespace ms {

MS_REGISTER_COMPONENT(BtnShowDartHitFX)

void BtnShowDartHitFX::Reflect(TypeBuilder<BtnShowDartHitFX>& t) {
    t.Field("dartFX", &BtnShowDartHitFX::dartFX)
        .Field("targetScript", &BtnShowDartHitFX::targetScript)
        .Field("timeCallFunction", &BtnShowDartHitFX::timeCallFunction)
        .Field("functionCall", &BtnShowDartHitFX::functionCall);
    // Invoke in OnClick names CallFunction by this string, so both must change together.
    t.Method("OnClick", &BtnShowDartHitFX::OnClick).Method("CallFunction", &BtnShowDartHitFX::CallFunction);
}

void BtnShowDartHitFX::Start() {
    DartButtonManager::WireClick(*this);
}

void BtnShowDartHitFX::OnClick() {
    if (dartFX)
        DartButtonManager::SpawnUiEffect(dartFX, transform(),
                                         scene().Service<UISystem>().lastPointerPosition(), *this);
    // Without this, two quick clicks would send the message twice.
    CancelInvoke();
    Invoke("CallFunction", timeCallFunction);
}

void BtnShowDartHitFX::CallFunction() {
    if (GameObject* t = targetScript.Get()) t->SendMessage(functionCall);
}

void BtnShowDartHitFX::OnDisable() {
    CancelInvoke();
}

}  // namespace ms
