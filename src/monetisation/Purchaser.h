#pragma once
// The in-app purchase store, seen from the game: three coin packs and ad removal (plus the
// template's consumable, non-consumable and subscription products, which no button
// buys). On its first frame it survives scene changes and, unless already done in this
// run, initialises the purchase service with the catalogue below and itself as listener.
//
// Catalogue, in order (ids come from data: "purchasing.productIds" in services.json;
// item1, item2, item3 and removeAds may be overridden per object):
//   kProductIDConsumable     consumable       iAPResult(1)
//   item1, item2, item3      consumable       iAPResult(1), (2), (3)
//   kProductIDNonConsumable  non-consumable   nothing
//   removeAds                non-consumable   GlobalValue.RemoveAds = true
//   kProductIDSubscription   subscription     nothing
//
// Purchases are asynchronous: the result arrives later through ProcessPurchase or
// OnPurchaseFailed. A coin pack grants nothing by itself: the shop row that started it
// subscribes to iAPResult first and adds its own coins. Failures are only logged.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/scene/Component.h"
#include "platform/services/PurchasingService.h"

namespace ms {

// Purchaser.iAPResult: handlers subscribed by the shop rows that started a coin pack.
class PurchaseResultEvent {
  public:
    using Handler = std::function<void(int id)>;
    // A token for Unsubscribe.
    int Subscribe(Handler handler);
    void Unsubscribe(int token);
    void Raise(int id);
    int subscribers() const { return static_cast<int>(handlers_.size()); }

  private:
    std::map<int, Handler> handlers_;
    int next_ = 1;
};

class Purchaser : public Component, public IStoreListener {
    MS_COMPONENT(Purchaser, Component)
  public:
    // The result event: a product number (1, 2 or 3) after a coin pack is bought.
    using IAPResult = PurchaseResultEvent::Handler;
    static inline Handle<Purchaser> Instance;
    static inline PurchaseResultEvent iAPResult;
    // Both held means "initialised" for the rest of the run. Weak: they belong to the
    // purchase service, which ends with the engine.
    static inline std::weak_ptr<IStoreController> m_StoreController;
    static inline std::weak_ptr<IExtensionProvider> m_StoreExtensionProvider;
    // From data, read when the first Purchaser is created.
    static inline std::string kProductIDConsumable;
    static inline std::string kProductIDNonConsumable;
    static inline std::string kProductIDSubscription;
    static inline std::string kProductNameAppleSubscription;
    static inline std::string kProductNameGooglePlaySubscription;

    // Empty: the id that the services' settings give for the role of the same name.
    std::string item1;
    std::string item2;
    std::string item3;
    std::string removeAds;

    static bool IsInitialized();

    void BuyItem1();
    void BuyItem2();
    void BuyItem3();
    void BuyRemoveAds();
    void BuyConsumable();
    void BuyNonConsumable();
    void BuySubscription();
    void BuyProductID(const std::string& productId);
    void RestorePurchases();

    // The catalogue as it is registered.
    std::vector<ProductDefinition> Catalogue() const;

    // The store's listener contract.
    void OnInitialized(std::shared_ptr<IStoreController> controller,
                       std::shared_ptr<IExtensionProvider> extensions) override;
    void OnInitializeFailed(InitializationFailureReason reason) override;
    PurchaseProcessingResult ProcessPurchase(const PurchaseEvent& e) override;
    void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) override;

    void Awake() override;
    void Start() override;
    static void Reflect(TypeBuilder<Purchaser>& t);

  private:
    void InitializePurchasing();
};

}  // namespace ms
