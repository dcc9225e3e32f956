#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "audio/SoundManager.h"
#include "core/GameManager.h"
#include "core/GlobalValue.h"
#include "core/LevelMapType.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/app/LaunchOptions.h"
#include "platform/audio/AudioSource.h"
#include "platform/log/Log.h"
#include "platform/resources/Paths.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "support/TestEngine.h"
#include "ui/MainMenuHelper.h"
#include "ui/MainMenuHomeScene.h"
#include "ui/MainMenu_Level.h"
#include "ui/StoryComic.h"

namespace ms {
namespace {

using nlohmann::json;

constexpr float kStep = 0.25f;  // frames of a quarter second: every wait below ends on a frame

json Rect() {
    return {{"type", "RectTransform"},
            {"fields",
             {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"offsetMin", {0, 0}}, {"offsetMax", {0, 0}}}}};
}

// A story scene of its own: a caption with a typer, a comic whose animation counts the
// page turns (one state per "next"), a black screen, a loading panel and an object to
// reveal; the next scene is a registered one of the shipped data.
json StoryScene(const json& panels) {
    auto at = [](const char* p) { return json{{"ref", p}}; };
    return {{"objects",
             {{{"name", "SoundManager"}, {"components", {{{"type", "SoundManager"}}}}},
              {{"name", "Canvas"},
               {"components", {{{"type", "Canvas"}}, Rect()}},
               {"children",
                {{{"name", "Comic"}, {"components", {Rect(), {{"type", "Animator"}}}}},
                 {{"name", "Caption"}, {"components", {Rect(), {{"type", "Text"}}, {{"type", "TextTyper"}}}}},
                 {{"name", "Reveal"}, {"active", false}, {"components", {Rect()}}},
                 {{"name", "Black"},
                  {"components",
                   {Rect(), {{"type", "Image"}}, {{"type", "CanvasGroup"}}, {{"type", "BlackScreenUI"}}}}},
                 {{"name", "Loading"}, {"active", false}, {"components", {Rect()}}}}}},
              {{"name", "Story"},
               {"components",
                {{{"type", "StoryComic"},
                  {"fields",
                   {{"anim", at("Canvas/Comic")},
                    {"textTyper", at("Canvas/Caption")},
                    {"textObj", at("Canvas/Caption")},
                    {"LoadingObj", at("Canvas/Loading")},
                    {"backgroundMusic", "sound/music/menu.wav"},
                    {"nextSceneName", "UITest"},
                    {"sceneDatas", panels}}}}}}}}}};
}

std::shared_ptr<const AnimatorController> PageTurns(int pages) {
    json states = json::array();
    for (int i = 0; i <= pages; ++i) {
        // A clip needs a curve: an alpha on the comic itself, which has nothing it fades.
        json s = {{"name", "page" + std::to_string(i)},
                  {"clip", {{"curves", {{{"property", "alpha"}, {"keys", {{0, 1}}}}}}}}};
        if (i < pages)
            s["transitions"] = {
                {{"to", "page" + std::to_string(i + 1)}, {"conditions", {{{"param", "next"}}}}}};
        states.push_back(s);
    }
    return AnimatorController::FromJson(
        {{"parameters", {{{"name", "next"}, {"type", "trigger"}}}}, {"states", states}},
        "test/pages.controller.json");
}

class Story : public ::testing::Test {
  protected:
    void Open(const json& panels) {
        engine.engine().scenes().SetRegistry({{"Story", ""}, {"UITest", "scenes/UITest.json"}});
        engine.engine().scenes().OpenJson("Story", StoryScene(panels));
        engine.scene().Find("Canvas/Comic")->GetComponent<Animator>()->UseController(PageTurns(4));
        comic = engine.scene().FindObjectOfType<StoryComic>();
        ASSERT_NE(comic, nullptr);
    }
    void TearDown() override { GlobalValue::isMusic = true; }
    bool Showing(const std::string& path) {
        GameObject* o = engine.scene().Find(path);
        return o && o->activeInHierarchy();
    }
    // What the story shows at the end of one frame.
    struct Look {
        int panel;
        std::string page;
        std::string caption;
        bool captionShown, revealed, musicMuted, loading;
        float black;
    };
    Look Now() {
        Scene& s = engine.scene();
        Look l{};
        l.panel = comic->panel();
        l.page = s.Find("Canvas/Comic")->GetComponent<Animator>()->CurrentStateName();
        GameObject* caption = s.Find("Canvas/Caption");
        l.captionShown = caption != nullptr;
        l.caption = caption ? caption->GetComponent<Text>()->text : "";
        l.revealed = Showing("Canvas/Reveal");
        l.musicMuted = SoundManager::Instance->musicAudio()->mute;
        l.loading = Showing("Canvas/Loading");
        l.black = s.Find("Canvas/Black")->GetComponent<CanvasGroup>()->alpha;
        return l;
    }
    // Steps until the active scene is another one (at most `frames` frames).
    bool LeftWithin(int frames) {
        for (int i = 0; i < frames && engine.scene().name() == "Story"; ++i) engine.Step(1, kStep);
        return engine.scene().name() == "UITest";
    }

