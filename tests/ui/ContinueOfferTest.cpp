/*
 * Drives the continue offer that follows a death, from GameOver through the panel's buttons to the
 * state, lives, coins and open panels that result. A table covers the ways to pay, refuse or wait,
 * and single tests then pin down the countdown's length, a balance or life that vanishes after the
 * death, and a restart. The tests share the saved values in GlobalValue and the global time scale,
 * so each sets the lives or coins it depends on before calling GameOver.
 */
#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "core/GlobalValue.h"
#include "core/LevelFixture.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/MenuManager.h"
#include "ui/MenuTestLevel.h"
#include "ui/Menu_AskSaveMe.h"

namespace ms {
namespace {

using State = GameManager::GameState;
using Lines = std::vector<std::string>;
using test::AdService;
using test::MenuTestLevel;

// What the test does once the offer had its chance to open. Wait also serves the rows where no
// offer opens, since there is nothing to press.
enum class Choice { Life, Coins, Video, VideoThenDecline, Decline, Wait };

// Only labels the trace of a failing row. The switch has no default, so a compiler that warns
// about unhandled enum values can point at an AdService added later.
const char* AdName(AdService a) {
    switch (a) {
        case AdService::None:
            return "no video service";
        case AdService::Rewarding:
            return "a video service";
        case AdService::NeverAnswers:
            return "a video service that never rewards";
    }
    return "?";
}

// False both when the path finds nothing and when the object or one of its parents is inactive, so
// callers need no null check of their own.
bool Showing(MenuTestLevel& level, const std::string& path) {
    GameObject* o = level.Menu(path);
    return o && o->activeInHierarchy();
}

// The player dies (as the player's death calls the level controller) and the continue
// offer is taken or refused through the panel's own buttons.
TEST(ContinueOffer, EndToEndTable) {
    // One scenario: what is saved before the death, what the offer must look like, what is
    // pressed, and what must be left. The three fields after offer are read only when offer is
    // true.
    struct Row {
        const char* what;
        int lives;
        int coins;
        AdService ad;
        bool offer;        // the panel opens
        bool withLives;    // the life sub-panel instead of the countdown
        bool coinEnabled;  // countdown sub-panel only
        // Like coinEnabled, compared only when withLives is false, because the buttons are looked
        // up in the countdown sub-panel.
        bool videoEnabled;
        Choice choice;
        State end;  // 3 s after the choice
        int livesAfter;
        int coinsAfter;
        // Compared as a whole list, so a panel left open by mistake fails the row just as a
        // missing one does.
        Lines panels;  // 3 s after the choice
    };
    // The numbers fix the prices. Paying with coins turns 150 into 50, so a continue costs 100,
    // and the row with exactly 100 still has the coin button enabled. A life turns 2 into 1. A
    // video turns 0 lives into 3 and leaves the coins alone, so the continue it buys does not use
    // up one of the new lives.
    const Row rows[] = {
        {"lives left: a life",
         2,
         100,
         AdService::None,
         true,
         true,
         false,
         false,
         Choice::Life,
         State::Playing,
         1,
         100,
         {"GUI"}},
        // The offer needs a way to pay besides lives: the level controller asks for coins or a video.
        {"lives left, too few coins, no video service: no offer",
         2,
         50,
         AdService::None,
         false,
         false,
         false,
         false,
         Choice::Wait,
         State::Dead,
         2,
         50,
         {"Gameover"}},
        {"no lives, enough coins: coins",
         0,
         150,
         AdService::None,
         true,
         false,
         true,
         false,
         Choice::Coins,
         State::Playing,
         0,
         50,
         {"GUI"}},
        {"no lives, enough coins: declined",
         0,
         150,
         AdService::None,
         true,
         false,
         true,
         false,
         Choice::Decline,
         State::Dead,
         0,
         150,
         {"Gameover"}},
        {"no lives, enough coins: countdown runs out",
         0,
         100,
         AdService::None,
         true,
         false,
         true,
         false,
         Choice::Wait,
         State::Dead,
         0,
         100,
         {"Gameover"}},
        {"no lives, too few coins: a video",
         0,
         50,
         AdService::Rewarding,
         true,
         false,
         false,
         true,
         Choice::Video,
         State::Playing,
         3,
         50,
         {"GUI"}},
        {"no lives, too few coins: a video that never rewards, then declined",
         0,
         50,
         AdService::NeverAnswers,
         true,
         false,
         false,
         true,
         Choice::VideoThenDecline,
         State::Dead,
         0,
         50,
         {"Gameover"}},
        {"no lives, too few coins, no video service: no offer",
         0,
         50,
         AdService::None,
         false,
         false,
         false,
         false,
         Choice::Wait,
         State::Dead,
         0,
         50,
         {"Gameover"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.what) + " (" + AdName(r.ad) + ")");
        // A fresh level for each row, so no panel, player call or game state carries over from the
        // row before.
        MenuTestLevel level(r.ad);
        level.RunOpening();
        GlobalValue::SetSaveLives(r.lives);
        GlobalValue::SetSavedCoins(r.coins);
        // Taken before the death, so that the later check measures the increase and does not
        // depend on the counter's starting value.
        const int attempts = GlobalValue::Attempt();

        level.game().GameOver(false);
        // Long enough for the offer to open where one is due. It must not be much longer: the
        // countdown runs by frames from the moment the panel opens.
        level.Run(1.1f);
        EXPECT_EQ(Showing(level, "SaveMe"), r.offer);
        if (r.offer) {
            EXPECT_EQ(level.Panels(), Lines{"SaveMe"});
            EXPECT_EQ(Time::timeScale(), 0.f) << "the world stops while the offer is open";
            EXPECT_EQ(Showing(level, "SaveMe/Panel/fuhuo"), r.withLives);
            EXPECT_EQ(Showing(level, "SaveMe/Panel/dengdai"), !r.withLives);
            if (r.withLives) {
                // Shows the lives before one is spent: the row with 2 lives expects the label to
                // end in 2, although 1 is left after the choice.
                EXPECT_EQ(level.Menu("SaveMe/Panel/fuhuo/Lives")->GetComponent<Text>()->text,
                          "复活：" + std::to_string(r.lives));
            } else {
                // An option that cannot be used stays in the panel with its button disabled, so
                // interactable is compared and not visibility.
                EXPECT_EQ(level.Menu("SaveMe/Panel/dengdai/ByCoin")->GetComponent<Button>()->interactable,
                          r.coinEnabled);
                EXPECT_EQ(level.Menu("SaveMe/Panel/dengdai/ByVideo")->GetComponent<Button>()->interactable,
                          r.videoEnabled);
                EXPECT_EQ(level.Menu("SaveMe/Panel/dengdai/ByVideo/Reward")->GetComponent<Text>()->text,
                          "+3");
            }
        }

        switch (r.choice) {
            case Choice::Life:
                level.Tap("SaveMe/Panel/fuhuo/Continue");
                break;
            case Choice::Coins:
                level.Tap("SaveMe/Panel/dengdai/ByCoin");
                break;
            case Choice::Video:
                level.Tap("SaveMe/Panel/dengdai/ByVideo");
                break;
            case Choice::VideoThenDecline: {
                level.Tap("SaveMe/Panel/dengdai/ByVideo");
                // Remembered so that the countdown can be compared after the wait; equality shows
                // it stood still and did not merely slow down.
                const float left = level.Menu("SaveMe")->GetComponent<Menu_AskSaveMe>()->timerCountDown();
                // Twice the length of the whole countdown, so one that kept running would have
                // ended the offer by now.
                level.Step(300);
                EXPECT_TRUE(level.game().isWatchingAd);
                EXPECT_EQ(level.game().State, State::Waiting) << "the countdown holds while the video runs";
                EXPECT_EQ(level.Menu("SaveMe")->GetComponent<Menu_AskSaveMe>()->timerCountDown(), left);
                level.Tap("SaveMe/Panel/dengdai/GiveUp");
                break;
            }
            case Choice::Decline:
                level.Tap("SaveMe/Panel/dengdai/GiveUp");
                break;
            case Choice::Wait:
                // 151 frames cover the full countdown even if none of it had passed yet. Without
                // an offer the game over needs no help.
                if (r.offer) level.Step(151);  // the countdown runs out
                break;
        }
        level.Run(3.1f);
        EXPECT_EQ(level.game().State, r.end);
        EXPECT_EQ(level.Panels(), r.panels);
        // The offer stopped the world, so each way out of it, continue or game over, has to set
        // the time scale back to 1.
        EXPECT_EQ(Time::timeScale(), 1.f);
        EXPECT_EQ(GlobalValue::SaveLives(), r.livesAfter);
        EXPECT_EQ(GlobalValue::SavedCoins(), r.coinsAfter);
        EXPECT_EQ(GlobalValue::Attempt() - attempts, 1) << "one death, one attempt, however it ends";
        // Killed in place while the offer is open; respawned at the checkpoint on a continue.
        Lines calls;
        // The list is compared in order. A continue expects Kill and then RespawnAt, a refused
        // offer Kill alone, and a row without an offer no calls at all.
        if (r.offer) calls.push_back("Kill");
        if (r.end == State::Playing) calls.push_back("RespawnAt(3,4)");
        EXPECT_EQ(level.player()->calls, calls);
    }
}

// Counted in frames, not seconds: the world is stopped while it runs.
TEST(ContinueOffer, TheCountdownEndsOnThe151stFrame) {
    MenuTestLevel level;
    level.RunOpening();
    GlobalValue::SetSaveLives(0);
    GlobalValue::SetSavedCoins(100);
    level.game().GameOver(false);
    // Steps frame by frame and stops as soon as the panel shows, so the frames counted below start
    // at the opening. Run with a fixed time would lose an unknown number of them.
    level.StepUntil([&] { return Showing(level, "SaveMe"); }, 120);
    ASSERT_TRUE(Showing(level, "SaveMe"));
    auto* offer = level.Menu("SaveMe")->GetComponent<Menu_AskSaveMe>();
    auto* seconds = level.Menu("SaveMe/Panel/dengdai/Ring/Seconds")->GetComponent<Text>();
    auto* ring = level.Menu("SaveMe/Panel/dengdai/Ring/Fill")->GetComponent<Image>();
    EXPECT_EQ(seconds->text, "3");
    EXPECT_FLOAT_EQ(ring->fillAmount, 1);
    level.Step();
    // The count starts at 3 and loses about 0.02 a frame (3 / 150), so one frame leaves about
    // 2.98, which truncates to 2.
    EXPECT_EQ(seconds->text, "2") << "whole units left, truncated";
    level.Step(74);  // 75 frames: half way
    EXPECT_NEAR(ring->fillAmount, 0.5f, 1e-4);
    level.Step(75);  // 150 frames
    EXPECT_EQ(level.game().State, State::Waiting);
    // After 150 frames a remainder above 0 is still there, which is why the offer lasts one frame
    // more.
    EXPECT_GT(offer->timerCountDown(), 0.f);
    EXPECT_EQ(Time::timeScale(), 0.f);
    level.Step();  // the 151st
    EXPECT_EQ(level.game().State, State::Dead);
    EXPECT_EQ(Time::timeScale(), 1.f);
    EXPECT_FALSE(Showing(level, "SaveMe"));
    level.Step();
    // Looked up again and not read through the pointer kept above, which must not be used once the
    // component is gone. The panel hides on the 151st frame; the removal is checked one frame
    // later.
    EXPECT_EQ(level.Menu("SaveMe")->GetComponent<Menu_AskSaveMe>(), nullptr) << "the offer removes itself";
}

TEST(ContinueOffer, WithNeitherChoiceLeftTheGameOverFollowsOnTheNextFrame) {
    MenuTestLevel level;
    level.RunOpening();
    GlobalValue::SetSaveLives(0);
    GlobalValue::SetSavedCoins(150);
    level.game().GameOver(false);
    // The death was accepted for an offer with 150 coins, but the panel sets up its buttons from
    // the balance it finds on opening, so it must cope with 20.
    GlobalValue::SetSavedCoins(20);  // spent before the offer opened
    level.StepUntil([&] { return Showing(level, "SaveMe"); }, 120);
    ASSERT_TRUE(Showing(level, "SaveMe"));
    EXPECT_FALSE(level.Menu("SaveMe/Panel/dengdai/ByCoin")->GetComponent<Button>()->interactable);
    // The countdown starts at 0 instead of 3, so the next step ends the offer.
    EXPECT_EQ(level.Menu("SaveMe")->GetComponent<Menu_AskSaveMe>()->timerCountDown(), 0.f);
    level.Step();
    EXPECT_EQ(level.game().State, State::Dead);
}

// On a level with unlimited lives a life is never spent; without, none can be spent below 0.
TEST(ContinueOffer, ContinueLiveNeedsALife) {
    MenuTestLevel level;
    level.RunOpening();
    GlobalValue::SetSaveLives(1);
    GlobalValue::SetSavedCoins(100);
    level.game().GameOver(false);
    level.Run(1.1f);
    ASSERT_TRUE(Showing(level, "SaveMe/Panel/fuhuo"));
    // Taken away after the life sub-panel opened, so the button is still there to press and the
    // check has to happen at the press itself.
    GlobalValue::SetSaveLives(0);  // gone meanwhile
    level.Tap("SaveMe/Panel/fuhuo/Continue");
    level.Run(2.f);
    EXPECT_EQ(level.game().State, State::Waiting) << "no life, no continue";
    EXPECT_EQ(GlobalValue::SaveLives(), 0);
    EXPECT_TRUE(Showing(level, "SaveMe"));
}

TEST(ContinueOffer, RestartFromTheOfferShowsTheLoadingPanelAtFullSpeed) {
    MenuTestLevel level;
    level.RunOpening();
    GlobalValue::SetSavedCoins(100);
    level.game().GameOver(false);
    level.Run(1.1f);
    // Created before the tap, because the reload is requested, and its message logged, while the
    // tap is handled.
    LogCapture log;
    level.Tap("SaveMe/Panel/fuhuo/Restart");
    // Checked straight after the tap: the stopped world has to run again for the restart as well,
    // not only for a continue.
    EXPECT_EQ(Time::timeScale(), 1.f);
    EXPECT_TRUE(Showing(level, "Loading"));
    EXPECT_TRUE(log.Contains("no scene named 'Test'"))
        << "the test scene is not registered: the reload is asked for";
}

}  // namespace
}  // namespace ms
