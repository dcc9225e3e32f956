#include <gtest/gtest.h>

#include <string>

#include "core/GlobalValue.h"
#include "monetisation/Purchaser.h"
#include "platform/log/Log.h"
#include "platform/resources/Paths.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Transform.h"
#include "platform/services/ScriptedPurchasingService.h"
#include "platform/services/ServiceTestSupport.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/TestEngine.h"
#include "ui/MainMenuHomeScene.h"
#include "ui/MainMenuShopItems.h"
#include "ui/NotEnoughCoins.h"
#include "ui/ShopItemUI.h"
#include "ui/ShopTabs.h"
#include "ui/UpgradeItemUI.h"

namespace ms {
namespace {

using json = nlohmann::json;
const std::string kShop = "Canvas/Menu/Shop/Panel/";

// The shipped main menu with its shop open, over a start-scene stand-in that carries
// DefaultValue (the shop prices) and the Purchaser across the load as the start scene
// does. The outside services are scripted per test.
class Shop : public ::testing::Test {
  protected:
    void SetUp() override {
        Layers::Load(Paths::DataDir() / "project.json");
        engine.engine().scenes().LoadRegistry(Paths::DataDir() / "scenes" / "scenes.json");
        GlobalValue::isFirstOpenMainMenu = false;  // no title jingle to wait for
        Log::SetQuiet(true);
    }
    void TearDown() override {
        GlobalValue::isFirstOpenMainMenu = true;
        Time::SetTimeScale(1);
        Log::SetQuiet(false);
    }
    void Open(const json& services = json::object()) {
        test::ScriptedServices(services);
        engine.engine().scenes().OpenJson(
            "Start", {{"objects",
                       {{{"name", "DefaultValue"}, {"components", {{{"type", "DefaultValue"}}}}},
                        {{"name", "Purchaser"}, {"components", {{{"type", "Purchaser"}}}}}}}});
        engine.Step(2);  // first frame, then the store's answer
        ASSERT_TRUE(engine.engine().scenes().OpenNow("MainMenu"));
        engine.Step(2);
        MainMenuHomeScene::Instance->OpenShop(true);
        engine.Step();
    }
    void Tab(int page) {
        test::TapOn(engine.scene(), At(kShop + "Tab" + std::string(kPages[page])));
        engine.Step();
    }
    void Tap(const std::string& path) {
        test::TapOn(engine.scene(), At(kShop + path));
        engine.Step();
    }
    // Hidden objects too (the scene's Find sees active ones only).
    GameObject* At(const std::string& path) {
        GameObject* canvas = engine.scene().Find("Canvas");
        Transform* t = canvas ? canvas->transform().Find(path.substr(path.find('/') + 1)) : nullptr;
        EXPECT_NE(t, nullptr) << path;
        return t ? &t->gameObject() : nullptr;
    }
    std::string TextAt(const std::string& path) {
        GameObject* o = At(kShop + path);
        const Text* t = o ? o->GetComponent<Text>() : nullptr;
        return t ? t->text : "<no text>";
    }
    bool PopUp() const { return NotEnoughCoins::Instance && NotEnoughCoins::Instance->Panel->activeSelf(); }