    test::TestEngine engine;
    StoryComic* comic = nullptr;
};

const json kTwoPanels =
    json::array({{{"message", "月光"}, {"sceneLengthTime", 0.5}, {"sound", "sound/sfx/click.wav"}},
                 {{"message", "Go"},
                  {"sceneLengthTime", 1.0},
                  {"stopBackgroundMusic", true},
                  {"activeObj", {{"ref", "Canvas/Reveal"}}}}});

// One second of delay, then panel 1 for 0.5 s and panel 2 for 1 s, each turning a page
// and typing its caption; the second mutes the music and reveals its object. Then 2 s of
// black screen, the loading panel and the next scene. The music plays at 0.8, or silent
// while the player has music off.
TEST_F(Story, PanelsFollowEachOtherThenTheBlackScreenThenTheNextScene) {
    for (const bool music : {true, false}) {
        SCOPED_TRACE(music ? "music on" : "music off");
        GlobalValue::isMusic = music;
        Open(kTwoPanels);
        std::vector<Look> frames;  // frames[i]: after i + 1 frames, at i * kStep s of the story
        for (int i = 0; i < 24; ++i) {
            engine.Step(1, kStep);
            if (engine.scene().name() != "Story") break;
            frames.push_back(Now());
        }
        ASSERT_GE(frames.size(), 20u);
        EXPECT_EQ(SoundManager::Instance, nullptr) << "the next scene has no sound manager";
        struct Expect {
            int frame;  // the story has run frame * kStep seconds
            int panel;
            const char* page;
            bool captionShown, revealed, musicMuted, loading;
        };
        const Expect table[] = {
            {0, 0, "page0", false, false, false, false},  // the first frame: music, all hidden
            {3, 0, "page0", false, false, false, false},  // 0.75 s: still waiting
            {4, 1, "page0", true, false, false, false},   // 1.0 s: panel 1, the trigger set
            {5, 1, "page1", true, false, false, false},   //   the page turned on the next update
            {6, 2, "page1", true, true, true, false},     // 1.5 s: panel 2
            {9, 2, "page2", true, true, true, false},
            {10, 2, "page2", true, true, true, false},  // 2.5 s: the black screen starts
            {17, 2, "page2", true, true, true, false},
            {18, 2, "page2", true, true, true, true},  // 4.5 s: loading
        };
        for (const Expect& e : table) {
            SCOPED_TRACE(testing::Message() << "at " << e.frame * kStep << " s");
            const Look& l = frames[static_cast<size_t>(e.frame)];
            EXPECT_EQ(l.panel, e.panel);
            EXPECT_EQ(l.page, e.page);
            EXPECT_EQ(l.captionShown, e.captionShown);
            EXPECT_EQ(l.revealed, e.revealed);
            EXPECT_EQ(l.musicMuted, e.musicMuted);
            EXPECT_EQ(l.loading, e.loading);
        }
        EXPECT_EQ(frames[4].caption, "月") << "typed one character a frame";
        EXPECT_EQ(frames[5].caption, "月光");
        EXPECT_EQ(frames[7].caption, "Go");
        EXPECT_EQ(frames[10].black, 0.f);
        EXPECT_GT(frames[14].black, 0.f);
        EXPECT_LT(frames[14].black, 1.f);
        EXPECT_EQ(frames[18].black, 1.f);
        EXPECT_TRUE(LeftWithin(20));
    }
}

// Skip goes to the loading at once wherever the story is: before the first panel, in a
// panel, on the black screen. No page turns after it, and a second Skip starts nothing.
TEST_F(Story, SkipLoadsTheNextSceneAtOnceFromAnyPoint) {
    for (const int frame : {1, 5, 12}) {
        SCOPED_TRACE(testing::Message() << "skipped after " << frame << " frames");
        Open(kTwoPanels);
        LogCapture log;
        engine.Step(frame, kStep);
        const int panel = comic->panel();
        comic->Skip();
        EXPECT_TRUE(Showing("Canvas/Loading"));
        EXPECT_TRUE(comic->loading());
        comic->Skip();
        engine.Step(1, kStep);
        if (engine.scene().name() == "Story") {
            EXPECT_EQ(comic->panel(), panel) << "the sequence stopped";
        }
        EXPECT_TRUE(LeftWithin(20));
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
    }
}

// A story without panels: the caption never shows, the black screen starts after the
// delay and the next scene loads 2 s later.
TEST_F(Story, AStoryWithoutPanelsGoesStraightToTheBlackScreen) {
    Open(json::array());
    engine.Step(4, kStep);  // 0.75 s into the story
    EXPECT_EQ(Now().black, 0.f);
    engine.Step(2, kStep);  // the delay is over
    const Look l = Now();
    EXPECT_FALSE(l.captionShown);
    EXPECT_EQ(l.page, "page0");
    EXPECT_GT(l.black, 0.f) << "the black screen fades in";
    engine.Step(6, kStep);
    EXPECT_FALSE(Now().loading);
    engine.Step(1, kStep);  // 3.0 s: 1 s of delay, 2 s of black screen
    EXPECT_TRUE(Now().loading);
    EXPECT_TRUE(LeftWithin(20));
}

// An unregistered next scene: one error naming it, no loading panel that would never go.
TEST_F(Story, AnUnknownNextSceneKeepsTheStoryAndSaysSo) {
    Open(json::array());
    comic->nextSceneName = "nowhere";
    LogCapture log;
    comic->Skip();
    EXPECT_FALSE(Showing("Canvas/Loading"));
    EXPECT_EQ(log.CountContaining("'nowhere' is not registered"), 1);
}

// The shipped scenes: the main menu's level 1 button, the story scenes and the level.
class ShippedStory : public ::testing::Test {
  protected:
    void SetUp() override {
        Layers::Load(Paths::DataDir() / "project.json");
        engine.engine().scenes().LoadRegistry(Paths::DataDir() / "scenes" / "scenes.json");
        GlobalValue::isFirstOpenMainMenu = false;  // no title jingle to wait for
    }
    void TearDown() override {
        LaunchOptions::SetCurrent(saved_);
        GlobalValue::isFirstOpenMainMenu = true;
        GlobalValue::levelPlaying = -1;
        Time::SetTimeScale(1);
    }
    // Steps (at most `frames`) until the scene `name` is the active one.
    bool Reach(const std::string& name, int frames, float dt = 1.f / 60.f) {
        for (int i = 0; i < frames && engine.scene().name() != name; ++i) engine.Step(1, dt);
        return engine.scene().name() == name;
    }

