/*
 * Runs a bar made of two sprites and a scaled fill that trails another object. Create spawns the
 * prefab and Init ties it to its owner, while Awake saves the sprites' colours before making them
 * transparent. Every later change goes through UpdateValue, which puts the saved colours back,
 * sets the fill, and either destroys the bar or schedules HideBar to fade it.
 */
#include "enemies/HealthBarEnemyNew.h"

#include <algorithm>

#include "camera/MMFade.h"
#include "platform/data/Prefab.h"
#include "platform/log/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Scene.h"

namespace ms {

MS_REGISTER_COMPONENT(HealthBarEnemyNew)

void HealthBarEnemyNew::Reflect(TypeBuilder<HealthBarEnemyNew>& t) {
    t.Field("healthBar", &HealthBarEnemyNew::healthBar)
        .Field("showTime", &HealthBarEnemyNew::showTime)
        .Field("hideSpeed", &HealthBarEnemyNew::hideSpeed)
        .Field("backgroundImage", &HealthBarEnemyNew::backgroundImage)
        .Field("barImage", &HealthBarEnemyNew::barImage)
        .Field("oriBGImage", &HealthBarEnemyNew::oriBGImage)
        .Field("oriBarImage", &HealthBarEnemyNew::oriBarImage)
        .Field("target", &HealthBarEnemyNew::target)
        .Field("offset", &HealthBarEnemyNew::offset);
    t.Method("HideBar", &HealthBarEnemyNew::HideBar).Method("UpdateValue", &HealthBarEnemyNew::UpdateValue);
}

namespace {
constexpr const char* kHealthBarResource = "HealthBar";

// Keeps red, green and blue, so a fade toward the result changes only the alpha.
Color Clear(Color c) {
    c.a = 0;
    return c;
}
}  // namespace

Handle<HealthBarEnemyNew> HealthBarEnemyNew::Create(Component& owner, Vec2 barOffset) {
    const std::shared_ptr<const Prefab> bar = Resources::Load(kHealthBarResource);
    if (!bar) {
        Log::Warning(owner.LogPrefix() + ": no resource \"" + kHealthBarResource +
                     "\"; the enemy has no health bar");
        return {};
    }
    GameObject* o = Instantiate(owner.scene(), *bar, owner.transform().position() + barOffset);
    HealthBarEnemyNew* made = o ? o->GetComponent<HealthBarEnemyNew>() : nullptr;
    if (made) made->Init(&owner.gameObject(), barOffset);
    return made;
}

void HealthBarEnemyNew::Awake() {
    SetFill(1);
    SpriteRenderer* bg = backgroundImage.Get();
    SpriteRenderer* bar = barImage.Get();
    // The colours must be saved before they are cleared: saved afterwards they would have alpha 0,
    // and UpdateValue would restore an invisible bar.
    if (bg) oriBGImage = bg->color;
    if (bar) oriBarImage = bar->color;
    if (bg) bg->color = Clear(oriBGImage);
    if (bar) bar->color = Clear(oriBarImage);
}

void HealthBarEnemyNew::Init(GameObject* follow, Vec2 barOffset) {
    target = follow;
    offset = barOffset;
    // With a null follow this stays false, so LateUpdate leaves the bar alone instead of treating
    // it as one whose target has gone.
    followed_ = follow != nullptr;
}

void HealthBarEnemyNew::LateUpdate() {
    GameObject* t = target.Get();
    if (t && !t->IsBeingDestroyed()) {
        transform().SetPosition(t->transform().position() + offset);
        return;
    }
    // An enemy that blew up or rushed away takes no bar-less body with it: the bar goes too,
    // so a level does not fill with invisible bars.
    if (followed_) scene().Destroy(&gameObject());
}

void HealthBarEnemyNew::SetFill(float x) {
    if (GameObject* fill = healthBar.Get()) {
        Vec2 s = fill->transform().localScale();
        s.x = x;
        fill->transform().SetLocalScale(s);
    }
}

void HealthBarEnemyNew::UpdateValue(float value) {
    // A fade still running would go on overwriting the colours restored below, and a pending
    // HideBar would cut the new display short. With showTime 1, hits at 0 s and 0.6 s start the
    // fade at 1.6 s, not at 1 s.
    StopAllRoutines();
    CancelInvoke("HideBar");
    if (SpriteRenderer* bg = backgroundImage.Get()) bg->color = oriBGImage;
    if (SpriteRenderer* bar = barImage.Get()) bar->color = oriBarImage;
    // Overkill can give a negative fraction, which as an x scale would mirror the fill; -0.2
    // becomes 0 and takes the destroy branch.
    value = std::max(value, 0.f);
    SetFill(value);
    if (value <= 0)
        scene().Destroy(&gameObject());
    else
        Invoke("HideBar", showTime);
}

void HealthBarEnemyNew::HideBar() {
    if (backgroundImage)
        StartRoutine(MMFade::FadeSpriteRenderer(backgroundImage, hideSpeed, Clear(oriBGImage)));
    if (barImage) StartRoutine(MMFade::FadeSpriteRenderer(barImage, hideSpeed, Clear(oriBarImage)));
}

}  // namespace ms
