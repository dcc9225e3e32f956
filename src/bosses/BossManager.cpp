/*
 * Starts a boss through the virtual Play of its BossManager, or by the message "Play" when it has
 * none.
 */
#include "bosses/BossManager.h"

namespace ms {

MS_REGISTER_COMPONENT(BossManager)

void BossManager::Reflect(TypeBuilder<BossManager>& t) {
    t.Method("Play", &BossManager::Play);
}

void StartBossFight(GameObject& boss) {
    if (BossManager* manager = boss.GetComponent<BossManager>())
        manager->Play();
    else
        boss.SendMessage("Play");
}

}  // namespace ms
