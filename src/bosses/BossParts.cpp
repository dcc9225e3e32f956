/*
 * Holds stateless helpers: a routine that swaps a sprite's tint, a factory that binds a health bar
 * to its owner, and a sound call that skips empty clips.
 */
#include "bosses/BossParts.h"

#include "audio/SoundManager.h"
#include "enemies/HealthBarEnemyNew.h"
#include "platform/data/Prefab.h"
#include "platform/log/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace ms {

namespace {
constexpr const char* kHealthBarResource = "HealthBar";
}

Routine BossParts::Blink(Handle<SpriteRenderer> sprite, Color white, Color own, float blinking) {
    // The cast drops the fraction: blinking 1.5 gives 0.75 / 0.2 = 3.75, so 3 passes of 0.4 s, 1.2
    // s in all.
    const int times = static_cast<int>(blinking * 0.5f / kBlinkStep);
    for (int i = 0; i < times && sprite; ++i) {
        // The handle is resolved again after each wait, because the sprite can be destroyed while
        // the routine is suspended.
        if (SpriteRenderer* s = sprite.Get()) s->materialTint = white;
        co_await WaitForSeconds{kBlinkStep};
        if (SpriteRenderer* s = sprite.Get()) s->materialTint = own;
        co_await WaitForSeconds{kBlinkStep};
    }
}

HealthBarEnemyNew* BossParts::FloatingBar(Component& owner, Vec2 offset) {
    const std::shared_ptr<const Prefab> bar = Resources::Load(kHealthBarResource);
    if (!bar) {
        Log::Warning(owner.LogPrefix() + ": no resource \"HealthBar\"; it has no health bar");
        return nullptr;
    }
    GameObject* o = Instantiate(owner.scene(), *bar, owner.transform().position() + offset);
    HealthBarEnemyNew* b = o ? o->GetComponent<HealthBarEnemyNew>() : nullptr;
    // A template without the HealthBarEnemyNew component also ends in null, but without a warning.
    if (b) b->Init(&owner.gameObject(), offset);
    return b;
}

void BossParts::Sfx(const AudioClipRef& clip, float volume) {
    if (!clip.empty()) SoundManager::PlaySfx(clip, volume);
}

}  // namespace ms
