#pragma once
// The in-app purchase service: initialised once with a product catalogue and a listener,
// it reports the initialisation, delivers completed purchases (new or restored) through
// ProcessPurchase and failures through OnPurchaseFailed. A real adapter wraps the store's
// billing library; LocalPurchasingService and ScriptedPurchasingService are built in.
//
// Contract for implementations:
// - Every listener call comes on the frame thread and never inside the call that caused
//   it (post through MainThreadQueue): purchases are asynchronous.
// - A catalogue id listed twice is registered once (the first entry counts).
// - A purchase answered kPending by the listener is delivered again at the next start.
// - The controller and extensions handed to OnInitialized live as long as the service;
//   the listener keeps them as weak references.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ms {

enum class ProductType { Consumable, NonConsumable, Subscription };

struct ProductDefinition {
    std::string id;
    ProductType type = ProductType::Consumable;
    // Store name ("AppleAppStore", "GooglePlay") -> the id that store knows it by.
    std::map<std::string, std::string> storeSpecificIds;
};

struct Product {
    ProductDefinition definition;
    std::string storeSpecificId;
    bool availableToPurchase = true;
    std::string title;  // for a confirmation screen
    std::string price;  // localised price text
};

struct PurchaseEvent {
    Product purchasedProduct;
    bool restored = false;
};

enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };
enum class PurchaseFailureReason {
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    SignatureInvalid,
    UserCancelled,
    PaymentDeclined,
    DuplicateTransaction,
    Unknown
};
enum class PurchaseProcessingResult { Complete, Pending };

// What the restore operation depends on.
enum class RuntimePlatform { Android, IPhonePlayer, OSXPlayer, LinuxPlayer, WindowsPlayer, Other };

const char* ToString(InitializationFailureReason reason);
const char* ToString(PurchaseFailureReason reason);
const char* ToString(RuntimePlatform platform);
// Names as data writes them ("UserCancelled"); false when unknown.
bool ParseFailureReason(const std::string& name, PurchaseFailureReason& out);
bool ParseInitFailureReason(const std::string& name, InitializationFailureReason& out);
bool ParsePlatform(const std::string& name, RuntimePlatform& out);

class IStoreController {
  public:
    virtual ~IStoreController() = default;
    // By catalogue id; null when the store has no such product.
    virtual const Product* WithID(const std::string& productId) const = 0;
    virtual void InitiatePurchase(const Product& product) = 0;
};

// Apple's stores restore non-consumables on request; other stores deliver them at start.
class IAppleExtensions {
  public:
    virtual ~IAppleExtensions() = default;
    // `done(result)` once the store answered; restored products arrive through ProcessPurchase first.
    virtual void RestoreTransactions(std::function<void(bool result)> done) = 0;
};

class IExtensionProvider {
  public:
    virtual ~IExtensionProvider() = default;
    virtual IAppleExtensions& AppleExtensions() = 0;
};

class IStoreListener {
  public:
    virtual ~IStoreListener() = default;
    virtual void OnInitialized(std::shared_ptr<IStoreController> controller,
                               std::shared_ptr<IExtensionProvider> extensions) = 0;
    virtual void OnInitializeFailed(InitializationFailureReason reason) = 0;
    virtual PurchaseProcessingResult ProcessPurchase(const PurchaseEvent& e) = 0;
    virtual void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) = 0;
};

class IPurchasingService {
  public:
    virtual ~IPurchasingService() = default;
    // The answer comes later through the listener (OnInitialized or OnInitializeFailed).
    virtual void Initialize(std::shared_ptr<IStoreListener> listener,
                            const std::vector<ProductDefinition>& catalogue) = 0;
    virtual RuntimePlatform platform() const = 0;
};

}  // namespace ms
