#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "core/GlobalValue.h"
#include "core/LevelMapType.h"
#include "platform/app/LaunchOptions.h"
#include "platform/app/Trace.h"
#include "platform/log/Log.h"
#include "platform/resources/Paths.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"
#include "support/ShippedLevelCount.h"
#include "support/TestEngine.h"
#include "ui/MenuManager.h"

namespace ms {
namespace {

using State = GameManager::GameState;
using Lines = std::vector<std::string>;

// The shipped boot and level scenes with their menus, driven through taps on the panels
// where a player would tap. The level holds no hero yet, so deaths are reported to the
// level controller as the hero reports its own.
class ShippedMenus : public ::testing::Test {
  protected:
    void SetUp() override {
        Layers::Load(Paths::DataDir() / "project.json");
        engine.engine().scenes().LoadRegistry(Paths::DataDir() / "scenes" / "scenes.json");
        LaunchOptions o = saved_;
        o.level = 1;
        LaunchOptions::SetCurrent(o);
        engine.UseScriptedServices();
        ASSERT_TRUE(engine.engine().scenes().OpenNow(0));
        engine.Step(test::TestEngine::kFramesToLevel);
    }
    void TearDown() override {
        LaunchOptions::SetCurrent(saved_);
        GlobalValue::levelPlaying = -1;
        Time::SetTimeScale(1);
    }
    void Run(float seconds) { engine.Step(static_cast<int>(seconds * 60 + 0.5f)); }
    MenuManager& menu() { return *MenuManager::Instance.Get(); }
    GameManager& game() { return *GameManager::Instance.Get(); }
    Lines Panels() {
        const nlohmann::json frame = Trace::BuildFrame();
        Lines out;
        for (const auto& p : frame["panels"]) out.push_back(p.get<std::string>());
        return out;
    }
    std::string TextAt(const std::string& path) {
        Transform* t = menu().transform().Find(path);
        return t ? t->gameObject().GetComponent<Text>()->text : "<missing>";
    }
    void Tap(const std::string& path) {
        Transform* t = menu().transform().Find(path);
        ASSERT_NE(t, nullptr) << path;
        ASSERT_TRUE(t->gameObject().activeInHierarchy()) << path << " is not showing";
        const DrawRect r = t->gameObject().GetComponent<RectTransform>()->CanvasRect();
        const Vec2 p{r.x + r.w / 2, r.y + r.h / 2};
        UISystem& ui = engine.scene().Service<UISystem>();
        ui.PointerDown(p);
        ui.PointerUp(p);
    }
    void Die() {
        game().GameOver(false);
        Run(1.1f);
    }

