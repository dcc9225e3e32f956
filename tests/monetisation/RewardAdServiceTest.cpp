/*
 * Plays reward videos through RewardAdService inside a small test engine and checks who is told
 * about the result. The platform services are first switched to a script or to the local video,
 * the service is then added and given frames to start, and after Play further frames let the video
 * load, show and end. Results come back through the callback given to Play, the scripted SDK's
 * counters and the captured log. The later tests follow a reward into the game: a paid continue, a
 * change from the menu to a level, and a skipped level.
 */
#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "core/GlobalValue.h"
#include "monetisation/RewardAdService.h"
#include "monetisation/WatchAdToFinishLevel.h"
#include "platform/log/Log.h"
#include "platform/resources/Paths.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/ScriptedRewardVideoSdk.h"
#include "platform/services/ServiceTestSupport.h"
#include "platform/time/Time.h"
#include "support/ShippedLevelCount.h"
#include "support/TestEngine.h"
#include "ui/MenuTestLevel.h"

namespace ms {
namespace {

using json = nlohmann::json;

// The member order matters, because members are initialised as declared: the engine exists before
// the service is placed in its scene, and the script is installed before the service is added. The
// pointer in ads is for use while this struct, and so the engine, lives.
struct AdScene {
    test::TestEngine engine;
    PlatformServices& services;
    RewardAdService* ads;

