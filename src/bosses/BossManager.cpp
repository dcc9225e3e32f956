#include "bosses/BossManager.h"

namespace ms {

MS_REGISTER_COMPONENT(BossManager)

void BossManager::Reflect(TypeBuilder<BossManager>& t) {
    t.Method("Play", &BossManager::Play);
}

}  // namespace ms
