/*
 * Tests the queue that carries work to the main thread, the reading of the service settings, the
 * choice of provider, and the local compliance, rewarded-video and purchasing services. The tests
 * of the local services switch a fresh engine to them, make a call, then step the engine so that
 * the answer arrives. Two journals act as listeners and record callbacks as strings in order of
 * arrival, so one comparison checks both which callbacks came and their order. Screens are
 * operated by taps that go through the UI's own hit test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <thread>

#include "platform/log/Log.h"
#include "platform/resources/Paths.h"
#include "platform/services/LocalScreens.h"
#include "platform/services/MainThreadQueue.h"
#include "platform/services/PlatformServices.h"
#include "platform/services/ScriptedComplianceService.h"
#include "platform/services/ServiceTestSupport.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/Text.h"
#include "support/TestEngine.h"

namespace ms {
namespace {

TEST(MainThreadQueue, WorkRunsAtADrainNeverInsidePost) {
    MainThreadQueue queue;
    std::vector<std::string> ran;
    queue.Post([&] { ran.push_back("next"); });
    // The 2 lets two drains pass: this item is still waiting after the first and second Drain
    // below, and the third runs it.
    queue.Post([&] { ran.push_back("third"); }, 2);
    std::thread other([&] { queue.Post([&] { ran.push_back("from another thread"); }); });
    // Joining here fixes the order: the thread's item is in the queue before anything posted
    // below, so the list can be compared exactly.
    other.join();
    {
        // The owner dies at the end of this block, before any drain. The queue must therefore not
        // keep it alive, and must drop the work tied to it; "owner gone" would otherwise spoil the
        // exact comparison after the first drain.
        auto owner = std::make_shared<int>(0);
        queue.Post(owner, [&] { ran.push_back("owner gone"); });
    }
    // The outer item runs in the first drain, the one it posts only in the second. Work that keeps
    // posting work thus cannot hold a single drain for ever.
    queue.Post([&] { queue.Post([&] { ran.push_back("posted while draining"); }); });
    EXPECT_TRUE(ran.empty());
    queue.Drain();
    EXPECT_EQ(ran, (std::vector<std::string>{"next", "from another thread"}));
    queue.Drain();
    EXPECT_EQ(ran.back(), "posted while draining");
    queue.Drain();
    EXPECT_EQ(ran.back(), "third");
    // This covers the item whose owner died as well: it has to leave the queue, not merely be
    // passed over.
    EXPECT_EQ(queue.pending(), 0u);
}

// Reads the real data file, so an edit that breaks its format or drops a product role fails here.
TEST(ServiceSettings, ShippedSettingsAreCompleteAndWellFormed) {
    LogCapture log;
    ServiceSettings s = ServiceSettings::Load(Paths::DataDir() / "services.json");
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(s.provider, ServiceProvider::Local);
    EXPECT_EQ(s.adSlotId.size(), 9u);
    EXPECT_EQ(s.complianceGameId.size(), 18u);
    for (const char* role : {"kProductIDConsumable", "kProductIDNonConsumable", "kProductIDSubscription",
                             "item1", "item2", "item3", "removeAds"})
        EXPECT_FALSE(s.ProductId(role).empty()) << role;
    EXPECT_EQ(s.ProductId("item2"), "coin_pack2");
    EXPECT_EQ(s.ProductId("removeAds"), "remove_ads");
    // Resolve gives an optional, and a prefab path that leads nowhere shows up as one without a
    // value.
    for (const std::string& prefab : {s.localVideoScreen, s.localPurchaseScreen})
        EXPECT_TRUE(Paths::Resolve(prefab).has_value()) << prefab;
}

// Every case holds a single fault and leaves out all other entries, which must not be reported
// themselves. With only a bad slotId present, an extra complaint about an absent provider would
// make the count 2 instead of 1.
TEST(ServiceSettings, FaultyEntriesAreReportedOneLineEach) {
    struct Case {
        const char* what;
        nlohmann::json j;
        // Text the error line must contain so that a reader can find the entry.
        const char* line;
    };
    const Case cases[] = {
        {"slot of 8 digits", {{"rewardVideo", {{"slotId", "12345678"}}}}, "rewardVideo.slotId"},
        {"slot with a letter", {{"rewardVideo", {{"slotId", "12345678x"}}}}, "rewardVideo.slotId"},
        {"game id in capitals", {{"compliance", {{"gameId", "MOONSTEP0000000001"}}}}, "compliance.gameId"},
        {"unknown provider", {{"provider", "cloud"}}, "provider"},
        {"product id not a string", {{"purchasing", {{"productIds", {{"item1", 5}}}}}}, "productIds.item1"},
        {"negative video length", {{"rewardVideo", {{"localSeconds", -1}}}}, "localSeconds"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        // Quiet does not stop the capture, which still counts the line below.
        Log::SetQuiet(true);
        ServiceSettings::FromJson(c.j, "services.json");
        Log::SetQuiet(false);
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains(c.line));
        EXPECT_TRUE(log.Contains("services.json"));
    }
}

// The launch choice wins over the environment variable, which wins over the settings. "local" with
// "scripted" in the environment gives Local, while two empty values fall through to Local, the
// provider in the shipped settings.
TEST(PlatformServices, LaunchChoiceOverridesDataAndEnvironment) {
    const auto dir = test::MakeTempDir("moonstep-services");
    const auto script = dir / "answers.json";
    std::ofstream(script) << R"({"compliance": {"answers": [{"code": 1030}]}})";
    struct Case {
        // "FILE" is a marker for the path of the script written above, which is known only at run
        // time.
        const char* launch;
        const char* env;
        ServiceProvider expected;
        bool answersFromFile;
    };
    const Case cases[] = {
        {"", "", ServiceProvider::Local, false},
        {"", "scripted", ServiceProvider::Scripted, false},
        {"local", "scripted", ServiceProvider::Local, false},
        {"FILE", "", ServiceProvider::Scripted, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("launch '") + c.launch + "', environment '" + c.env + "'");
        // Both inputs are in place before the engine is built and its services are first asked
        // for.
        PlatformServices::SetLaunchChoice(std::string(c.launch) == "FILE" ? script.string() : c.launch);
        setenv("MOONSTEP_SERVICES", c.env, 1);
        test::TestEngine engine;
        PlatformServices& services = PlatformServices::Current();
        EXPECT_EQ(&services, &PlatformServices::Current()) << "one set of services per engine";
        EXPECT_EQ(services.provider(), c.expected);
        EXPECT_EQ(services.scriptedCompliance() != nullptr, c.expected == ServiceProvider::Scripted);
        if (c.answersFromFile) {
            int code = 0;
            // Init hands over the callback and StartUp asks the question; the answer comes with
            // the step. The code starts at 0, so 1030 can only have come from the script file.
            services.compliance().Init({}, [&](int answer, const std::string&) { code = answer; });
            services.compliance().StartUp("7");
            engine.Step();
            EXPECT_EQ(code, 1030);
        }
        // Both settings belong to the whole process, so they are cleared before the next case and
        // for the tests that follow.
        PlatformServices::SetLaunchChoice("");
        unsetenv("MOONSTEP_SERVICES");
    }
    std::filesystem::remove_all(dir);
}

TEST(LocalComplianceService, AsksForTheAgreementUntilItIsStored) {
    test::TestEngine engine;
    PlatformServices& services = PlatformServices::Current();
    services.UseLocal();
    std::vector<int> codes;
    services.compliance().Init({"moonstep0000000001"},
                               [&](int code, const std::string&) { codes.push_back(code); });
    services.compliance().StartUp("42");
    EXPECT_TRUE(codes.empty()) << "no answer inside the call";
    engine.Step();
    // The only thing that changes between the two StartUp calls: with this key stored as 1 the
    // answer goes from 1030 to 500. The test relies on a new engine starting without the key.
    engine.engine().settings().SetInt("ysxy", 1);
    services.compliance().StartUp("42");
    engine.Step();
    EXPECT_EQ(codes, (std::vector<int>{1030, 500}));
}

// Records what a rewarded video tells its listener.
struct VideoJournal : IRewardAdInteractionListener, IRewardVideoAdListener {
    // One word for each recorded callback; the arguments are dropped.
    std::vector<std::string> calls;
    // Set by the load callback and used by the test to show the video. It closes a reference cycle
    // once the journal is the ad's listener, so the test has to reset it.
    std::shared_ptr<IRewardVideoAd> ad;
    void OnAdShow() override { calls.push_back("show"); }
    void OnAdVideoBarClick() override { calls.push_back("bar"); }
    void OnAdClose() override { calls.push_back("close"); }
    void OnVideoComplete() override { calls.push_back("complete"); }
    void OnVideoSkip() override { calls.push_back("skip"); }
    void OnVideoError() override { calls.push_back("error"); }
    void OnRewardVerify(bool, int, const std::string&, int, float) override { calls.push_back("verify"); }
    void OnRewardArrived(bool, int, const std::map<std::string, std::string>&) override {
        calls.push_back("arrived");
    }
    void OnError(int, const std::string&) override { calls.push_back("load error"); }
    void OnRewardVideoAdLoad(std::shared_ptr<IRewardVideoAd> loaded) override {
        calls.push_back("loaded");
        ad = loaded;
    }
    // The cached notices leave no entry, so the expected lists do not depend on whether or when
    // they come.
    void OnRewardVideoCached() override {}
    void OnExpressRewardVideoAdLoad(std::shared_ptr<IRewardVideoAd>) override {}
    void OnRewardVideoCached(std::shared_ptr<IRewardVideoAd>) override {}
};

// Runs the same five-second video twice, each time in a new engine. Sixty steps make one second:
// the text goes from 5 to 4 after 60 of them, and 5 * 60 play the video out.
TEST(LocalRewardVideoSdk, TheScreenCountsDownAndSkipsOrCompletes) {
    for (bool skip : {false, true}) {
        SCOPED_TRACE(skip ? "skipped" : "watched to the end");
        test::TestEngine engine;
        PlatformServices& services = PlatformServices::Current();
        services.UseLocal();
        auto journal = std::make_shared<VideoJournal>();
        services.rewardVideo().CreateAdNative()->LoadRewardVideoAd({}, journal, true);
        engine.Step();
        ASSERT_TRUE(journal->ad);
        journal->ad->SetRewardAdInteractionListener(journal, true);
        journal->ad->ShowRewardVideoAd();
        engine.Step();
        GameObject* screen = test::FindNamed(engine.scene(), "LocalVideoScreen");
        ASSERT_NE(screen, nullptr);
        auto* view = screen->GetComponent<LocalVideoScreen>();
        EXPECT_EQ(view->countdownText.Get()->text, "5 秒");
        EXPECT_EQ(journal->calls, (std::vector<std::string>{"loaded", "show"}));
        if (skip) {
            engine.Step(60);
            EXPECT_EQ(view->countdownText.Get()->text, "4 秒");
            test::TapOn(engine.scene(), &screen->transform().Find("Box/Skip")->gameObject());
            // A skipped video reports neither "verify" nor "arrived", so a listener that grants
            // its reward on those gives nothing here.
            EXPECT_EQ(journal->calls, (std::vector<std::string>{"loaded", "show", "skip", "close"}));
        } else {
            EXPECT_FALSE(screen->transform().Find("Box/Close")->gameObject().activeSelf());
            engine.Step(5 * 60);
            // The reward is reported before completion, and there is no "close" yet: the screen
            // stays until its button is tapped.
            EXPECT_EQ(journal->calls,
                      (std::vector<std::string>{"loaded", "show", "verify", "arrived", "complete"}));
            test::TapOn(engine.scene(), &screen->transform().Find("Box/Close")->gameObject());
            EXPECT_EQ(journal->calls.back(), "close");
        }
        // "close" is recorded during the tap itself; this step lets the screen's removal take
        // effect.
        engine.Step();
        EXPECT_EQ(test::FindNamed(engine.scene(), "LocalVideoScreen"), nullptr) << "the screen is gone";
        journal->ad.reset();  // the ad holds the journal as its listener: no cycle left behind
    }
}

// Records what a store tells its listener.
struct StoreJournal : IStoreListener {
    std::vector<std::string> calls;
    std::shared_ptr<IStoreController> controller;
    // Handed back for every purchase; the test leaves it at Complete.
    PurchaseProcessingResult answer = PurchaseProcessingResult::Complete;
    void OnInitialized(std::shared_ptr<IStoreController> c, std::shared_ptr<IExtensionProvider>) override {
        calls.push_back("initialized");
        controller = c;
    }
    void OnInitializeFailed(InitializationFailureReason r) override {
        calls.push_back(std::string("init failed ") + ToString(r));
    }
    PurchaseProcessingResult ProcessPurchase(const PurchaseEvent& e) override {
        calls.push_back("bought " + e.purchasedProduct.definition.id);
        return answer;
    }
    void OnPurchaseFailed(const Product& p, PurchaseFailureReason r) override {
        calls.push_back("failed " + p.definition.id + " " + ToString(r));
    }
};

TEST(LocalPurchasingService, ConfirmationBuysOrCancelsOnePurchaseAtATime) {
    test::TestEngine engine;
    PlatformServices& services = PlatformServices::Current();
    services.UseLocal();
    auto journal = std::make_shared<StoreJournal>();
    // coin_pack2 is listed twice, so a repeated id must neither stop the initialization nor hide
    // the product from WithID.
    services.purchasing().Initialize(journal, {{"coin_pack2", ProductType::Consumable, {}},
                                               {"coin_pack2", ProductType::Consumable, {}},
                                               {"remove_ads", ProductType::NonConsumable, {}}});
    EXPECT_TRUE(journal->calls.empty());
    engine.Step();
    ASSERT_TRUE(journal->controller);
    const Product* pack = journal->controller->WithID("coin_pack2");
    ASSERT_NE(pack, nullptr);
    EXPECT_EQ(pack->title, "一箱金币") << "titles and prices come from the settings";

    journal->controller->InitiatePurchase(*pack);
    // The first purchase still waits for its confirmation, so this one is refused with
    // ExistingPurchasePending. The refusal must leave the open purchase alone, which is why the
    // screen below still shows the coin pack's title.
    journal->controller->InitiatePurchase(*journal->controller->WithID("remove_ads"));
    engine.Step();
    GameObject* screen = test::FindNamed(engine.scene(), "LocalPurchaseScreen");
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->GetComponent<LocalPurchaseScreen>()->titleText.Get()->text, "一箱金币");
    test::TapOn(engine.scene(), &screen->transform().Find("Box/Buy")->gameObject());
    engine.Step();
    EXPECT_EQ(journal->calls,
              (std::vector<std::string>{"initialized", "failed remove_ads ExistingPurchasePending",
                                        "bought coin_pack2"}));

    // The same product that was refused above is accepted now: finishing a purchase has to free
    // the store for the next one.
    journal->controller->InitiatePurchase(*journal->controller->WithID("remove_ads"));
    engine.Step();
    screen = test::FindNamed(engine.scene(), "LocalPurchaseScreen");
    test::TapOn(engine.scene(), &screen->transform().Find("Box/Cancel")->gameObject());
    engine.Step();
    EXPECT_EQ(journal->calls.back(), "failed remove_ads UserCancelled");
    EXPECT_EQ(test::FindNamed(engine.scene(), "LocalPurchaseScreen"), nullptr);
    journal->controller.reset();  // the store holds the journal as its listener: no cycle left behind
}

}  // namespace
}  // namespace ms
