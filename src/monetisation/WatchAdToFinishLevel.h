#pragma once
// The skip-level button of a level: a watched rewarded video takes the player on to the
// next level. On a level with no next level map the button hides itself for good.
//
// WatchAd (the button) asks the scene's video service for a video and hands its answer to
// AdsManager_AdResult: a video watched to the end moves on as the level's next-level
// button does (the menus' NextLevel: time scale 1, click, next level number, loading
// panel, reload) and unlocks the level skipped to as a finish would; a skipped or failed
// one leaves the level as it was.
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
