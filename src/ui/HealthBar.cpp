/*
 * Sets an image's fill to the player's share of health, reading both numbers through the field
 * table. FindPlayer settles the player and the two field pointers together; Update reuses them and
 * searches again once the player is gone.
 */
#include "ui/HealthBar.h"

#include <algorithm>

#include "core/GameManager.h"
#include "core/IPlayer.h"
#include "platform/log/Log.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Image.h"
#include "ui/FieldReader.h"

namespace ms {

MS_REGISTER_COMPONENT(HealthBar)

void HealthBar::Reflect(TypeBuilder<HealthBar>& t) {
    t.Field("forceGroundSprite", &HealthBar::forceGroundSprite).Field("player", &HealthBar::player);
}

float HealthBar::Fraction(int health, int maxHealth) {
    // Returns before the division for a maximum of 0 or less. Otherwise 30 of 120 gives 0.25, and
    // 150 of 120 is held at 1.
    if (maxHealth <= 0) return 0;
    return std::clamp(static_cast<float>(health) / static_cast<float>(maxHealth), 0.f, 1.f);
}

Component* HealthBar::FindPlayer() {
    Component* p = nullptr;
    if (const GameManager* game = GameManager::Instance.Get()) p = game->Player.Get();
    // The search yields an IPlayer, so a cast across to Component is needed to read its fields.
    if (!p) p = dynamic_cast<Component*>(scene().FindObjectOfType<IPlayer>());
    player = p;
    // The pointers belong to this player's class, so they must be looked up again whenever the
    // player changes.
    healthField_ = p ? FieldReader::Find(*p, "Health") : nullptr;
    maxHealthField_ = p ? FieldReader::Find(*p, "maxHealth") : nullptr;
    if (p && (!healthField_ || !maxHealthField_))
        Log::Warning(LogPrefix() + ": the player '" + p->name() +
                     "' declares no 'Health' and 'maxHealth' fields; the bar stays as it is");
    return p;
}

void HealthBar::Start() {
    FindPlayer();
}

void HealthBar::Update() {
    Component* p = player.Get();
    // The handle can still resolve while the component is being destroyed, hence the second test.
    // With no player found, the search repeats on each Update.
    if (!p || p->IsBeingDestroyed()) p = FindPlayer();
    Image* fill = forceGroundSprite.Get();
    if (!p || !fill || !healthField_ || !maxHealthField_) return;
    fill->fillAmount =
        Fraction(FieldReader::ReadInt(*p, healthField_, 0), FieldReader::ReadInt(*p, maxHealthField_, 0));
}

}  // namespace ms
