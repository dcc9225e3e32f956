/*
 * Carries a rewarded video from request to result by numbering each request. LoadExpressRewardAd
 * raises the number and gives it to the listeners, which pass it back, so OnLoaded, OnCompleted,
 * OnEndedWithoutReward and OnClosed can drop answers that belong to an earlier request. A finished
 * load is moved to the frame thread through the queue if it arrives elsewhere, while playback
 * results count only when they arrive on that thread. Awake has to run first, because it records
 * the thread that these checks compare with.
 */
#include "monetisation/RewardAdService.h"

#include <random>

#include "platform/log/Log.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Scene.h"
#include "platform/services/MainThreadQueue.h"
#include "platform/services/PlatformServices.h"

namespace ms {

MS_REGISTER_COMPONENT(RewardAdService)

namespace {

std::string Flag(bool b) {
    return b ? "True" : "False";
}

// "{0}" of the log texts: whether the call runs on the main thread.
std::string OnMain(const char* text) {
    return std::string(text) + Flag(RewardAdService::OnMainThread());
}

}  // namespace

// Receives the answer to one load request. It holds the service by handle, so an answer that
// outlives the scene finds null instead of a destroyed component.
class RewardAdService::RewardVideoAdListener : public IRewardVideoAdListener {
  public:
    RewardVideoAdListener(Handle<RewardAdService> service, int request, MainThreadQueue* queue)
        : service_(service), request_(request), queue_(queue) {}

    // A failed load is silent: nothing is granted and nobody is told.
    void OnError(int, const std::string&) override {}

    void OnRewardVideoAdLoad(std::shared_ptr<IRewardVideoAd> ad) override {
        // A local copy, because operator[] inserts missing keys: a key the SDK did not send is
        // logged as empty text.
        std::map<std::string, std::string> extra = ad->GetMediaExtraInfo();
        Log::Info("广告加载信息:  expireTimestamp=" + extra["expireTimestamp"] +
                  ",materialMetaIsFromPreload=" + extra["materialMetaIsFromPreload"]);
        Handle<RewardAdService> service = service_;
        const int request = request_;
        // The lambda shares ownership of the ad, so the ad stays alive while it waits in the
        // queue. The handle is resolved when the lambda runs, not when it is posted; if the
        // service has gone by then, nobody else would release the ad, so it is disposed here.
        auto take = [service, request, ad] {
            if (RewardAdService* s = service.Get())
                s->OnLoaded(request, ad);
            else
                ad->Dispose();
        };
        // The service's state belongs to the frame thread: a load reported elsewhere is
        // handed over rather than acted on here (it grants nothing, so it may wait a frame).
        if (OnMainThread())
            take();
        else if (queue_)
            queue_->Post(take);
    }

    void OnRewardVideoCached() override {}
    void OnExpressRewardVideoAdLoad(std::shared_ptr<IRewardVideoAd>) override {}
    void OnRewardVideoCached(std::shared_ptr<IRewardVideoAd>) override {
        Log::Info(OnMain("OnRewardVideoCached RewardVideoAd ad on main thread: "));
    }

  private:
    Handle<RewardAdService> service_;
    int request_;
    MainThreadQueue* queue_;
};

// Follows one video while it plays. Each callback logs on whatever thread it arrives, then reaches
// the service through OnFrameThread, which gives null off the frame thread.
class RewardAdService::RewardAdInteractionListener : public IRewardAdInteractionListener {
  public:
    RewardAdInteractionListener(Handle<RewardAdService> service, int request)
        : service_(service), request_(request) {}

