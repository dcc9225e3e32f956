#pragma once
// The compliance service of this build. It has no identity check and no play-time
// accounting of its own, and says so in the log once: it lets in a player who has
// accepted the start-up agreement (the stored value named by the settings, "ysxy") and
// asks for the agreement otherwise. Answers come on the next frame.
#include <memory>
#include <string>

#include "platform/services/ComplianceService.h"

namespace ms {

class MainThreadQueue;

class LocalComplianceService : public IComplianceService {
  public:
    LocalComplianceService(MainThreadQueue& queue, std::string consentKey);

    void Init(const ComplianceConfig& config, ResultCallback callback) override;
    void StartUp(const std::string& userIdentifier) override;
    void EnterGame() override { inGame_ = true; }
    void LeaveGame() override { inGame_ = false; }
    bool inGame() const { return inGame_; }

  private:
    MainThreadQueue& queue_;
    std::string consentKey_;
    ResultCallback callback_;
    bool inGame_ = false;
    bool told_ = false;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);  // posted answers die with it
};

}  // namespace ms
