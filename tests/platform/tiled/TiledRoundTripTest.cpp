// A map we read must open in the Tiled editor unchanged: Tiled's own reader and writer
// (headless, through its export command) turn it into a file that loads to the same data.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "platform/tiled/TiledMap.h"

namespace ms {
namespace {

namespace fs = std::filesystem;
using Map = TiledMap;

const fs::path kLevels = fs::path(MOONSTEP_TEST_DATA) / "levels";

// Splits PATH at ':' and asks each entry for a regular file called `program`. An unset PATH gives
// false, and the file's execute permission is not looked at.
bool OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    if (!path) return false;
    std::stringstream dirs(path);
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        std::error_code ec;
        if (!dir.empty() && fs::is_regular_file(fs::path(dir) / program, ec)) return true;
    }
    return false;
}

std::string Text(const Map::Point& p) {
    return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
}

// Collects the names of every field that differs between two loads.
class Differences {
  public:
    // Comparison is by the type's own ==, so floating point values must match exactly, without a
    // tolerance. One call adds at most one entry, however many numbers the two values hold.
    template <class T>
    void Same(const std::string& what, const T& a, const T& b) {
        if (!(a == b)) found_.push_back(what);
    }
    // Compares where the paths lead, not how they are spelled: 'maps/../a.tsj' and 'a.tsj' under
    // one folder are the same file. Two empty paths agree, and an empty path against a filled one
    // differs. The emptiness test comes first, so weakly_canonical only sees two filled paths.
    void SamePath(const std::string& what, const fs::path& a, const fs::path& b) {
        if (a.empty() != b.empty() || (!a.empty() && fs::weakly_canonical(a) != fs::weakly_canonical(b)))
            found_.push_back(what + ": " + a.generic_string() + " vs " + b.generic_string());
    }

    // Sorts copies, so the loaded maps keep their own order. std::sort gives equal names no fixed
    // order, so names within one list are expected to be unique.
    void Properties(const std::string& what, const Map::PropertyList& a, const Map::PropertyList& b) {
        // Tiled writes properties sorted by name; the order carries no meaning.
        auto sorted = [](std::vector<Map::Property> v) {
            std::sort(v.begin(), v.end(), [](const auto& x, const auto& y) { return x.name < y.name; });
            return v;
        };
        Members(what, sorted(a.items), sorted(b.items));
    }

