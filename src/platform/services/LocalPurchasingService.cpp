/*
 * Plays the part of a store without charging anything. Initialize fills the products and posts the
 * ready notice; a purchase then opens a confirmation screen, and its answer reaches the listener
 * through the queue as a purchase or a failure. The shared State is both the controller and the
 * extension provider given to the listener, and `busy` limits it to one open confirmation at a
 * time. Purchases answered Pending are kept and offered again after the next Initialize.
 */
#include "platform/services/LocalPurchasingService.h"

#include "platform/log/Log.h"
#include "platform/scene/Scene.h"
#include "platform/services/LocalScreens.h"
#include "platform/services/MainThreadQueue.h"
#include "platform/services/StoreCatalogue.h"
#include "platform/text/TextTable.h"
#include "platform/ui/Text.h"

namespace ms {

// Must be owned by a shared_ptr, since shared_from_this() needs one. The listener receives shared
// pointers to it and may hold them longer than the service lives.
struct LocalPurchasingService::State : IStoreController,
                                       IExtensionProvider,
                                       IAppleExtensions,
                                       std::enable_shared_from_this<State> {
    State(MainThreadQueue& q, std::map<std::string, LocalProductInfo> info, std::string prefab)
        : queue(q), productInfo(std::move(info)), screenPrefab(std::move(prefab)) {}

    MainThreadQueue& queue;
    std::map<std::string, LocalProductInfo> productInfo;
    std::string screenPrefab;
    StoreProducts products;
    std::shared_ptr<IStoreListener> listener;
    Handle<GameObject> screen;
    // Held in memory only, so the list ends with this State.
    std::vector<PurchaseEvent> pending;  // answered Pending by the game
    bool busy = false;

    const Product* WithID(const std::string& id) const override { return products.Find(id); }

    void InitiatePurchase(const Product& product) override {
        std::weak_ptr<State> self = shared_from_this();
        if (busy) {
            // The task runs after this call has returned, so it takes a copy of the product
            // instead of the caller's reference.
            Product p = product;
            queue.Post(self, [this, p] {
                if (listener) listener->OnPurchaseFailed(p, PurchaseFailureReason::ExistingPurchasePending);
            });
            return;
        }
        GameObject* shown = SpawnServiceScreen(screenPrefab, "purchase confirmation");
        auto* view = shown ? shown->GetComponent<LocalPurchaseScreen>() : nullptr;
        if (!view) {
            // A screen without the expected component could never give an answer, so it is removed
            // and the purchase fails at once.
            if (shown) shown->scene().Destroy(shown);
            Product p = product;
            queue.Post(self, [this, p] {
                if (listener) listener->OnPurchaseFailed(p, PurchaseFailureReason::PurchasingUnavailable);
            });
            return;
        }
        // Set only when a usable screen is up, so the failure paths above never block a later
        // purchase.
        busy = true;
        screen = shown;
        if (Text* t = view->titleText.Get()) t->text = product.title;
        // An empty price shows the label for a free product; otherwise the price fills {0} and the
        // label adds that nothing is charged.
        if (Text* t = view->priceText.Get())
            t->text = product.price.empty() ? "免费（本地版本）"
                                            : TrFormat("{0}（本地版本，不会扣费）", {product.price});
        Product p = product;
        // The screen holds only a weak pointer, so an answer given after the State is gone does
        // nothing.
        view->answer = [self, p](bool bought) {
            auto state = self.lock();
            if (!state) return;
            // Cleared before the result is delivered, so the listener can start the next purchase
            // from its own callback.
            state->busy = false;
            state->screen = {};
            // The answer goes out on the next frame, as a store's would.
            state->queue.Post(self, [s = state.get(), p, bought] {
                if (!s->listener) return;
                if (!bought) {
                    s->listener->OnPurchaseFailed(p, PurchaseFailureReason::UserCancelled);
                    return;
                }
                PurchaseEvent e{p, false};
                if (s->listener->ProcessPurchase(e) == PurchaseProcessingResult::Pending)
                    s->pending.push_back(e);
            });
        };
    }

    IAppleExtensions& AppleExtensions() override { return *this; }

    // Restores nothing and reports success through the queue; an empty callback is allowed.
    void RestoreTransactions(std::function<void(bool result)> done) override {
        queue.Post(weak_from_this(), [done] {
            if (done) done(true);
        });
    }
};

LocalPurchasingService::LocalPurchasingService(MainThreadQueue& queue,
                                               std::map<std::string, LocalProductInfo> products,
                                               std::string screenPrefab)
    : state_(std::make_shared<State>(queue, std::move(products), std::move(screenPrefab))) {}

LocalPurchasingService::~LocalPurchasingService() {
    if (GameObject* screen = state_->screen.Get()) {
        // state_ is still alive here, so the screen could still deliver an answer while closing;
        // clearing the callback stops that.
        if (auto* view = screen->GetComponent<LocalPurchaseScreen>()) view->answer = nullptr;
        // A screen already on its way out is not destroyed a second time.
        if (!screen->IsBeingDestroyed()) screen->scene().Destroy(screen);
    }
}

void LocalPurchasingService::Initialize(std::shared_ptr<IStoreListener> listener,
                                        const std::vector<ProductDefinition>& catalogue) {
    State& s = *state_;
    s.listener = std::move(listener);
    s.products.Build(catalogue);
    for (const Product& p : s.products.all()) {
        // all() is read as const here, so the product is looked up again by id to get one that can
        // be changed.
        Product* product = s.products.Find(p.definition.id);
        auto info = s.productInfo.find(p.definition.id);
        // A product without local info keeps what Build gave it.
        if (info == s.productInfo.end()) continue;
        // An empty title keeps the catalogue's own, while the price is taken over even when empty.
        if (!info->second.title.empty()) product->title = info->second.title;
        product->price = info->second.price;
    }
    std::weak_ptr<State> self = state_;
    s.queue.Post(self, [self] {
        auto state = self.lock();
        if (!state->listener) return;
        // The same State is passed for both roles, controller and extension provider.
        state->listener->OnInitialized(state, state);
        std::vector<PurchaseEvent> again;
        // Swapped out first: a purchase answered Pending again goes into the fresh list, so the
        // loop neither changes what it walks over nor offers it twice in one round.
        again.swap(state->pending);
        for (const PurchaseEvent& e : again)
            if (state->listener->ProcessPurchase(e) == PurchaseProcessingResult::Pending)
                state->pending.push_back(e);
    });
}

RuntimePlatform LocalPurchasingService::platform() const {
    return CurrentRuntimePlatform();
}

}  // namespace ms