    LaunchOptions saved_ = LaunchOptions::Current();
    test::TestEngine engine;
};

// Level 1 as a player meets it: the banner, the HUD, a pause, three deaths continued by a
// life, by coins and declined into game over, then a retry from the game-over panel.
TEST_F(ShippedMenus, PlayDieContinueLoseAndRetry) {
    LogCapture log;
    engine.Step();  // the level's first frame
    EXPECT_EQ(Panels(), Lines{"Startmenu"});
    EXPECT_EQ(TextAt("Startmenu/World"), "关卡: 1");
    EXPECT_EQ(TextAt("Startmenu/Attempts"), "闯关次数: 0");
    Run(2.05f);
    ASSERT_EQ(game().State, State::Playing);
    EXPECT_EQ(Panels(), Lines{"GUI"});
    EXPECT_EQ(TextAt("GUI/Coins/Count"), "100");

    Tap("GUI/Pause");
    EXPECT_EQ(Panels(), Lines{"GamePause"});
    Run(0.5f);
    Tap("GamePause/Panel/Resume");
    EXPECT_EQ(Panels(), Lines{"GUI"});

    // 1: a saved life.
    GlobalValue::SetSaveLives(2);
    GlobalValue::SetSavedCoins(100);
    Die();
    EXPECT_EQ(Panels(), Lines{"SaveMe"});
    EXPECT_EQ(TextAt("SaveMe/Panel/fuhuo/Lives"), "复活：2");
    Tap("SaveMe/Panel/fuhuo/Continue");
    Run(1.6f);
    EXPECT_EQ(game().State, State::Playing);
    EXPECT_EQ(GlobalValue::SaveLives(), 1);

    // 2: coins.
    GlobalValue::SetSaveLives(0);
    GlobalValue::SetSavedCoins(180);
    Die();
    EXPECT_EQ(Panels(), Lines{"SaveMe"});
    Tap("SaveMe/Panel/dengdai/ByCoin");
    Run(1.6f);
    EXPECT_EQ(game().State, State::Playing);
    EXPECT_EQ(GlobalValue::SavedCoins(), 80);
    EXPECT_EQ(TextAt("GUI/Coins/Count"), "80");

    // 3: with 100 coins again, declined.
    GlobalValue::SetSavedCoins(100);
    Die();
    Tap("SaveMe/Panel/dengdai/GiveUp");
    EXPECT_EQ(game().State, State::Dead);
    Run(2.1f);
    EXPECT_EQ(Panels(), Lines{"Gameover"});
    EXPECT_EQ(GlobalValue::Attempt(), 3);

    Tap("Gameover/Panel/Retry");
    EXPECT_EQ(Panels(), (Lines{"Gameover", "Loading"}));
    const int switches = engine.engine().scenes().switches();
    for (int i = 0; i < 30 && engine.engine().scenes().switches() == switches; ++i) {
        EXPECT_EQ(TextAt("Loading/Percent"), "0%");
        engine.Step();
    }
    ASSERT_GT(engine.engine().scenes().switches(), switches) << "the level was loaded again";
    engine.Step();
    EXPECT_EQ(engine.scene().name(), "Playing");
    EXPECT_EQ(Panels(), Lines{"Startmenu"});
    EXPECT_EQ(TextAt("Startmenu/Attempts"), "闯关次数: 3");
    // Nothing went wrong: the hero's death is told as information.
    for (const LogLine& l : log.Lines()) EXPECT_NE(l.level, LogLevel::Error) << l.text;
}

// The pause button of keyboard and gamepad players: Escape and Start pause a level being
// played and resume from the pause panel; while no pause button shows (the intro, the
// continue offer) they do nothing.
TEST_F(ShippedMenus, EscapeAndStartPauseAndResumeWhilePlaying) {
    engine.Step();
    engine.PressControl("<Keyboard>/escape");
    EXPECT_EQ(Panels(), Lines{"Startmenu"}) << "the intro is not paused";
    EXPECT_EQ(Time::timeScale(), 1);
    Run(2.05f);
    ASSERT_EQ(game().State, State::Playing);
    for (const char* key : {"<Keyboard>/escape", "<Gamepad>/start"}) {
        SCOPED_TRACE(key);
        engine.PressControl(key);
        EXPECT_EQ(Panels(), Lines{"GamePause"});
        EXPECT_EQ(Time::timeScale(), 0);
        engine.PressControl(key);
        EXPECT_EQ(Panels(), Lines{"GUI"});
        EXPECT_EQ(Time::timeScale(), 1);
    }
    // The key resumes a pause made with the button, too.
    Tap("GUI/Pause");
    engine.PressControl("<Gamepad>/start");
    EXPECT_EQ(Panels(), Lines{"GUI"});
    Die();
    ASSERT_EQ(Panels(), Lines{"SaveMe"});
    engine.PressControl("<Keyboard>/escape");
    EXPECT_EQ(Panels(), Lines{"SaveMe"});
    EXPECT_EQ(game().State, State::Waiting);
}

// The end of a level: the finish panel, then on to the next level.
TEST_F(ShippedMenus, FinishThenNextLevel) {
    Run(2.1f);
    game().GameFinish(0);
    Run(2.4f);
    EXPECT_EQ(Panels(), Lines{"GameFinish"});
    EXPECT_EQ(GlobalValue::LevelHighest(), 2);
    Tap("GameFinish/Panel/Buttons/Next");
    const int switches = engine.engine().scenes().switches();
    for (int i = 0; i < 30 && engine.engine().scenes().switches() == switches; ++i) engine.Step();
    engine.Step();
    EXPECT_EQ(GlobalValue::levelPlaying, 2);
    EXPECT_EQ(TextAt("Startmenu/World"), "关卡: 2");
}

// The ways out of a level lead to the main menu with time running: Home from the pause
// panel, and the finish panel's next after the last level there is.
TEST_F(ShippedMenus, HomeFromThePauseAndNextAfterTheLastLevelOpenTheMainMenu) {
    struct Case {
        const char* name;
        int level;  // the level being played when the button is pressed
        bool finish;
    };
    const int last = test::LastShippedLevel();
    for (const Case c :
         {Case{"home from the pause", 1, false}, Case{"next after the last level", last, true}}) {
        SCOPED_TRACE(c.name);
        GlobalValue::levelPlaying = c.level;
        ASSERT_TRUE(engine.engine().scenes().OpenNow("Playing"));
        Run(2.1f);
        if (c.finish) {
            // The game's last level ends in the closing story instead of the finish panel
            // (its run checks that); without it, Next after the last level must still lead
            // somewhere.
            for (LevelMapType* type : engine.scene().FindObjectsOfType<LevelMapType>())
                type->forceLoadScene = false;
            game().GameFinish(0);
            Run(2.4f);
            Tap("GameFinish/Panel/Buttons/Next");
        } else {
            Tap("GUI/Pause");
            ASSERT_EQ(Time::timeScale(), 0.f);
            Tap("GamePause/Panel/Home");
        }
        EXPECT_EQ(Time::timeScale(), 1.f);
        for (int i = 0; i < 30 && engine.scene().name() == "Playing"; ++i) engine.Step();
        EXPECT_EQ(engine.scene().name(), "MainMenu");
        EXPECT_EQ(Time::timeScale(), 1.f);
    }
}

}  // namespace
}  // namespace ms