    explicit AdScene(const json& videos = json::object())
        : services(test::ScriptedServices({{"rewardVideo", videos}})),
          ads(engine.scene().CreateGameObject("Ads")->AddComponent<RewardAdService>()) {
        engine.Step(2);  // first frame: SDK initialised
    }
    // Dereferences the scripted video without a check, which relies on the constructor having
    // switched the services to a script.
    ScriptedRewardVideoSdk& sdk() { return *services.scriptedRewardVideo(); }
    // Load, show and the viewing each take a frame.
    void Settle() { engine.Step(4); }
};

// One entry of the "loads" list: a video that loads and then ends as outcome says. With thread set
// to "other" its callbacks report that they are off the main thread.
json Load(const char* outcome, const char* thread = "main") {
    return {{"load", "ok"}, {"outcome", outcome}, {"thread", thread}};
}

// A level with the video service whose hero dies with no life and no coins, so the
// continue offer can only be paid by a video; its video button is tapped.
void AskForAVideoContinue(test::MenuTestLevel& level) {
    // The service is placed before the opening runs, so it has had frames to start by the time the
    // button is tapped. Lives and coins are emptied after the opening and just before the defeat,
    // so the offer finds nothing else to pay with.
    level.scene().CreateGameObject("Ads")->AddComponent<RewardAdService>();
    level.RunOpening();
    GlobalValue::SetSaveLives(0);
    GlobalValue::SetSavedCoins(0);
    level.game().GameOver(false);
    // The panel gets 1.2 s to come up before its button is looked up by path and tapped.
    level.Run(1.2f);
    level.Tap("SaveMe/Panel/dengdai/ByVideo");
}

// Runs each of the six endings twice, once for each form of Play. The Completion form is called
// for a full viewing and stays silent otherwise; the two-way form also hears false when a shown
// video ends without a reward. A failed load and a video that never ends reach neither.
TEST(RewardAdService, OnlyAVideoWatchedToTheEndRewards) {
    struct Case {
        const char* what;
        json load;
        int completions;
        std::vector<bool> levelResults;  // what the level's two-way Play hears
        bool heldAfter;                  // the video is still held (never ended)
    };
    const Case cases[] = {
        {"watched to the end", Load("complete"), 1, {true}, false},
        {"skipped", Load("skip"), 0, {false}, false},
        {"playback error", Load("error"), 0, {false}, false},
        {"closed early", Load("close"), 0, {false}, false},
        {"load failed", {{"load", "error"}}, 0, {}, false},
        {"never ends", Load("none"), 0, {}, true},
    };
    for (const Case& c : cases) {
        for (bool levelContract : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (levelContract ? ", through the level's contract" : ""));
            LogCapture log;
            Log::SetQuiet(true);
            AdScene s(json{{"loads", json::array({c.load})}});
            int completions = 0;
            std::vector<bool> results;
            // The cast selects the interface's Play, whose callback takes a bool. Called on the
            // service itself with a Completion, Play has a callback without arguments.
            if (levelContract)
                static_cast<IRewardAdService*>(s.ads)->Play(
                    [&](bool rewarded) { results.push_back(rewarded); });
            else
                s.ads->Play(RewardAdService::Completion{[&] { ++completions; }});
            // One of the two tallies is unused in each pass and stays at zero, so the sum covers
            // both forms.
            EXPECT_EQ(completions + static_cast<int>(results.size()), 0) << "nothing runs inside Play";
            s.Settle();
            Log::SetQuiet(false);
            if (levelContract)
                EXPECT_EQ(results, c.levelResults);
            else
                EXPECT_EQ(completions, c.completions);
            EXPECT_EQ(s.ads->hasRewardAd(), c.heldAfter);
            // The failed load is the one case with zero shows. Entries that say "ok" must have
            // been shown exactly once, even when nothing was rewarded.
            EXPECT_EQ(s.sdk().counts().shows, c.load.value("load", "ok") == "ok" ? 1 : 0);
        }
    }
}

// The first request must never pay out, whether it is replaced while loading or while its video is
// on screen. The second request pays exactly once in both cases.
TEST(RewardAdService, ASecondPlayReplacesTheFirst) {
    struct Case {
        const char* what;
        bool firstShowing;  // the second Play comes while the first video is on screen
    };
    for (const Case& c : {Case{"both loading", false}, Case{"first video showing", true}}) {
        SCOPED_TRACE(c.what);
        // While both are loading, the first video is scripted to complete, so showing it by
        // mistake would raise the first counter. For the on-screen case it is scripted never to
        // end, so it is still there when the second Play arrives.
        AdScene s(
            json{{"loads", json::array({Load(c.firstShowing ? "none" : "complete"), Load("complete")})}});
        int first = 0, second = 0;
        s.ads->Play(RewardAdService::Completion{[&] { ++first; }});
        if (c.firstShowing) {
            s.Settle();
            ASSERT_TRUE(s.ads->hasRewardAd());
        }
        s.ads->Play(RewardAdService::Completion{[&] { ++second; }});
        s.Settle();
        EXPECT_EQ(first, 0);
        EXPECT_EQ(second, 1);
        // Replacing a video on screen gives two shows, one for each request. Replacing one that is
        // still loading gives one show, although both videos are disposed of.
        EXPECT_EQ(s.sdk().counts().shows, c.firstShowing ? 2 : 1)
            << "a video loaded for a replaced request is not shown";
        EXPECT_EQ(s.sdk().counts().disposes, 2) << "the first video is let go, the second once watched";
        EXPECT_FALSE(s.ads->hasRewardAd());
    }
}

// Uses up the three scripted loads in order: complete and skip reported off the main thread, then
// complete on it. The first two are logged but neither pay out nor release the video, so each
// stays held until something else lets it go.
TEST(RewardAdService, CallbacksOffTheMainThreadChangeNothing) {
    LogCapture log;
    AdScene s(
        json{{"loads", json::array({Load("complete", "other"), Load("skip", "other"), Load("complete")})}});
    int completions = 0;
    s.ads->Play(RewardAdService::Completion{[&] { ++completions; }});
    s.Settle();
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(log.Contains("rewardVideoAd complete  on main thread: False"));
    EXPECT_TRUE(log.Contains("rewardVideoAd close  on main thread: False"));
    EXPECT_TRUE(s.ads->hasRewardAd()) << "not even closed";

    // This Play releases the first video, which is why the dispose count is 1 after the second one
    // has also ended off the main thread.
    s.ads->Play(RewardAdService::Completion{[&] { ++completions; }});
    s.Settle();
    EXPECT_TRUE(log.Contains("rewardVideoAd skip  on main thread: False"));
    EXPECT_EQ(s.sdk().counts().disposes, 1) << "only the next Play let the first video go";

    log.Clear();
    s.ads->Play(RewardAdService::Completion{[&] { ++completions; }});
    s.Settle();
    EXPECT_EQ(completions, 1) << "the service still works for callbacks on the main thread";
    EXPECT_TRUE(log.Contains("rewardVideoAd complete  on main thread: True"));
}

TEST(RewardAdService, RequestsCarryTheSettingsAndThePlayerId) {
    // The capture has to exist before the scene, because the start-up line checked next is logged
    // while the AdScene constructor steps its first frames.
    LogCapture log;
    AdScene s;
    EXPECT_TRUE(log.Contains("`````````````````初始化``````True-----scripted"));
    s.services.SetUserIdentifier("123456");
    // Two requests with no frame between them: the second replaces the first, yet both go through
    // the loader. That gives one loader and three permission requests, 1 at the start plus 2 for
    // the requests. The empty completions also show that a viewing may end with nobody to tell.
    s.ads->Play(RewardAdService::Completion{});
    s.ads->Play(RewardAdService::Completion{});
    s.Settle();
    const auto& counts = s.sdk().counts();
    EXPECT_EQ(counts.lastSlot.codeId, s.services.settings().adSlotId);
    EXPECT_FALSE(counts.lastSlot.codeId.empty());
    EXPECT_EQ(counts.lastSlot.userId, "123456");
    EXPECT_EQ(counts.lastSlot.mediaExtra, "media_extra");
    EXPECT_EQ(counts.lastSlot.orientation, AdOrientation::Horizontal);
    // Packs both sizes into one number, 1080 * 10000 + 1920 = 10801920, so a single comparison
    // checks width and height.
    EXPECT_EQ(counts.lastSlot.imageAcceptedWidth * 10000 + counts.lastSlot.imageAcceptedHeight,
              1080 * 10000 + 1920);
    EXPECT_TRUE(counts.lastCallbackOnMainThread);
    EXPECT_EQ(counts.natives, 1) << "one loader, made on first use";
    EXPECT_EQ(counts.permissionRequests, 3) << "after the SDK's start and on every request";
    EXPECT_TRUE(log.Contains("广告加载信息:  expireTimestamp=0,materialMetaIsFromPreload=false"));
    EXPECT_TRUE(log.Contains("奖励视频广告验证:True amount:1 name:scripted reward on main thread: True"));

    log.Clear();
    Log::SetQuiet(true);
    // The watched video has already been let go, so showing now finds nothing loaded and must log
    // one error. Quiet mode does not keep lines from the capture, which is why the error can still
    // be counted.
    s.ads->ShowExpressRewardAd();
    Log::SetQuiet(false);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("请先加载广告"));
}

