#include <gtest/gtest.h>

#include <memory>

#include "core/GameManager.h"
#include "core/GlobalValue.h"
#include "input/CooldownBtn.h"
#include "platform/app/Engine.h"
#include "platform/app/LaunchOptions.h"
#include "platform/app/Trace.h"
#include "platform/input/ControlPath.h"
#include "platform/input/Input.h"
#include "platform/input/InputDevices.h"
#include "platform/log/Log.h"
#include "platform/resources/Paths.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"
#include "support/TestEngine.h"
#include "ui/MenuManager.h"

namespace ms {
namespace {

using State = GameManager::GameState;
using Lines = std::vector<std::string>;

// The executable's input step for a run: the keyboard's D is held from a frame on, Enter
// closes the tutorial picture on the way, and
// taps land on named elements of the menus at given frames (at the element's centre,
// through the UI's pointer routing, as a finger would).
class RunInput : public EngineModule {
  public:
    static constexpr int kCloseTutorial = 827;
    int holdRightFrom = 0;
    std::vector<std::pair<int, std::string>> taps;
    std::vector<std::string> missed;

    void BeginFrame(Engine& engine) override {
        InputDevices& devices = Input::Devices();
        devices.BeginFrame();
        static const ControlPath kRight = *ControlPath::Parse("<Keyboard>/d");
        static const ControlPath kEnter = *ControlPath::Parse("<Keyboard>/enter");
        if (Time::frameCount() == holdRightFrom) devices.SetControl(kRight, true);
        // The tutorial picture before the pit shows from frame 825 of this walk.
        if (Time::frameCount() == kCloseTutorial) devices.SetControl(kEnter, true);
        if (Time::frameCount() == kCloseTutorial + 1) devices.SetControl(kEnter, false);
        Input::UpdateActions();
        for (const auto& [frame, path] : taps) {
            if (frame != Time::frameCount()) continue;
            MenuManager* menu = MenuManager::Instance.Get();
            Transform* t = menu ? menu->transform().Find(path) : nullptr;
            if (!t || !t->gameObject().activeInHierarchy()) {
                missed.push_back(path);
                continue;
            }
            const DrawRect r = t->gameObject().GetComponent<RectTransform>()->CanvasRect();
            const Vec2 p{r.x + r.w / 2, r.y + r.h / 2};
            UISystem& ui = engine.scene().Service<UISystem>();
            ui.PointerDown(p);
            ui.PointerUp(p);
        }
    }
    ~RunInput() override {
        InputDevices& devices = Input::Devices();
        devices.BeginFrame();
        devices.SetControl(*ControlPath::Parse("<Keyboard>/d"), false);
        devices.BeginFrame();
    }
};

struct Frame {
    int frame;
    std::string state;
    Lines panels;
    int lives, coins;
    float timeScale;
};

// Level 1 from the boot scene: the hero walks right from the end of the intro into the
// first pit and dies there; the continue offer opens a second later.
class PitRuns : public ::testing::Test {
  protected:
    static constexpr int kWalkFrom = 130;

    void Start(int lives, int coins) {
        Log::SetQuiet(true);
        Layers::Load(Paths::DataDir() / "project.json");
        engine = std::make_unique<test::TestEngine>();
        engine->engine().scenes().LoadRegistry(Paths::DataDir() / "scenes" / "scenes.json");
        input = static_cast<RunInput*>(&engine->engine().AddModule(std::make_unique<RunInput>()));
        input->holdRightFrom = kWalkFrom;
        GlobalValue::SetSaveLives(lives);
        GlobalValue::SetSavedCoins(coins);
        LaunchOptions o = saved_;
        o.level = 1;
        LaunchOptions::SetCurrent(o);
        engine->UseScriptedServices();
        ASSERT_TRUE(engine->engine().scenes().OpenNow(0));
    }
    void TearDown() override {
        engine.reset();
        LaunchOptions::SetCurrent(saved_);
        GlobalValue::levelPlaying = -1;
        Time::SetTimeScale(1);
        Log::SetQuiet(false);
    }
    // Runs to `frame`, keeping each frame's trace line.
    void RunTo(int frame) {
        while (Time::frameCount() < frame) {
            engine->Step();
            const nlohmann::json f = Trace::BuildFrame();
            Frame r{Time::frameCount(), f["state"].is_string() ? f["state"].get<std::string>() : "", {}, 0, 0,
                    Time::timeScale()};
            for (const auto& p : f["panels"]) r.panels.push_back(p.get<std::string>());
            if (f["lives"].is_number()) r.lives = f["lives"].get<int>();
            if (f["coins"].is_number()) r.coins = f["coins"].get<int>();
            trace.push_back(r);
        }
    }
    // The first frame on which `holds` is true; -1 for none.
    int First(const std::function<bool(const Frame&)>& holds) const {
        for (const Frame& f : trace)
            if (holds(f)) return f.frame;
        return -1;
    }
    const Frame& At(int frame) const { return trace.at(static_cast<size_t>(frame - 1)); }
    // Dies in the pit and waits for the offer; its first frame.
    int DieInThePit() {
        RunTo(1100);
        const int death = First([](const Frame& f) { return f.state == "Waiting"; });
        EXPECT_GT(death, kWalkFrom) << "the hero did not die in the pit";
        const int offer = First([](const Frame& f) { return f.panels == Lines{"SaveMe"}; });
        EXPECT_EQ(offer - death, 60) << "the offer opens a second after the death";
        return offer;
    }

