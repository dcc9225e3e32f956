/*
 * Tests the pool of ready-made copies and the component that puts effects away after a delay. A
 * pool test builds its pool with MakePool, steps one frame so that the copies exist, then asks for
 * them through static functions that work on SpawnSystemHelper::instance. Templates are either
 * prefabs made in memory or objects of the scene, and the pool finds their copies by identity. The
 * AutoDestroy test has no pool and measures time in frames of 1/60 s.
 */
#include <gtest/gtest.h>

#include "core/AutoDestroy.h"
#include "core/SpawnSystemHelper.h"
#include "platform/data/Prefab.h"
#include "platform/log/Log.h"
#include "platform/scene/Scene.h"
#include "support/TestEngine.h"

namespace ms {
namespace {

PrefabRef Template(const std::string& path, nlohmann::json root) {
    PrefabRef ref;
    ref.prefab = std::make_shared<Prefab>(path, std::move(root));
    return ref;
}

// Each call makes a new Prefab object, yet the tests find the pool's entry with a fresh Spark();
// this works only while equal templates give equal identities, whatever object holds them.
PrefabRef Spark() {
    return Template("prefabs/test/Spark.json", {{"name", "Spark"}});
}

class PoolTest : public ::testing::Test {
  protected:
    // The two lists run in parallel: times[i] is the number of copies of templates[i].
    SpawnSystemHelper* MakePool(std::vector<PrefabRef> templates, std::vector<int> times) {
        GameObject* o = engine.scene().CreateGameObject("Pool");
        o->SetActive(false);  // fields in place before it wakes, as loading does
        auto* pool = o->AddComponent<SpawnSystemHelper>();
        pool->objectsToPreload = std::move(templates);
        pool->objectsToPreloadTimes = std::move(times);
        o->SetActive(true);
        return pool;
    }
    test::TestEngine engine;
};

TEST_F(PoolTest, CopiesAreMadeOnTheFirstFrameInactiveAndHandedOutInRotation) {
    // Asks for 3 Sparks and 5 copies of an unset template, which must neither add copies nor stop
    // the loading from completing.
    SpawnSystemHelper* pool = MakePool({Spark(), PrefabRef{}}, {3, 5});
    EXPECT_FALSE(SpawnSystemHelper::AllObjectsLoaded());
    engine.Step();
    EXPECT_TRUE(SpawnSystemHelper::AllObjectsLoaded());
    const auto& copies = pool->instantiatedObjects.at(Spark().identity());
    ASSERT_EQ(copies.size(), 3u) << "the unset template is skipped";
    for (const auto& c : copies) {
        EXPECT_FALSE(c->activeSelf());
        // Unused copies are parked at this spot.
        EXPECT_EQ(c->transform().position(), (Vec2{0, 100}));
    }
    // Four calls: copies 0, 1, 2, then 0 again, whether or not it is still in use.
    std::vector<GameObject*> handed;
    for (int i = 0; i < 4; ++i) handed.push_back(SpawnSystemHelper::GetNextObject(Spark(), true));
    EXPECT_EQ(handed,
              (std::vector<GameObject*>{copies[0].Get(), copies[1].Get(), copies[2].Get(), copies[0].Get()}));
    EXPECT_TRUE(handed[0]->activeSelf());

    // Without activation the copy comes as it is: the caller sets it up, then shows it.
    copies[1]->SetActive(false);
    // The four calls gave out copies 0, 1, 2 and 0, so this fifth one gets copy 1. It had to be
    // hidden by hand first, because the second call had activated it.
    GameObject* quiet = SpawnSystemHelper::GetNextObject(Spark(), false);
    EXPECT_EQ(quiet, copies[1].Get());
    EXPECT_FALSE(quiet->activeSelf());
}

TEST_F(PoolTest, AnUnregisteredTemplateAnswersNoneWithTheErrorLine) {
    MakePool({Spark()}, {2});
    engine.Step();
    const PrefabRef other = Template("prefabs/test/Smoke.json", {{"name", "Smoke"}});
    LogCapture log;
    // Quiet mode does not keep lines from the LogCapture, which is still checked below. The
    // setting is global, so the check in between is an EXPECT, which lets a failing test go on to
    // switch it back.
    Log::SetQuiet(true);
    EXPECT_EQ(SpawnSystemHelper::GetNextObject(other, true), nullptr);
    Log::SetQuiet(false);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
    EXPECT_EQ(log.Lines()[0].text,
              "[CFX_SpawnSystem.GetNextPoolObject()] Object hasn't been preloaded: Smoke (ID:" +
                  std::to_string(other.identity()) + ")");
}

TEST_F(PoolTest, UnloadDestroysTheCopiesAndAnUnknownTemplateOnlyWarns) {
    SpawnSystemHelper* pool = MakePool({Spark()}, {2});
    engine.Step();
    // A handle rather than a raw pointer, because it turns empty once the copy is destroyed and
    // can still be tested then.
    Handle<GameObject> first = pool->instantiatedObjects.at(Spark().identity())[0];
    const PrefabRef other = Template("prefabs/test/Smoke.json", {{"name", "Smoke"}});
    LogCapture log;
    // An identity without an entry must leave the Spark copies alone and log one warning, not an
    // error.
    SpawnSystemHelper::UnloadObjects(other);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
    EXPECT_EQ(log.Lines()[0].text,
              "[CFX_SpawnSystem.removeObjectsFromPool()] There aren't any preloaded object for: Smoke (ID:" +
                  std::to_string(other.identity()) + ")");
    SpawnSystemHelper::UnloadObjects(Spark());
    // The copies are checked a frame after the unload, when their destruction has been carried
    // out.
    engine.Step();
    EXPECT_FALSE(first);
    EXPECT_EQ(pool->instantiatedObjects.count(Spark().identity()), 0u);
    // Unlike the pool's own list, which waits for the first frame, this call makes its copy at
    // once: the next line gets it without a step.
    SpawnSystemHelper::PreloadObject(Spark(), 1);
    EXPECT_NE(SpawnSystemHelper::GetNextObject(Spark(), true), nullptr)
        << "preloading again makes a new entry";
}

TEST_F(PoolTest, ASecondPoolWarnsAndTakesOver) {
    MakePool({Spark()}, {1});
    LogCapture log;
    // The first pool is still in the scene here. The warning comes while the second one wakes, so
    // no frame is needed before the check.
    SpawnSystemHelper* second = MakePool({}, {});
    EXPECT_TRUE(
        log.Contains("CFX_SpawnSystem: There should only be one instance of CFX_SpawnSystem per Scene!"));
    EXPECT_EQ(SpawnSystemHelper::instance.Get(), second);
}

TEST_F(PoolTest, ATemplateObjectOfTheSceneIsPooledByItsIdentity) {
    GameObject* templ = engine.scene().CreateGameObject("Coin");
    templ->transform().SetRotation(30);
    PrefabRef ref;
    // Sets object and leaves prefab unset, so the identity comes from the scene object. That
    // object stays in the scene as the template and is not handed out itself.
    ref.object = templ;
    MakePool({ref}, {2});
    engine.Step();
    GameObject* copy = SpawnSystemHelper::GetNextObject(ref, true);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, templ);
    EXPECT_FLOAT_EQ(copy->transform().rotation(), 30.f) << "copies keep the template's own rotation";
}

// The delay is AutoDestroy's default of 3 s, or 180 frames, counted from activation. The checks at
// 170 and 182 frames lie on either side of it, for both ways of putting the object away.
TEST(AutoDestroy, PutsAwayAfterItsDelayEachTimeItIsShown) {
    struct Case {
        bool onlyDisactive;
        bool destroyed;
    };
    for (const Case& c : {Case{true, false}, Case{false, true}}) {
        SCOPED_TRACE(c.onlyDisactive ? "deactivates" : "destroys");
        test::TestEngine engine;
        GameObject* o = engine.scene().CreateGameObject("Effect");
        o->SetActive(false);
        o->AddComponent<AutoDestroy>()->onlyDisactive = c.onlyDisactive;
        // In the destroying case o dangles after the delay, so all later checks go through the
        // handle.
        Handle<GameObject> h = o;
        o->SetActive(true);
        engine.Step(170);  // 2.83 s
        ASSERT_TRUE(h);
        EXPECT_TRUE(h->activeSelf());
        engine.Step(12);  // 3.03 s
        EXPECT_EQ(!h, c.destroyed);
        // A destroyed object cannot be shown again, so the rest is for the deactivating case only.
        if (!c.onlyDisactive) continue;
        EXPECT_FALSE(h->activeSelf());
        // Shown again: a fresh 3 s; shown and hidden early: the old wait is called off.
        h->SetActive(true);
        engine.Step(60);
        h->SetActive(false);
        h->SetActive(true);
        engine.Step(150);  // 2.5 s after the last activation, 3.5 s after the first
        EXPECT_TRUE(h->activeSelf());
        // Makes 190 frames, or 3.17 s, since the last activation, so the new wait has run out as
        // well.
        engine.Step(40);
        EXPECT_FALSE(h->activeSelf());
    }
}

}  // namespace
}  // namespace ms
