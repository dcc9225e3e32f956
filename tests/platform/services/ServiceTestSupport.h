#pragma once
// Shared by the tests of the services and of the game components that use them.
#include <gtest/gtest.h>

#include <string>

#include "platform/render/RenderTypes.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/services/PlatformServices.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"

namespace ms::test {

// The services of the test's engine, switched to scripted ones with this script.
inline PlatformServices& ScriptedServices(const nlohmann::json& script = nlohmann::json::object()) {
    PlatformServices& services = PlatformServices::Current();
    services.UseScripted(script);
    return services;
}

// The first object of that name anywhere in the scene (screens are spawned at the root).
inline GameObject* FindNamed(Scene& scene, const std::string& name) {
    for (GameObject* o : scene.objects())
        if (o->name() == name && !o->IsBeingDestroyed()) return o;
    return nullptr;
}

// A tap at the centre of `target`, which must be showing and be what the pointer hits.
inline void TapOn(Scene& scene, GameObject* target) {
    ASSERT_NE(target, nullptr);
    ASSERT_TRUE(target->activeInHierarchy()) << "'" << target->name() << "' is not showing";
    auto* rect = target->GetComponent<RectTransform>();
    ASSERT_NE(rect, nullptr);
    const DrawRect r = rect->CanvasRect();
    const Vec2 centre{r.x + r.w / 2, r.y + r.h / 2};
    UISystem& ui = scene.Service<UISystem>();
    GameObject* hit = ui.HitTest(centre);
    bool inside = false;
    for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
        inside = inside || t == &target->transform();
    ASSERT_TRUE(inside) << "a tap on '" << target->name() << "' lands on '" << (hit ? hit->name() : "nothing")
                        << "'";
    ui.PointerDown(centre);
    ui.PointerUp(centre);
}

}  // namespace ms::test