    void OnAdShow() override { Log::Info(OnMain("rewardVideoAd show  on main thread: ")); }
    void OnAdVideoBarClick() override { Log::Info(OnMain("rewardVideoAd bar click  on main thread: ")); }
    void OnAdClose() override {
        Log::Info(OnMain("rewardVideoAd close  on main thread: "));
        if (RewardAdService* s = OnFrameThread()) s->OnClosed(request_);
    }
    // Ends the request at once instead of waiting for a close. If the SDK reports a close as well,
    // OnClosed finds no callback left and no video held, so the caller is told once.
    void OnVideoSkip() override {
        Log::Info(OnMain("rewardVideoAd skip  on main thread: "));
        if (RewardAdService* s = OnFrameThread()) {
            s->OnEndedWithoutReward(request_);
            s->OnClosed(request_);
        }
    }
    void OnVideoComplete() override {
        Log::Info(OnMain("rewardVideoAd complete  on main thread: "));
        if (RewardAdService* s = OnFrameThread()) s->OnCompleted(request_);
    }
    void OnVideoError() override {
        Log::Error(OnMain("rewardVideoAd error  on main thread: "));
        if (RewardAdService* s = OnFrameThread()) {
            s->OnEndedWithoutReward(request_);
            s->OnClosed(request_);
        }
    }
    // Logged only: the completion hangs on OnVideoComplete, not on this answer or on
    // OnRewardArrived.
    void OnRewardVerify(bool rewardVerify, int rewardAmount, const std::string& rewardName, int,
                        float) override {
        Log::Info("奖励视频广告验证:" + Flag(rewardVerify) + " amount:" + std::to_string(rewardAmount) +
                  " name:" + rewardName + OnMain(" on main thread: "));
    }
    void OnRewardArrived(bool isRewardValid, int rewardType,
                         const std::map<std::string, std::string>& extraInfo) override {
        std::string extra = "{";
        // The text starts as "{", so a size above 1 means an entry is already there and a comma is
        // due: two entries give "{a: 1, b: 2}", none gives "{}".
        for (const auto& [key, value] : extraInfo)
            extra += (extra.size() > 1 ? ", " : "") + key + ": " + value;
        extra += "}";
        Log::Info("奖励验证:" + Flag(isRewardValid) + " rewardType:" + std::to_string(rewardType) +
                  " extraInfo:" + extra + OnMain(" on main thread: "));
    }

  private:
    // The service, when the call comes on the frame thread and the service still lives;
    // null otherwise: nothing is touched from another thread.
    RewardAdService* OnFrameThread() const { return OnMainThread() ? service_.Get() : nullptr; }