    // Pairs the properties by index and then descends into their members, ending at a property
    // that has none. The label grows on the way: "map property", then "map property 'stats'", then
    // "map property 'stats' 'hp' integer".
    void Members(const std::string& what, const std::vector<Map::Property>& a,
                 const std::vector<Map::Property>& b) {
        // A difference in length is recorded once and the common prefix is still compared: with 3
        // against 2 entries, indexes 0 and 1 are looked at and the third is covered by the count
        // alone.
        Same(what + " count", a.size(), b.size());
        for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
            const std::string at = what + " '" + a[i].name + "'";
            Same(at + " name", a[i].name, b[i].name);
            Same(at + " type", a[i].type, b[i].type);
            Same(at + " custom type", a[i].customType, b[i].customType);
            Same(at + " text", a[i].text, b[i].text);
            SamePath(at + " file", a[i].file, b[i].file);
            Same(at + " integer", a[i].integer, b[i].integer);
            Same(at + " number", a[i].number, b[i].number);
            Same(at + " boolean", a[i].boolean, b[i].boolean);
            Same(at + " color", a[i].color, b[i].color);
            // Nested members skip the sorting done in Properties(), so their order does count.
            Members(at, a[i].members, b[i].members);
        }
    }

    // Objects are paired by position, not by id. One object missing in the middle therefore shifts
    // the rest and produces a run of id and field differences after the count.
    void Objects(const std::string& what, const std::vector<Map::Object>& a,
                 const std::vector<Map::Object>& b) {
        Same(what + " object count", a.size(), b.size());
        for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
            const Map::Object& x = a[i];
            const Map::Object& y = b[i];
            const std::string at = what + " object " + std::to_string(x.id);
            Same(at + " id", x.id, y.id);
            Same(at + " name", x.name, y.name);
            Same(at + " class", x.className, y.className);
            Same(at + " kind", x.kind, y.kind);
            Same(at + " rectangle", std::vector<double>{x.x, x.y, x.width, x.height, x.rotation},
                 std::vector<double>{y.x, y.y, y.width, y.height, y.rotation});
            Same(at + " visible", x.visible, y.visible);
            Same(at + " points", x.points, y.points);
            Same(at + " gid", x.gid, y.gid);
            Same(at + " text", x.text, y.text);
            // World position, rotation, size and points are stored members, not worked out here,
            // so editing a local field of a loaded map leaves them as they were.
            Same(at + " world position " + Text(x.worldPosition) + " vs " + Text(y.worldPosition),
                 x.worldPosition, y.worldPosition);
            Same(at + " world rotation", x.worldRotation, y.worldRotation);
            Same(at + " world size", x.worldSize, y.worldSize);
            Same(at + " world points", x.worldPoints, y.worldPoints);
            Properties(at + " property", x.properties, y.properties);
        }
    }

    // Walks the map's own fields, then the tilesets, then the layers. A mismatch does not stop the
    // walk, so one pass gathers the differences of the whole map.
    void Maps(const Map& a, const Map& b) {
        Same("size", std::vector<int>{a.width, a.height, a.tileWidth, a.tileHeight},
             std::vector<int>{b.width, b.height, b.tileWidth, b.tileHeight});
        Same("orientation", a.orientation, b.orientation);
        Same("render order", a.renderOrder, b.renderOrder);
        Same("background", a.backgroundColor, b.backgroundColor);
        Same("cell size", a.CellSize(), b.CellSize());
        Properties("map property", a.properties, b.properties);

        Same("tileset count", a.tilesets.size(), b.tilesets.size());
        for (size_t i = 0; i < std::min(a.tilesets.size(), b.tilesets.size()); ++i) {
            const Map::Tileset& x = a.tilesets[i];
            const Map::Tileset& y = b.tilesets[i];
            const std::string at = "tileset '" + x.name + "'";
            Same(at + " firstgid", x.firstGid, y.firstGid);
            SamePath(at + " file", x.file, y.file);
            Same(at + " loaded", x.loaded, y.loaded);
            Same(at + " name", x.name, y.name);
            Same(at + " grid",
                 std::vector<int>{x.tileWidth, x.tileHeight, x.tileCount, x.columns, x.margin, x.spacing},
                 std::vector<int>{y.tileWidth, y.tileHeight, y.tileCount, y.columns, y.margin, y.spacing});
            SamePath(at + " image", x.imagePath, y.imagePath);
            Same(at + " image size", std::make_pair(x.imageWidth, x.imageHeight),
                 std::make_pair(y.imageWidth, y.imageHeight));
            Same(at + " tile offset", x.tileOffset, y.tileOffset);
            Same(at + " object alignment", x.objectAlignment, y.objectAlignment);
            Properties(at + " property", x.properties, y.properties);
            Same(at + " tile count with data", x.tiles.size(), y.tiles.size());
            for (size_t t = 0; t < std::min(x.tiles.size(), y.tiles.size()); ++t) {
                const std::string tile = at + " tile " + std::to_string(x.tiles[t].id);
                Same(tile + " id", x.tiles[t].id, y.tiles[t].id);
                Same(tile + " class", x.tiles[t].className, y.tiles[t].className);
                Properties(tile + " property", x.tiles[t].properties, y.tiles[t].properties);
                Objects(tile + " collision", x.tiles[t].collision, y.tiles[t].collision);
                Same(tile + " animation length", x.tiles[t].animation.size(), y.tiles[t].animation.size());
                SamePath(tile + " image", x.tiles[t].imagePath, y.tiles[t].imagePath);
            }
        }

        Same("layer count", a.layers.size(), b.layers.size());
        for (size_t i = 0; i < std::min(a.layers.size(), b.layers.size()); ++i) {
            const Map::Layer& x = a.layers[i];
            const Map::Layer& y = b.layers[i];
            const std::string at = "layer '" + x.name + "'";
            Same(at + " kind", x.kind, y.kind);
            Same(at + " id", x.id, y.id);
            Same(at + " name", x.name, y.name);
            Same(at + " group", x.groupPath, y.groupPath);
            Same(at + " visible", x.visible, y.visible);
            Same(at + " opacity", x.opacity, y.opacity);
            Same(at + " offset", x.offset, y.offset);
            Same(at + " parallax", x.parallax, y.parallax);
            Same(at + " tint", x.tint, y.tint);
            Properties(at + " property", x.properties, y.properties);
            Same(at + " size", std::make_pair(x.width, x.height), std::make_pair(y.width, y.height));
            // The flip flags are bits of the gid itself, so comparing the gids covers mirrored
            // tiles too.
            Same(at + " cells", x.gids, y.gids);
            Objects(at, x.objects, y.objects);
            SamePath(at + " image", x.imagePath, y.imagePath);
            Same(at + " repeat", std::make_pair(x.repeatX, x.repeatY), std::make_pair(y.repeatX, y.repeatY));
        }
    }

    const std::vector<std::string>& Found() const { return found_; }

  private:
    std::vector<std::string> found_;
};

