/*
 * Feeds scenes written as JSON to a test engine and checks which objects, field values and
 * references come out, and what is logged when an entry is broken. A small component with one
 * field of each tested kind receives the values, and its reflected names are the keys used in the
 * JSON. Further tests check that resource names cannot lead out of the data folder, and that an
 * asynchronous scene switch keeps the object marked to survive. Log captures are opened before the
 * call under test, because the number of lines is part of what is checked.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/data/ObjectLoader.h"
#include "platform/data/Prefab.h"
#include "platform/log/Log.h"
#include "platform/resources/Paths.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Reflect.h"
#include "platform/scene/SceneManager.h"
#include "support/TestEngine.h"

namespace ms {

// The defaults differ from the values the tests load, so a field the loader skipped shows up as a
// failed comparison.
class Holder : public Component {
    MS_COMPONENT(Holder, Component)
  public:
    int count = 1;
    float speed = 2.5f;
    std::string title = "x";
    Vec2 offset{};
    Handle<GameObject> target;
    Handle<Holder> peer;
    std::vector<int> numbers;
    // These strings are the keys looked up under "fields" in the JSON; renaming one here means
    // changing the scenes below as well.
    static void Reflect(TypeBuilder<Holder>& t) {
        t.Field("count", &Holder::count).Field("speed", &Holder::speed).Field("title", &Holder::title);
        t.Field("offset", &Holder::offset).Field("target", &Holder::target).Field("peer", &Holder::peer);
        t.Field("numbers", &Holder::numbers);
    }
};
MS_REGISTER_COMPONENT(Holder)

namespace {

using nlohmann::json;

TEST(DataLoad, EachKindOfErrorGivesOneLineAndTheRestLoads) {
    struct Case {
        const char* what;
        json component;  // the broken Holder entry
        const char* mustName;
    };
    const std::vector<Case> cases = {
        {"unknown component", {{"type", "NoSuchThing"}}, "component 'NoSuchThing'"},
        {"unknown field", {{"type", "Holder"}, {"fields", {{"nope", 1}}}}, "field 'nope'"},
        {"wrong type", {{"type", "Holder"}, {"fields", {{"count", "three"}}}}, "field 'count'"},
        {"broken reference", {{"type", "Holder"}, {"fields", {{"target", {{"ref", "Nobody"}}}}}}, "Nobody"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        Log::SetQuiet(true);
        // The broken entry comes first and Fine refers back to its object, so the test shows both
        // that loading goes on after the error and that Broken itself still exists without a
        // usable component.
        json scene = {
            {"objects",
             {{{"name", "Broken"}, {"components", {c.component}}},
              {{"name", "Fine"},
               {"position", {3, 4}},
               {"components",
                {{{"type", "Holder"}, {"fields", {{"count", 7}, {"target", {{"ref", "Broken"}}}}}}}}}}}};
        test::TestEngine engine(scene);
        Log::SetQuiet(false);
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        // Counting lines of all levels, not just errors, also rules out a follow-up warning about
        // the same fault.
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_NE(log.Lines()[0].text.find("'Test'"), std::string::npos) << log.Lines()[0].text;
        EXPECT_NE(log.Lines()[0].text.find("object 'Broken'"), std::string::npos) << log.Lines()[0].text;
        EXPECT_NE(log.Lines()[0].text.find(c.mustName), std::string::npos) << log.Lines()[0].text;
        GameObject* fine = engine.scene().Find("Fine");
        ASSERT_NE(fine, nullptr);
        EXPECT_EQ(fine->GetComponent<Holder>()->count, 7);
        EXPECT_EQ(fine->GetComponent<Holder>()->target.Get(), engine.scene().Find("Broken"));
        EXPECT_EQ(fine->transform().position(), (Vec2{3, 4}));
    }
}

TEST(DataLoad, FieldsOfEveryKindAndReferencesIntoChildren) {
    json scene = {{"objects",
                   {{{"name", "A"},
                     {"tag", "Player"},
                     {"children", {{{"name", "Hand"}, {"components", {{{"type", "Holder"}}}}}}},
                     {"components",
                      {{{"type", "Holder"},
                        {"fields",
                         {{"speed", 4},
                          {"title", "你好"},
                          {"offset", {1.5, -2}},
                          {"peer", {{"ref", "A/Hand"}}},
                          {"numbers", {1, 2, 3}}}}}}}}}}};
    test::TestEngine engine(scene);
    GameObject* a = engine.scene().FindWithTag("Player");
    ASSERT_NE(a, nullptr);
    Holder* h = a->GetComponent<Holder>();
    // The JSON holds the integer 4, which a float field must accept.
    EXPECT_FLOAT_EQ(h->speed, 4);
    EXPECT_EQ(h->title, "你好");
    EXPECT_EQ(h->offset, (Vec2{1.5f, -2}));
    EXPECT_EQ(h->numbers, (std::vector<int>{1, 2, 3}));
    // The reference "A/Hand" is a path from parent to child and names an object; as the field is a
    // Handle<Holder>, it resolves to the Holder on that object.
    EXPECT_EQ(h->peer.Get(), a->transform().Find("Hand")->gameObject().GetComponent<Holder>());
}

TEST(DataLoad, ResourcesRefuseNamesOutsideTheDataFolder) {
    test::TestEngine engine;
    // The three names try a step up at the start, an absolute path, and steps up hidden behind a
    // folder name.
    for (const char* bad : {"../secret", "/etc/passwd", "LevelMap/../../x"}) {
        LogCapture log;
        Log::SetQuiet(true);
        EXPECT_EQ(Resources::Load(bad), nullptr) << bad;
        Log::SetQuiet(false);
        EXPECT_EQ(log.Count(LogLevel::Error), 1) << bad;
    }
    // A fresh capture starts at zero lines, so the refusals above do not count here.
    LogCapture log;
    EXPECT_EQ(Resources::Load("LevelMap/Final Level/Level Map 999"), nullptr);
    EXPECT_EQ(log.Lines().size(), 0u) << "a missing resource is an answer, not an error";
}

TEST(DataLoad, ASceneSwitchCarriesSurvivorsAndEmptiesTheRest) {
    test::TestEngine engine;
    SceneManager& sm = engine.engine().scenes();
    const auto dir = engine.dir();
    std::filesystem::create_directories(dir / "scenes");
    // The temporary stream closes at the end of the statement, so the whole file is on disk before
    // the load reads it.
    std::ofstream(dir / "scenes" / "Next.json") << R"({"objects": [{"name": "Fresh"}]})";
    Paths::SetDataDir(dir);
    sm.SetRegistry({{"Boot", "scenes/Boot.json"}, {"Next", "scenes/Next.json"}});

    GameObject* keep = engine.scene().CreateGameObject("Keep");
    keep->AddComponent<Holder>()->count = 42;
    // Without this mark Keep would go away with the old scene, as Gone does.
    engine.scene().DontDestroyOnLoad(*keep);
    // Handles are used because the switch destroys objects: a handle then tests false, where a raw
    // pointer would dangle.
    Handle<GameObject> keepHandle = keep;
    Handle<GameObject> gone = engine.scene().CreateGameObject("Gone");

    auto op = SceneManager::LoadSceneAsync("Next");
    EXPECT_FALSE(op->isDone());
    int frames = 0;
    // The cap of 300 frames ends the test even if the load never completes.
    while (!op->isDone() && frames < 300) {
        engine.Step();
        ++frames;
        // Progress may not pass 0.9 until the operation is done, so a caller cannot take a high
        // value for a finished load.
        EXPECT_LE(op->progress(), op->isDone() ? 1.f : 0.9f);
    }
    EXPECT_TRUE(op->isDone());
    EXPECT_GE(frames, 1);
    EXPECT_EQ(engine.scene().name(), "Next");
    EXPECT_TRUE(keepHandle);
    EXPECT_FALSE(gone);
    EXPECT_EQ(keepHandle->GetComponent<Holder>()->count, 42);
    EXPECT_NE(engine.scene().Find("Fresh"), nullptr);
    // The survivor must belong to the new scene, not merely stay alive.
    EXPECT_EQ(&keepHandle->scene(), &engine.scene());
#ifdef MOONSTEP_SOURCE_DIR
    // The data folder is set by a static call and not on this engine, so it is pointed back at the
    // source tree for tests that run later in the process.
    Paths::SetDataDir(std::filesystem::path(MOONSTEP_SOURCE_DIR) / "data");
#endif
}

}  // namespace
}  // namespace ms
