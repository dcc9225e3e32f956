#pragma once
// First-run defaults and shop prices, on an object of the boot scene that survives every
// scene load. Its presence also tells a level scene that the game was started from the
// boot scene: only then are scrolls saved, the numbered level loaded, and the coin
// default taken from here (a level scene opened on its own runs without one).
#include "platform/scene/Component.h"

namespace ms {

class DefaultValue : public Component {
    MS_COMPONENT(DefaultValue, Component)
  public:
    // The last created instance.
    static inline Handle<DefaultValue> Instance;

    int defaultLives = 3;
    int defaultCoin = 100;          // the coin balance while "Coins" is missing
    bool defaultBulletMax = false;  // unlimited darts
    int defaultBullet = 0;
    int defaultPowerBullet = 0;
    int defaultGodItem = 0;
    int livePrice = 10;
    int bulletPrice = 20;
    int powerBulletPrice = 30;
    int godPrice = 50;
    int char2Price = 200;
    int char3Price = 300;

    void Awake() override;
    void Start() override;
    static void Reflect(TypeBuilder<DefaultValue>& t);
};

}  // namespace ms
