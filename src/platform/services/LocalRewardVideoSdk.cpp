/*
 * Plays a rewarded video as a local countdown screen and turns that screen's events into the
 * listener calls of an advertising SDK. A load request makes the ad object at once but hands it
 * over from the queue; showing the ad copies the screen prefab into the scene and hooks the
 * screen's report to the ad through a weak pointer. Results then flow from the screen to the ad
 * and on to the interaction listener, until the ad is disposed. Queued work carries the SDK's life
 * token and is dropped if the SDK is gone before the drain.
 */
#include "platform/services/LocalRewardVideoSdk.h"

#include "platform/log/Log.h"
#include "platform/scene/Scene.h"
#include "platform/services/LocalScreens.h"
#include "platform/services/MainThreadQueue.h"

namespace ms {
namespace {

// Must be owned by a shared_ptr, because showing calls shared_from_this. Whoever receives the ad
// has to keep it: the screen refers to it only weakly, and the destructor removes a screen still
// attached.
class LocalAd : public IRewardVideoAd, public std::enable_shared_from_this<LocalAd> {
  public:
    LocalAd(MainThreadQueue& queue, std::weak_ptr<int> sdkLife, float seconds, std::string screenPrefab)
        : queue_(queue),
          sdkLife_(std::move(sdkLife)),
          seconds_(seconds),
          screenPrefab_(std::move(screenPrefab)) {}
    ~LocalAd() override { TakeScreenAway(); }

    std::map<std::string, std::string> GetMediaExtraInfo() const override {
        return {{"expireTimestamp", "0"}, {"materialMetaIsFromPreload", "false"}};
    }
    void SetRewardAdInteractionListener(std::shared_ptr<IRewardAdInteractionListener> listener,
                                        bool) override {
        interaction_ = std::move(listener);
    }
    // No download ads here; the listener is kept only to honour the contract.
    void SetDownloadListener(std::shared_ptr<IAppDownloadListener> listener, bool) override {
        download_ = std::move(listener);
    }

    void ShowRewardVideoAd() override {
        // A second call while the screen is up is ignored, so one ad has at most one screen.
        if (disposed_ || screen_.Get()) return;
        GameObject* screen = SpawnServiceScreen(screenPrefab_, "rewarded video");
        LocalVideoScreen* view = screen ? screen->GetComponent<LocalVideoScreen>() : nullptr;
        if (!view) {
            if (screen) {
                Log::Error("services: the rewarded video screen '" + screenPrefab_ +
                           "' has no LocalVideoScreen");
                screen->scene().Destroy(screen);
            }
            // The failure is posted rather than reported from inside this call, and the ad's
            // disposed state is checked again when the work runs.
            std::weak_ptr<LocalAd> self = shared_from_this();
            queue_.Post(sdkLife_, [self] {
                if (auto ad = self.lock(); ad && !ad->disposed_ && ad->interaction_)
                    ad->interaction_->OnVideoError();
            });
            return;
        }
        screen_ = screen;
        // LocalVideoScreen::Start copies this into its countdown and then sends Shown, so both
        // fields must be filled in before it runs.
        view->seconds = seconds_;
        std::weak_ptr<LocalAd> self = shared_from_this();
        view->report = [self](LocalVideoScreen::Event e) {
            if (auto ad = self.lock()) ad->OnScreen(e);
        };
    }

    // A video watched to the end stays up for the viewer to close (it reports nothing
    // more); one cut short goes at once.
    void Dispose() override {
        disposed_ = true;
        GameObject* screen = screen_.Get();
        auto* view = screen ? screen->GetComponent<LocalVideoScreen>() : nullptr;
        // The finished screen is released, not destroyed: with screen_ empty, neither a later
        // Dispose nor the destructor takes it down.
        if (view && view->completed()) {
            view->report = nullptr;
            screen_ = {};
            return;
        }
        TakeScreenAway();
    }

  private:
    void OnScreen(LocalVideoScreen::Event e) {
        if (disposed_ || !interaction_) return;
        auto listener = interaction_;  // the listener may dispose this ad
        switch (e) {
            case LocalVideoScreen::Event::Shown:
                listener->OnAdShow();
                break;
            case LocalVideoScreen::Event::Completed:
                // Each call may dispose the ad, so the flag is read again before the next one;
                // disposing in OnRewardVerify suppresses the other two.
                listener->OnRewardVerify(true, 1, "local reward", 0, 1.f);
                if (!disposed_) listener->OnRewardArrived(true, 0, {{"source", "local"}});
                if (!disposed_) listener->OnVideoComplete();
                break;
            case LocalVideoScreen::Event::Skipped:
                listener->OnVideoSkip();
                break;
            case LocalVideoScreen::Event::Closed:
                // Cleared first, so that a ShowRewardVideoAd made from OnAdClose is not refused
                // because of the closing screen.
                screen_ = {};
                listener->OnAdClose();
                break;
        }
    }

    void TakeScreenAway() {
        if (GameObject* screen = screen_.Get()) {
            // Unhooked first, since destroying a screen that is still open makes it send Closed
            // from OnDestroy.
            if (auto* view = screen->GetComponent<LocalVideoScreen>()) view->report = nullptr;
            if (!screen->IsBeingDestroyed()) screen->scene().Destroy(screen);
        }
        screen_ = {};
    }

    MainThreadQueue& queue_;
    std::weak_ptr<int> sdkLife_;
    float seconds_;
    std::string screenPrefab_;
    std::shared_ptr<IRewardAdInteractionListener> interaction_;
    std::shared_ptr<IAppDownloadListener> download_;
    Handle<GameObject> screen_;
    bool disposed_ = false;
};

class LocalNative : public IAdNative {
  public:
    LocalNative(MainThreadQueue& queue, std::weak_ptr<int> sdkLife, float seconds, std::string screenPrefab)
        : queue_(queue),
          sdkLife_(std::move(sdkLife)),
          seconds_(seconds),
          screenPrefab_(std::move(screenPrefab)) {}

    void LoadRewardVideoAd(const RewardVideoSlot& slot, std::shared_ptr<IRewardVideoAdListener> listener,
                           bool) override {
        auto ad = std::make_shared<LocalAd>(queue_, sdkLife_, seconds_, screenPrefab_);
        // The work holds the only reference to the ad until it runs, so an ad the listener does
        // not keep is destroyed along with it.
        queue_.Post(sdkLife_, [listener, ad] {
            listener->OnRewardVideoAdLoad(ad);
            listener->OnRewardVideoCached();
            listener->OnRewardVideoCached(ad);
        });
    }

  private:
    MainThreadQueue& queue_;
    std::weak_ptr<int> sdkLife_;
    float seconds_;
    std::string screenPrefab_;
};

}  // namespace

LocalRewardVideoSdk::LocalRewardVideoSdk(MainThreadQueue& queue, float seconds, std::string screenPrefab)
    : queue_(queue), seconds_(seconds), screenPrefab_(std::move(screenPrefab)) {}

void LocalRewardVideoSdk::Init(std::function<void(bool success, const std::string& message)> done) {
    queue_.Post(life_, [done] {
        if (done) done(true, "local videos, no network");
    });
}

std::shared_ptr<IAdNative> LocalRewardVideoSdk::CreateAdNative() {
    return std::make_shared<LocalNative>(queue_, life_, seconds_, screenPrefab_);
}

}  // namespace ms