    static constexpr const char* kPages[] = {"Items", "Coins", "Upgrades"};
    test::TestEngine engine;
};

TEST_F(Shop, OpensFromTheTitleOnItsFirstTabAndCloses) {
    Open();
    MainMenuHomeScene::Instance->OpenShop(false);
    MainMenuHomeScene::Instance->OpenStartMenu();
    engine.Step();
    test::TapOn(engine.scene(), At("Canvas/Menu/StartMenu/Shop"));
    engine.Step();
    EXPECT_EQ(MainMenuHomeScene::Instance->OpenPanel(), "Shop");
    Tab(2);
    EXPECT_EQ(engine.scene().FindObjectOfType<ShopTabs>()->current(), 2);
    Tap("Close");
    EXPECT_EQ(MainMenuHomeScene::Instance->OpenPanel(), "StartMenu");
    test::TapOn(engine.scene(), At("Canvas/Menu/StartMenu/Shop"));
    engine.Step();
    EXPECT_EQ(engine.scene().FindObjectOfType<ShopTabs>()->current(), 0) << "the shop opens on its first tab";
    EXPECT_TRUE(At(kShop + "Items")->activeSelf());
    EXPECT_FALSE(At(kShop + "Upgrades")->activeSelf());
}

// With exactly the price a purchase leaves 0 coins; one coin short spends nothing and
// opens the pop-up (the fixed consumables) or only plays the refusal (the life pack).
TEST_F(Shop, ConsumablesCostTheirPriceExactly) {
    struct Case {
        const char* row;
        int price;
        int (*stock)();
        int added;
        const char* label;  // the stock label after one purchase from 0 ("" when none)
        bool popUp;
    };
    const Case cases[] = {
        {"Life", 10, &GlobalValue::SaveLives, 1, "", true},
        {"Dart", 20, [] { return GlobalValue::GetInt("Bullets", -1); }, 1, "剩余：1", true},
        {"PowerDart", 30, &GlobalValue::powerBullet, 1, "剩余：1", true},
        {"God", 50, &GlobalValue::storeGod, 1, "剩余：1", true},
        {"LifePack", 40, &GlobalValue::SaveLives, 5, "5", false},
    };
    Open();
    for (const Case& c : cases) {
        for (int coins : {c.price - 1, c.price}) {
            SCOPED_TRACE(testing::Message() << c.row << " with " << coins << " coins");
            GlobalValue::SetSaveLives(0);
            GlobalValue::SetBullets(0);
            GlobalValue::SetPowerBullet(0);
            GlobalValue::SetStoreGod(0);
            GlobalValue::SetSavedCoins(coins);
            NotEnoughCoins::Instance->Close();
            engine.Step();
            Tap("Items/" + std::string(c.row) + "/Buy");
            const bool enough = coins >= c.price;
            EXPECT_EQ(GlobalValue::SavedCoins(), enough ? 0 : coins);
            EXPECT_EQ(c.stock(), enough ? c.added : 0);
            EXPECT_EQ(PopUp(), !enough && c.popUp);
            if (enough && *c.label) EXPECT_EQ(TextAt("Items/" + std::string(c.row) + "/Sub"), c.label);
        }
    }
    EXPECT_EQ(TextAt("Items/Life/Buy/Price"), "10") << "prices come from DefaultValue";
    EXPECT_EQ(TextAt("Items/God/Buy/Price"), "50");
}

TEST_F(Shop, LivesAreNotSoldFromAHundredUp) {
    Open();
    ShopItemUI* pack = At(kShop + "Items/LifePack")->GetComponent<ShopItemUI>();
    for (const auto& [lives, after] : {std::pair{99, 104}, std::pair{100, 100}, std::pair{104, 104}}) {
        SCOPED_TRACE(testing::Message() << lives << " lives");
        GlobalValue::SetSaveLives(lives);
        GlobalValue::SetSavedCoins(1000);
        pack->Buy();
        EXPECT_EQ(GlobalValue::SaveLives(), after);
        EXPECT_EQ(GlobalValue::SavedCoins(), lives < 100 ? 960 : 1000);
    }
}

TEST_F(Shop, RowTextsFollowTheirType) {
    struct Case {
        ShopItemUI::ITEM_TYPE type;
        float price;
        int rewarded;
        const char* priceTxt;
        const char* rewardedTxt;
    };
    using T = ShopItemUI::ITEM_TYPE;
    const Case cases[] = {
        {T::buyDart, 100, 5, "100", "1"},  // the stock as every reader sees it: one dart
        {T::buyLive, 40, 5, "40", "7"},
        {T::watchVideo, 0, 100, "视频", "+100"},
        {T::watchVideoLive, 0, 2, "视频", "7"},
        {T::iap1, 0.99f, 500, "$0.99", "+500"},
        {T::iap3, 100000, 8000, "$100000", "+8000"},
    };
    Open();
    GlobalValue::SetBullets(4);
    GlobalValue::SetSaveLives(7);
    ShopItemUI* row = At(kShop + "Items/LifePack")->GetComponent<ShopItemUI>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.priceTxt);
        row->itemType = c.type;
        row->price = c.price;
        row->rewarded = c.rewarded;
        engine.Step();
        EXPECT_EQ(TextAt("Items/LifePack/Buy/Price"), c.priceTxt);
        EXPECT_EQ(TextAt("Items/LifePack/Sub"), c.rewardedTxt);
    }
}

