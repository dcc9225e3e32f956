#pragma once
// The purchase store of this build: nothing is charged. A purchase shows the local
// confirmation screen (LocalPurchaseScreen) with the product's title and price from the
// settings; Buy completes it, Cancel fails it with UserCancelled. One purchase at a time
// (another meanwhile fails with ExistingPurchasePending). Nothing is kept by the store
// itself, so a restore finds nothing; a purchase the game left pending is offered again
// at the next initialisation of this run.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/PurchasingService.h"
#include "platform/services/ServiceSettings.h"

namespace ms {

class MainThreadQueue;

class LocalPurchasingService : public IPurchasingService {
  public:
    LocalPurchasingService(MainThreadQueue& queue, std::map<std::string, LocalProductInfo> products,
                           std::string screenPrefab);
    ~LocalPurchasingService() override;

    void Initialize(std::shared_ptr<IStoreListener> listener,
                    const std::vector<ProductDefinition>& catalogue) override;
    RuntimePlatform platform() const override;

    struct State;

  private:
    std::shared_ptr<State> state_;
};

}  // namespace ms
