#pragma once
// The skip-level button of a level: a watched rewarded video takes the player on to the
// next level. On a level with no next level map the button hides itself for good.
//
// WatchAd (the button) asks RewardAdService.Ins for a video; a video watched to the end
// calls AdsManager_AdResult(true, 0), which moves on as the level's next-level button does
// (the menus' NextLevel: time scale 1, click, next level number, loading panel, reload).
#include "platform/scene/Component.h"

namespace ms {

class WatchAdToFinishLevel : public Component {
    MS_COMPONENT(WatchAdToFinishLevel, Component)
  public:
    Handle<GameObject> buttonVideo;

    void WatchAd();
    void AdsManager_AdResult(bool isSuccess, int rewarded);

    // The resource name of the level after the one being played.
    static std::string NextLevelMap();

    void OnEnable() override;
    static void Reflect(TypeBuilder<WatchAdToFinishLevel>& t);
};

}  // namespace ms
