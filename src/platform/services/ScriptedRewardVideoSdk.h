#pragma once
// A rewarded-video SDK for tests and headless runs: each load takes the next entry of its
// script (then the default entry, a video watched to the end) and answers it a frame or
// more later: the load (or a load error), then on show the whole viewing at once.
//
// Script (JSON): {"init": {"success": true, "message": "..."},
//                 "loads": [{"load": "ok"|"error", "code": -1, "message": "...",
//                            "outcome": "complete"|"skip"|"error"|"close"|"none",
//                            "thread": "main"|"other", "frames": 0,
//                            "extra": {"expireTimestamp": "..."}}, ...],
//                 "default": {... one entry ...}}
// "thread": "other" calls the listeners from a worker thread, as an SDK that ignores the
// request for main-thread callbacks would (the frame thread waits for it).
//
// Viewing order: complete = show, reward verify, reward arrived, video complete, close;
// skip = show, skip, close; error = show, video error; close = show, close (the viewer
// left early); none = show only. Nothing is called once the ad is disposed.
#include <deque>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/services/RewardVideoSdk.h"

namespace ms {

class MainThreadQueue;

class ScriptedRewardVideoSdk : public IRewardVideoSdk {
  public:
    enum class Outcome { Complete, Skip, Error, Close, None };
    struct Load {
        bool fails = false;
        int errorCode = -1;
        std::string errorMessage = "scripted load error";
        Outcome outcome = Outcome::Complete;
        bool otherThread = false;
        int frames = 0;
        std::map<std::string, std::string> extra{{"expireTimestamp", "0"},
                                                 {"materialMetaIsFromPreload", "false"}};
    };
    struct Counts {
        int inits = 0;
        int permissionRequests = 0;
        int natives = 0;
        int loads = 0;
        int shows = 0;
        int disposes = 0;
        RewardVideoSlot lastSlot;
        bool lastCallbackOnMainThread = false;
    };

    ScriptedRewardVideoSdk(MainThreadQueue& queue, const nlohmann::json& script);

    void Init(std::function<void(bool success, const std::string& message)> done) override;
    void RequestPermissionIfNecessary() override { ++counts_->permissionRequests; }
    std::shared_ptr<IAdNative> CreateAdNative() override;

    void Push(Load load) { loads_.push_back(std::move(load)); }
    void SetDefault(Load load) { default_ = std::move(load); }
    const Counts& counts() const { return *counts_; }

    static bool ParseLoad(const nlohmann::json& j, Load& out, const std::string& where);

    // Engine side of the scripted native: the next entry of the script.
    Load NextLoad();

  private:
    MainThreadQueue& queue_;
    std::deque<Load> loads_;
    Load default_;
    bool initSuccess_ = true;
    std::string initMessage_ = "scripted";
    std::shared_ptr<Counts> counts_ = std::make_shared<Counts>();
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace ms
