/*
 * Acts out rewarded videos from a script. A load request goes through ScriptedNative to NextLoad
 * for its entry, and a ScriptedAd is built around a copy of that entry; the load answer is posted,
 * and a later show posts the viewing, which follows the outcome in the same copy. The SDK, its
 * natives and its ads share one Counts object, so an ad that outlives the SDK can still count its
 * calls. Posted work is tied to the SDK's life token.
 */
#include "platform/services/ScriptedRewardVideoSdk.h"

#include <atomic>
#include <thread>

#include "platform/log/Log.h"
#include "platform/services/MainThreadQueue.h"

namespace ms {
namespace {

using Outcome = ScriptedRewardVideoSdk::Outcome;

// Runs `work` on the frame thread or, as an SDK ignoring the main-thread request, on a
// worker the frame thread waits for (so a run stays reproducible).
void RunOn(bool otherThread, const std::function<void()>& work) {
    if (!otherThread) {
        work();
        return;
    }
    // Joined at once, so the work may use references to the caller's locals, and the frame thread
    // does not run alongside the listeners.
    std::thread worker(work);
    worker.join();
}

// One loaded video with its own copy of the script entry. It must be owned by a shared pointer,
// because showing it calls shared_from_this.
class ScriptedAd : public IRewardVideoAd, public std::enable_shared_from_this<ScriptedAd> {
  public:
    ScriptedAd(MainThreadQueue& queue, std::weak_ptr<int> sdkLife,
               std::shared_ptr<ScriptedRewardVideoSdk::Counts> counts, ScriptedRewardVideoSdk::Load load)
        : queue_(queue), sdkLife_(std::move(sdkLife)), counts_(std::move(counts)), load_(std::move(load)) {}

    std::map<std::string, std::string> GetMediaExtraInfo() const override { return load_.extra; }
    void SetRewardAdInteractionListener(std::shared_ptr<IRewardAdInteractionListener> listener,
                                        bool) override {
        interaction_ = std::move(listener);
    }
    void SetDownloadListener(std::shared_ptr<IAppDownloadListener> listener, bool) override {
        download_ = std::move(listener);
    }
    void ShowRewardVideoAd() override {
        ++counts_->shows;
        // Weak, so an ad the game drops before the viewing runs shows nothing. Once locked, the
        // pointer keeps the ad alive through View even if a listener lets go of it.
        std::weak_ptr<ScriptedAd> self = shared_from_this();
        queue_.Post(sdkLife_, [self] {
            if (auto ad = self.lock()) RunOn(ad->load_.otherThread, [ad] { ad->View(); });
        });
    }
    void Dispose() override {
        // The exchange returns the old value, so only the first call is counted. The flag is
        // atomic because a listener on the worker thread may dispose the ad.
        if (!disposed_.exchange(true)) ++counts_->disposes;
    }

  private:
    void View() {
        // The local copy keeps the listener alive if a callback replaces the one stored in the ad.
        auto listener = interaction_;
        if (!listener) return;
        // Asked again before each callback, since a listener may dispose the ad from inside one:
        // disposing in OnRewardVerify leaves out OnRewardArrived, OnVideoComplete and OnAdClose.
        auto live = [this] { return !disposed_.load(); };
        if (live()) listener->OnAdShow();
        switch (load_.outcome) {
            case Outcome::Complete:
                if (live()) listener->OnRewardVerify(true, 1, "scripted reward", 0, 1.f);
                if (live()) listener->OnRewardArrived(true, 0, {{"rewardName", "scripted reward"}});
                if (live()) listener->OnVideoComplete();
                if (live()) listener->OnAdClose();
                break;
            case Outcome::Skip:
                if (live()) listener->OnVideoSkip();
                if (live()) listener->OnAdClose();
                break;
            case Outcome::Error:
                if (live()) listener->OnVideoError();
                break;
            case Outcome::Close:
                if (live()) listener->OnAdClose();
                break;
            case Outcome::None:
                break;
        }
    }

    MainThreadQueue& queue_;
    std::weak_ptr<int> sdkLife_;
    std::shared_ptr<ScriptedRewardVideoSdk::Counts> counts_;
    ScriptedRewardVideoSdk::Load load_;
    std::shared_ptr<IRewardAdInteractionListener> interaction_;
    std::shared_ptr<IAppDownloadListener> download_;
    std::atomic<bool> disposed_{false};
};

// Holds the SDK by plain reference and its life token weakly, so the reference may be used only
// while the token has not expired.
class ScriptedNative : public IAdNative {
  public:
    ScriptedNative(ScriptedRewardVideoSdk& sdk, MainThreadQueue& queue, std::weak_ptr<int> sdkLife,
                   std::shared_ptr<ScriptedRewardVideoSdk::Counts> counts)
        : sdk_(sdk), queue_(queue), sdkLife_(std::move(sdkLife)), counts_(std::move(counts)) {}

