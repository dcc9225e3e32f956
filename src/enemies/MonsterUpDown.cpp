/*
 * Turns the first hit, whatever its damage, into a complete death through
 * SimpleEnemyDeath::Vanish; dead_ is set first so that later hits do nothing.
 */
#include "enemies/MonsterUpDown.h"

#include "enemies/SimpleEnemyDeath.h"

namespace ms {

MS_REGISTER_COMPONENT(MonsterUpDown)

void MonsterUpDown::Reflect(TypeBuilder<MonsterUpDown>& t) {
    t.Field("destroyFX", &MonsterUpDown::destroyFX).Field("deadSound", &MonsterUpDown::deadSound);
}

void MonsterUpDown::TakeDamage(int, Vec2, GameObject*, Vec2) {
    if (dead_) return;
    dead_ = true;
    SimpleEnemyDeath::Vanish(*this, destroyFX, false, deadSound, 1);
}

}  // namespace ms
