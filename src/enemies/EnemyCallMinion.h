#pragma once
// Summoning minions on the ground ahead. CanCallMinion: not already calling, fewer living
// minions than numberMinionMax, and a random pause of delayCallMin..delayCallMax seconds
// since the last call. CallMinion picks a point distanceMin..distanceMax ahead, finds the
// ground below it (a ray 10 units down from 1 unit above the enemy) and makes the minion
// there; without ground it tries again every 0.1 s and blocks new calls until it succeeds.
#include <random>
#include <vector>

#include "platform/data/Prefab.h"
#include "platform/scene/Component.h"
#include "platform/scene/Layers.h"

namespace ms {

class EnemyCallMinion : public Component {
    MS_COMPONENT(EnemyCallMinion, Component)
  public:
    static constexpr float kRetryDelay = 0.1f;
    static constexpr float kProbeHeight = 1;
    static constexpr float kProbeLength = 10;
    static constexpr float kAboveGround = 0.1f;

    PrefabRef minion;
    LayerMask layerAsGround;
    float delayCallMin = 3;
    float delayCallMax = 6;
    float distanceMin = 1;
    float distanceMax = 3;
    int numberMinionMax = 3;
    float lastCallTime = 0;
    bool isSpawning = false;
    float delaySpawn = 0;
    std::vector<Handle<GameObject>> listEnemy;

    int numberEnemyLive() const;
    bool CanCallMinion() const;
    void CallMinion(bool isFacingRight);

    void Start() override;
    static void Reflect(TypeBuilder<EnemyCallMinion>& t);

  private:
    float NextDelay();
    void CallMinionAgain() { CallMinion(retryFacingRight_); }

    bool retryFacingRight_ = true;
    std::mt19937 random_;
};

}  // namespace ms
