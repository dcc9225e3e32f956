#include "ui/HealthBar.h"

#include <algorithm>

#include "core/GameManager.h"
#include "core/IPlayer.h"
#include "platform/log/Log.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Image.h"

namespace ms {

MS_REGISTER_COMPONENT(HealthBar)

void HealthBar::Reflect(TypeBuilder<HealthBar>& t) {
    t.Field("forceGroundSprite", &HealthBar::forceGroundSprite).Field("player", &HealthBar::player);
}

float HealthBar::Fraction(int health, int maxHealth) {
    if (maxHealth <= 0) return 0;
    return std::clamp(static_cast<float>(health) / static_cast<float>(maxHealth), 0.f, 1.f);
}

Component* HealthBar::FindPlayer() {
    Component* p = nullptr;
    if (const GameManager* game = GameManager::Instance.Get()) p = game->Player.Get();
    if (!p) p = dynamic_cast<Component*>(scene().FindObjectOfType<IPlayer>());
    player = p;
    return p;
}

void HealthBar::Start() {
    FindPlayer();
}

void HealthBar::Update() {
    Component* p = player.Get();
    if (!p || p->IsBeingDestroyed()) p = FindPlayer();
    Image* fill = forceGroundSprite.Get();
    const IPlayer* hero = dynamic_cast<const IPlayer*>(p);
    if (!hero || !fill) return;
    fill->fillAmount = Fraction(hero->Health(), hero->MaxHealth());
}

}  // namespace ms