    LaunchOptions saved_ = LaunchOptions::Current();
    test::TestEngine engine;
};

// Level 1 tells its story first while it is not passed; a replay goes straight to the
// level. The story goes on to level 1 itself.
TEST_F(ShippedStory, TheLevel1ButtonGoesThroughTheStoryWhileTheLevelIsNotPassed) {
    const std::string button = "Canvas/Menu/WorldsChoose/Levels/Strip/Page1/Level1";
    // The level 1 button of the chooser, opened from the title with `highest` unlocked.
    auto level1 = [&](int highest) {
        GlobalValue::SetLevelHighest(highest);
        EXPECT_TRUE(engine.engine().scenes().OpenNow("MainMenu"));
        engine.Step(2);
        MainMenuHomeScene::Instance->OpenWorldChoose();
        engine.scene().Find("Canvas/Menu/Helpers/Levels")->GetComponent<MainMenuHelper>()->ShowHelper();
        engine.Step();
        return engine.scene().Find(button)->GetComponent<MainMenu_Level>();
    };
    for (const auto& [highest, scene] : {std::pair{1, "story1"}, std::pair{2, "Playing"}}) {
        SCOPED_TRACE(testing::Message() << "LevelHighest " << highest);
        EXPECT_EQ(level1(highest)->SceneToLoad(), scene);
    }
    level1(1)->LoadScene();
    ASSERT_TRUE(Reach("story1", 60));
    EXPECT_EQ(GlobalValue::levelPlaying, 1);
    LogCapture log;
    engine.Step(70);
    StoryComic* comic = engine.scene().FindObjectOfType<StoryComic>();
    ASSERT_NE(comic, nullptr);
    EXPECT_EQ(comic->panel(), 1);
    EXPECT_EQ(comic->sceneDatas.size(), 5u);
    EXPECT_EQ(comic->nextSceneName, "Playing");
    // The caption box is hidden in data, so its typer has its first frame with the first
    // panel: the caption still comes whole, typed once ("Done" once, not a second typing).
    engine.Step(200);
    const GameObject* caption = engine.scene().Find("Canvas/Story/Caption/Text");
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->GetComponent<Text>()->text, comic->sceneDatas[0].message);
    EXPECT_EQ(log.CountContaining("Done"), 1);
    comic->Skip();
    EXPECT_TRUE(Reach("Playing", 60));
}

