/*
 * Drives the in-level menus and checks what the player would see and hear. Every test makes its
 * own MenuTestLevel, usually runs the opening until play starts, then taps buttons by their path
 * or calls MenuManager directly. The results are read back from the list of showing panels, the
 * game state, the time scale and the sound channels. GlobalValue, Time and SoundManager are static
 * state shared by all of these objects, so a test that needs special switches or volumes sets them
 * after the level is made and before its first frame.
 */
#include <gtest/gtest.h>

#include <set>

#include "audio/SoundManager.h"
#include "core/GameManager.h"
#include "core/GlobalValue.h"
#include "core/LevelFixture.h"
#include "platform/app/Application.h"
#include "platform/audio/AudioSource.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "ui/MenuManager.h"
#include "ui/MenuTestLevel.h"

namespace ms {
namespace {

using State = GameManager::GameState;
using Lines = std::vector<std::string>;
using test::MenuTestLevel;

// False both when the path finds nothing and when the object or one of its parents is switched
// off, so a hidden panel hides everything below it.
bool Showing(MenuTestLevel& level, const std::string& path) {
    GameObject* o = level.Menu(path);
    return o && o->activeInHierarchy();
}

TEST(MenuManager, OpeningShowsTheBannerThenTheHud) {
    MenuTestLevel level;
    level.Step();
    EXPECT_EQ(level.Panels(), Lines{"Startmenu"});
    EXPECT_EQ(level.Menu("Startmenu/World")->GetComponent<Text>()->text, "游戏测试");
    // The two runs bracket the change: after 1.8 s the banner must still hold the game in Menu,
    // and 0.3 s later, 2.1 s after the first step, play must have begun.
    level.Run(1.8f);
    EXPECT_EQ(level.game().State, State::Menu);
    level.Run(0.3f);
    EXPECT_EQ(level.game().State, State::Playing);
    EXPECT_EQ(level.Panels(), Lines{"GUI"});
}

// Pausing twice comes back to exactly where play was; the HUD stays hidden when the level
// hides it.
TEST(MenuManager, PauseTwiceRestoresThePlayState) {
    // A fresh level for each value, because hideGUI has to be set before the opening decides
    // whether to show the HUD.
    for (const bool hideGUI : {false, true}) {
        SCOPED_TRACE(hideGUI ? "hideGUI" : "HUD shown");
        MenuTestLevel level;
        level.game().hideGUI = hideGUI;
        level.RunOpening();
        const Lines before = level.Panels();
        EXPECT_EQ(before, hideGUI ? Lines{} : Lines{"GUI"});

        // With the HUD hidden there is no pause button on screen to tap, so the menu is called
        // directly.
        if (hideGUI)
            level.menu().Pause();
        else
            level.Tap("GUI/Pause");
        EXPECT_EQ(level.Panels(), Lines{"GamePause"});
        EXPECT_EQ(Time::timeScale(), 0.f);
        EXPECT_TRUE(SoundManager::Instance->musicAudio()->mute);
        // The game clock is scaled by timeScale, so at scale 0 it must read the same after 30
        // frames. The frames themselves go on, which is why the Resume button can still be tapped.
        const float time = Time::time();
        level.Step(30);
        EXPECT_EQ(Time::time(), time) << "the world stands still";

        level.Tap("GamePause/Panel/Resume");
        EXPECT_EQ(level.Panels(), before);
        EXPECT_EQ(Time::timeScale(), 1.f);
        EXPECT_FALSE(SoundManager::Instance->musicAudio()->mute);
        EXPECT_EQ(level.game().State, State::Playing);
    }
}

// The pause on lost focus depends on the game state: during the opening it must not happen, in
// play it must, and the return of focus alone never undoes it.
TEST(MenuManager, LosingTheWindowPausesAPlayingLevelUntilThePlayerResumes) {
    MenuTestLevel level;
    Application::NotifyFocus(false);
    EXPECT_EQ(Time::timeScale(), 1.f) << "the intro is not paused";
    Application::NotifyFocus(true);
    level.RunOpening();
    Application::NotifyFocus(false);
    EXPECT_EQ(level.Panels(), Lines{"GamePause"});
    EXPECT_EQ(Time::timeScale(), 0.f);
    Application::NotifyFocus(true);
    level.Step(10);
    EXPECT_EQ(level.Panels(), Lines{"GamePause"}) << "only the player resumes";
    // One tap on Resume has to be enough afterwards: the repeated loss must not overwrite the
    // state to come back to with the paused one.
    Application::NotifyFocus(false);  // a second loss while paused changes nothing
    Application::NotifyFocus(true);
    level.Tap("GamePause/Panel/Resume");
    EXPECT_EQ(Time::timeScale(), 1.f);
    EXPECT_EQ(level.Panels(), Lines{"GUI"});
}

TEST(MenuManager, SoundAndMusicSwitchesTurnTheChannelsAndIcons) {
    MenuTestLevel level;
    level.RunOpening();
    level.Tap("GUI/Pause");
    // The Image pointers are fetched once and kept, since a switch changes the sprite on the same
    // component and does not replace the icon.
    auto* soundIcon = level.Menu("GamePause/Panel/Sound/Button/Icon")->GetComponent<Image>();
    auto* musicIcon = level.Menu("GamePause/Panel/Music/Button/Icon")->GetComponent<Image>();
    EXPECT_EQ(soundIcon->sprite.path, "art/ui/icon_sound_on.svg");
    level.Tap("GamePause/Panel/Sound/Button");
    EXPECT_FALSE(GlobalValue::isSound);
    EXPECT_EQ(soundIcon->sprite.path, "art/ui/icon_sound_off.svg");
    EXPECT_EQ(SoundManager::SoundVolume(), 0.f);
    level.Tap("GamePause/Panel/Music/Button");
    EXPECT_FALSE(GlobalValue::isMusic);
    EXPECT_EQ(musicIcon->sprite.path, "art/ui/icon_music_off.svg");
    EXPECT_EQ(SoundManager::MusicVolume(), 0.f);
    level.Tap("GamePause/Panel/Sound/Button");
    level.Tap("GamePause/Panel/Music/Button");
    EXPECT_TRUE(GlobalValue::isSound);
    EXPECT_TRUE(GlobalValue::isMusic);
    // Full sound is exactly 1, while full music is 1 times musicsGameVolume, the mix level that
    // scales only the music channel here.
    EXPECT_EQ(SoundManager::SoundVolume(), 1.f);
    EXPECT_EQ(SoundManager::MusicVolume(), SoundManager::Instance->musicsGameVolume);
    EXPECT_EQ(soundIcon->sprite.path, "art/ui/icon_sound_on.svg");
}

// A level scene opened with the switches already off (they outlive scene loads) starts
// silent and shows the off icons.
TEST(MenuManager, TheSwitchesCarryIntoTheNextLevel) {
    MenuTestLevel level;  // (it turns both on when it is made)
    // Set between the making of the level and its first step, so the level's start-up code finds
    // both switches off.
    GlobalValue::isSound = false;
    GlobalValue::isMusic = false;
    level.Step();
    EXPECT_EQ(SoundManager::SoundVolume(), 0.f);
    EXPECT_EQ(SoundManager::MusicVolume(), 0.f);
    // The pause panel has not been opened yet, so the icon must have been set at start-up and not
    // by opening the panel.
    EXPECT_EQ(level.Menu("GamePause/Panel/Sound/Button/Icon")->GetComponent<Image>()->sprite.path,
              "art/ui/icon_sound_off.svg");
}

// The saved volumes hold from a level's first frame, and the pause panel's sliders change
// them while the world stands still; the switches keep their say.
TEST(MenuManager, TheChosenVolumesHoldInTheLevelAndItsPausePanel) {
    MenuTestLevel level;
    GlobalValue::SetSfxVolume(0.3f);
    GlobalValue::SetMusicVolume(0.6f);
    level.RunOpening();
    // Music is heard at the chosen volume times this mix, so the expected values are built from it
    // and hold if the mix is retuned. Sound effects have no such factor.
    const float mix = SoundManager::Instance->musicsGameVolume;
    EXPECT_FLOAT_EQ(SoundManager::SoundVolume(), 0.3f);
    EXPECT_FLOAT_EQ(SoundManager::MusicVolume(), 0.6f * mix);
    level.Tap("GUI/Pause");
    level.Step();
    EXPECT_FLOAT_EQ(level.Menu("GamePause/Panel/MusicVolume/Slider")->GetComponent<Slider>()->value, 0.6f);
    level.Tap("GamePause/Panel/MusicVolume/Slider");  // the middle of the track: 50 %
    EXPECT_FLOAT_EQ(GlobalValue::musicVolume(), 0.5f);
    EXPECT_FLOAT_EQ(SoundManager::MusicVolume(), 0.5f * mix);
    // Switching music off silences the channel without touching the saved 0.5, which is why
    // switching it on again gives 0.5 times the mix and not full volume.
    level.Tap("GamePause/Panel/Music/Button");
    EXPECT_EQ(SoundManager::MusicVolume(), 0.f);
    level.Tap("GamePause/Panel/Music/Button");
    EXPECT_FLOAT_EQ(SoundManager::MusicVolume(), 0.5f * mix);
    level.Tap("GamePause/Panel/Resume");
    EXPECT_EQ(Time::timeScale(), 1.f);
    EXPECT_FLOAT_EQ(SoundManager::SoundVolume(), 0.3f);
}

TEST(MenuManager, LoadingReadsZeroPercentUntilTheSceneIsReady) {
    struct Case {
        float loader;
        float bar;
        const char* label;
    };
    // The loader's 0 to 0.9 is stretched over the whole bar and clamped at both ends: 0.45 / 0.9
    // gives 0.5, -0.1 gives 0, and 1 gives 1 instead of 1.11. The label does not follow the bar:
    // at 0.89 the bar is almost 99 % full and the text still reads 0%.
    const Case cases[] = {{-0.1f, 0, "0%"},  {0, 0, "0%"},  {0.45f, 0.5f, "0%"}, {0.89f, 0.89f / 0.9f, "0%"},
                          {0.9f, 1, "100%"}, {1, 1, "100%"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loader);
        EXPECT_FLOAT_EQ(MenuManager::LoadFraction(c.loader), c.bar);
        EXPECT_EQ(MenuManager::ProgressLabel(MenuManager::LoadFraction(c.loader)), c.label);
    }

    MenuTestLevel level;
    // The restart needs a registered scene to load, or no switch would ever happen.
    level.engine().engine().scenes().SetRegistry({{"Test", "scenes/UITest.json"}});
    level.RunOpening();
    // Stopped on purpose, so that the check for 1 below proves that RestartGame itself restores
    // the speed.
    Time::SetTimeScale(0);  // a scene change always runs at full speed
    level.menu().RestartGame();
    EXPECT_EQ(Time::timeScale(), 1.f);
    EXPECT_EQ(level.Panels(), (Lines{"GUI", "Loading"}));
    auto* label = level.Menu("Loading/Percent")->GetComponent<Text>();
    auto* bar = level.Menu("Loading/Bar")->GetComponent<ProgressBar>();
    // The switch counter tells when the new scene has taken over. The loop tests it before
    // reading, because bar and label belong to the old scene, and the limit of 30 frames ends the
    // test if the load never finishes.
    const int switches = level.engine().engine().scenes().switches();
    std::vector<float> bars;
    Lines labels;
    for (int i = 0; i < 30 && level.engine().engine().scenes().switches() == switches; ++i) {
        bars.push_back(bar->value);
        labels.push_back(label->text);
        level.Step();
    }
    ASSERT_GT(level.engine().engine().scenes().switches(), switches) << "the scene was loaded";
    EXPECT_GE(bars.size(), 4u) << "the load takes a few frames";
    for (size_t i = 1; i < bars.size(); ++i) EXPECT_GE(bars[i], bars[i - 1]) << "frame " << i;
    EXPECT_GT(bars.back(), 0.5f) << "the bar follows the loader";
    EXPECT_LT(bars.back(), 1.f);
    // Putting the labels into a set folds equal ones together, so one remaining entry means that
    // no frame showed anything but 0%.
    EXPECT_EQ(std::set<std::string>(labels.begin(), labels.end()), std::set<std::string>{"0%"});
}

TEST(MenuManager, HomeWithoutAMainMenuSceneStaysInTheLevel) {
    MenuTestLevel level;
    level.RunOpening();
    level.Tap("GUI/Pause");
    // Capturing starts before the tap, as the message is logged while the tap is handled.
    LogCapture log;
    level.Tap("GamePause/Panel/Home");
    EXPECT_TRUE(log.Contains("the scene 'MainMenu' is not registered"));
    EXPECT_FALSE(Showing(level, "Loading")) << "no loading panel that never goes away";
    // The pause had set the scale to 0. It must be back at 1 even though the change of scene
    // failed, or the level would stay frozen.
    EXPECT_EQ(Time::timeScale(), 1.f);
}

TEST(MenuManager, NextLevelRaisesTheLevelNumberAndReloads) {
    MenuTestLevel level;
    level.engine().engine().scenes().SetRegistry({{"Test", "scenes/UITest.json"}});
    GlobalValue::levelPlaying = 9;
    level.RunOpening();
    level.menu().NextLevel();
    EXPECT_EQ(GlobalValue::levelPlaying, 10) << "the level scene decides what level 10 is";
    EXPECT_TRUE(Showing(level, "Loading"));
}

// The finish: HUD off at once, the panel 2.2 s later with its tune, music on again.
TEST(MenuManager, GamefinishShowsThePanelAfterItsDelayWithTheFinishTune) {
    MenuTestLevel level;
    level.RunOpening();
    level.game().GameFinish(0);
    level.Step();
    EXPECT_EQ(level.Panels(), Lines{});
    EXPECT_TRUE(SoundManager::Instance->musicAudio()->mute) << "the level controller mutes the music";
    // With the single step before it this stays just short of the 2.2 s delay, and the 0.2 s that
    // follow go past it, to about 2.3 s.
    level.Run(2.1f);
    EXPECT_EQ(level.Panels(), Lines{});
    level.Run(0.2f);
    EXPECT_EQ(level.Panels(), Lines{"GameFinish"});
    AudioSource* music = SoundManager::Instance->musicAudio();
    EXPECT_EQ(music->clip.path, "sound/music/level_finished.wav");
    EXPECT_FALSE(music->loop);
    EXPECT_FALSE(music->mute);
    EXPECT_EQ(music->volume, 1.f);
}

TEST(MenuManager, ForceFinishLevelFinishesOnce) {
    MenuTestLevel level;
    level.RunOpening();
    std::vector<std::string> events;
    // The journal is a static pointer to a local vector, so it is set back to null before the
    // vector goes out of scope. The probe joins after the opening and therefore records only what
    // the finish sends.
    test::ListenerProbe::journal = &events;
    level.scene().CreateGameObject("Probe")->AddComponent<test::ListenerProbe>();
    level.menu().ForceFinishLevel();
    // The second call finds the level already in Finish and must add neither another ISuccess nor
    // another GameFinish.
    level.menu().ForceFinishLevel();
    EXPECT_EQ(level.game().State, State::Finish);
    level.Step();
    test::ListenerProbe::journal = nullptr;
    EXPECT_EQ(events, Lines{"Probe:ISuccess"});
    EXPECT_EQ(level.player()->calls, Lines{"GameFinish"}) << "FinishGame ran once, at once";
}

TEST(MenuManager, TurnGuiAndTurnControllerShowWhatTheyAreAsked) {
    MenuTestLevel level;
    level.RunOpening();
    GameObject* controls = level.scene().CreateGameObject("Controls");
    level.menu().Controller = controls;
    // Sent by name to cover the message route as well; the calls below go straight to the method.
    level.menu().gameObject().SendMessage("TurnController", false);
    EXPECT_FALSE(controls->activeSelf());
    level.menu().TurnController(true);
    EXPECT_TRUE(controls->activeSelf());
    level.menu().TurnGUI(false);
    EXPECT_EQ(level.Panels(), Lines{});
    level.game().hideGUI = true;
    level.menu().TurnGUI(true);
    EXPECT_EQ(level.Panels(), Lines{}) << "hideGUI wins";
    level.game().hideGUI = false;
    level.menu().TurnGUI(true);
    EXPECT_EQ(level.Panels(), Lines{"GUI"});
}

// Every button of the shipped menus calls an operation that its target has.
TEST(MenuManager, EveryButtonOfTheMenusIsWired) {
    MenuTestLevel level;
    level.Step();
    int buttons = 0;
    // The argument true includes inactive objects, so buttons on panels that are closed at this
    // moment are checked too.
    for (Button* b : level.menu().gameObject().GetComponentsInChildren<Button>(true)) {
        SCOPED_TRACE(b->name());
        ++buttons;
        ASSERT_FALSE(b->onClick.empty());
        for (const UICall& call : b->onClick) {
            GameObject* target = call.target.Get();
            ASSERT_NE(target, nullptr);
            bool found = false;
            // One component with a method of that name is enough, since a call names only the
            // target object and not the component.
            for (const auto& c : target->components()) found = found || c->GetType().FindMethod(call.method);
            EXPECT_TRUE(found) << "'" << target->name() << "' has no operation '" << call.method << "'";
        }
    }
    // A lower bound on the count, because the loop would pass without checking anything if the
    // search found no buttons.
    EXPECT_GE(buttons, 17);
}

}  // namespace
}  // namespace ms
