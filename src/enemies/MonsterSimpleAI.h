#pragma once
// The plain walking monster (a slime): the patrol shooter's walk and hits, with an
// animation trigger of its own for a hit and for its death ("n/a" for none).
#include <string>

#include "enemies/EnemyAI.h"

namespace ms {

class MonsterSimpleAI : public EnemyAI {
    MS_COMPONENT(MonsterSimpleAI, EnemyAI)
  public:
    std::string hitEventName = "n/a";
    std::string deadEventName = "n/a";

    void HitEvent() override;
    void Dead() override;
    void OnRespawn() override;

    static void Reflect(TypeBuilder<MonsterSimpleAI>& t);
};

}  // namespace ms
