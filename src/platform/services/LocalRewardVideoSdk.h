#pragma once
// The rewarded-video SDK of this build: no network and no advertising. A "video" is the
// local screen (LocalVideoScreen) with a countdown of the settings' length, a skip button
// and, once watched, a close button. Every callback comes on the frame thread, a frame
// or more after the call that caused it.
#include <memory>
#include <string>

#include "platform/services/RewardVideoSdk.h"

namespace ms {

class MainThreadQueue;

class LocalRewardVideoSdk : public IRewardVideoSdk {
  public:
    LocalRewardVideoSdk(MainThreadQueue& queue, float seconds, std::string screenPrefab);

    void Init(std::function<void(bool success, const std::string& message)> done) override;
    void RequestPermissionIfNecessary() override {}
    std::shared_ptr<IAdNative> CreateAdNative() override;

  private:
    MainThreadQueue& queue_;
    float seconds_;
    std::string screenPrefab_;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace ms
