/*
 * Drives the start-up check that stands between the start scene and the game: the player id, the
 * consent window, the service's answers and the resulting scene change. The gate is spawned from
 * the shipped prefabs, then frames are stepped while a scripted service replays chosen codes or
 * the local service asks for consent. The stored id and the agreement under "ysxy" carry over from
 * one engine to the next through the save folder. Services and answers have to be set up before
 * the gate's first frame, because that is when the check begins.
 */
#include <gtest/gtest.h>

#include "compliance/ComplianceGate.h"
#include "compliance/PlayerId.h"
#include "platform/app/Application.h"
#include "platform/data/Prefab.h"
#include "platform/log/Log.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/ScriptedComplianceService.h"
#include "platform/services/ServiceTestSupport.h"
#include "platform/settings/SettingsStore.h"
#include "support/TestEngine.h"

namespace ms {
namespace {

using json = nlohmann::json;

// An engine on a save folder that outlives it: two of them in a row are two starts of
// the game on the same installation.
class Installation {
  public:
    Installation() : dir_(test::MakeTempDir("moonstep-install")) {}
    ~Installation() {
        // The overload taking an error code does not throw on a file system error, which matters
        // because an exception leaving a destructor ends the program.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    // The returned engine works on this object's folder, so declare the Installation first: locals
    // are destroyed in reverse order and the engine then goes before the folder.
    std::unique_ptr<Engine> Start() {
        EngineOptions options;
        options.headless = true;
        options.saveDir = dir_;
        auto engine = std::make_unique<Engine>(options);
        // The start scene and the one it opens (the file's content does not matter here).
        engine->scenes().SetRegistry({{"Start", "scenes/UITest.json"}, {"Next", "scenes/UITest.json"}});
        // The start scene is opened empty under its registered name, so tests can tell from the
        // scene's name whether the gate has let the player in.
        engine->scenes().OpenJson("Start", {{"objects", json::array()}});
        return engine;
    }

  private:
    std::filesystem::path dir_;
};

void Step(Engine& engine, int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.Frame(1.f / 60.f);
}

// The shipped prefabs of the start scene: the player id, and the gate with its consent window.
ComplianceGate* SpawnGate(Scene& scene) {
    auto id = Resources::LoadPrefab("prefabs/services/PlayerId.json");
    auto prefab = Resources::LoadPrefab("prefabs/services/ComplianceGate.json");
    if (!id || !prefab) return nullptr;
    Instantiate(scene, *id, Vec2{});
    GameObject* gate = Instantiate(scene, *prefab, Vec2{});
    return gate ? gate->GetComponent<ComplianceGate>() : nullptr;
}

GameObject* Window(ComplianceGate& gate) {
    // The lookup goes through the gate's transform by child name, which finds the window even
    // while it is inactive.
    return &gate.transform().Find(ComplianceGate::kWindowName)->gameObject();
}

TEST(PlayerId, DrawnOnceAndKeptAcrossStarts) {
    Installation install;
    int first = 0;
    {
        auto engine = install.Start();
        EXPECT_FALSE(engine->settings().HasKey("PlayerId"));
        // The id is drawn, stored and passed to the services during AddComponent; no frame is
        // needed.
        first = engine->scene().CreateGameObject("Id")->AddComponent<PlayerId>()->Id;
        EXPECT_GE(first, 1);
        EXPECT_LE(first, PlayerId::kMax);
        EXPECT_EQ(engine->settings().GetInt("PlayerId"), first);
        EXPECT_EQ(PlatformServices::Current().userIdentifier(), std::to_string(first));
    }
    auto engine = install.Start();
    EXPECT_EQ(engine->scene().CreateGameObject("Id")->AddComponent<PlayerId>()->Id, first);
}

TEST(PlayerId, LeavingTheGameIsToldToTheService) {
    test::TestEngine engine;
    PlatformServices& services = test::ScriptedServices();
    GameObject* o = engine.scene().CreateGameObject("Id");
    // StopAnti reports one leave, and destroying the object reports another, hence 2 at the end.
    o->AddComponent<PlayerId>()->StopAnti();
    EXPECT_EQ(services.scriptedCompliance()->leaveGames(), 1);
    engine.scene().Destroy(o);
    engine.Step();
    EXPECT_EQ(services.scriptedCompliance()->leaveGames(), 2);
}

TEST(ComplianceGate, StartsTheCheckByTheStoredAgreement) {
    struct Case {
        const char* what;
        int stored;  // -1: absent
        bool starts;
    };
    // The agreement values 0 and 1 and a missing key lead to a start-up call with the player's id.
    // A value such as 7 does not, although the service is initialised in that case too.
    for (const Case& c : {Case{"first start", -1, true}, Case{"agreed before", 1, true},
                          Case{"not agreed", 0, true}, Case{"foreign value", 7, false}}) {
        SCOPED_TRACE(c.what);
        test::TestEngine engine;
        PlatformServices& services = test::ScriptedServices();
        // Has to be stored before the gate is spawned and stepped, since its first frame makes the
        // decision.
        if (c.stored >= 0) engine.engine().settings().SetInt("ysxy", c.stored);
        ComplianceGate* gate = SpawnGate(engine.scene());
        ASSERT_NE(gate, nullptr);
        EXPECT_TRUE(Window(*gate)->activeSelf()) << "hidden on the first frame, not before";
        engine.Step();
        ScriptedComplianceService& check = *services.scriptedCompliance();
        EXPECT_FALSE(Window(*gate)->activeSelf()) << "not shown without the service asking";
        EXPECT_EQ(check.inits(), 1);
        EXPECT_EQ(check.config().gameIdentifier, services.settings().complianceGameId);
        EXPECT_FALSE(check.config().useProviderAccountLogin);
        EXPECT_FALSE(check.config().showSwitchAccountButton);
        const std::vector<std::string> expected =
            c.starts ? std::vector<std::string>{std::to_string(PlayerId::Ins.Get()->Id)}
                     : std::vector<std::string>{};
        EXPECT_EQ(check.startUps(), expected);
    }
}

TEST(ComplianceGate, AnswersOfTheService) {
    struct Case {
        const char* what;
        std::vector<int> codes;
        std::vector<std::string> startUps;  // "id": the player's identifier
        bool windowShown;
        bool entered;  // told the service and opened build index 1
    };
    // The codes are answered in order, one per start-up call. In the third row 9002 makes the gate
    // call again, and that second call gets 500, so the id is recorded twice and the player
    // enters.
    const Case cases[] = {
        {"let in", {500}, {"id"}, false, true},
        {"agreement needed", {1030}, {"id"}, true, false},
        {"try again, then let in", {9002, 500}, {"id", "id"}, false, true},
        {"an unknown code", {4000}, {"id"}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Installation install;
        auto engine = install.Start();
        PlatformServices& services = test::ScriptedServices();
        // Queued before the gate exists, so the first start-up call already finds its answer.
        for (int code : c.codes) services.scriptedCompliance()->Push({code, "", 0});
        ComplianceGate* gate = SpawnGate(engine->scene());
        ASSERT_NE(gate, nullptr);
        const std::string id = std::to_string(PlayerId::Ins.Get()->Id);
        GameObject* window = Window(*gate);
        // Four frames leave room for the longest row: the first call, the repeated one and the
        // scene change.
        Step(*engine, 4);
        std::vector<std::string> expected;
        // The id is drawn at random for each fresh installation, so the table holds a placeholder
        // that is replaced here.
        for (const std::string& s : c.startUps) expected.push_back(s == "id" ? id : s);
        EXPECT_EQ(services.scriptedCompliance()->startUps(), expected);
        EXPECT_EQ(services.scriptedCompliance()->enterGames(), c.entered ? 1 : 0);
        EXPECT_EQ(engine->scene().name(), c.entered ? "Next" : "Start");
        // After entry the window has gone with the old scene, so the pointer may be used only if
        // the gate did not let the player in.
        if (!c.entered) EXPECT_EQ(window->activeSelf(), c.windowShown);
        if (c.entered) {
            EXPECT_NE(PlayerId::Ins.Get(), nullptr) << "the player id survives the scene change";
            EXPECT_EQ(engine->scene().FindObjectOfType<ComplianceGate>(true), nullptr)
                << "the gate stays behind";
        }
    }
}

TEST(ComplianceGate, ConsentThenEntryWithTheLocalService) {
    Installation install;
    {
        auto engine = install.Start();
        // Selected before the gate is spawned, so the check runs against the local service from
        // its first frame.
        PlatformServices::Current().UseLocal();
        ComplianceGate* gate = SpawnGate(engine->scene());
        ASSERT_NE(gate, nullptr);
        Step(*engine, 3);
        GameObject* window = Window(*gate);
        ASSERT_TRUE(window->activeInHierarchy()) << "the local service asks for the agreement";
        // Tapping OK hides the window and stores the agreement at once. Entering the next scene
        // takes further frames.
        test::TapOn(engine->scene(), &window->transform().Find("Box/OK")->gameObject());
        EXPECT_FALSE(window->activeSelf());
        EXPECT_EQ(engine->settings().GetInt("ysxy"), 1);
        Step(*engine, 3);
        EXPECT_EQ(engine->scene().name(), "Next");
    }
    // The next start goes straight in.
    auto engine = install.Start();
    PlatformServices::Current().UseLocal();
    ComplianceGate* gate = SpawnGate(engine->scene());
    GameObject* window = Window(*gate);
    bool windowSeen = false;
    // Looks at the window after every frame, since one shown briefly would be missed by a single
    // check at the end. The scene name is tested first because the window pointer is no longer
    // valid once "Next" has opened.
    for (int i = 0; i < 4 && engine->scene().name() == "Start"; ++i) {
        Step(*engine);
        windowSeen = windowSeen || (engine->scene().name() == "Start" && window->activeSelf());
    }
    EXPECT_EQ(engine->scene().name(), "Next");
    EXPECT_FALSE(windowSeen);
}

TEST(ComplianceGate, ExitQuits) {
    test::TestEngine engine;
    test::ScriptedServices();
    ComplianceGate* gate = SpawnGate(engine.scene());
    engine.Step();
    // The quit flag is static and outlives a single test, so it is cleared beforehand to prove
    // that Exit set it, and afterwards so later tests do not see a quitting application.
    Application::ResetQuit();
    gate->CallMethod("Exit");
    EXPECT_TRUE(Application::IsQuitting());
    Application::ResetQuit();
}

}  // namespace
}  // namespace ms
