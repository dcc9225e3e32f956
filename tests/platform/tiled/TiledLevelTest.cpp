#include <gtest/gtest.h>

#include <random>

#include "platform/data/Prefab.h"
#include "platform/log/Log.h"
#include "platform/physics/Physics2D.h"
#include "platform/resources/Paths.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Scene.h"
#include "platform/tiled/TiledLevel.h"
#include "platform/tiled/TiledMap.h"
#include "support/TestEngine.h"

namespace ms {
namespace {

const std::filesystem::path kExample = std::filesystem::path(MOONSTEP_TEST_DATA) / "levels" / "example.tmj";

// Levels load through the data folder; the tests' own data stands in for it.
struct TestData {
    TestData() { Paths::SetDataDir(MOONSTEP_TEST_DATA); }
    ~TestData() { Paths::SetDataDir(std::filesystem::path(MOONSTEP_SOURCE_DIR) / "data"); }
};

TEST(TiledLevel, MergedCollidersAnswerRaysExactlyAsTheTilesDo) {
    Layers::Load(std::filesystem::path(MOONSTEP_SOURCE_DIR) / "data" / "project.json");
    TestData data;
    auto map = TiledMap::Load(kExample);
    ASSERT_TRUE(map);
    test::TestEngine merged, tiles;
    Prefab mergedLevel("example", TiledLevel::ToObjectTree(*map, "example", true));
    Prefab tileLevel("example-tiles", TiledLevel::ToObjectTree(*map, "example", false));
    Instantiate(merged.scene(), mergedLevel, {0, 0});
    Instantiate(tiles.scene(), tileLevel, {0, 0});
    merged.Step();
    tiles.Step();
    int mergedColliders = 0, tileColliders = 0;
    for (auto* o : merged.scene().objects()) mergedColliders += static_cast<int>(o->components().size());
    for (auto* o : tiles.scene().objects()) tileColliders += static_cast<int>(o->components().size());
    EXPECT_LT(mergedColliders * 2, tileColliders) << "merging should leave far fewer shapes";

    const LayerMask mask = LayerMask::Everything();
    std::mt19937 rng(12345);
    std::uniform_real_distribution<float> x(-1.f, static_cast<float>(map->width) + 1),
        y(-1.f, static_cast<float>(map->height) + 1);
    std::uniform_real_distribution<float> angle(0.f, 6.2831853f), length(0.1f, 6.f);
    int hits = 0;
    for (int i = 0; i < 3000; ++i) {
        const Vec2 from{x(rng), y(rng)};
        const float a = angle(rng);
        const Vec2 dir{std::cos(a), std::sin(a)};
        const float len = length(rng);
        RaycastHit2D hm = Physics2D::Raycast(merged.scene(), from, dir, len, mask);
        RaycastHit2D ht = Physics2D::Raycast(tiles.scene(), from, dir, len, mask);
        ASSERT_EQ(static_cast<bool>(hm), static_cast<bool>(ht))
            << "ray " << i << " from " << from.x << "," << from.y;
        if (!hm) continue;
        ++hits;
        EXPECT_NEAR(hm.distance, ht.distance, 1e-3f) << "ray " << i;
        // Rays that start inside geometry report distance 0 with no surface normal to compare.
        if (hm.distance > 1e-3f) {
            EXPECT_NEAR(hm.normal.x, ht.normal.x, 1e-3f) << "ray " << i;
            EXPECT_NEAR(hm.normal.y, ht.normal.y, 1e-3f) << "ray " << i;
        }
    }
    EXPECT_GT(hits, 300) << "the rays should mostly meet geometry";
}

TEST(TiledLevel, ObjectsBecomePrefabsWithOverridesAndMarkers) {
    TestData data;
    auto map = TiledMap::Load(kExample);
    ASSERT_TRUE(map);
    LogCapture log;
    Log::SetQuiet(true);
    auto tree = TiledLevel::ToObjectTree(*map, "example");
    Log::SetQuiet(false);
    // The example's StartPoint is a plain marker with its tag; layers keep their names.
    bool sawStart = false;
    for (const auto& layer : tree["children"])
        for (const auto& o : layer.value("children", nlohmann::json::array()))
            if (o.value("tag", "") == "StartPoint") sawStart = true;
    EXPECT_TRUE(sawStart);
    // The tests' data has no Coin prefab: each such object is one error naming the map and
    // the object, and is left out; the rest of the level still builds.
    EXPECT_EQ(log.CountContaining("unknown class 'Coin'"), 2);
    for (const auto& l : log.Lines()) {
        if (l.text.find("unknown class") != std::string::npos) {
            EXPECT_NE(l.text.find("example.tmj"), std::string::npos) << l.text;
        }
    }
}

}  // namespace
}  // namespace ms
