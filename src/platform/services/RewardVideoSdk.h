#pragma once
// The advertising SDK that loads and shows rewarded videos, as narrow as the game uses
// it. A real adapter wraps the ad network's SDK; LocalRewardVideoSdk and
// ScriptedRewardVideoSdk are the two built in.
//
// Flow: Init once; CreateAdNative gives the loader; LoadRewardVideoAd answers through the
// load listener with an ad (or an error); the game attaches its interaction and download
// listeners to the ad and calls Show; the interaction listener hears the show, the end
// (complete, skip or error) and the close; the game disposes the ad when it is done.
//
// Threads: an SDK may call any listener from any thread. When asked for callbacks on the
// main thread it should post them through MainThreadQueue; listeners must still check
// (MainThread::IsCurrent) before touching game state, because not every SDK obeys.
// After Dispose an ad calls none of its listeners again.
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace ms {

enum class AdOrientation { Vertical, Horizontal };

// What one rewarded-video request asks for.
struct RewardVideoSlot {
    std::string codeId;  // the ad slot of the placement (a deployment setting)
    bool supportDeepLink = true;
    int imageAcceptedWidth = 1080;
    int imageAcceptedHeight = 1920;
    std::string userId;      // the installation's player identifier, decimal
    std::string mediaExtra;  // passed back by the network with the reward
    AdOrientation orientation = AdOrientation::Horizontal;
};

class IRewardAdInteractionListener {
  public:
    virtual ~IRewardAdInteractionListener() = default;
    virtual void OnAdShow() = 0;
    virtual void OnAdVideoBarClick() = 0;
    virtual void OnAdClose() = 0;
    virtual void OnVideoComplete() = 0;
    virtual void OnVideoSkip() = 0;
    virtual void OnVideoError() = 0;
    virtual void OnRewardVerify(bool rewardVerify, int rewardAmount, const std::string& rewardName,
                                int rewardType, float rewardPropose) = 0;
    virtual void OnRewardArrived(bool isRewardValid, int rewardType,
                                 const std::map<std::string, std::string>& extraInfo) = 0;
};

// Ads that install an app report the download; the game only logs it.
class IAppDownloadListener {
  public:
    virtual ~IAppDownloadListener() = default;
    virtual void OnIdle() = 0;
    virtual void OnDownloadActive(long totalBytes, long currBytes, const std::string& fileName,
                                  const std::string& appName) = 0;
    virtual void OnDownloadPaused(long totalBytes, long currBytes, const std::string& fileName,
                                  const std::string& appName) = 0;
    virtual void OnDownloadFailed(long totalBytes, long currBytes, const std::string& fileName,
                                  const std::string& appName) = 0;
    virtual void OnDownloadFinished(long totalBytes, const std::string& fileName,
                                    const std::string& appName) = 0;
    virtual void OnInstalled(const std::string& fileName, const std::string& appName) = 0;
};

// A loaded rewarded video.
class IRewardVideoAd {
  public:
    virtual ~IRewardVideoAd() = default;
    virtual std::map<std::string, std::string> GetMediaExtraInfo() const = 0;
    virtual void SetRewardAdInteractionListener(std::shared_ptr<IRewardAdInteractionListener> listener,
                                                bool callbackOnMainThread) = 0;
    virtual void SetDownloadListener(std::shared_ptr<IAppDownloadListener> listener,
                                     bool callbackOnMainThread) = 0;
    virtual void ShowRewardVideoAd() = 0;
    // Releases the ad; it calls no listener afterwards. Safe to call twice.
    virtual void Dispose() = 0;
};

class IRewardVideoAdListener {
  public:
    virtual ~IRewardVideoAdListener() = default;
    virtual void OnError(int code, const std::string& message) = 0;
    virtual void OnRewardVideoAdLoad(std::shared_ptr<IRewardVideoAd> ad) = 0;
    virtual void OnRewardVideoCached() = 0;
    virtual void OnExpressRewardVideoAdLoad(std::shared_ptr<IRewardVideoAd> ad) = 0;
    virtual void OnRewardVideoCached(std::shared_ptr<IRewardVideoAd> ad) = 0;
};

class IAdNative {
  public:
    virtual ~IAdNative() = default;
    virtual void LoadRewardVideoAd(const RewardVideoSlot& slot,
                                   std::shared_ptr<IRewardVideoAdListener> listener,
                                   bool callbackOnMainThread) = 0;
};

class IRewardVideoSdk {
  public:
    virtual ~IRewardVideoSdk() = default;
    // `done(success, message)` comes once, on the frame thread.
    virtual void Init(std::function<void(bool success, const std::string& message)> done) = 0;
    // Asks the system for what the SDK needs (phone state, storage); may show nothing.
    virtual void RequestPermissionIfNecessary() = 0;
    virtual std::shared_ptr<IAdNative> CreateAdNative() = 0;
};

}  // namespace ms
