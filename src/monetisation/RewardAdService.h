#pragma once
// Rewarded videos the player asks for. Callers hand Play a completion; the service loads a
// video, shows it as soon as it has loaded and runs the completion when the video has
// been watched to the end: that is the only place a reward is granted. A skip, a playback
// error or a failed load grants nothing (a failed load is silent: callers that wait, such
// as the continue panel, keep their other ways out).
//
// The advertising SDK may call back on any thread. Everything that touches the game
// (completion, close, the held video) happens only when the call comes on the thread that
// made the service; other calls are logged and otherwise ignored.
//
// One request at a time: a new Play disposes the video held for the previous one and
// replaces the completion, and answers still on their way for the old request are
// ignored, so only the latest completion can run, at most once per request.
//
// The service does not survive a scene change by itself; each scene that offers videos
// places one (the main menu for its shop, the level scene for the continue offer and the
// skip-level button), and a scene switch frees the old scene before the new one wakes, so
// a scene's service never meets the last one. A second service in the same scene (placed
// twice, or a copy kept across a load meeting the placed one) stands down when created:
// it switches itself off and is removed, and Ins stays the first one.
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "core/IRewardAdService.h"
#include "platform/scene/Component.h"
#include "platform/services/RewardVideoSdk.h"

namespace ms {

class RewardAdService : public Component, public IRewardAdService {
    MS_COMPONENT(RewardAdService, Component)
  public:
    // The thread that created the service: the frame thread.
    static inline std::thread::id mainThreadId;
    // Play-again counters of the SDK; the game does not use them.
    static inline int mNowPlayAgainCount = 0;
    static inline int mNextPlayAgainCount = 0;
    // Asks the SDK to deliver its callbacks on the main thread.
    static inline bool callbackOnMainThread = true;
    static inline Handle<RewardAdService> Ins;

    // Kept for the editor's data; no logic reads them.
    bool showDownloadConfirmDialog = false;
    float _adShowTime = 0;
    float _adNotShowTime = 0;
    bool _isShow = false;
    bool _inLoad = false;
    float _maxNotShowTime = 180;

    using Completion = std::function<void()>;

    // Stores the completion and requests a video.
    void Play(Completion completion);
    // The level's contract: `onResult(true)` once the video was watched to the end,
    // `onResult(false)` when it was skipped, failed or closed early; nothing when no video
    // could be loaded.
    void Play(std::function<void(bool rewarded)> onResult) override;
    void LoadExpressRewardAd();
    void ShowExpressRewardAd();

    // The video held for the current request (loaded or showing), if any.
    bool hasRewardAd() const { return rewardAd_ != nullptr; }
    // Requests made so far in this scene.
    int requests() const { return request_; }
    const std::string& userID() const { return userID_; }
    static bool OnMainThread();
    // True for a second service that found the first one running when it was created.
    bool standingDown() const { return standingDown_; }

    // Listener objects handed to the SDK. Each keeps the service by handle and the number
    // of the request it belongs to.
    class RewardVideoAdListener;
    class RewardAdInteractionListener;
    class AppDownloadListener;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    static void Reflect(TypeBuilder<RewardAdService>& t);

  private:
    friend class RewardVideoAdListener;
    friend class RewardAdInteractionListener;

    IRewardVideoSdk& Sdk() const;
    void DisposeAd();
    // Frame thread only.
    void OnLoaded(int request, std::shared_ptr<IRewardVideoAd> ad);
    void OnCompleted(int request);
    void OnEndedWithoutReward(int request);
    void OnClosed(int request);

    std::shared_ptr<IAdNative> adNative_;
    std::shared_ptr<IRewardVideoAd> rewardAd_;
    std::string userID_;
    Completion onComplete_;
    // Told once when the current request's video ends without a reward (the level's
    // two-way contract); cleared when the request ends either way.
    std::function<void()> onNoReward_;
    int request_ = 0;
    int rewardedRequest_ = 0;  // the last request whose completion ran
    bool standingDown_ = false;
};

}  // namespace ms
