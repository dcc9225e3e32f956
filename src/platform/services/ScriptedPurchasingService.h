#pragma once
// A purchase store for tests and headless runs. Every answer comes a frame after the call.
//
// Script (JSON): {"initialize": "ok" | an InitializationFailureReason name,
//                 "platform": "Android" | "IPhonePlayer" | "OSXPlayer" | ...,
//                 "missing": [product ids the store does not know],
//                 "unavailable": [product ids not available for purchase],
//                 "purchases": [{"result": "complete"} | {"result": "fail", "reason": "UserCancelled"}
//                               | {"result": "none"}, ...],   (then: complete)
//                 "restore": {"result": true, "products": [ids delivered as restored]}}
#include <deque>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/services/PurchasingService.h"

namespace ms {

class MainThreadQueue;

class ScriptedPurchasingService : public IPurchasingService {
  public:
    struct Purchase {
        enum class Result { Complete, Fail, None } result = Result::Complete;
        PurchaseFailureReason reason = PurchaseFailureReason::Unknown;
    };
    struct Record {
        int initializations = 0;
        std::vector<ProductDefinition> catalogue;  // as given (duplicates included)
        std::vector<std::string> purchasesStarted;
        std::vector<PurchaseProcessingResult> processed;
        int restores = 0;
    };

    ScriptedPurchasingService(MainThreadQueue& queue, const nlohmann::json& script);
    ~ScriptedPurchasingService() override;

    void Initialize(std::shared_ptr<IStoreListener> listener,
                    const std::vector<ProductDefinition>& catalogue) override;
    RuntimePlatform platform() const override;

    void Push(Purchase purchase);
    void SetPlatform(RuntimePlatform platform);
    void SetInitFailure(
        bool fails, InitializationFailureReason reason = InitializationFailureReason::PurchasingUnavailable);
    void SetRestore(bool result, std::vector<std::string> products);
    const Record& record() const;

    struct State;

  private:
    std::shared_ptr<State> state_;
};

}  // namespace ms