// A level that forces its scene leads to the end story after its finish, and the story
// back to the main menu; a forced scene nobody registered leaves the finish panel open.
TEST_F(ShippedStory, ALevelThatForcesItsSceneEndsInThatStoryThenTheMenu) {
    for (const char* target : {"story end game", "nowhere"}) {
        SCOPED_TRACE(target);
        LaunchOptions o = saved_;
        o.level = 1;
        LaunchOptions::SetCurrent(o);
        engine.UseScriptedServices();
        ASSERT_TRUE(engine.engine().scenes().OpenNow(0));
        engine.Step(test::TestEngine::kFramesToLevel + 1);
        ASSERT_EQ(engine.scene().name(), "Playing");
        ASSERT_TRUE(LevelMapType::Instance);
        LevelMapType::Instance->forceLoadScene = true;
        LevelMapType::Instance->sceneName = target;
        engine.Step(130);
        LogCapture log;
        GameManager::Instance->GameFinish(0);
        if (std::string(target) == "nowhere") {
            engine.Step(150);
            EXPECT_EQ(engine.scene().name(), "Playing");
            EXPECT_TRUE(engine.scene().Find("Canvas/MenuManager/GameFinish") != nullptr);
            EXPECT_EQ(log.CountContaining("'nowhere' is not registered"), 1);
            continue;
        }
        ASSERT_TRUE(Reach("story end game", 400));
        engine.Step();
        StoryComic* comic = engine.scene().FindObjectOfType<StoryComic>();
        ASSERT_NE(comic, nullptr);
        EXPECT_EQ(comic->nextSceneName, "MainMenu");
        // Four panels of 6 s after 1 s, then 2 s of black screen: the menu after 27 s.
        engine.Step(260, 0.1f);
        EXPECT_EQ(comic->panel(), 4);
        EXPECT_EQ(engine.scene().name(), "story end game");
        EXPECT_TRUE(Reach("MainMenu", 40, 0.1f));
        for (const LogLine& l : log.Lines()) EXPECT_NE(l.level, LogLevel::Error) << l.text;
    }
}

}  // namespace
}  // namespace ms
