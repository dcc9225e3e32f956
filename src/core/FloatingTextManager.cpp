/*
 * Turns a message request into a visible text using a pooled copy of the template. ShowText takes
 * the copy, parents it under the menu, places it, fills in its text and finally activates it.
 * After that the copy's own FloatingText component keeps it over the world point.
 */
#include "core/FloatingTextManager.h"

#include "core/FloatingText.h"
#include "core/IGameMenus.h"
#include "core/SpawnSystemHelper.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Text.h"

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
    IGameMenus* menu = GameMenus::Find(scene());
    if (Transform* parent = menu ? menu->FloatingTextParent() : nullptr)
        copy->transform().SetParent(parent, false);
    else
        Log::Info(LogPrefix() + ": no MenuManager in the scene; the text stays where it is");
    // Placement follows parenting because PlaceOnCanvas subtracts the parent's rectangle. The ms::
    // prefix is needed since the member FloatingText hides the class of that name.
    if (Camera* camera = Camera::main(scene()))
        ms::FloatingText::PlaceOnCanvas(*copy, camera->WorldToScreenPoint(world));
    auto* floating = copy->GetComponent<ms::FloatingText>();
    if (!floating) {
        Log::Warning(LogPrefix() + ": the template '" + FloatingText.describe() +
                     "' has no FloatingText component");
        return;
    }
    floating->SetText(para.message, para.textColor, world);
    // Activation comes last, so the first Update finds the parent, the message and the world
    // anchor already set.
    copy->SetActive(true);
}

}  // namespace ms
