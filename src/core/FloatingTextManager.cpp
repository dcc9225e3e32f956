#include "core/FloatingTextManager.h"

#include "core/FloatingText.h"
#include "core/SpawnSystemHelper.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Text.h"
#include "ui/MenuManager.h"

namespace ms {

MS_REGISTER_COMPONENT(FloatingTextManager)

void FloatingTextManager::Reflect(TypeBuilder<FloatingTextManager>& t) {
    t.Field("FloatingText", &FloatingTextManager::FloatingText);
}

void FloatingTextManager::Awake() {
    Instance = this;
}

void FloatingTextManager::ShowText(const FloatingTextParameter& para, Vec2 ownerPosition) {
    if (!FloatingText) {
        Log::Error("Need place FloatingText to GameManage object");
        return;
    }
    GameObject* copy = SpawnSystemHelper::GetNextObject(FloatingText, false);
    if (!copy) return;  // the pool said why
    const Vec2 world = ownerPosition + para.localTextOffset;
    if (MenuManager* menu = MenuManager::Instance.Get())
        copy->transform().SetParent(&menu->transform(), false);
    else
        Log::Info(LogPrefix() + ": no MenuManager in the scene; the text stays where it is");
    if (Camera* camera = Camera::main(scene()))
        ms::FloatingText::PlaceOnCanvas(*copy, camera->WorldToScreenPoint(world));
    auto* floating = copy->GetComponent<ms::FloatingText>();
    if (!floating) {
        Log::Warning(LogPrefix() + ": the template '" + FloatingText.describe() +
                     "' has no FloatingText component");
        return;
    }
    floating->SetText(para.message, para.textColor, world);
    copy->SetActive(true);
}

}  // namespace ms
