/*
 * Answers questions about a map that has been read: which tile a gid means, where a tile sits in
 * its image, and where a pixel lies in the world. The lookups are binary searches, so they depend
 * on tilesets being sorted by firstGid and tiles by id, as the reader leaves them. Load sits in
 * front of TiledMapReader and keeps the last result for each path, comparing file contents to
 * decide whether it still holds.
 */
#include "platform/tiled/TiledMap.h"

#include <algorithm>
#include <map>

#include "platform/data/JsonFile.h"
#include "platform/log/Log.h"
#include "platform/tiled/TiledMapReader.h"

namespace ms {

const char* TiledMap::ToString(PropertyType type) {
    switch (type) {
        case PropertyType::String:
            return "string";
        case PropertyType::Int:
            return "int";
        case PropertyType::Float:
            return "float";
        case PropertyType::Bool:
            return "bool";
        case PropertyType::Color:
            return "color";
        case PropertyType::File:
            return "file";
        case PropertyType::Object:
            return "object";
        case PropertyType::Class:
            return "class";
    }
    return "string";
}

// The first match wins when a name occurs twice. The pointer leads into items and is good until
// that list changes or goes away.
const TiledMap::Property* TiledMap::PropertyList::Find(std::string_view name) const {
    for (const Property& p : items)
        if (p.name == name) return &p;
    return nullptr;
}

std::string TiledMap::PropertyList::String(std::string_view name, std::string_view fallback) const {
    const Property* p = Find(name);
    if (!p || p->type != PropertyType::String) return std::string(fallback);
    return p->text;
}

// Needs tiles sorted by id. lower_bound stops at the first id not below the wanted one, so the
// match still has to be checked; null means that the tileset lists no such tile.
const TiledMap::Tile* TiledMap::Tileset::FindTile(int id) const {
    auto it = std::lower_bound(tiles.begin(), tiles.end(), id, [](const Tile& t, int v) { return t.id < v; });
    return it != tiles.end() && it->id == id ? &*it : nullptr;
}

// An image collection may have gaps in its ids, so a tile exists there just when it is listed. In
// a single-image tileset each id below tileCount exists, listed or not.
bool TiledMap::Tileset::HasTile(int id) const {
    if (!loaded || id < 0) return false;
    if (IsImageCollection()) return FindTile(id) != nullptr;
    return id < tileCount;
}

TiledMap::Tileset::Rect TiledMap::Tileset::SourceRect(int id) const {
    if (IsImageCollection()) {
        const Tile* tile = FindTile(id);
        return tile ? Rect{0, 0, tile->imageWidth, tile->imageHeight} : Rect{};
    }
    if (columns <= 0 || id < 0) return {};
    // With margin 1, spacing 2, 16 pixel tiles and 4 columns, id 6 is column 2, row 1: x = 1 + 2 *
    // 18 = 37 and y = 1 + 1 * 18 = 19.
    return {margin + (id % columns) * (tileWidth + spacing), margin + (id / columns) * (tileHeight + spacing),
            tileWidth, tileHeight};
}

// Cells are stored row by row. The last test also covers a layer whose gids were not filled to
// width * height; a missing cell reads as empty.
std::uint32_t TiledMap::Layer::GidAt(int column, int row) const {
    if (column < 0 || row < 0 || column >= width || row >= height) return 0;
    const size_t i = static_cast<size_t>(row) * static_cast<size_t>(width) + static_cast<size_t>(column);
    return i < gids.size() ? gids[i] : 0;
}

namespace {
// The bytes of a file, or nullopt when it cannot be read (the reader says why).
std::optional<std::string> Bytes(const std::filesystem::path& file) {
    std::string unused;
    return JsonFile::ReadText(file, unused);
}

// What a read of a map depended on: its own bytes and those of its external tilesets.
struct Reading {
    std::optional<std::string> map;
    std::vector<std::pair<std::filesystem::path, std::optional<std::string>>> tilesets;
    std::optional<TiledMap> result;
};
}  // namespace

std::optional<TiledMap> TiledMap::Load(const std::filesystem::path& tmj) {
    // A level's map is taken by several readers (the level's objects, the renderer of each
    // tile layer). While none of its files has changed it is read once, so each of its faults
    // is told once; a changed byte in the map or a tileset reads it again.
    static std::map<std::string, Reading> readings;
    // The key is the path as passed, so two spellings of one file have separate entries. A new
    // entry has no map bytes and therefore cannot count as unchanged.
    Reading& last = readings[tmj.generic_string()];
    std::optional<std::string> now = Bytes(tmj);
    // A map that cannot be read does not count as the same, so it is tried again, and reported
    // again, on each call.
    bool same = now && last.map && *now == *last.map;
    // The optionals are compared whole: a tileset file that was missing then and is missing now
    // counts as unchanged.
    for (size_t i = 0; same && i < last.tilesets.size(); ++i)
        same = Bytes(last.tilesets[i].first) == last.tilesets[i].second;
    if (same) return last.result;

    last = Reading{};
    last.map = std::move(now);
    last.result = TiledMapReader(tmj).Read();
    // A tileset whose source could not be resolved still has the map as its file, and the map's
    // bytes are compared already. After a failed read there are no tilesets to watch, and the
    // map's bytes alone decide.
    if (last.result)
        for (const Tileset& t : last.result->tilesets)
            if (!t.source.empty() && t.file != tmj) last.tilesets.emplace_back(t.file, Bytes(t.file));
    return last.result;
}

// Finds the last tileset whose firstGid is not above the id. With tilesets starting at 1 and 101,
// gid 0x80000069 is id 105 with the horizontal flip, so it gives tile 4 of the second. The result
// points into this map's tilesets and must not outlive them.
TiledMap::TileRef TiledMap::Resolve(std::uint32_t gid) const {
    TileRef ref;
    const std::uint32_t id = gid & kGidMask;
    if (id == 0) return ref;
    auto it = std::upper_bound(tilesets.begin(), tilesets.end(), id,
                               [](std::uint32_t v, const Tileset& t) { return v < t.firstGid; });
    if (it == tilesets.begin()) return ref;
    const Tileset& tileset = *std::prev(it);
    const int local = static_cast<int>(id - tileset.firstGid);
    if (!tileset.HasTile(local)) return ref;
    ref.tileset = &tileset;
    ref.tileId = local;
    ref.flipHorizontal = (gid & kFlipHorizontal) != 0;
    ref.flipVertical = (gid & kFlipVertical) != 0;
    ref.flipDiagonal = (gid & kFlipDiagonal) != 0;
    return ref;
}

// Flips y about the height of the map. In a map 10 tiles of 16 pixels high, at 16 pixels per unit,
// pixel (32, 128) becomes (2, (160 - 128) / 16) = (2, 2).
TiledMap::Point TiledMap::ToWorld(Point pixel) const {
    const double mapPixelHeight = static_cast<double>(height) * tileHeight;
    return {pixel.x / pixelsPerUnitX_, (mapPixelHeight - pixel.y) / pixelsPerUnitY_};
}

TiledMap::Point TiledMap::ToPixel(Point world) const {
    const double mapPixelHeight = static_cast<double>(height) * tileHeight;
    return {world.x * pixelsPerUnitX_, mapPixelHeight - world.y * pixelsPerUnitY_};
}

TiledMap::Point TiledMap::CellSize() const {
    return {tileWidth / pixelsPerUnitX_, tileHeight / pixelsPerUnitY_};
}

// The lower edge of a row is the upper edge of the next, hence row + 1. In a map of 10 rows with
// one unit per tile, row 0 has its lower edge at y = 9.
TiledMap::Point TiledMap::CellMin(int column, int row) const {
    return ToWorld({static_cast<double>(column) * tileWidth, static_cast<double>(row + 1) * tileHeight});
}

// Counts and logs, but leaves the objects in the map. Objects without a class are markers and are
// passed over before isKnown is asked.
int TiledMap::ReportUnknownClasses(const std::function<bool(std::string_view)>& isKnown) const {
    int unknown = 0;
    for (const Layer& layer : layers) {
        for (const Object& o : layer.objects) {
            if (o.className.empty() || isKnown(o.className)) continue;
            ++unknown;
            std::string line = file_.generic_string() + ": object " + std::to_string(o.id);
            if (!o.name.empty()) line += " '" + o.name + "'";
            line += " in layer '" + layer.name + "': unknown class '" + o.className +
                    "' (no prefab of that name); left out";
            Log::Error(line);
        }
    }
    return unknown;
}

}  // namespace ms
