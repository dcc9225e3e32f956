#pragma once
// One of the level's hidden scrolls (ID 1 to 3). The player's trigger contact calls
// Collect once it enters while the player is playing: the scroll is counted and marked
// for this level in the saved progress ("AteScroll" + level + ID; only in a run started
// from the boot scene, where a DefaultValue exists), shown on the HUD, and gives
// giveCoin coins and giveLive lives at once. The HUD is told when there is one. A scroll already taken in an
// earlier run is shown on the HUD without animation and removed when play starts.
#include "core/IListener.h"
#include "core/IPlayerContact.h"
#include "platform/audio/Audio.h"
#include "platform/data/Prefab.h"
#include "platform/scene/Component.h"

namespace ms {

class ScrollItem : public Component, public IListener, public IPlayerContact {
    MS_COMPONENT(ScrollItem, Component)
  public:
    int ID = 1;
    AudioClipRef sound;
    PrefabRef effect;  // from the pool
    int giveLive = 1;
    int giveCoin = 100;
    bool isCollected = false;

    void Collect();
    void OnPlayerContactEnter() override { Collect(); }

    void IPlay() override;
    void ISuccess() override {}
    void IPause() override {}
    void IUnPause() override {}
    void IGameOver() override {}
    void IOnRespawn() override {}
    void IOnStopMovingOn() override {}
    void IOnStopMovingOff() override {}
    static void Reflect(TypeBuilder<ScrollItem>& t);

  private:
    void TellHud(bool noAnimation);
};

}  // namespace ms
