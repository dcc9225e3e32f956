/*
 * Connects the store service to what the game grants for a purchase. Awake fills in the product
 * ids, Start registers the catalogue, and the service answers through a ListenerForwarder:
 * OnInitialized delivers the two store objects that buying and restoring need, and ProcessPurchase
 * does the granting. A buy call therefore only starts a purchase. The same id strings serve the
 * catalogue, the request and the match on return, so changing one after Start would break the link
 * between them.
 */
#include "monetisation/Purchaser.h"

#include "core/GlobalValue.h"
#include "platform/log/Log.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/Scene.h"
#include "platform/services/PlatformServices.h"

namespace ms {

MS_REGISTER_COMPONENT(Purchaser)

namespace {

// The service keeps the listener; the component may go first (the end of the run), so
// the service gets a forwarder that reads the component through a handle.
class ListenerForwarder : public IStoreListener {
  public:
    explicit ListenerForwarder(Handle<Purchaser> purchaser) : purchaser_(purchaser) {}
    void OnInitialized(std::shared_ptr<IStoreController> c, std::shared_ptr<IExtensionProvider> e) override {
        if (Purchaser* p = purchaser_.Get()) p->OnInitialized(std::move(c), std::move(e));
    }
    void OnInitializeFailed(InitializationFailureReason reason) override {
        if (Purchaser* p = purchaser_.Get()) p->OnInitializeFailed(reason);
    }
    PurchaseProcessingResult ProcessPurchase(const PurchaseEvent& e) override {
        if (Purchaser* p = purchaser_.Get()) return p->ProcessPurchase(e);
        // Nobody to grant it now: the store offers it again at the next start.
        return PurchaseProcessingResult::Pending;
    }
    void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) override {
        if (Purchaser* p = purchaser_.Get()) p->OnPurchaseFailed(product, reason);
    }

  private:
    Handle<Purchaser> purchaser_;
};

// A value set on the component wins; the settings are asked only when it is empty.
std::string OrSetting(const std::string& field, const char* role) {
    return field.empty() ? PlatformServices::Current().settings().ProductId(role) : field;
}

}  // namespace

// Tokens count upwards, so an old token does not remove a later handler, and the map ordered by
// token makes handlers run in the order they subscribed.
int PurchaseResultEvent::Subscribe(Handler handler) {
    const int token = next_++;
    handlers_[token] = std::move(handler);
    return token;
}

// A token that is unknown or already removed is ignored.
void PurchaseResultEvent::Unsubscribe(int token) {
    handlers_.erase(token);
}

void PurchaseResultEvent::Raise(int id) {
    // A handler may unsubscribe (itself or others) while the event runs.
    std::map<int, Handler> now = handlers_;
    // Looping over the copy keeps the iteration valid, while the lookup in the live map skips a
    // handler that an earlier one has just removed. A handler added during the event is first
    // called at the next one.
    for (auto& [token, handler] : now)
        if (handlers_.count(token) && handler) handler(id);
}

void Purchaser::Reflect(TypeBuilder<Purchaser>& t) {
    t.Field("item1", &Purchaser::item1)
        .Field("item2", &Purchaser::item2)
        .Field("item3", &Purchaser::item3)
        .Field("removeAds", &Purchaser::removeAds);
    t.Method("BuyItem1", &Purchaser::BuyItem1)
        .Method("BuyItem2", &Purchaser::BuyItem2)
        .Method("BuyItem3", &Purchaser::BuyItem3)
        .Method("BuyRemoveAds", &Purchaser::BuyRemoveAds)
        .Method("BuyConsumable", &Purchaser::BuyConsumable)
        .Method("BuyNonConsumable", &Purchaser::BuyNonConsumable)
        .Method("BuySubscription", &Purchaser::BuySubscription)
        .Method("RestorePurchases", &Purchaser::RestorePurchases);
}

// Both references are weak, so this can turn false again once the store objects are released
// elsewhere.
bool Purchaser::IsInitialized() {
    return !m_StoreController.expired() && !m_StoreExtensionProvider.expired();
}

void Purchaser::Awake() {
    const ServiceSettings& s = PlatformServices::Current().settings();
    // These three ids are always taken from the settings, unlike the item ids below, which keep a
    // value set on the component.
    kProductIDConsumable = s.ProductId("kProductIDConsumable");
    kProductIDNonConsumable = s.ProductId("kProductIDNonConsumable");
    kProductIDSubscription = s.ProductId("kProductIDSubscription");
    // A store without an entry gives an empty string, which Catalogue reads as no id of its own
    // for that store.
    auto store = [&](const char* name) {
        auto it = s.subscriptionStoreIds.find(name);
        return it == s.subscriptionStoreIds.end() ? std::string() : it->second;
    };
    kProductNameAppleSubscription = store("AppleAppStore");
    kProductNameGooglePlaySubscription = store("GooglePlay");
    item1 = OrSetting(item1, "item1");
    item2 = OrSetting(item2, "item2");
    item3 = OrSetting(item3, "item3");
    removeAds = OrSetting(removeAds, "removeAds");
}

void Purchaser::Start() {
    Instance = this;
    // Keeps the object through scene changes, so an answer from the store that arrives after one
    // still finds the component.
    scene().DontDestroyOnLoad(gameObject());
    // If the store objects are already there, no second listener is registered.
    if (!IsInitialized()) InitializePurchasing();
}