// Only a video watched to the end pays, once, with the row's reward.
TEST_F(Shop, AVideoPaysOnceWhenWatchedAndNothingWhenSkipped) {
    struct Case {
        const char* row;
        const char* outcome;
        int coins;
        int lives;
    };
    const Case cases[] = {
        {"Coins/VideoCoins", "complete", 110, 3},
        {"Coins/VideoCoins", "skip", 10, 3},
        {"Items/VideoLife", "error", 10, 3},
        {"Items/VideoLife", "complete", 10, 5},
    };
    json loads = json::array();
    for (const Case& c : cases) loads.push_back({{"load", "ok"}, {"outcome", c.outcome}});
    Open({{"rewardVideo", {{"loads", loads}}}});
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.row << ", " << c.outcome);
        GlobalValue::SetSavedCoins(10);
        GlobalValue::SetSaveLives(3);
        Tab(c.row[0] == 'C' ? 1 : 0);
        Tap(std::string(c.row) + "/Buy");
        EXPECT_EQ(GlobalValue::SavedCoins(), 10) << "nothing before the video has been watched";
        engine.Step(6);  // load, show, the viewing
        EXPECT_EQ(GlobalValue::SavedCoins(), c.coins);
        EXPECT_EQ(GlobalValue::SaveLives(), c.lives);
        engine.Step(6);
        EXPECT_EQ(GlobalValue::SavedCoins(), c.coins) << "paid once";
    }
}

// Each coin-pack row is paid only for its own pack: a cancelled pack 1 followed by a
// bought pack 3 pays pack 3 alone, and pack 1's row waits on for a pack 1 of its own.
TEST_F(Shop, ACoinPackPaysOnlyTheRowThatSoldIt) {
    json fail = {{"result", "fail"}, {"reason", "UserCancelled"}};
    json done = {{"result", "complete"}};
    Open({{"purchasing", {{"purchases", {fail, done, done}}}}});
    Tab(1);
    auto row = [&](int n) {
        return At(kShop + "Coins/Pack" + std::to_string(n))->GetComponent<ShopItemUI>();
    };
    EXPECT_EQ(TextAt("Coins/Pack1/Buy/Price"), "$0.99");
    EXPECT_EQ(TextAt("Coins/Pack3/Sub"), "+8000");
    struct Step {
        int pack;
        int coins;        // after the store's answer
        bool waiting[3];  // rows 1..3 still subscribed
    };
    const Step steps[] = {
        {1, 0, {true, false, false}},     // cancelled: nothing paid, the row waits on
        {3, 8000, {true, false, false}},  // pack 3 bought: its row only
        {1, 8500, {true, false, false}},  // pack 1 bought: the cancelled one still counts
    };
    GlobalValue::SetSavedCoins(0);
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << "pack " << s.pack);
        Tap("Coins/Pack" + std::to_string(s.pack) + "/Buy");
        engine.Step();
        EXPECT_EQ(GlobalValue::SavedCoins(), s.coins);
        for (int n = 1; n <= 3; ++n) EXPECT_EQ(row(n)->awaitingPurchase(), s.waiting[n - 1]) << "row " << n;
    }
    // Two taps before the answers: one subscription, two packs, each paid once.
    row(2)->Buy();
    row(2)->Buy();
    EXPECT_EQ(Purchaser::iAPResult.subscribers(), 2) << "rows 1 and 2";
    engine.Step(2);
    EXPECT_EQ(GlobalValue::SavedCoins(), 8500 + 2 * 3000);
    EXPECT_FALSE(row(2)->awaitingPurchase());
}

