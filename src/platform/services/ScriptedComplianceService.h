#pragma once
// A compliance service for tests and headless runs: every StartUp takes the next answer of
// its script and delivers it after the answer's frames (at least the next frame). When
// the script runs out it answers nothing, as a service that never lets the player in.
//
// Script (JSON): {"answers": [{"code": 1030, "message": "...", "frames": 0}, ...]}
#include <deque>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/services/ComplianceService.h"

namespace ms {

class MainThreadQueue;

class ScriptedComplianceService : public IComplianceService {
  public:
    struct Answer {
        int code = ComplianceCode::kEnterGame;
        std::string message;
        int frames = 0;
    };

    ScriptedComplianceService(MainThreadQueue& queue, const nlohmann::json& script);

    void Init(const ComplianceConfig& config, ResultCallback callback) override;
    void StartUp(const std::string& userIdentifier) override;
    void EnterGame() override { ++enterGames_; }
    void LeaveGame() override { ++leaveGames_; }

    void Push(Answer answer) { answers_.push_back(std::move(answer)); }

    // What the game asked.
    int inits() const { return inits_; }
    const ComplianceConfig& config() const { return config_; }
    const std::vector<std::string>& startUps() const { return startUps_; }
    int enterGames() const { return enterGames_; }
    int leaveGames() const { return leaveGames_; }

  private:
    MainThreadQueue& queue_;
    std::deque<Answer> answers_;
    ResultCallback callback_;
    ComplianceConfig config_;
    int inits_ = 0;
    std::vector<std::string> startUps_;
    int enterGames_ = 0;
    int leaveGames_ = 0;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);  // posted answers die with it
};

}  // namespace ms
