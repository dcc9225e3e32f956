#include "monetisation/WatchAdToFinishLevel.h"

#include "core/GameManager.h"
#include "core/GlobalValue.h"
#include "core/IGameMenus.h"
#include "core/IRewardAdService.h"
#include "platform/log/Log.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Scene.h"

namespace ms {

MS_REGISTER_COMPONENT(WatchAdToFinishLevel)

void WatchAdToFinishLevel::Reflect(TypeBuilder<WatchAdToFinishLevel>& t) {
    t.Field("buttonVideo", &WatchAdToFinishLevel::buttonVideo);
    t.Method("WatchAd", &WatchAdToFinishLevel::WatchAd);
}

std::string WatchAdToFinishLevel::NextLevelMap() {
    return "LevelMap/Final Level/Level Map " + std::to_string(GlobalValue::levelPlaying + 1);
}

void WatchAdToFinishLevel::OnEnable() {
    if (Resources::Exists(NextLevelMap())) return;
    // No level to skip to.
    if (GameObject* button = buttonVideo.Get()) button->SetActive(false);
    SetEnabled(false);
}

void WatchAdToFinishLevel::WatchAd() {
    if (!isActiveAndEnabled()) return;
    IRewardAdService* service = FindRewardAdService(scene());
    if (!service) {
        Log::Info("WatchAdToFinishLevel on '" + name() +
                  "': no rewarded-video service; the level is not skipped");
        return;
    }
    Handle<WatchAdToFinishLevel> self(this);
    service->Play([self](bool rewarded) {
        if (WatchAdToFinishLevel* button = self.Get()) button->AdsManager_AdResult(rewarded, 0);
    });
}

void WatchAdToFinishLevel::AdsManager_AdResult(bool isSuccess, int rewarded) {
    if (!isSuccess) return;
    IGameMenus* menu = GameMenus::Find(scene());
    if (!menu) {
        Log::Warning("WatchAdToFinishLevel on '" + name() +
                     "': no MenuManager in the scene; the level is not skipped");
        return;
    }
    // The video paid for passing this level: the level skipped to stays open in the level
    // chooser, as it would after finishing this one (only the furthest level unlocks one).
    if (GameManager* game = GameManager::Instance.Get()) game->UnlockLevel();
    menu->NextLevel();
}

}  // namespace ms
