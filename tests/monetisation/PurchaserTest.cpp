/*
 * Checks in-app purchases against a scripted store whose answers come from JSON. The Shop fixture
 * starts an engine with one Purchaser, collects the ids it publishes and captures the log.
 * Initialisation and purchases are both answered in a later frame, so the tests make a call, step
 * the engine, and then compare the log, the store's record and the saved values.
 */
#include <gtest/gtest.h>

#include "core/GlobalValue.h"
#include "core/ResetData.h"
#include "monetisation/Purchaser.h"
#include "platform/log/Log.h"
#include "platform/resources/Paths.h"
#include "platform/scene/Scene.h"
#include "platform/services/ScriptedPurchasingService.h"
#include "platform/services/ServiceTestSupport.h"
#include "platform/settings/SettingsStore.h"
#include "support/TestEngine.h"

namespace ms {
namespace {

using json = nlohmann::json;

struct Shop {
    test::TestEngine engine;
    PlatformServices& services;
    Purchaser* purchaser;
    std::vector<int> results;
    int token = 0;
    LogCapture log;

    // The store script is handed over before the Purchaser is created, because the members are
    // initialised in the order they are declared. With initialise false no frame runs, which lets
    // a test act before the store is ready.
    explicit Shop(const json& store = json::object(), bool initialise = true)
        : services(test::ScriptedServices({{"purchasing", store}})),
          purchaser(engine.scene().CreateGameObject("Purchaser")->AddComponent<Purchaser>()) {
        token = Purchaser::iAPResult.Subscribe([this](int id) { results.push_back(id); });
        Log::SetQuiet(true);
        if (initialise) engine.Step(2);  // first frame, then the store's answer
    }
    ~Shop() {
        // The event is static and the handler holds this Shop's address, so it has to be removed
        // before the Shop goes away.
        Purchaser::iAPResult.Unsubscribe(token);
        Log::SetQuiet(false);
    }
    ScriptedPurchasingService& store() { return *services.scriptedPurchasing(); }
};

TEST(Purchaser, BuyingBeforeInitialisationStartsNothing) {
    Shop shop(json::object(), false);
    // The two refusals cover both waiting states: initialisation not yet asked for, and asked for
    // but unanswered. Once the store is ready nothing has been started, so refused purchases are
    // not queued for later.
    shop.purchaser->BuyItem1();  // before its first frame
    shop.engine.Step();          // first frame: initialisation asked, not yet answered
    shop.purchaser->BuyRemoveAds();
    EXPECT_EQ(shop.log.CountContaining("BuyProductID FAIL. Not initialized."), 2);
    shop.engine.Step();
    EXPECT_TRUE(Purchaser::IsInitialized());
    EXPECT_TRUE(shop.log.Contains("OnInitialized: PASS"));
    EXPECT_TRUE(shop.store().record().purchasesStarted.empty());
}

TEST(Purchaser, RegistersTheCatalogueInOrderFromTheSettings) {
    Shop shop;
    std::vector<std::string> ids;
    std::vector<ProductType> types;
    for (const ProductDefinition& d : shop.store().record().catalogue) {
        ids.push_back(d.id);
        types.push_back(d.type);
    }
    using T = ProductType;
    // coin_pack1 is listed twice, and the order counts because the test compares whole lists. The
    // subscription comes last, which is why back() below finds the entry with two store-specific
    // ids.
    EXPECT_EQ(ids, (std::vector<std::string>{"coin_pack1", "coin_pack1", "coin_pack2", "coin_pack3",
                                             "nonconsumable", "remove_ads", "subscription"}));
    EXPECT_EQ(types, (std::vector<T>{T::Consumable, T::Consumable, T::Consumable, T::Consumable,
                                     T::NonConsumable, T::NonConsumable, T::Subscription}));
    EXPECT_EQ(shop.store().record().catalogue.back().storeSpecificIds.size(), 2u);
    // A second Purchaser (another scene) does not initialise again.
    shop.engine.scene().CreateGameObject("Again")->AddComponent<Purchaser>();
    shop.engine.Step(2);
    EXPECT_EQ(shop.store().record().initializations, 1);
}

TEST(Purchaser, EachProductGrantsWhatItShould) {
    struct Case {
        const char* what;
        void (Purchaser::*buy)();
        std::vector<int> results;
        bool adsRemoved;
    };
    // Only the coin packs publish a result; ad removal shows in the saved flag instead. The
    // template consumable reports 1, just like coin pack 1. The non-consumable row runs after ad
    // removal and expects the flag to be false, so saved values must not carry over from one Shop
    // to the next.
    const Case cases[] = {
        {"coin pack 1", &Purchaser::BuyItem1, {1}, false},
        {"coin pack 2", &Purchaser::BuyItem2, {2}, false},
        {"coin pack 3", &Purchaser::BuyItem3, {3}, false},
        {"template consumable", &Purchaser::BuyConsumable, {1}, false},
        {"remove ads", &Purchaser::BuyRemoveAds, {}, true},
        {"non-consumable", &Purchaser::BuyNonConsumable, {}, false},
        {"subscription", &Purchaser::BuySubscription, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Shop shop;
        GlobalValue::SetSavedCoins(40);
        (shop.purchaser->*c.buy)();
        // Checked before the step: the call itself must not deliver anything.
        EXPECT_TRUE(shop.results.empty()) << "purchases are asynchronous";
        shop.engine.Step();
        EXPECT_EQ(shop.results, c.results);
        EXPECT_EQ(GlobalValue::RemoveAds(), c.adsRemoved);
        EXPECT_EQ(GlobalValue::SavedCoins(), 40) << "coins are the shop row's to add";
        EXPECT_EQ(shop.log.CountContaining("ProcessPurchase: PASS. Product: '"), 1);
        EXPECT_EQ(shop.log.Contains("Ads removed"), c.adsRemoved);
        EXPECT_TRUE(shop.log.Contains("Purchasing product asychronously: '"));
        EXPECT_EQ(shop.store().record().processed,
                  std::vector<PurchaseProcessingResult>{PurchaseProcessingResult::Complete});
    }
}

TEST(Purchaser, FailuresAreOnlyLogged) {
    struct Case {
        const char* what;
        json store;
        const char* line;
        bool started;
    };
    // Every row buys coin pack 2. Only the declined payment reaches the store, so only that row
    // counts a started purchase; the others are stopped beforehand, either because the product
    // cannot be bought or because initialisation failed.
    const Case cases[] = {
        {"payment declined",
         {{"purchases", json::array({{{"result", "fail"}, {"reason", "PaymentDeclined"}}})}},
         "OnPurchaseFailed: FAIL. Product: 'coin_pack2', PurchaseFailureReason: PaymentDeclined",
         true},
        {"not available",
         {{"unavailable", json::array({"coin_pack2"})}},
         "BuyProductID: FAIL. Not purchasing product, either is not found or is not available for purchase",
         false},
        {"unknown to the store",
         {{"missing", json::array({"coin_pack2"})}},
         "BuyProductID: FAIL. Not purchasing product, either is not found or is not available for purchase",
         false},
        {"store unavailable",
         {{"initialize", "PurchasingUnavailable"}},
         "BuyProductID FAIL. Not initialized.",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Shop shop(c.store);
        shop.purchaser->BuyItem2();
        shop.engine.Step();
        EXPECT_TRUE(shop.log.Contains(c.line));
        EXPECT_TRUE(shop.results.empty());
        EXPECT_EQ(shop.store().record().purchasesStarted.size(), c.started ? 1u : 0u);
        EXPECT_FALSE(GlobalValue::RemoveAds());
    }
    // The two frames run by the constructor are enough for the refusal to arrive, so no further
    // step is needed.
    Shop failed(json{{"initialize", "AppNotKnown"}});
    EXPECT_TRUE(failed.log.Contains("OnInitializeFailed InitializationFailureReason:AppNotKnown"));
    EXPECT_FALSE(Purchaser::IsInitialized());
}

TEST(Purchaser, UnknownProductsAreRefusedButCompleted) {
    Shop shop;
    Product stray;
    stray.definition.id = "gem_pack";
    // Calls the handler directly with an id outside the catalogue. It publishes no result, yet
    // still answers Complete.
    EXPECT_EQ(shop.purchaser->ProcessPurchase({stray, false}), PurchaseProcessingResult::Complete);
    EXPECT_TRUE(shop.log.Contains("ProcessPurchase: FAIL. Unrecognized product: 'gem_pack'"));
    EXPECT_TRUE(shop.results.empty());
}

TEST(Purchaser, RestoreOnlyWhereTheStoreSupportsIt) {
    struct Case {
        const char* platform;
        const char* line;
        bool adsRemoved;
    };
    // adsRemoved also stands for whether the platform supports restoring: on Android the store is
    // never asked, so its restore count stays 0 and the scripted remove_ads product is not
    // delivered. On the other two, the restored product sets the same flag as a purchase.
    const Case cases[] = {
        {"Android", "RestorePurchases FAIL. Not supported on this platform. Current = Android", false},
        {"IPhonePlayer",
         "RestorePurchases continuing: True. If no further messages, no purchases available to restore.",
         true},
        {"OSXPlayer", "RestorePurchases started ...", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.platform);
        Shop shop(json{{"platform", c.platform},
                       {"restore", {{"result", true}, {"products", json::array({"remove_ads"})}}}});
        shop.purchaser->RestorePurchases();
        shop.engine.Step();
        EXPECT_TRUE(shop.log.Contains(c.line));
        EXPECT_EQ(GlobalValue::RemoveAds(), c.adsRemoved);
        EXPECT_EQ(shop.store().record().restores, c.adsRemoved ? 1 : 0);
    }
    // Without a first frame the refusal is logged during the call itself.
    Shop early(json::object(), false);
    early.purchaser->RestorePurchases();
    EXPECT_TRUE(early.log.Contains("RestorePurchases FAIL. Not initialized."));
}

TEST(Purchaser, BoughtAdRemovalSurvivesAProgressReset) {
    Shop shop;
    // Gives the reset a saved value to delete, so that the missing Coins key below shows it did
    // its work.
    GlobalValue::SetSavedCoins(777);
    shop.purchaser->BuyRemoveAds();
    shop.engine.Step();
    ASSERT_TRUE(GlobalValue::RemoveAds());
    // The reset reloads the scene: give it a small scene file to load.
    const std::filesystem::path saved = Paths::DataDir();
    Paths::SetDataDir(MOONSTEP_TEST_DATA);
    shop.engine.engine().scenes().SetRegistry({{"Test", "core/EmptyScene.json"}});
    shop.engine.scene().CreateGameObject("Settings")->AddComponent<ResetData>()->Reset();
    // The flag is checked twice: straight after the reset has cleared the settings, and again once
    // the reloaded scene is in place.
    EXPECT_TRUE(GlobalValue::RemoveAds());
    EXPECT_FALSE(shop.engine.engine().settings().HasKey("Coins"));
    // The bound is a safety net for the background load, not a measurement.
    for (int i = 0; i < 500 && shop.engine.engine().scenes().switches() == 0; ++i) shop.engine.Step();
    Paths::SetDataDir(saved);
    EXPECT_TRUE(GlobalValue::RemoveAds());
}

}  // namespace
}  // namespace ms