// The reward and the closing of the screen are separate steps: the countdown's end runs the
// completion, and the screen stays until its close button is tapped. The tap must not run the
// completion again.
TEST(RewardAdService, TheLocalVideoIsWatchedOnItsOwnScreen) {
    test::TestEngine engine;
    PlatformServices::Current().UseLocal();
    auto* ads = engine.scene().CreateGameObject("Ads")->AddComponent<RewardAdService>();
    engine.Step();
    int completions = 0;
    ads->Play(RewardAdService::Completion{[&] { ++completions; }});
    engine.Step(3);
    GameObject* screen = test::FindNamed(engine.scene(), "LocalVideoScreen");
    ASSERT_NE(screen, nullptr);
    // Counting 60 frames to a second, the video has had 3 + 240 frames here, about 4 s, and no
    // reward. Another 60 frames bring it past 5 s, and the completion has run.
    engine.Step(4 * 60);
    EXPECT_EQ(completions, 0) << "not before the countdown ends";
    engine.Step(60);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(ads->hasRewardAd());
    ASSERT_EQ(test::FindNamed(engine.scene(), "LocalVideoScreen"), screen) << "the viewer closes it";
    test::TapOn(engine.scene(), &screen->transform().Find("Box/Close")->gameObject());
    engine.Step();
    EXPECT_EQ(test::FindNamed(engine.scene(), "LocalVideoScreen"), nullptr);
    EXPECT_EQ(completions, 1);
}

// The continue panel pays a continue with a video from this service.
TEST(RewardAdService, PaysForAContinue) {
    for (const char* outcome : {"complete", "skip"}) {
        SCOPED_TRACE(outcome);
        // The level is built first, then the script is set, and the service is added last, inside
        // AskForAVideoContinue, so it starts with this script in place.
        test::MenuTestLevel level;
        PlatformServices::Current().UseScripted(
            json{{"rewardVideo", {{"loads", json::array({Load(outcome)})}}}});
        AskForAVideoContinue(level);
        level.Step(5);
        const bool rewarded = std::string(outcome) == "complete";
        // Lives were set to 0 before the defeat, so the 3 can come from nothing but the paid
        // continue. After a skip they stay at 0.
        EXPECT_EQ(GlobalValue::SaveLives(), rewarded ? 3 : 0);
        EXPECT_EQ(level.game().isWatchingAd, !rewarded) << "a skipped video leaves the countdown frozen";
        // Two more seconds give a paid continue time to return to play, and show that a skipped
        // video does not get there later either.
        level.Run(2);
        EXPECT_EQ(level.game().State == GameManager::GameState::Playing, rewarded);
    }
}

// The local video plays over the stopped level (real time runs, game time does not) and
// takes the taps above the continue panel.
TEST(RewardAdService, TheLocalVideoPaysForAContinueOverThePausedLevel) {
    test::MenuTestLevel level;
    PlatformServices::Current().UseLocal();
    AskForAVideoContinue(level);
    level.Step(3);
    GameObject* screen = test::FindNamed(level.scene(), "LocalVideoScreen");
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(Time::timeScale(), 0.f);
    // Runs just past the five-second countdown. The lives are there before the close button is
    // tapped, while the return to play is checked after the tap.
    level.Run(5.1f);
    EXPECT_EQ(GlobalValue::SaveLives(), 3);
    test::TapOn(level.scene(), &screen->transform().Find("Box/Close")->gameObject());
    level.Run(2);
    EXPECT_EQ(level.game().State, GameManager::GameState::Playing);
    EXPECT_EQ(test::FindNamed(level.scene(), "LocalVideoScreen"), nullptr);
}