class TiledRoundTrip : public ::testing::Test {
  protected:
    void SetUp() override {
        // Skipping leaves SetUp before dir_ is set. GoogleTest then passes over the test body but
        // still runs TearDown, which is why that checks for an empty dir_.
        if (!OnPath("tiled")) GTEST_SKIP() << "the Tiled editor is not installed (apt-get install tiled)";
        dir_ = fs::temp_directory_path() / ("moonstep_tiled_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override {
        std::error_code ec;
        if (!dir_.empty()) fs::remove_all(dir_, ec);
    }

    // Copies the level with its tileset and art next to the export, so that the relative
    // paths Tiled writes are the ones it read.
    fs::path Export(const fs::path& folder, const std::string& map, const std::vector<std::string>& files) {
        // The map itself must be in `files`, since the command below reads it from dir_.
        // Overwriting is needed because the cases share dir_ and two of them bring files of the
        // same names.
        for (const std::string& f : files)
            fs::copy_file(folder / f, dir_ / f, fs::copy_options::overwrite_existing);
        const fs::path out = dir_ / ("exported_" + map);
        const std::string command = "QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=" + dir_.string() +
                                    " tiled --export-map json '" + (dir_ / map).string() + "' '" +
                                    out.string() + "' > '" + (dir_ / "tiled.log").string() + "' 2>&1";
        // EXPECT rather than ASSERT: the ASSERT macros return without a value, which a function
        // returning a path cannot do. The caller stops on a missing file instead.
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        return out;
    }

    fs::path dir_;
};

TEST_F(TiledRoundTrip, ExampleLoadsTheSameAfterTiledSavesIt) {
    const struct {
        fs::path folder;
        std::string map;
        std::vector<std::string> files;
    } cases[] = {
        {kLevels, "example.tmj", {"example.tmj", "example.tsj", "example.svg"}},
        {fs::path(MOONSTEP_SOURCE_DIR) / "data" / "levels" / "examples",
         "example.tmj",
         {"example.tmj", "example.tsj", "example.svg"}},
        {kLevels / "broken", "broken_shapes.tmj", {"broken_shapes.tmj", "broken_shapes.tsj"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.folder / c.map).generic_string());
        const fs::path exported = Export(c.folder, c.map, c.files);
        ASSERT_TRUE(fs::exists(exported));
        LogCapture log;
        Log::SetQuiet(true);
        // Both are loaded from dir_, so relative tileset and image paths resolve against the same
        // folder on either side.
        std::optional<TiledMap> ours = TiledMap::Load(dir_ / c.map);
        std::optional<TiledMap> theirs = TiledMap::Load(exported);
        // Logging is switched back on before the ASSERT, which may leave the test early.
        Log::SetQuiet(false);
        ASSERT_TRUE(ours && theirs);
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
        EXPECT_FALSE(ours->layers.empty());
        Differences d;
        d.Maps(*ours, *theirs);
        for (const std::string& what : d.Found()) ADD_FAILURE() << "differs after Tiled's export: " << what;

        // The comparison itself sees a changed cell and a changed tile shape.
        TiledMap changed = *theirs;
        // XOR changes the flag whichever way it was set, so this cell is sure to differ. A new
        // case must have a first layer with cells and a first tileset whose first listed tile has
        // a collision shape, as both edits index without a check.
        changed.layers[0].gids[0] ^= TiledMap::kFlipHorizontal;
        changed.tilesets[0].tiles[0].collision[0].width += 1;
        Differences seen;
        seen.Maps(*ours, changed);
        // One entry comes from the layer's cells and one from the collision object's rectangle.
        // The count holds only if `ours` and `theirs` were equal before the edits.
        EXPECT_EQ(seen.Found().size(), 2u);
    }
}

}  // namespace
}  // namespace ms
