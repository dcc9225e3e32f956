// Damaged or hostile level files: one line per fault, the map or the damaged part refused,
// and paths written in a map never leading outside the data folder.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/log/Log.h"
#include "platform/resources/Paths.h"
#include "platform/tiled/TiledMap.h"
#include "support/TestEngine.h"

namespace ms {
namespace {

using nlohmann::json;
using ::testing::HasSubstr;

// The numbers agree with each other, so this tileset adds no error of its own: 2 columns of 16
// pixels make the 32-pixel width, and 4 tiles in 2 columns make 2 rows, 32 pixels high.
const json kTileset = {{"type", "tileset"}, {"name", "t"},      {"tilewidth", 16},
                       {"tileheight", 16},  {"tilecount", 4},   {"columns", 2},
                       {"image", "t.svg"},  {"imagewidth", 32}, {"imageheight", 32}};

// The objects are passed as json::array(...): a braced single json would copy that element
// on some compilers instead of making a list of it.
json Map(json tilesets, json objects, json extra = json::object()) {
    // Only gids 1 and 0 are used in the cells, so a tileset that starts at gid 1 is enough to fill
    // the ground layer.
    json m = {
        {"type", "map"},
        {"orientation", "orthogonal"},
        {"width", 2},
        {"height", 2},
        {"tilewidth", 16},
        {"tileheight", 16},
        {"tilesets", std::move(tilesets)},
        {"layers",
         {{{"type", "tilelayer"}, {"name", "Ground"}, {"width", 2}, {"height", 2}, {"data", {1, 0, 0, 1}}},
          {{"type", "objectgroup"}, {"name", "Objects"}, {"objects", std::move(objects)}}}}};
    // The merge works on top-level keys and replaces their values whole: {"width", 1000000000}
    // overwrites the map's 2, while the width inside the tile layer stays 2. A "layers" key passed
    // here would replace both layers.
    m.update(extra);
    return m;
}

// The sound object placed beside the damaged ones. An object count of 1 in the cases below means
// that this one survived and the damaged one was left out.
const json kCoin = {{"id", 2}, {"name", "coin"}, {"point", true}, {"x", 8}, {"y", 8}};

// Each test gets its own temporary folder with a good t.tsj in levels/, next to where Write puts
// the map, so a map can name that tileset by its bare file name.
class TiledBadData : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = test::MakeTempDir("moonstep-tiled-bad");
        std::filesystem::create_directories(dir_ / "levels");
        std::ofstream(dir_ / "levels" / "t.tsj") << kTileset.dump();
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    // The same file is overwritten on each call, so a map has to be loaded before the next one is
    // written. The stream is a temporary that closes at the end of its statement, which puts the
    // whole text on disk before the path is returned.
    std::filesystem::path Write(const json& map) const {
        const auto file = dir_ / "levels" / "map.tmj";
        std::ofstream(file) << map.dump();
        return file;
    }
    std::filesystem::path dir_;
};

TEST_F(TiledBadData, EachDamageIsOneLineAndRefusesTheMapOrThePart) {
    const json tileset = {{{"firstgid", 1}, {"source", "t.tsj"}}};
    // `said` holds pieces of text that must all occur in the single logged line. `rest` checks
    // what survived in the loaded map, and is null where the map is refused.
    struct Case {
        const char* label;
        json map;
        bool loads;
        std::vector<std::string> said;
        std::function<void(const TiledMap&)> rest;
    };
    // A missing Objects layer counts as 0 objects, so it fails the comparison with 1 instead of
    // stopping the test program.
    auto objects = [](const TiledMap& m) {
        for (const auto& l : m.layers)
            if (l.name == "Objects") return l.objects.size();
        return size_t{0};
    };
    // Some values are chosen for their arithmetic. A tile width of 1 << 30 over 2 columns gives
    // 2147483648 pixels, one more than a signed 32-bit integer holds. A spacing of -16 cancels the
    // 16-pixel tile width, leaving a step of 0 from one tile to the next.
    const std::vector<Case> cases = {
        {"a billion tiles a side",
         Map(tileset, json::array({kCoin}), {{"width", 1000000000}, {"height", 1000000000}}),
         false,
         {"1000000000 x 1000000000 tiles", "beyond the largest map"},
         nullptr},
        {"huge tiles",
         Map(tileset, json::array({kCoin}), {{"tilewidth", 1 << 30}}),
         false,
         {"beyond the largest map"},
         nullptr},
        {"an object at 1e308",
         Map(tileset, {kCoin, {{"id", 1}, {"name", "far"}, {"point", true}, {"x", 1e308}, {"y", 0}}}),
         true,
         {"object 1 'far'", "'x' is beyond"},
         [&](const TiledMap& m) { EXPECT_EQ(objects(m), 1u); }},
        {"a polygon point at 1e300",
         Map(tileset,
             {kCoin,
              {{"id", 3},
               {"x", 0},
               {"y", 0},
               {"polygon", {{{"x", 0}, {"y", 0}}, {{"x", 1e300}, {"y", 0}}, {{"x", 0}, {"y", 9}}}}}}),
         true,
         {"object 3", "within +-10000000"},
         [&](const TiledMap& m) { EXPECT_EQ(objects(m), 1u); }},
        {"a tileset of negative spacing",
         Map({{{"firstgid", 1},
               {"name", "inline"},
               {"tilewidth", 16},
               {"tileheight", 16},
               {"spacing", -16},
               {"image", "t.svg"},
               {"imagewidth", 64},
               {"imageheight", 64}}},
             json::array({kCoin})),
         true,
         {"tileset 'inline'", "beyond its range"},
         [](const TiledMap& m) { EXPECT_FALSE(m.tilesets[0].loaded); }},
        {"a tileset at an absolute path",
         Map({{{"firstgid", 1}, {"source", "/etc/passwd"}}}, json::array({kCoin})),
         true,
         {"tileset '/etc/passwd'", "refused path"},
         [&](const TiledMap& m) {
             // The ground cells still hold gid 1, which now belongs to a tileset that did not
             // load. The check for a single log line also proves that those cells cause no second
             // error.
             EXPECT_FALSE(m.tilesets[0].loaded);
             EXPECT_EQ(objects(m), 1u);
         }},
        {"a tileset climbing out",
         Map({{{"firstgid", 1}, {"source", "../../../../../../etc/passwd"}}}, json::array({kCoin})),
         true,
         {"refused path", "leads outside"},
         [](const TiledMap& m) { EXPECT_FALSE(m.tilesets[0].loaded); }},
        {"an image layer outside",
         [] {
             json m = Map({{{"firstgid", 1}, {"source", "t.tsj"}}}, json::array({kCoin}));
             // The image layer goes in last because the check for this case looks at
             // layers.back().
             m["layers"].push_back(
                 {{"type", "imagelayer"}, {"name", "Sky"}, {"image", "../../../../secret.png"}});
             return m;
         }(),
         true,
         {"layer 'Sky'", "leads outside"},
         [](const TiledMap& m) { EXPECT_TRUE(m.layers.back().imagePath.empty()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const auto file = Write(c.map);
        // A fresh capture for each case, created before the load, keeps the lines of earlier cases
        // out of the count.
        LogCapture log;
        Log::SetQuiet(true);
        std::optional<TiledMap> m = TiledMap::Load(file);
        Log::SetQuiet(false);
        EXPECT_EQ(m.has_value(), c.loads);
        // This has to be fatal, since the checks below index the first line. A failure here also
        // ends the loop, so the remaining cases do not run.
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
        EXPECT_THAT(log.Lines()[0].text, HasSubstr(file.generic_string()));
        for (const std::string& s : c.said) EXPECT_THAT(log.Lines()[0].text, HasSubstr(s));
        // A wrong has_value() above does not stop the test, so the map is tested again before it
        // is dereferenced.
        if (m && c.rest) c.rest(*m);
    }
}

// Inside the data folder a map may climb to a sibling folder, and symlinked files work.
TEST_F(TiledBadData, PathsInsideTheDataFolderAndSymlinksStillLoad) {
    const auto data = dir_ / "data";
    std::filesystem::create_directories(data / "levels" / "one");
    std::filesystem::create_directories(data / "art");
    std::filesystem::create_directories(dir_ / "elsewhere");
    std::ofstream(dir_ / "elsewhere" / "shared.tsj") << kTileset.dump();
    std::ofstream(data / "art" / "t.tsj") << kTileset.dump();
    std::filesystem::create_symlink(dir_ / "elsewhere" / "shared.tsj", data / "art" / "linked.tsj");
    // The map lies two folders below data/, so "../../art/t.tsj" stays inside it, while
    // "../../../elsewhere/shared.tsj" climbs one folder further and leaves it.
    const auto file = data / "levels" / "one" / "map.tmj";
    std::ofstream(file) << Map({{{"firstgid", 1}, {"source", "../../art/t.tsj"}},
                                {{"firstgid", 5}, {"source", "../../art/linked.tsj"}},
                                {{"firstgid", 9}, {"source", "../../../elsewhere/shared.tsj"}}},
                               json::array({kCoin}))
                               .dump();
    // The data folder is a process-wide setting. It is put back right after the load and before
    // the first ASSERT, because a failed ASSERT returns at once and would leave later tests with
    // this temporary folder.
    const auto previous = Paths::DataDir();
    Paths::SetDataDir(data);
    LogCapture log;
    Log::SetQuiet(true);
    std::optional<TiledMap> m = TiledMap::Load(file);
    Log::SetQuiet(false);
    Paths::SetDataDir(previous);
    ASSERT_TRUE(m);
    ASSERT_EQ(m->tilesets.size(), 3u);
    EXPECT_TRUE(m->tilesets[0].loaded);
    // linked.tsj and shared.tsj reach the same real file. Only the path as written in the map
    // differs, so a link placed inside data/ is accepted even though its target lies outside.
    EXPECT_TRUE(m->tilesets[1].loaded);
    EXPECT_FALSE(m->tilesets[2].loaded);  // the real file outside data/, named directly
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_THAT(log.Lines()[0].text, HasSubstr("leads outside"));
}

}  // namespace
}  // namespace ms