    void LoadRewardVideoAd(const RewardVideoSlot& slot, std::shared_ptr<IRewardVideoAdListener> listener,
                           bool callbackOnMainThread) override {
        // Has to come before NextLoad, which uses the plain reference to the SDK. A native kept
        // longer than the SDK ignores the request: nothing is counted and the listener hears
        // nothing.
        if (sdkLife_.expired()) return;
        ++counts_->loads;
        counts_->lastSlot = slot;
        counts_->lastCallbackOnMainThread = callbackOnMainThread;
        // The entry is taken at the request, so two loads get their entries in the order asked,
        // even if the first has more frames and answers later.
        ScriptedRewardVideoSdk::Load load = sdk_.NextLoad();
        auto ad = std::make_shared<ScriptedAd>(queue_, sdkLife_, counts_, load);
        // The posted work holds the listener and the ad, so both last until the answer even if the
        // caller lets go of them.
        queue_.Post(
            sdkLife_,
            [listener, ad, load] {
                // Capturing by reference works because RunOn returns only after the work has
                // finished.
                RunOn(load.otherThread, [&] {
                    // On a failed load the ad built above is never handed out and goes away with
                    // the posted work.
                    if (load.fails) {
                        listener->OnError(load.errorCode, load.errorMessage);
                        return;
                    }
                    listener->OnRewardVideoAdLoad(ad);
                    listener->OnRewardVideoCached();
                    listener->OnRewardVideoCached(ad);
                });
            },
            load.frames);
    }

  private:
    ScriptedRewardVideoSdk& sdk_;
    MainThreadQueue& queue_;
    std::weak_ptr<int> sdkLife_;
    std::shared_ptr<ScriptedRewardVideoSdk::Counts> counts_;
};

}  // namespace

// Fills a local Load and moves it into out only at the end, so a rejected entry leaves out as it
// was; the constructor relies on this to keep the built-in default. Absent fields keep the
// defaults of Load: {"load": "error", "code": 7} gives fails true, errorCode 7, the message
// "scripted load error" and frames 0.
bool ScriptedRewardVideoSdk::ParseLoad(const nlohmann::json& j, Load& out, const std::string& where) {
    if (!j.is_object()) {
        Log::Error("scripted reward video: " + where + " should be an object");
        return false;
    }
    Load load;
    const std::string kind = j.value("load", std::string("ok"));
    if (kind != "ok" && kind != "error") {
        Log::Error("scripted reward video: " + where + ".load should be \"ok\" or \"error\"");
        return false;
    }
    load.fails = kind == "error";
    load.errorCode = j.value("code", load.errorCode);
    load.errorMessage = j.value("message", load.errorMessage);
    static const std::map<std::string, Outcome> outcomes{{"complete", Outcome::Complete},
                                                         {"skip", Outcome::Skip},
                                                         {"error", Outcome::Error},
                                                         {"close", Outcome::Close},
                                                         {"none", Outcome::None}};
    const std::string outcome = j.value("outcome", std::string("complete"));
    auto it = outcomes.find(outcome);
    if (it == outcomes.end()) {
        Log::Error("scripted reward video: " + where + ".outcome \"" + outcome +
                   "\" is not one of complete, skip, error, close, none");
        return false;
    }
    load.outcome = it->second;
    const std::string thread = j.value("thread", std::string("main"));
    if (thread != "main" && thread != "other") {
        Log::Error("scripted reward video: " + where + ".thread should be \"main\" or \"other\"");
        return false;
    }
    load.otherThread = thread == "other";
    load.frames = j.value("frames", 0);
    if (j.contains("extra") && j["extra"].is_object()) {
        // A given extra replaces the built-in pairs as a whole, so {} leaves none. Values that are
        // not strings are stored as their JSON text: the number 5 becomes "5".
        load.extra.clear();
        for (auto e = j["extra"].begin(); e != j["extra"].end(); ++e)
            load.extra[e.key()] = e.value().is_string() ? e.value().get<std::string>() : e.value().dump();
    }
    out = std::move(load);
    return true;
}

ScriptedRewardVideoSdk::ScriptedRewardVideoSdk(MainThreadQueue& queue, const nlohmann::json& script)
    : queue_(queue) {
    if (script.contains("init") && script["init"].is_object()) {
        initSuccess_ = script["init"].value("success", true);
        initMessage_ = script["init"].value("message", initMessage_);
    }
    if (script.contains("loads") && script["loads"].is_array()) {
        for (size_t i = 0; i < script["loads"].size(); ++i) {
            Load load;
            // A rejected entry is left out and the later ones move up, while the index in the log
            // message stays that of the script.
            if (ParseLoad(script["loads"][i], load, "loads[" + std::to_string(i) + "]"))
                loads_.push_back(load);
        }
    }
    if (script.contains("default")) ParseLoad(script["default"], default_, "default");
}

void ScriptedRewardVideoSdk::Init(std::function<void(bool success, const std::string& message)> done) {
    ++counts_->inits;
    // The work captures this, so life_ goes with it to tie the call to the SDK's lifetime.
    queue_.Post(life_, [this, done] {
        if (done) done(initSuccess_, initMessage_);
    });
}

std::shared_ptr<IAdNative> ScriptedRewardVideoSdk::CreateAdNative() {
    ++counts_->natives;
    // The native keeps life_ only as a weak pointer; a strong one would hold the token past the
    // SDK, and the expired check in LoadRewardVideoAd would no longer work.
    return std::make_shared<ScriptedNative>(*this, queue_, life_, counts_);
}

// The default is copied, not used up, so it serves any number of loads while the list is empty. An
// entry pushed later is again taken before it.
ScriptedRewardVideoSdk::Load ScriptedRewardVideoSdk::NextLoad() {
    if (loads_.empty()) return default_;
    Load load = std::move(loads_.front());
    loads_.pop_front();
    return load;
}

}  // namespace ms