std::vector<ProductDefinition> Purchaser::Catalogue() const {
    ProductDefinition subscription{kProductIDSubscription, ProductType::Subscription, {}};
    // An entry is added only for a store that has an id; otherwise an empty string would be
    // registered as the product's id there.
    if (!kProductNameAppleSubscription.empty())
        subscription.storeSpecificIds["AppleAppStore"] = kProductNameAppleSubscription;
    if (!kProductNameGooglePlaySubscription.empty())
        subscription.storeSpecificIds["GooglePlay"] = kProductNameGooglePlaySubscription;
    return {
        {kProductIDConsumable, ProductType::Consumable, {}},
        {item1, ProductType::Consumable, {}},
        {item2, ProductType::Consumable, {}},
        {item3, ProductType::Consumable, {}},
        {kProductIDNonConsumable, ProductType::NonConsumable, {}},
        {removeAds, ProductType::NonConsumable, {}},
        subscription,
    };
}

// Until OnInitialized has been called back, buy and restore requests are refused with a warning.
void Purchaser::InitializePurchasing() {
    PlatformServices::Current().purchasing().Initialize(
        std::make_shared<ListenerForwarder>(Handle<Purchaser>(this)), Catalogue());
}

void Purchaser::BuyItem1() {
    BuyProductID(item1);
}
void Purchaser::BuyItem2() {
    BuyProductID(item2);
}
void Purchaser::BuyItem3() {
    BuyProductID(item3);
}
void Purchaser::BuyRemoveAds() {
    BuyProductID(removeAds);
}
void Purchaser::BuyConsumable() {
    BuyProductID(kProductIDConsumable);
}
void Purchaser::BuyNonConsumable() {
    BuyProductID(kProductIDNonConsumable);
}
void Purchaser::BuySubscription() {
    BuyProductID(kProductIDSubscription);
}

void Purchaser::BuyProductID(const std::string& productId) {
    // Locking keeps the controller alive to the end of this call, even if its owner releases it
    // meanwhile; the product pointer below is used under the same protection.
    std::shared_ptr<IStoreController> controller = m_StoreController.lock();
    if (!controller || m_StoreExtensionProvider.expired()) {
        Log::Warning("BuyProductID FAIL. Not initialized.");
        return;
    }
    const Product* product = controller->WithID(productId);
    if (product && product->availableToPurchase) {
        Log::Info("Purchasing product asychronously: '" + product->definition.id + "'");
        controller->InitiatePurchase(*product);
    } else {
        Log::Warning(
            "BuyProductID: FAIL. Not purchasing product, either is not found or is not available for "
            "purchase");
    }
}

void Purchaser::RestorePurchases() {
    std::shared_ptr<IExtensionProvider> extensions = m_StoreExtensionProvider.lock();
    if (!extensions || m_StoreController.expired()) {
        Log::Warning("RestorePurchases FAIL. Not initialized.");
        return;
    }
    const RuntimePlatform platform = PlatformServices::Current().purchasing().platform();
    // Restoring goes through the Apple extension, so other platforms stop here, before it is asked
    // for.
    if (platform != RuntimePlatform::IPhonePlayer && platform != RuntimePlatform::OSXPlayer) {
        Log::Warning(std::string("RestorePurchases FAIL. Not supported on this platform. Current = ") +
                     ToString(platform));
        return;
    }
    Log::Info("RestorePurchases started ...");
    // The flag is only logged; restored products come back through ProcessPurchase just like new
    // ones. The callback captures nothing, so it may run after this component is gone.
    extensions->AppleExtensions().RestoreTransactions([](bool result) {
        Log::Info(std::string("RestorePurchases continuing: ") + (result ? "True" : "False") +
                  ". If no further messages, no purchases available to restore.");
    });
}

void Purchaser::OnInitialized(std::shared_ptr<IStoreController> controller,
                              std::shared_ptr<IExtensionProvider> extensions) {
    Log::Info("OnInitialized: PASS");
    // Stored as weak references: the component does not prolong the life of the store objects, and
    // each request has to check that they still exist.
    m_StoreController = controller;
    m_StoreExtensionProvider = extensions;
}

// Nothing is retried from here; the store references stay as they were.
void Purchaser::OnInitializeFailed(InitializationFailureReason reason) {
    Log::Warning(std::string("OnInitializeFailed InitializationFailureReason:") + ToString(reason));
}

PurchaseProcessingResult Purchaser::ProcessPurchase(const PurchaseEvent& e) {
    const std::string& id = e.purchasedProduct.definition.id;
    auto pass = [&] { Log::Info("ProcessPurchase: PASS. Product: '" + id + "'"); };
    // In catalogue order: the first match decides.
    if (!id.empty() && id == kProductIDConsumable) {
        pass();
        // Handlers run inside Raise, so the grant is done before the store is told that the
        // purchase is complete.
        iAPResult.Raise(1);
    } else if (!id.empty() && id == item1) {
        pass();
        // The same number as for the product above, so handlers cannot tell the two apart and
        // grant the same for both.
        iAPResult.Raise(1);
    } else if (!id.empty() && id == item2) {
        pass();
        iAPResult.Raise(2);
    } else if (!id.empty() && id == item3) {
        pass();
        iAPResult.Raise(3);
    } else if (!id.empty() && id == kProductIDNonConsumable) {
        pass();
    } else if (!id.empty() && id == removeAds) {
        // Setting a flag gives the same state however often it is done, so a restored purchase can
        // pass through here again.
        GlobalValue::SetRemoveAds(true);
        pass();
        Log::Info("Ads removed");
    } else if (!id.empty() && id == kProductIDSubscription) {
        pass();
    } else {
        Log::Warning("ProcessPurchase: FAIL. Unrecognized product: '" + id + "'");
    }
    // Never held pending: the grant above is final.
    return PurchaseProcessingResult::Complete;
}

// Only logged: iAPResult is not raised, so a subscriber waiting for a purchase gets no signal when
// it fails.
void Purchaser::OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) {
    Log::Warning("OnPurchaseFailed: FAIL. Product: '" + product.storeSpecificId +
                 "', PurchaseFailureReason: " + ToString(reason));
}

}  // namespace ms
