#pragma once
// The outside services of the running engine: the compliance check, the rewarded-video
// SDK and the purchase store, each behind its interface, and the queue that brings their
// answers to the frame thread.
//
// Made on first use (PlatformServices::Current) and installed as an engine module, so it
// lives exactly as long as the engine (tests get fresh services with every engine) and
// drains its queue at the start of every frame.
//
// Which implementation runs:
//   1. SetLaunchChoice (the executable's command line), else
//   2. the environment variable MOONSTEP_SERVICES, else
//   3. "provider" in data/services.json ("local" by default).
// A choice is "local", "scripted" (the answers in the settings' "scripted" section), or
// the path of a JSON file of scripted answers (same shape as that section).
// Tests may replace any one service with Use(...) before the game first asks for it.
#include <memory>
#include <string>

#include "platform/app/Engine.h"
#include "platform/services/ComplianceService.h"
#include "platform/services/MainThreadQueue.h"
#include "platform/services/PurchasingService.h"
#include "platform/services/RewardVideoSdk.h"
#include "platform/services/ServiceSettings.h"

namespace ms {

class ScriptedComplianceService;
class ScriptedRewardVideoSdk;
class ScriptedPurchasingService;

class PlatformServices : public EngineModule {
  public:
    // The services of the current engine (made and installed on first call).
    static PlatformServices& Current();
    // Null when no engine runs or none were made yet.
    static PlatformServices* Find();

    // Process-wide, before the engine starts: "local", "scripted" or a scripted-answers
    // file. Empty clears it.
    static void SetLaunchChoice(std::string choice);

    explicit PlatformServices(ServiceSettings settings);
    ~PlatformServices() override;

    const ServiceSettings& settings() const { return settings_; }
    ServiceProvider provider() const { return settings_.provider; }
    MainThreadQueue& queue() { return queue_; }

    IComplianceService& compliance();
    IRewardVideoSdk& rewardVideo();
    IPurchasingService& purchasing();

    // The scripted service in use, or null when another one runs.
    ScriptedComplianceService* scriptedCompliance();
    ScriptedRewardVideoSdk* scriptedRewardVideo();
    ScriptedPurchasingService* scriptedPurchasing();

    // Switches every service to the scripted ones answering `script` (the shape of the
    // settings' "scripted" section), or to the local ones. Services made so far are
    // dropped, with any answers they still owed.
    void UseScripted(const nlohmann::json& script);
    void UseLocal();

    void Use(std::unique_ptr<IComplianceService> service);
    void Use(std::unique_ptr<IRewardVideoSdk> service);
    void Use(std::unique_ptr<IPurchasingService> service);

    // The installation's player identifier (decimal text) that requests carry; set by the
    // component that owns it, "0" until then.
    const std::string& userIdentifier() const { return userIdentifier_; }
    void SetUserIdentifier(std::string id) { userIdentifier_ = std::move(id); }

    void BeginFrame(Engine&) override { queue_.Drain(); }

  private:
    ServiceSettings settings_;
    MainThreadQueue queue_;
    std::unique_ptr<IComplianceService> compliance_;
    std::unique_ptr<IRewardVideoSdk> rewardVideo_;
    std::unique_ptr<IPurchasingService> purchasing_;
    std::string userIdentifier_ = "0";
};

}  // namespace ms