// The main menu and the level scene each place a service. Only one is ever running: the
// switch frees the menu's before the level's wakes, and a copy kept across the load makes
// the placed one stand down. A video asked for in the menu never pays out in the level.
TEST(RewardAdService, OneServiceRunsAcrossTheMenuAndTheLevel) {
    struct Case {
        const char* what;
        bool keepMenuService;  // the menu's service is kept across the load
    };
    for (const Case& c :
         {Case{"each scene places its own", false}, Case{"one is kept across the load", true}}) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        Log::SetQuiet(true);
        test::TestEngine engine;
        Layers::Load(Paths::DataDir() / "project.json");
        engine.engine().scenes().LoadRegistry(Paths::DataDir() / "scenes" / "scenes.json");
        // The 30 frames keep the video unfinished at the scene change, which follows Play without
        // a frame in between. The 40 frames stepped afterwards are enough for a kept service to
        // finish it.
        PlatformServices& services = test::ScriptedServices(
            json{{"rewardVideo", {{"loads", json::array({{{"load", "ok"}, {"frames", 30}}})}}}});
        ASSERT_TRUE(engine.engine().scenes().OpenNow("MainMenu"));
        engine.Step(2);
        // Held as a Handle and not as a raw pointer, because in the first case the scene change
        // frees this service before it is compared with the live one.
        Handle<RewardAdService> menuService = RewardAdService::Ins;
        ASSERT_TRUE(menuService.Get());
        if (c.keepMenuService) engine.scene().DontDestroyOnLoad(menuService.Get()->gameObject());
        int completions = 0;
        menuService.Get()->Play(RewardAdService::Completion{[&] { ++completions; }});

        GlobalValue::levelPlaying = 1;
        ASSERT_TRUE(engine.engine().scenes().OpenNow("Playing"));
        engine.Step(40);
        // levelPlaying is static and outlives the engine, so it is put back before the checks.
        GlobalValue::levelPlaying = -1;
        Log::SetQuiet(false);
        const std::vector<RewardAdService*> live = engine.scene().FindObjectsOfType<RewardAdService>(true);
        ASSERT_EQ(live.size(), 1u);
        EXPECT_EQ(RewardAdService::Ins.Get(), live[0]);
        EXPECT_EQ(FindRewardAdService(engine.scene()), live[0]);
        EXPECT_EQ(live[0] == menuService.Get(), c.keepMenuService);
        EXPECT_EQ(log.CountContaining("this second one is removed"), c.keepMenuService ? 1 : 0);
        // Gives 2 when each scene's service starts the SDK, and 1 when the menu's service is kept
        // and the level's copy stands down before starting it.
        EXPECT_EQ(services.scriptedRewardVideo()->counts().inits, 2 - (c.keepMenuService ? 1 : 0))
            << "a service standing down never starts the SDK";
        EXPECT_EQ(completions, c.keepMenuService ? 1 : 0)
            << "only a service that lives on finishes the video it was asked for";
    }
}

// Takes the first and the last level as the two ends: level 1 has a next level, so the button
// stays and watching moves levelPlaying to 2. On the last level the button hides and switches
// itself off.
TEST(WatchAdToFinishLevel, HidesWithoutANextLevelAndSkipsWithOne) {
    const int last = test::LastShippedLevel();
    // With a single level both passes would test the same case, and the one with a next level
    // would be lost.
    ASSERT_GT(last, 1);
    for (int level : {1, last}) {
        SCOPED_TRACE("level " + std::to_string(level));
        test::MenuTestLevel scene;
        PlatformServices::Current().UseScripted(json::object());
        scene.scene().CreateGameObject("Ads")->AddComponent<RewardAdService>();
        GlobalValue::levelPlaying = level;
        // The level scene reloads itself for the next level.
        scene.engine().engine().scenes().SetRegistry({{"Test", "scenes/UITest.json"}});
        GameObject* button = scene.scene().CreateGameObject("PassLevel");
        // Inactive while it is put together, so the component wakes with buttonVideo and
        // levelPlaying already set and can decide at once whether to hide.
        button->SetActive(false);
        auto* skip = button->AddComponent<WatchAdToFinishLevel>();
        skip->buttonVideo = button;
        button->SetActive(true);
        const bool hasNext = level < last;
        EXPECT_EQ(button->activeSelf(), hasNext);
        EXPECT_EQ(skip->enabled(), hasNext);
        scene.RunOpening();
        // Called directly, without a tap, so on the last level it also shows that the hidden
        // button's action leaves levelPlaying unchanged.
        skip->WatchAd();
        scene.Step(5);
        EXPECT_EQ(GlobalValue::levelPlaying, hasNext ? level + 1 : level);
    }
}

}  // namespace
}  // namespace ms
