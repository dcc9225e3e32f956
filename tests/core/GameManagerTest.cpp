/*
 * Runs the level's game controller through whole levels and checks its states, timing, broadcasts
 * and effects on menu, sound, player and saved values. Most tests build a LevelFixture, run the
 * roughly two-second opening, trigger an event and then advance time in steps that fall just
 * before and just after a deadline. Probes record what reached them: TakeEvents hands over the
 * broadcasts gathered so far, and the player probe lists the calls made into it.
 * GlobalValue::levelPlaying and the launch options are static state, so a test sets them before
 * the step that reads them.
 */
#include <gtest/gtest.h>

#include "audio/SoundManager.h"
#include "core/DefaultValue.h"
#include "core/GameManager.h"
#include "core/GlobalValue.h"
#include "core/LevelFixture.h"
#include "platform/app/LaunchOptions.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/Input.h"
#include "platform/input/InputDevices.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/scene/Scene.h"
#include "platform/settings/SettingsStore.h"
#include "ui/MenuManager.h"

namespace ms {
namespace {

using State = GameManager::GameState;
using Lines = std::vector<std::string>;

// What happens to the player in a row of StateTable; the switch in that test turns it into a call
// on the controller.
enum class Event { Die, DeclineContinue, Finish, Continue };

const char* EventName(Event e) {
    switch (e) {
        case Event::Die:
            return "dies";
        case Event::DeclineContinue:
            return "declines the continue";
        case Event::Finish:
            return "finishes";
        case Event::Continue:
            return "continues";
    }
    // Reached just for a value outside the enum. Leaving out a default case lets the compiler warn
    // when a new event has no name.
    return "?";
}

// The checks at 1.9 s and 2.1 s bracket the two-second mark, so both an early and a late start of
// play would fail.
TEST(GameManager, OpeningShowsTheBannerThenStartsPlayAtTwoSeconds) {
    test::LevelFixture level;
    level.Run(1.9f);
    EXPECT_EQ(level.game().State, State::Menu);
    EXPECT_EQ(level.ShowingPanels(), Lines{"Startmenu"});
    EXPECT_TRUE(level.TakeEvents().empty());
    level.Run(0.2f);
    EXPECT_EQ(level.game().State, State::Playing);
    EXPECT_EQ(level.ShowingPanels(), Lines{"GUI"});
    EXPECT_EQ(level.TakeEvents(), Lines{"Probe:IPlay"});
}

// hideGUI is set before the opening runs, since the HUD is switched on at the moment play starts.
TEST(GameManager, HiddenGuiStaysHiddenWhenPlayStarts) {
    test::LevelFixture level;
    level.game().hideGUI = true;
    level.RunOpening();
    EXPECT_EQ(level.game().State, State::Playing);
    EXPECT_TRUE(level.ShowingPanels().empty());
}

// (state, coins, ad service present, event) -> (state at once, state 3 s later,
// broadcasts, attempts counted, panels showing 3 s later, calls into the player).
TEST(GameManager, StateTable) {
    struct Case {
        State from;
        int coins;
        bool adService;
        Event event;
        State now;
        State later;
        Lines broadcasts;
        int attempts;
        Lines panels;
        Lines playerCalls;
    };
    // The death rows also pin down what makes a continue affordable: 100 coins are enough, 50 are
    // not, and 50 with an ad service present are enough again.
    const std::vector<Case> cases = {
        // A death with a continue affordable by coins or by a video opens the offer.
        {State::Playing, 150, false, Event::Die, State::Waiting, State::Waiting, {}, 1, {"SaveMe"}, {"Kill"}},
        {State::Playing, 100, false, Event::Die, State::Waiting, State::Waiting, {}, 1, {"SaveMe"}, {"Kill"}},
        {State::Playing, 50, true, Event::Die, State::Waiting, State::Waiting, {}, 1, {"SaveMe"}, {"Kill"}},
        // Not affordable: straight to game over.
        {State::Playing,
         50,
         false,
         Event::Die,
         State::Dead,
         State::Dead,
         {"Probe:IGameOver"},
         1,
         {"Gameover"},
         {}},
        // A second death while the offer is open changes nothing and counts nothing.
        {State::Waiting, 150, false, Event::Die, State::Waiting, State::Waiting, {}, 0, {}, {}},
        // Declining: game over, without counting the attempt again.
        {State::Waiting,
         150,
         false,
         Event::DeclineContinue,
         State::Dead,
         State::Dead,
         {"Probe:IGameOver"},
         0,
         {"Gameover"},
         {}},
        // Dead is final.
        {State::Dead, 150, false, Event::Die, State::Dead, State::Dead, {}, 0, {}, {}},
        {State::Dead, 150, false, Event::DeclineContinue, State::Dead, State::Dead, {}, 0, {}, {}},
        // Finishing, from any state but Finish.
        {State::Playing,
         0,
         false,
         Event::Finish,
         State::Finish,
         State::Finish,
         {"Probe:ISuccess"},
         0,
         {"GameFinish"},
         {"GameFinish"}},
        {State::Menu,
         0,
         false,
         Event::Finish,
         State::Finish,
         State::Finish,
         {"Probe:ISuccess"},
         0,
         {"GameFinish"},
         {"GameFinish"}},
        {State::Finish, 0, false, Event::Finish, State::Finish, State::Finish, {}, 0, {}, {}},
        // A continue respawns at the checkpoint, then plays again 1.5 s later with the HUD.
        {State::Waiting,
         0,
         false,
         Event::Continue,
         State::Waiting,
         State::Playing,
         {"Probe:IOnRespawn"},
         0,
         {"GUI"},
         {"RespawnAt(7,2)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(GameManager::StateName(c.from)) + ", " + std::to_string(c.coins) +
                     " coins, " + (c.adService ? "ad service, " : "no ad service, ") + "the player " +
                     EventName(c.event));
        test::LevelFixture level;
        level.RunOpening();
        GameManager& game = level.game();
        // The ad service must be in the scene before the death, because the controller decides
        // between offer and game over at once.
        if (c.adService) level.scene().CreateGameObject("Ads")->AddComponent<test::AdServiceProbe>();
        // Away from play the controller has hidden the HUD.
        level.menu().GUI->SetActive(c.from == State::Playing);
        // The state is assigned directly, so none of the work of entering it has been done. That
        // is why a death in Waiting ends with no panel in its row: the offer was not opened here.
        game.State = c.from;
        game.currentCheckpoint = {7, 2};
        GlobalValue::SetSavedCoins(c.coins);
        // Drops the IPlay broadcast recorded during the opening, so the later comparison sees what
        // this event caused and nothing else.
        level.TakeEvents();
        level.player()->calls.clear();
        // Attempts are compared as a difference, which keeps the row independent of the count it
        // starts with.
        const int attemptsBefore = GlobalValue::Attempt();

        switch (c.event) {
            case Event::Die:
                game.GameOver(false);
                break;
            case Event::DeclineContinue:
                // Declining runs the game-over routine itself with true. The routine does its
                // first part inside StartRoutine, so the state is already Dead at the check after
                // the switch.
                game.StartRoutine(game.GameOverCo(true));
                break;
            case Event::Finish:
                // No delay: the finish panel follows its own 2.2 s sequence within the 3 s.
                game.GameFinish(0);
                break;
            case Event::Continue:
                game.Continue();
                break;
        }
        // No frame has run yet, so this is the state set by the call itself. A second event in the
        // same frame would meet this state.
        EXPECT_EQ(game.State, c.now);
        // Three seconds outlast the delays involved: 1 s until the offer opens, 1.5 s from a
        // continue to play, and 2.2 s until the finish panel.
        level.Run(3.f);
        EXPECT_EQ(game.State, c.later);
        // The lists are compared as a whole, so an extra, missing or reordered broadcast fails the
        // row.
        EXPECT_EQ(level.TakeEvents(), c.broadcasts);
        EXPECT_EQ(GlobalValue::Attempt() - attemptsBefore, c.attempts);
        Lines panels = level.ShowingPanels();
        // The HUD is the subject of the continue row only (the death rows check it below).
        if (c.event != Event::Continue) std::erase(panels, std::string("GUI"));
        EXPECT_EQ(panels, c.panels);
        EXPECT_EQ(level.player()->calls, c.playerCalls);
    }
}

// HUD and music stop in the same call as the death, the offer follows a second later, and both
// come back when play resumes and not already when the continue is accepted.
TEST(GameManager, TheContinueOfferHidesTheHudAndMutesTheMusicUntilTheContinue) {
    test::LevelFixture level;
    level.RunOpening();
    auto* input = level.scene().CreateGameObject("Input")->AddComponent<test::InputRouterProbe>();
    GlobalValue::SetSavedCoins(500);
    level.game().GameOver(false);
    EXPECT_FALSE(level.menu().GUI->activeSelf());
    EXPECT_TRUE(level.sound().musicAudio()->mute);
    // 0.5 s and then 1.1 s after the death, on either side of the one-second delay.
    level.Run(0.5f);
    EXPECT_FALSE(level.menu().SaveMe->activeSelf()) << "the offer opens 1 s after the death";
    level.Run(0.6f);
    EXPECT_TRUE(level.menu().SaveMe->activeSelf());

    level.game().Continue();
    EXPECT_FALSE(level.menu().SaveMe->activeSelf());
    // 1.4 s and then 1.6 s after the continue, on either side of the 1.5 s wait. Until that ends
    // the state stays Waiting and the input router gets no stop call.
    level.Run(1.4f);
    EXPECT_EQ(level.game().State, State::Waiting);
    EXPECT_TRUE(input->stops.empty());
    level.Run(0.2f);
    EXPECT_EQ(level.game().State, State::Playing);
    // The list holds one entry, so the stop is sent once, when play resumes.
    EXPECT_EQ(input->stops, std::vector<int>{-2});
    EXPECT_TRUE(level.menu().GUI->activeSelf());
    EXPECT_FALSE(level.sound().musicAudio()->mute);
}

// Deaths are reported at three moments: while playing, while the offer is pending and after it was
// declined. The first one counts the attempt, and the declined offer sends the single game-over
// broadcast.
TEST(GameManager, DyingOnceThenDecliningCountsOneAttemptAndOneGameOver) {
    test::LevelFixture level;
    level.RunOpening();
    GlobalValue::SetSavedCoins(500);
    level.TakeEvents();
    level.game().GameOver(false);
    level.game().GameOver(false);  // the same death reported twice
    level.Run(1.f);
    level.game().StartRoutine(level.game().GameOverCo(true));
    level.game().GameOver(false);
    level.Run(3.f);
    EXPECT_EQ(GlobalValue::Attempt(), 1);
    EXPECT_EQ(level.TakeEvents(), Lines{"Probe:IGameOver"});
    EXPECT_EQ(level.game().State, State::Dead);
}

// The first call moves the state to Finish at once, and a finish in that state is ignored. Without
// this the success broadcast and the player call would come twice.
TEST(GameManager, TwoFinishTriggersInOneFrameFinishOnce) {
    test::LevelFixture level;
    level.RunOpening();
    // Playing the highest unlocked level is what makes this finish unlock the next one, taking the
    // highest from 3 to 4.
    GlobalValue::levelPlaying = 3;
    GlobalValue::SetLevelHighest(3);
    level.TakeEvents();
    LogCapture log;
    level.game().GameFinish(1);
    level.game().GameFinish(1);
    level.Run(2.f);
    EXPECT_EQ(level.TakeEvents(), Lines{"Probe:ISuccess"});
    EXPECT_EQ(level.player()->calls, Lines{"GameFinish"});
    EXPECT_EQ(log.CountContaining("Unlock new level"), 1);
    EXPECT_EQ(GlobalValue::LevelHighest(), 4);
}

// Two waits run one after the other: the delay passed to GameFinish, then the menu's own 2.2 s.
// With a delay of 2 the panel is due at 4.2 s, and the checks fall at 1.9, 2.1 and 4.3 s.
TEST(GameManager, FinishWaitsItsDelayBeforeThePanel) {
    test::LevelFixture level;
    level.RunOpening();
    level.game().GameFinish(2);
    level.Run(1.9f);
    EXPECT_FALSE(level.menu().GameFinish->activeSelf());
    EXPECT_TRUE(level.player()->calls.empty());
    level.Run(0.2f);
    EXPECT_EQ(level.player()->calls, Lines{"GameFinish"});
    EXPECT_TRUE(level.sound().musicAudio()->mute);
    EXPECT_FALSE(level.menu().GameFinish->activeSelf()) << "the menus show the panel 2.2 s after FinishGame";
    level.Run(2.2f);
    EXPECT_TRUE(level.menu().GameFinish->activeSelf());
}

// Finishing a level raises the highest to playing + 1 when the two are equal. Replaying level 2
// with 4 unlocked leaves 4, and -1, which matches no unlocked level, changes nothing.
TEST(GameManager, UnlockOnlyFromTheHighestLevel) {
    struct Case {
        int playing, highest, expected;
        bool warns;
    };
    const std::vector<Case> cases = {{3, 3, 4, true}, {2, 4, 4, false}, {1, 1, 2, true}, {-1, 1, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.playing) + ", highest " + std::to_string(c.highest));
        test::LevelFixture level;
        GlobalValue::levelPlaying = c.playing;
        GlobalValue::SetLevelHighest(c.highest);
        // The log line is tied to the unlock itself, so it must appear in the rows where the
        // number goes up and stay away in the others.
        LogCapture log;
        level.game().UnlockLevel();
        EXPECT_EQ(GlobalValue::LevelHighest(), c.expected);
        EXPECT_EQ(log.Contains("Unlock new level"), c.warns);
    }
}

// The expected values follow level / 10, held between 0 and the last clip. Level 19 gives 1, level
// 25 gives 2 with three clips but 1 with two, 300 stops at 2, and -1 falls back to 0.
TEST(GameManager, MusicChoicePerLevelNumber) {
    struct Case {
        int level;
        int clips;
        int expected;  // index into the clip list
    };
    const std::vector<Case> cases = {{25, 3, 2}, {25, 2, 1}, {1, 3, 0},   {9, 3, 0}, {10, 3, 1},
                                     {19, 3, 1}, {-1, 3, 0}, {300, 3, 2}, {5, 1, 0}};
    const std::vector<AudioClipRef> all = {
        {"sound/music/world1_a.wav"}, {"sound/music/world1_b.wav"}, {"sound/music/world1_c.wav"}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " with " + std::to_string(c.clips) + " clips");
        // The index is checked first as a plain calculation, then the same case runs in a scene to
        // show that the chosen clip reaches the sound manager and plays.
        EXPECT_EQ(GameManager::MusicIndexFor(c.level, c.clips), c.expected);
        test::LevelFixture level;
        GlobalValue::levelPlaying = c.level;
        // Takes the first `clips` entries of the list, so a count may not exceed its three. The
        // list and the level number must be in place before the opening runs, as the music is
        // chosen from them there.
        level.game().backgroundMusics.assign(all.begin(), all.begin() + c.clips);
        level.RunOpening();
        AudioSource* music = level.sound().musicAudio();
        EXPECT_EQ(level.sound().musicsGame, all[static_cast<size_t>(c.expected)]);
        EXPECT_EQ(music->clip, all[static_cast<size_t>(c.expected)]);
        EXPECT_TRUE(music->isPlaying());
    }
    // With no clips there is no valid index, so the result is -1, which must not be used to index
    // the list.
    EXPECT_EQ(GameManager::MusicIndexFor(3, 0), -1);
}

// Level 25 with two clips would select the second one, so the menu track still playing shows that
// the choice was skipped.
TEST(GameManager, WithoutPlayGameMusicTheSceneMusicPlaysUnchanged) {
    test::LevelFixture level;
    GlobalValue::levelPlaying = 25;
    level.game().playGameMusic = false;
    level.game().backgroundMusics = {{"sound/music/world1_a.wav"}, {"sound/music/world1_b.wav"}};
    level.sound().musicsGame = {"sound/music/menu.wav"};
    level.RunOpening();
    EXPECT_EQ(level.sound().musicAudio()->clip.path, "sound/music/menu.wav");
    EXPECT_TRUE(level.sound().musicAudio()->isPlaying());
}

// Listeners are gathered at the moment of the broadcast and not when the level loads. Play starts
// at 2 s, between the two runs of 1.0 and 1.1 s, and the object woken in between is heard from.
TEST(GameManager, BroadcastReachesListenersActiveAtThatMoment) {
    test::LevelFixture level;
    GameObject* late = level.scene().CreateGameObject("Late");
    late->AddComponent<test::ListenerProbe>();
    late->SetActive(false);
    GameObject* woken = level.scene().CreateGameObject("Woken");
    woken->AddComponent<test::ListenerProbe>();
    woken->SetActive(false);
    level.Run(1.f);
    woken->SetActive(true);  // inactive at load, active when play starts
    level.Run(1.1f);
    EXPECT_EQ(level.TakeEvents(), (Lines{"Probe:IPlay", "Woken:IPlay"}));
    late->SetActive(true);  // activated after the broadcast: it never hears IPlay
    level.Run(1.f);
    EXPECT_TRUE(level.TakeEvents().empty());
}

// The clamped read makes the stored number fall: 5 is stored but read as 1, and adding 2 writes 3.
// With unlimited darts the store is left alone and a log line is written.
TEST(GameManager, AddBulletGoesThroughTheClampedReadUnlessDartsAreUnlimited) {
    test::LevelFixture level;
    GlobalValue::SetBullets(5);
    level.game().AddBullet(2);
    EXPECT_EQ(GlobalValue::Store()->GetInt("Bullets"), 3) << "read 1 (clamped) + 2";
    level.scene().CreateGameObject("Defaults")->AddComponent<DefaultValue>()->defaultBulletMax = true;
    LogCapture log;
    level.game().AddBullet(2);
    EXPECT_EQ(GlobalValue::Store()->GetInt("Bullets"), 3);
    EXPECT_TRUE(log.Contains("NO LIMIT BULLET"));
}

// A level lacking its player, menu and sound must still move through its states, with log lines
// below the error level in place of failures.
TEST(GameManager, MissingPartsAreSkippedWithALogLine) {
    test::LevelFixture level({.withPlayer = false, .withMenu = false, .withSound = false});
    LogCapture log;
    // Runs past the half-second mark at which the player is put on the ground, so that step is
    // tried without a player too.
    level.Run(0.6f);
    // Enough coins for a continue, so the death leads to Waiting even with no menu to show the
    // offer.
    GlobalValue::SetSavedCoins(500);
    level.game().StartGame();
    level.game().GameOver(false);
    EXPECT_EQ(level.game().State, State::Waiting);
    level.game().StartRoutine(level.game().GameOverCo(true));
    EXPECT_EQ(level.game().State, State::Dead);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_TRUE(log.Contains("no player in the scene"));
    EXPECT_TRUE(log.Contains("no MenuManager in the scene"));
    EXPECT_TRUE(log.Contains("no SoundManager in the scene"));
    EXPECT_TRUE(log.Contains("直接退出"));
}

// The start marker and the ground are level data; the ray reaches 10 units down.
TEST(GameManager, PlayerIsPutOnTheGroundUnderTheStartPointAtHalfASecond) {
    struct Case {
        const char* what;
        bool marker;
        float groundTop;  // y of the ground's top surface under the marker at (4, 6)
        Vec2 expected;    // where the player (placed at (3, 4)) ends up
    };
    // The ray starts at the marker's y of 6 and ends at -4. Ground at -3.9 is 9.9 below and is
    // hit; ground at -4.5 would need 10.5, so the player stays where it was placed.
    const std::vector<Case> cases = {
        {"ground 5 below the marker", true, 1.f, {4, 1}},
        {"ground just within reach", true, -3.9f, {4, -3.9f}},
        {"ground out of reach", true, -4.5f, {3, 4}},
        {"no marker", false, 1.f, {3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::LevelFixture level;
        if (c.marker) {
            GameObject* start = level.scene().CreateGameObject("Start");
            start->SetTag("StartPoint");
            start->transform().SetPosition({4, 6});
        }
        GameObject* ground = level.scene().CreateGameObject("Ground");
        // The box is 1 high and centred on its object, so the centre goes half a unit below the
        // wanted top: 0.5 for a top at 1.
        ground->transform().SetPosition({4, c.groundTop - 0.5f});
        ground->AddComponent<BoxCollider2D>()->size = {10, 1};
        // The checks at 0.4 s and 0.6 s bracket the half second at which the placement happens.
        level.Run(0.4f);
        EXPECT_EQ(level.player()->transform().position(), (Vec2{3, 4})) << "not before 0.5 s";
        level.Run(0.2f);
        const Vec2 p = level.player()->transform().position();
        EXPECT_NEAR(p.x, c.expected.x, 1e-4f);
        EXPECT_NEAR(p.y, c.expected.y, 1e-4f);
        // This holds in the rows where the player was not moved as well: the checkpoint is then
        // the original place, (3, 4).
        EXPECT_NEAR(level.game().currentCheckpoint.x, c.expected.x, 1e-4f) << "the checkpoint follows";
        EXPECT_NEAR(level.game().currentCheckpoint.y, c.expected.y, 1e-4f);
    }
}

// Launch options are shared by the whole process, so they are put back in TearDown, which also
// runs when an assertion has ended the test early.
class DeveloperShortcuts : public ::testing::Test {
  protected:
    void TearDown() override { LaunchOptions::SetCurrent(saved_); }
    // Holds left Ctrl and presses `key` for one frame.
    static void Press(test::LevelFixture& level, const char* key) {
        InputDevices& d = Input::Devices();
        // Press and release are given a frame and an engine step apiece, so the game sees the key
        // go down once and come up again. The last BeginFrame closes the release frame before the
        // next shortcut is pressed.
        d.BeginFrame();
        d.SetControl(*ControlPath::Parse("<Keyboard>/leftCtrl"), true);
        // `key` must be a path that ControlPath can parse, since the result is used directly.
        d.SetControl(*ControlPath::Parse(key), true);
        level.engine().Step();
        d.BeginFrame();
        d.SetControl(*ControlPath::Parse(key), false);
        d.SetControl(*ControlPath::Parse("<Keyboard>/leftCtrl"), false);
        level.engine().Step();
        d.BeginFrame();
    }
    LaunchOptions saved_ = LaunchOptions::Current();
};

// Without the switch the keys change nothing. With it, L adds 999 lives (2 becomes 1001), G adds
// 999999 coins (10 becomes 1000009) and F brings up the finish panel.
TEST_F(DeveloperShortcuts, ActOnlyWithDev) {
    for (bool dev : {false, true}) {
        SCOPED_TRACE(dev ? "--dev" : "no --dev");
        // Starts from the saved options, so `dev` is the single difference between the two rounds.
        LaunchOptions o = saved_;
        o.dev = dev;
        LaunchOptions::SetCurrent(o);
        test::LevelFixture level;
        level.RunOpening();
        GlobalValue::SetSaveLives(2);
        GlobalValue::SetSavedCoins(10);
        Press(level, "<Keyboard>/l");
        Press(level, "<Keyboard>/g");
        EXPECT_EQ(GlobalValue::SaveLives(), dev ? 1001 : 2);
        EXPECT_EQ(GlobalValue::SavedCoins(), dev ? 1000009 : 10);
        Press(level, "<Keyboard>/f");
        level.Run(MenuManager::kGameFinishDelay + 0.3f);  // the finish panel opens after its delay
        EXPECT_EQ(level.menu().GameFinish->activeSelf(), dev);
        EXPECT_EQ(level.game().State, State::Playing) << "a forced finish changes no state";
    }
}

}  // namespace
}  // namespace ms