    Handle<RewardAdService> service_;
    int request_;
};

// Only logs, so it needs neither the service handle nor a request number.
class RewardAdService::AppDownloadListener : public IAppDownloadListener {
  public:
    void OnIdle() override {}
    void OnDownloadActive(long, long, const std::string&, const std::string&) override {
        Log::Info(OnMain("下载中，点击下载区域暂停  on main thread: "));
    }
    void OnDownloadPaused(long, long, const std::string&, const std::string&) override {
        Log::Info(OnMain("下载暂停，点击下载区域继续  on main thread: ") + " ");
    }
    void OnDownloadFailed(long, long, const std::string&, const std::string&) override {
        Log::Info(OnMain("下载失败，点击下载区域重新下载  on main thread: "));
    }
    void OnDownloadFinished(long, const std::string&, const std::string&) override {}
    void OnInstalled(const std::string&, const std::string&) override {}
};

void RewardAdService::Reflect(TypeBuilder<RewardAdService>& t) {
    t.Field("showDownloadConfirmDialog", &RewardAdService::showDownloadConfirmDialog)
        .Field("_adShowTime", &RewardAdService::_adShowTime)
        .Field("_adNotShowTime", &RewardAdService::_adNotShowTime)
        .Field("_isShow", &RewardAdService::_isShow)
        .Field("_inLoad", &RewardAdService::_inLoad)
        .Field("_maxNotShowTime", &RewardAdService::_maxNotShowTime);
    t.Method("LoadExpressRewardAd", &RewardAdService::LoadExpressRewardAd)
        .Method("ShowExpressRewardAd", &RewardAdService::ShowExpressRewardAd);
}

// Until an Awake has stored an id, mainThreadId stands for no thread and this returns false.
bool RewardAdService::OnMainThread() {
    return std::this_thread::get_id() == mainThreadId;
}

IRewardVideoSdk& RewardAdService::Sdk() const {
    return PlatformServices::Current().rewardVideo();
}

void RewardAdService::Awake() {
    // Two services would each initialise the SDK and hold their own request, and the
    // callers could find either one.
    if (const RewardAdService* first = Ins.Get(); first && first != this && first->isActiveAndEnabled()) {
        Log::Warning(LogPrefix() + ": the rewarded-video service on '" + first->name() +
                     "' is already running; this second one is removed");
        // Marked before the component is switched off and removed. The early return then leaves
        // Ins and mainThreadId as the first service set them.
        standingDown_ = true;
        SetEnabled(false);
        scene().Destroy(this);
        return;
    }
    // Also reached when an earlier service is gone or switched off; this one then takes its place.
    Ins = this;
    mainThreadId = std::this_thread::get_id();
}

void RewardAdService::Start() {
    std::random_device seed;
    userID_ = std::to_string(std::uniform_int_distribution<int>(100000, 999998)(seed));
    // The callback captures nothing and looks the services up again, because the answer may come
    // after this component or the services have gone.
    Sdk().Init([](bool success, const std::string& message) {
        Log::Info("`````````````````初始化``````" + Flag(success) + "-----" + message);
        if (PlatformServices* services = PlatformServices::Find())
            services->rewardVideo().RequestPermissionIfNecessary();
    });
}

// Releases a video still held. One that loads after this is disposed by the load listener.
void RewardAdService::OnDestroy() {
    DisposeAd();
}

void RewardAdService::Play(Completion completion) {
    onComplete_ = std::move(completion);
    // A plain completion has no way to hear of a failure, so the previous caller's callback must
    // not stay behind.
    onNoReward_ = nullptr;
    LoadExpressRewardAd();
}

void RewardAdService::Play(std::function<void(bool rewarded)> onResult) {
    // An empty function must not be wrapped: the lambdas below would then call it and throw
    // std::bad_function_call.
    if (!onResult) {
        Play(Completion{});
        return;
    }
    Play(Completion{[onResult] { onResult(true); }});
    // Set after the inner Play, which clears onNoReward_.
    onNoReward_ = [onResult] { onResult(false); };
}

void RewardAdService::LoadExpressRewardAd() {
    DisposeAd();
    // From here on, answers to earlier requests no longer match: if this makes request_ 4, a late
    // OnClosed(3) returns without touching anything.
    ++request_;
    PlatformServices& services = PlatformServices::Current();
    RewardVideoSlot slot;
    slot.codeId = services.settings().adSlotId;
    if (slot.codeId.empty())
        Log::Error("RewardAdService on '" + name() +
                   "': no ad slot is set (rewardVideo.slotId in services.json)");
    slot.supportDeepLink = true;
    slot.imageAcceptedWidth = 1080;
    slot.imageAcceptedHeight = 1920;
    slot.userId = services.userIdentifier();
    slot.mediaExtra = "media_extra";
    slot.orientation = AdOrientation::Horizontal;
    // Created on the first request and kept for later ones; if the SDK gave none, the next request
    // tries again.
    if (!adNative_) adNative_ = Sdk().CreateAdNative();
    Sdk().RequestPermissionIfNecessary();
    if (!adNative_) {
        Log::Error("RewardAdService on '" + name() + "': the advertising SDK gave no ad loader");
        return;
    }
    adNative_->LoadRewardVideoAd(
        slot,
        std::make_shared<RewardVideoAdListener>(Handle<RewardAdService>(this), request_, &services.queue()),
        callbackOnMainThread);
}

void RewardAdService::ShowExpressRewardAd() {
    if (!rewardAd_) {
        Log::Error("请先加载广告");
        return;
    }
    rewardAd_->ShowRewardVideoAd();
}

void RewardAdService::DisposeAd() {
    if (!rewardAd_) return;
    // Taken out of the member before Dispose, so a callback set off by Dispose finds no video held
    // and cannot dispose it twice.
    std::shared_ptr<IRewardVideoAd> ad = std::move(rewardAd_);
    rewardAd_.reset();
    ad->Dispose();
}

void RewardAdService::OnLoaded(int request, std::shared_ptr<IRewardVideoAd> ad) {
    if (request != request_) {
        // Loaded for a request that a later Play replaced.
        ad->Dispose();
        return;
    }
    Handle<RewardAdService> self(this);
    // Both listeners are attached before the video is shown, so events from the start of playback
    // have a receiver.
    ad->SetRewardAdInteractionListener(std::make_shared<RewardAdInteractionListener>(self, request),
                                       callbackOnMainThread);
    ad->SetDownloadListener(std::make_shared<AppDownloadListener>(), callbackOnMainThread);
    DisposeAd();
    rewardAd_ = std::move(ad);
    ShowExpressRewardAd();
}

void RewardAdService::OnCompleted(int request) {
    // rewardedRequest_ starts at 0 and requests start at 1, so the first request is not mistaken
    // for a rewarded one.
    if (request != request_ || rewardedRequest_ == request) return;
    // Recorded before the completion runs, so a repeated report cannot grant twice. The completion
    // may itself call Play: if request 5 starts request 6, the OnClosed(5) below is ignored and
    // leaves the new request alone.
    rewardedRequest_ = request;
    onNoReward_ = nullptr;
    // The completion stays stored (a copy runs) until the next Play replaces it.
    if (Completion run = onComplete_) run();
    OnClosed(request);
}

void RewardAdService::OnEndedWithoutReward(int request) {
    if (request != request_ || rewardedRequest_ == request || !onNoReward_) return;
    // Moved out and cleared before the call, so the callback can start a new Play and the
    // onNoReward_ stored by it is not wiped afterwards.
    std::function<void()> tell = std::move(onNoReward_);
    onNoReward_ = nullptr;
    tell();
}

void RewardAdService::OnClosed(int request) {
    if (request != request_) return;
    // Covers a video closed early without a skip report. After a completion it does nothing,
    // because the request is already marked as rewarded.
    OnEndedWithoutReward(request);
    DisposeAd();
}

}  // namespace ms