// A 3-step track with 5 dots: the last two dots stay hidden, the power shown is the last
// step's (not a sum), and after the third purchase the price reads MAX and the button goes.
TEST_F(Shop, AnUpgradeTrackFillsItsDotsUpToMax) {
    Open();
    Tab(2);
    const std::string row = "Upgrades/dart/";
    UpgradeItemUI* track = At(kShop + "Upgrades/dart")->GetComponent<UpgradeItemUI>();
    ASSERT_EQ(track->maxUpgrade, 3);
    struct Step {
        int bought;
        const char* price;
        const char* power;
    };
    const Step steps[] = {{0, "200", "+0"}, {1, "400", "+10"}, {2, "700", "+20"}, {3, "MAX", "+30"}};
    GlobalValue::SetSavedCoins(200 + 400 + 700);
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << s.bought << " bought");
        EXPECT_EQ(track->nextUpgradeLevel(), s.bought);
        EXPECT_EQ(GlobalValue::UpgradedItem("dart"), s.bought);
        EXPECT_EQ(TextAt(row + "Price"), s.price);
        EXPECT_EQ(TextAt(row + "Power"), s.power);
        for (int d = 0; d < 5; ++d) {
            Image* dot = track->upgradeDots[static_cast<size_t>(d)].Get();
            ASSERT_NE(dot, nullptr);
            EXPECT_EQ(dot->gameObject().activeSelf(), d < 3) << "dot " << d;
            EXPECT_EQ(dot->sprite == track->dotImageOn, d < s.bought) << "dot " << d;
        }
        EXPECT_EQ(At(kShop + row + "Buy") != nullptr && At(kShop + row + "Buy")->activeSelf(), s.bought < 3);
        if (s.bought < 3) Tap(row + "Buy");
    }
    EXPECT_EQ(GlobalValue::SavedCoins(), 0);
    EXPECT_FLOAT_EQ(GlobalValue::UpgradeItemPower("dart"), 30);
    track->Upgrade();  // a full track sells nothing more
    EXPECT_EQ(GlobalValue::UpgradedItem("dart"), 3);
}

// The recharge tracks shorten a cooldown and say so with "-"; not enough coins changes
// nothing.
TEST_F(Shop, UpgradePowersShowTheirSignAndRefuseWithoutCoins) {
    struct Case {
        const char* type;
        const char* shown;
    };
    const Case cases[] = {{"sword", "+10"},        {"dart", "+10"},         {"hidingRecharge", "-1"},
                          {"skillRecharge", "-1"}, {"doggeRecharge", "-1"}, {"playSpeed", "+10"}};
    Open();
    Tab(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        UpgradeItemUI* track = At(kShop + "Upgrades/" + c.type)->GetComponent<UpgradeItemUI>();
        ASSERT_NE(track, nullptr);
        const int price = track->itemUpgrade.front().price;
        GlobalValue::SetSavedCoins(price - 1);
        track->Upgrade();
        EXPECT_EQ(GlobalValue::UpgradedItem(c.type), 0);
        EXPECT_EQ(GlobalValue::SavedCoins(), price - 1);
        GlobalValue::SetSavedCoins(price);
        track->Upgrade();
        EXPECT_EQ(GlobalValue::UpgradedItem(c.type), 1);
        EXPECT_EQ(TextAt(std::string("Upgrades/") + c.type + "/Power"), c.shown);
    }
}

}  // namespace
}  // namespace ms
