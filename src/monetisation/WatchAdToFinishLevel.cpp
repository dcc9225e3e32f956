#include "monetisation/WatchAdToFinishLevel.h"

#include "core/GlobalValue.h"
#include "core/IGameMenus.h"
#include "monetisation/RewardAdService.h"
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
    RewardAdService* service = RewardAdService::Ins.Get();
    if (!service) {
        Log::Info("WatchAdToFinishLevel on '" + name() +
                  "': no rewarded-video service; the level is not skipped");
        return;
    }
    Handle<WatchAdToFinishLevel> self(this);
    service->Play(RewardAdService::Completion{[self] {
        if (WatchAdToFinishLevel* button = self.Get()) button->AdsManager_AdResult(true, 0);
    }});
}

void WatchAdToFinishLevel::AdsManager_AdResult(bool isSuccess, int rewarded) {
    if (!isSuccess) return;
    IGameMenus* menu = GameMenus::Find(scene());
    if (!menu) {
        Log::Warning("WatchAdToFinishLevel on '" + name() +
                     "': no MenuManager in the scene; the level is not skipped");
        return;
    }
    menu->NextLevel();
}

}  // namespace ms