    LaunchOptions saved_ = LaunchOptions::Current();
    std::unique_ptr<test::TestEngine> engine;
    RunInput* input = nullptr;
    std::vector<Frame> trace;
};

TEST_F(PitRuns, ContinueByALife) {
    Start(6, 100);
    input->taps = {{1010, "SaveMe/Panel/fuhuo/Continue"}};
    const int offer = DieInThePit();
    ASSERT_LT(offer, 1010);
    EXPECT_EQ(At(1009).timeScale, 0.f);
    RunTo(1120);
    EXPECT_EQ(At(1010).panels, Lines{});
    EXPECT_EQ(At(1010).lives, 5);
    EXPECT_EQ(At(1010 + 89).state, "Waiting");
    EXPECT_EQ(At(1010 + 91).state, "Playing") << "1.5 s after the continue";
    EXPECT_EQ(At(1120).panels, Lines{"GUI"});
    EXPECT_TRUE(input->missed.empty());
}

// The control panel goes with the death and comes back with the continue; a cooldown that
// was running when the hero fell is over for the new attempt.
TEST_F(PitRuns, TheControlPanelLeavesWithTheDeathAndComesBackReady) {
    Start(6, 100);
    input->taps = {{1010, "SaveMe/Panel/fuhuo/Continue"}};
    RunTo(kWalkFrom + 10);
    auto* dash = engine->scene().FindObjectOfType<CooldownBtn>();
    ASSERT_NE(dash, nullptr);
    GameObject& panel = dash->transform().root().gameObject();
    dash->coolDownCounter = 100;  // a long cooldown, still running when the hero dies
    ASSERT_FALSE(dash->isReady());
    RunTo(1009);  // the offer is up, the continue is tapped on the next frame
    EXPECT_FALSE(panel.activeSelf()) << "the panel stays up behind the continue offer";
    EXPECT_LT(DieInThePit(), 1009);
    RunTo(1120);
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_TRUE(dash->isReady());
}

TEST_F(PitRuns, ContinueByCoins) {
    Start(0, 150);
    input->taps = {{1010, "SaveMe/Panel/dengdai/ByCoin"}};
    DieInThePit();
    RunTo(1120);
    EXPECT_EQ(At(1120).state, "Playing");
    EXPECT_EQ(At(1120).coins, 50);
    EXPECT_EQ(At(1120).lives, 0);
    EXPECT_EQ(At(1120).panels, Lines{"GUI"});
    EXPECT_TRUE(input->missed.empty());
}

// Declined into game over, then a retry from the game-over panel reloads the level.
TEST_F(PitRuns, DeclineIntoGameOverThenRetry) {
    Start(0, 100);
    input->taps = {{1010, "SaveMe/Panel/dengdai/GiveUp"}, {1160, "Gameover/Panel/Retry"}};
    DieInThePit();
    RunTo(1400);
    EXPECT_EQ(At(1010).state, "Dead");
    const int panel = First([](const Frame& f) { return f.panels == Lines{"Gameover"}; });
    EXPECT_EQ(panel, 1010 + 120) << "the game-over panel 2 s after the game over";
    EXPECT_EQ(At(1160).panels, (Lines{"Gameover", "Loading"}));
    const int reload = First([](const Frame& f) { return f.frame > 1160 && f.state == "Menu"; });
    ASSERT_GT(reload, 1160) << "the level loads again";
    EXPECT_EQ(At(reload).panels, Lines{"Startmenu"});
    EXPECT_EQ(At(1400).state, "Playing");
    EXPECT_EQ(GlobalValue::Attempt(), 1) << "the declined continue counts no second attempt";
    EXPECT_EQ(At(1400).coins, 100);
    EXPECT_TRUE(input->missed.empty());
}

TEST_F(PitRuns, TheCountdownRunsOutIntoGameOver) {
    Start(0, 100);
    const int offer = DieInThePit();
    RunTo(offer + 160);
    EXPECT_EQ(At(offer + 150).state, "Waiting");
    EXPECT_EQ(At(offer + 151).state, "Dead");
    EXPECT_EQ(At(offer + 151).timeScale, 1.f);
}

}  // namespace
}  // namespace ms
