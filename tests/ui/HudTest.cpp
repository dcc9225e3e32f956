/*
 * Checks what the player reads on the HUD, the finish panel, the start banner, the coin popup and
 * the debug overlay. Most tests change saved progress, the game or a probe player, step the level
 * so that the interface picks the change up, and then read texts, animator states or visibility
 * back by path. GlobalValue and the Instance pointers are shared by the whole process, so a test
 * sets the values it relies on. The last tests cover GameMode, which formats frame times, survives
 * scene loads and pays the rating reward.
 */
#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "core/GlobalValue.h"
#include "platform/animation/Animator.h"
#include "platform/app/Application.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"
#include "ui/GameMode.h"
#include "ui/HealthBar.h"
#include "ui/MenuManager.h"
#include "ui/MenuTestLevel.h"
#include "ui/Menu_GUI.h"
#include "ui/NotEnoughCoins.h"

namespace ms {
namespace {

using Lines = std::vector<std::string>;
using test::AdService;
using test::HeroProbe;
using test::MenuTestLevel;

// The path must lead to an object with a Text component; neither lookup is checked for null.
std::string TextOf(MenuTestLevel& level, const std::string& path) {
    return level.Menu(path)->GetComponent<Text>()->text;
}

// Names the animator's current state. Transitions need frames, so callers step the level between a
// change and this check.
std::string StateOf(MenuTestLevel& level, const std::string& path) {
    return level.Menu(path)->GetComponent<Animator>()->CurrentStateName();
}

bool Showing(MenuTestLevel& level, const std::string& path) {
    GameObject* o = level.Menu(path);
    return o && o->activeInHierarchy();
}

TEST(Hud, CountersFollowTheSavedProgressEveryFrame) {
    MenuTestLevel level;
    level.RunOpening();
    // Compared with the saved value, whatever it is, so the opening balance does not matter to the
    // test.
    EXPECT_EQ(TextOf(level, "GUI/Coins/Count"), std::to_string(GlobalValue::SavedCoins()));
    GlobalValue::SetSavedCoins(1234);
    GlobalValue::SetSaveLives(7);
    level.Step();
    EXPECT_EQ(TextOf(level, "GUI/Coins/Count"), "1234");
    EXPECT_EQ(TextOf(level, "GUI/Lives/Count"), "7");
}

// The HUD is hidden at the finish; the finish panel shows the balance and follows it.
TEST(Hud, FinishPanelShowsTheCoinBalance) {
    MenuTestLevel level;
    level.RunOpening();
    GlobalValue::SetSavedCoins(420);
    // Opened directly, without finishing the level, so only the balance text is under test here.
    level.menu().GameFinish->SetActive(true);
    level.Step();
    EXPECT_EQ(TextOf(level, "GameFinish/Panel/Coins/Count"), "420");
    // A second value while the panel stays open shows that the text is refreshed and not just
    // filled in on opening.
    GlobalValue::SetSavedCoins(0);
    level.Step();
    EXPECT_EQ(TextOf(level, "GameFinish/Panel/Coins/Count"), "0");
}

// A scroll picked up pops and stays collected; one taken earlier shows collected at once;
// after the HUD was hidden, the collected ones show collected again.
TEST(Hud, ScrollIconsShowWhatWasCollected) {
    MenuTestLevel level;
    level.RunOpening();
    Menu_GUI* hud = Menu_GUI::Instance.Get();
    ASSERT_NE(hud, nullptr);
    level.Step();
    EXPECT_EQ(StateOf(level, "GUI/Scrolls/Scroll1"), "empty");
    hud->ScrollCollectAnim(1, false);
    // The second argument chooses the way in: false plays the pop through "collect", true goes
    // straight to "collected".
    hud->ScrollCollectAnim(3, true);
    hud->ScrollCollectAnim(4, false);  // no such scroll: ignored
    level.Step();
    EXPECT_EQ(StateOf(level, "GUI/Scrolls/Scroll1"), "collect");
    EXPECT_EQ(StateOf(level, "GUI/Scrolls/Scroll2"), "empty");
    EXPECT_EQ(StateOf(level, "GUI/Scrolls/Scroll3"), "collected");
    // Half a second is enough for the pop to end, after which "collect" has moved on to
    // "collected" by itself.
    level.Run(0.5f);
    EXPECT_EQ(StateOf(level, "GUI/Scrolls/Scroll1"), "collected");
    EXPECT_TRUE(hud->isScroll1Collected && !hud->isScroll2Colltected && hud->isScroll3Collected);

    // The icons must come back from the flags checked above: nothing calls ScrollCollectAnim again
    // after the HUD returns, and scroll 2 has to stay "empty".
    level.menu().GUI->SetActive(false);
    level.Step();
    level.menu().GUI->SetActive(true);
    level.Step(2);
    EXPECT_EQ(StateOf(level, "GUI/Scrolls/Scroll1"), "collected");
    EXPECT_EQ(StateOf(level, "GUI/Scrolls/Scroll2"), "empty");
    EXPECT_EQ(StateOf(level, "GUI/Scrolls/Scroll3"), "collected");
}

TEST(Hud, HealthBarFollowsThePlayersHealth) {
    struct Case {
        int health, maxHealth;
        float fill;
    };
    // The fraction is held between 0 and 1: 5 of 3 gives 1, not 1.67, and a maximum of 0 gives 0
    // instead of a division by zero.
    for (const Case& c : {Case{3, 3, 1}, Case{1, 4, 0.25f}, Case{0, 3, 0}, Case{5, 3, 1}, Case{2, 0, 0}}) {
        SCOPED_TRACE(std::to_string(c.health) + "/" + std::to_string(c.maxHealth));
        EXPECT_FLOAT_EQ(HealthBar::Fraction(c.health, c.maxHealth), c.fill);
    }
    // HeroProbe is asked for by name because the test sets health and maxHealth on it.
    MenuTestLevel level(AdService::None, "HeroProbe");
    level.RunOpening();
    auto* hero = level.scene().FindObjectOfType<HeroProbe>();
    auto* fill = level.Menu("GUI/Health/Fill")->GetComponent<Image>();
    hero->maxHealth = 4;
    hero->health = 3;
    level.Step();
    // 3 of 4 is 0.75. Both fields changed before a single step, so the bar reads the maximum
    // afresh as well as the health.
    EXPECT_FLOAT_EQ(fill->fillAmount, 0.75f);
    hero->health = 1;
    level.Step();
    EXPECT_FLOAT_EQ(fill->fillAmount, 0.25f);
}

TEST(Hud, KeyIconFollowsTheKey) {
    MenuTestLevel level;
    level.RunOpening();
    level.Step();
    EXPECT_EQ(StateOf(level, "GUI/Key"), "none");
    // The key icon passes through four states: "none", "get" while it pops in, "have" while
    // carried, and "use" on the way back to "none". "get" and "use" are left without further
    // calls, once their time is up.
    level.game().SetIsHasKey(true);
    level.Step();
    EXPECT_EQ(StateOf(level, "GUI/Key"), "get");
    level.Run(0.5f);
    EXPECT_EQ(StateOf(level, "GUI/Key"), "have");

    // The HUD goes and comes back while the key is carried.
    level.menu().GUI->SetActive(false);
    // Coming back with the key already held must lead to "have" within one step, without playing
    // "get" again.
    level.menu().GUI->SetActive(true);
    level.Step();
    EXPECT_EQ(StateOf(level, "GUI/Key"), "have");

    level.game().SetIsHasKey(false);
    level.Step();
    EXPECT_EQ(StateOf(level, "GUI/Key"), "use");
    level.Run(0.6f);
    EXPECT_EQ(StateOf(level, "GUI/Key"), "none");
    // The flag has to be cleared too, not only the state.
    EXPECT_FALSE(level.Menu("GUI/Key")->GetComponent<Animator>()->GetBool("got"));
}

TEST(Hud, GodButtonSpendsAnItemOnlyWhenGodModeIsOff) {
    MenuTestLevel level(AdService::None, "HeroProbe");
    level.RunOpening();
    auto* hero = level.scene().FindObjectOfType<HeroProbe>();
    // The button's visibility follows the stock: 0 hides it, 2 shows it with the number on its
    // badge.
    GlobalValue::SetStoreGod(0);
    level.Step();
    EXPECT_FALSE(Showing(level, "GUI/God/GodButton")) << "nothing in store, no button";
    GlobalValue::SetStoreGod(2);
    level.Step();
    ASSERT_TRUE(Showing(level, "GUI/God/GodButton"));
    EXPECT_EQ(TextOf(level, "GUI/God/GodButton/Badge/Count"), "2");

    level.Tap("GUI/God/GodButton");
    EXPECT_EQ(hero->godStarts, 1);
    EXPECT_EQ(GlobalValue::storeGod(), 1);
    // The hero is still in god mode from the first tap, so this one must neither start it again
    // nor take an item: the stock stays at 1.
    level.Tap("GUI/God/GodButton");
    EXPECT_EQ(hero->godStarts, 1) << "already in god mode";
    EXPECT_EQ(GlobalValue::storeGod(), 1);

    // The test ends god mode by hand. The next tap then spends the last item, and the step after
    // it lets the HUD hide the button.
    hero->GodMode = false;
    level.Tap("GUI/God/GodButton");
    level.Step();
    EXPECT_EQ(GlobalValue::storeGod(), 0);
    EXPECT_FALSE(Showing(level, "GUI/God/GodButton"));
}

TEST(Hud, GodButtonKeepsTheItemForAPlayerWithoutGodMode) {
    MenuTestLevel level;  // PlayerProbe has no god mode
    level.RunOpening();
    GlobalValue::SetStoreGod(1);
    level.Step();
    // Has to exist before the tap to catch the message logged by it. The stock is checked as well,
    // since a refused use must not cost the item.
    LogCapture log;
    level.Tap("GUI/God/GodButton");
    EXPECT_EQ(GlobalValue::storeGod(), 1);
    EXPECT_TRUE(log.Contains("has no god mode"));
}

TEST(Hud, BannerTexts) {
    struct Case {
        int level, attempts;
        const char* world;
        const char* tries;
    };
    // Level -1 shows its own title and no attempts line, even with 4 attempts saved. A count of 0
    // on a numbered level is still written out.
    for (const Case& c : {Case{-1, 4, "游戏测试", ""}, Case{3, 2, "关卡: 3", "闯关次数: 2"},
                          Case{12, 0, "关卡: 12", "闯关次数: 0"}}) {
        SCOPED_TRACE(c.level);
        MenuTestLevel level;
        GlobalValue::levelPlaying = c.level;
        GlobalValue::SetAttempt(c.attempts);
        // One step is enough; the opening is not run, so the banner is read at the very start of
        // the level.
        level.Step();
        EXPECT_EQ(TextOf(level, "Startmenu/World"), c.world);
        EXPECT_EQ(TextOf(level, "Startmenu/Attempts"), c.tries);
    }
}

// Scrolls 1 and 3 of the level were collected: they come one second apart, 2 is skipped
// without a pause.
TEST(Hud, FinishPanelRevealsTheCollectedScrolls) {
    MenuTestLevel level;
    // SetScrollLevelAte is given only a scroll's number, so the level being played is set first.
    GlobalValue::levelPlaying = 5;
    GlobalValue::SetScrollLevelAte(1);
    GlobalValue::SetScrollLevelAte(3);
    level.RunOpening();
    level.game().GameFinish(0);
    level.StepUntil([&] { return Showing(level, "GameFinish"); }, 200);
    ASSERT_TRUE(Showing(level, "GameFinish"));
    level.Step();
    EXPECT_TRUE(Showing(level, "GameFinish/Panel/ScrollHolder"));
    EXPECT_FALSE(Showing(level, "GameFinish/Panel/BossHolder"));
    EXPECT_TRUE(Showing(level, "GameFinish/Panel/Buttons"));
    // One digit for each scroll in order, so "101" means scrolls 1 and 3 are showing and 2 is not.
    const auto shown = [&] {
        std::string s;
        for (const char* n : {"Scroll1", "Scroll2", "Scroll3"})
            s += Showing(level, std::string("GameFinish/Panel/ScrollHolder/") + n) ? "1" : "0";
        return s;
    };
    EXPECT_EQ(shown(), "000");
    // The checks bracket each reveal. Counted from here, scroll 1 appears between 0.45 s and 0.55
    // s and scroll 3 between 1.45 s and 1.55 s. A pause for the missing scroll 2 would push scroll
    // 3 back by another second.
    level.Run(0.45f);
    EXPECT_EQ(shown(), "000");
    level.Run(0.1f);
    EXPECT_EQ(shown(), "100");
    level.Run(0.9f);
    EXPECT_EQ(shown(), "100");
    level.Run(0.1f);
    EXPECT_EQ(shown(), "101");
    // Waits well past the last reveal, so a late scroll 2 would be noticed.
    level.Run(2.f);
    EXPECT_EQ(shown(), "101");
}

TEST(Hud, NotEnoughCoinsOpensAndCloses) {
    MenuTestLevel level;
    level.Step();
    // The popup can be reached while its panel is hidden, so only the child panel is switched, not
    // the object that holds the instance.
    NotEnoughCoins* popup = NotEnoughCoins::Instance.Get();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(Showing(level, "NotEnoughCoins/Panel"));
    popup->ShowUp();
    EXPECT_TRUE(Showing(level, "NotEnoughCoins/Panel"));
    // Gives the opened panel some frames before its close button is tapped.
    level.Step(20);
    level.Tap("NotEnoughCoins/Panel/Box/Close");
    EXPECT_FALSE(Showing(level, "NotEnoughCoins/Panel"));
}

TEST(GameMode, OverlayTexts) {
    struct Case {
        float dt;
        const char* text;
    };
    // 1/60 s is 16.67 ms and is shown as 16.7 with the rate rounded to 60. A frame time of 0 gives
    // 0 fps, so the text never divides by zero.
    for (const Case& c : {Case{1.f / 60, "16.7 ms (60 fps)"}, Case{0.1f, "100.0 ms (10 fps)"},
                          Case{0.025f, "25.0 ms (40 fps)"}, Case{0, "0.0 ms (0 fps)"}}) {
        SCOPED_TRACE(c.dt);
        EXPECT_EQ(GameMode::FrameTimeText(c.dt), c.text);
    }
    EXPECT_EQ(GameMode::ResolutionText({1280, 720}), "1280x720");
}

TEST(GameMode, DrawsTheSmoothedFrameTimeAndOutlivesItsScene) {
    // The scene is built from data with a single object, so setFPS arrives as a loaded field and
    // the test needs no menu.
    const nlohmann::json mode = {{"name", "GameMode"},
                                 {"components", {{{"type", "GameMode"}, {"fields", {{"setFPS", 30}}}}}}};
    test::TestEngine engine(nlohmann::json{{"objects", nlohmann::json::array({mode})}});
    // Drops lines that earlier tests may have left, so those read below come from this engine.
    DebugOverlay::Take();
    engine.Step(120);
    GameMode* game = GameMode::Instance.Get();
    ASSERT_NE(game, nullptr);
    EXPECT_TRUE(game->gameObject().dontDestroyOnLoad());
    EXPECT_EQ(Time::targetFrameRate(), 30);
    // Each frame closes a tenth of the gap, so after 120 frames about 0.9^120, or 3 millionths, of
    // the starting gap is left, far inside the tolerance. The steps last 1/60 s although the
    // target rate is 30.
    EXPECT_NEAR(game->smoothedDeltaTime(), 1.f / 60, 1e-4)
        << "smoothed by 1/10 per frame towards the frame time";
    const auto lines = DebugOverlay::Take();
    ASSERT_GE(lines.size(), 2u);
    // Read from the end, as more than one frame's lines may be there: the time is drawn first and
    // the resolution last.
    const auto& time = lines[lines.size() - 2];
    const auto& size = lines.back();
    EXPECT_EQ(time.text, "16.7 ms (60 fps)");
    EXPECT_EQ(time.position, Vec2(0, 0));
    // Integer division: a height of 720 gives a text size of 14, not 14.4.
    EXPECT_EQ(time.size, 720 / 50);
    EXPECT_EQ(size.text, "1280x720");
    EXPECT_EQ(size.position, Vec2(250, 0));
    game->showInfor = false;
    engine.Step();
    EXPECT_TRUE(DebugOverlay::Take().empty());
}

// The rate button opens the store address set in data and rewards coins once per
// installation.
TEST(GameMode, OpenStoreLinkRewardsOnce) {
    MenuTestLevel level;
    // GameMode is added by hand here, and its fields are set before the opening runs.
    GameObject* o = level.scene().CreateGameObject("GameMode");
    GameMode* mode = o->AddComponent<GameMode>();
    mode->androidLink = "https://store.example/app/moonstep";
    mode->rateRewarded = 200;
    mode->showInfor = false;
    level.RunOpening();
    GlobalValue::SetSavedCoins(100);
    level.Tap("GUI/Pause");
    level.Step(20);
    level.Tap("GamePause/Panel/Rate");
    EXPECT_EQ(Application::LastOpenedURL(), "https://store.example/app/moonstep");
    // 100 coins plus the reward of 200. The flag checked next records that the reward was paid,
    // and the second tap leaves the balance at 300.
    EXPECT_EQ(GlobalValue::SavedCoins(), 300);
    EXPECT_TRUE(GlobalValue::isOpenRateButton());
    level.Tap("GamePause/Panel/Rate");
    EXPECT_EQ(GlobalValue::SavedCoins(), 300) << "the reward comes once";
}

}  // namespace
}  // namespace ms
