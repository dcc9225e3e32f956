/*
 * Acts as a store driven by a JSON script. One shared State holds the products, the scripted
 * outcomes and the record of calls, and is itself the store controller and the Apple extensions
 * that the listener receives. Calls note themselves in the record and post their answer to the
 * main-thread queue, tied to the State by a weak pointer. Initialize has to come first, since it
 * stores the listener and builds the products that later answers look up.
 */
#include "platform/services/ScriptedPurchasingService.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/services/MainThreadQueue.h"
#include "platform/services/StoreCatalogue.h"

namespace ms {

// Posted work uses weak_from_this, so a State must be owned by a shared pointer, as the service's
// constructor arranges.
struct ScriptedPurchasingService::State : IStoreController,
                                          IExtensionProvider,
                                          IAppleExtensions,
                                          std::enable_shared_from_this<State> {
    explicit State(MainThreadQueue& q) : queue(q) {}

    MainThreadQueue& queue;
    std::shared_ptr<IStoreListener> listener;
    StoreProducts products;
    Record record;
    std::deque<Purchase> purchases;
    std::vector<std::string> missing;
    std::vector<std::string> unavailable;
    bool initFails = false;
    InitializationFailureReason initReason = InitializationFailureReason::PurchasingUnavailable;
    RuntimePlatform runtime = RuntimePlatform::Android;
    bool restoreResult = true;
    std::vector<std::string> restored;

    const Product* WithID(const std::string& id) const override { return products.Find(id); }

    void InitiatePurchase(const Product& product) override {
        record.purchasesStarted.push_back(product.definition.id);
        // A default Purchase is Complete, so once the script is used up each further purchase
        // completes. The entry is taken at the call, not at delivery: two purchases started in one
        // frame get the first and the second entry, in that order.
        Purchase next;
        if (!purchases.empty()) {
            next = purchases.front();
            purchases.pop_front();
        }
        // Copied because the answer runs later, when the caller's reference may no longer be
        // valid.
        Product p = product;
        queue.Post(weak_from_this(), [this, p, next] {
            if (!listener) return;
            switch (next.result) {
                case Purchase::Result::Complete:
                    Process(PurchaseEvent{p, false});
                    break;
                case Purchase::Result::Fail:
                    listener->OnPurchaseFailed(p, next.reason);
                    break;
                case Purchase::Result::None:
                    break;
            }
        });
    }

    // Uses the listener without a check, so both callers test it first. What the listener returns
    // goes into the record in order of delivery.
    void Process(const PurchaseEvent& e) { record.processed.push_back(listener->ProcessPurchase(e)); }

    IAppleExtensions& AppleExtensions() override { return *this; }

    void RestoreTransactions(std::function<void(bool result)> done) override {
        ++record.restores;
        queue.Post(weak_from_this(), [this, done] {
            // Ids the store does not hold, such as those removed as missing, are passed over. The
            // list and the result are read here, so a SetRestore made before this runs still
            // counts. Without a listener no product is delivered, but done is still called.
            if (listener)
                for (const std::string& id : restored)
                    if (const Product* p = products.Find(id)) Process(PurchaseEvent{*p, true});
            if (done) done(restoreResult);
        });
    }
};

namespace {
// A key that is absent or not a list gives an empty result, and entries that are not strings are
// dropped without a message.
std::vector<std::string> Strings(const nlohmann::json& script, const char* key) {
    std::vector<std::string> out;
    if (script.contains(key) && script[key].is_array())
        for (const auto& v : script[key])
            if (v.is_string()) out.push_back(v.get<std::string>());
    return out;
}
}  // namespace

ScriptedPurchasingService::ScriptedPurchasingService(MainThreadQueue& queue, const nlohmann::json& script)
    : state_(std::make_shared<State>(queue)) {
    State& s = *state_;
    const std::string init = script.value("initialize", std::string("ok"));
    // Any word but "ok" makes initialization fail; an unknown reason is logged and the failure
    // stands.
    if (init != "ok") {
        s.initFails = true;
        if (!ParseInitFailureReason(init, s.initReason))
            Log::Error("scripted purchasing: 'initialize' should be \"ok\" or a failure reason, not \"" +
                       init + "\"");
    }
    const std::string platform = script.value("platform", std::string("Android"));
    if (!ParsePlatform(platform, s.runtime))
        Log::Error("scripted purchasing: 'platform' \"" + platform + "\" is not a known platform");
    s.missing = Strings(script, "missing");
    s.unavailable = Strings(script, "unavailable");
    if (script.contains("purchases") && script["purchases"].is_array()) {
        for (size_t i = 0; i < script["purchases"].size(); ++i) {
            const auto& j = script["purchases"][i];
            const std::string where = "scripted purchasing: purchases[" + std::to_string(i) + "]";
            Purchase p;
            // An entry that is not an object gets an empty result, which no branch accepts, so it
            // reaches the error below without j.value being called on it.
            const std::string result = j.is_object() ? j.value("result", std::string("complete")) : "";
            if (result == "complete") {
                p.result = Purchase::Result::Complete;
            } else if (result == "none") {
                p.result = Purchase::Result::None;
            } else if (result == "fail") {
                p.result = Purchase::Result::Fail;
                const std::string reason = j.value("reason", std::string("Unknown"));
                // An unknown reason is only logged: the entry stays in the queue as a failed
                // purchase.
                if (!ParseFailureReason(reason, p.reason))
                    Log::Error(where + ".reason \"" + reason + "\" is unknown");
            } else {
                Log::Error(where + ".result should be \"complete\", \"fail\" or \"none\"");
                // Leaving the entry out moves the later ones up: with a bad purchases[0], the
                // first purchase gets purchases[1].
                continue;
            }
            s.purchases.push_back(p);
        }
    }
    if (script.contains("restore") && script["restore"].is_object()) {
        s.restoreResult = script["restore"].value("result", true);
        s.restored = Strings(script["restore"], "products");
    }
}

ScriptedPurchasingService::~ScriptedPurchasingService() = default;

void ScriptedPurchasingService::Initialize(std::shared_ptr<IStoreListener> listener,
                                           const std::vector<ProductDefinition>& catalogue) {
    State& s = *state_;
    ++s.record.initializations;
    s.record.catalogue = catalogue;
    s.listener = std::move(listener);
    s.products.Build(catalogue);
    // The script is applied after Build, which supplies the products to change. Removal goes
    // first, so an id in both lists is simply absent when the unavailable ones are looked up.
    for (const std::string& id : s.missing) s.products.Remove(id);
    for (const std::string& id : s.unavailable)
        if (Product* p = s.products.Find(id)) p->availableToPurchase = false;
    // Weak, so that a queued answer does not keep the State alive once the service is gone.
    std::weak_ptr<State> self = state_;
    s.queue.Post(self, [self] {
        auto state = self.lock();
        if (!state->listener) return;
        // Read when the answer runs, so a SetInitFailure made after Initialize but before the
        // answer still decides it.
        if (state->initFails)
            state->listener->OnInitializeFailed(state->initReason);
        else
            state->listener->OnInitialized(state, state);
    });
}

RuntimePlatform ScriptedPurchasingService::platform() const {
    return state_->runtime;
}

// Goes behind the entries still left from the script.
void ScriptedPurchasingService::Push(Purchase purchase) {
    state_->purchases.push_back(purchase);
}

void ScriptedPurchasingService::SetPlatform(RuntimePlatform platform) {
    state_->runtime = platform;
}

void ScriptedPurchasingService::SetInitFailure(bool fails, InitializationFailureReason reason) {
    state_->initFails = fails;
    state_->initReason = reason;
}

void ScriptedPurchasingService::SetRestore(bool result, std::vector<std::string> products) {
    state_->restoreResult = result;
    state_->restored = std::move(products);
}

const ScriptedPurchasingService::Record& ScriptedPurchasingService::record() const {
    return state_->record;
}

}  // namespace ms
