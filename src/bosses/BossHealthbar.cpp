/*
 * Shows a boss's health through two values, the fill image's fillAmount and the canvas group's
 * alpha, which fill and isShown read back. Init sets the maximum that UpdateHealth divides by, so
 * it has to come first. Hiding changes the alpha alone; the object stays active.
 */
#include "bosses/BossHealthbar.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

namespace ms {

MS_REGISTER_COMPONENT(BossHealthbar)

void BossHealthbar::Reflect(TypeBuilder<BossHealthbar>& t) {
    t.Field("bossIcon", &BossHealthbar::bossIcon)
        .Field("forceGroundSprite", &BossHealthbar::forceGroundSprite)
        .Field("maxHealth", &BossHealthbar::maxHealth)
        .Field("group", &BossHealthbar::group);
}

// Looks the group up on first need and keeps it, so Init does not depend on Awake having found it.
CanvasGroup* BossHealthbar::Group() {
    if (!group) group = GetComponent<CanvasGroup>();
    return group.Get();
}

void BossHealthbar::Awake() {
    Instance = this;
    if (CanvasGroup* g = Group()) g->alpha = 0;
}

void BossHealthbar::OnDestroy() {
    // Another bar may have taken Instance over in its own Awake; only the current holder clears
    // it.
    if (Instance.Get() == this) Instance.Reset();
}

void BossHealthbar::Init(const SpriteAsset& icon, int max) {
    if (Image* i = bossIcon.Get()) i->sprite = icon;
    if (max <= 0)
        Log::Warning(LogPrefix() + ": a maximum health of " + std::to_string(max) + " shows an empty bar");
    maxHealth = static_cast<float>(max);
    if (Image* bar = forceGroundSprite.Get()) bar->fillAmount = max > 0 ? 1.f : 0.f;
    if (CanvasGroup* g = Group()) g->alpha = max > 0 ? 1.f : 0.f;
}

void BossHealthbar::UpdateHealth(int current) {
    // With maxHealth 500, a current of 125 gives 0.25. Negative health clamps to 0, and a maximum
    // of 0 or less skips the division.
    const float share = maxHealth > 0 ? std::clamp(static_cast<float>(current) / maxHealth, 0.f, 1.f) : 0.f;
    if (Image* bar = forceGroundSprite.Get()) bar->fillAmount = share;
    if (CanvasGroup* g = Group()) g->alpha = share > 0 ? 1.f : 0.f;
}

float BossHealthbar::fill() const {
    const Image* bar = forceGroundSprite.Get();
    return bar ? bar->fillAmount : 0.f;
}

bool BossHealthbar::isShown() const {
    const CanvasGroup* g = group.Get();
    return g && g->alpha > 0;
}

}  // namespace ms
