/*
 * Turns a parsed Tiled map into a JSON object tree and wraps that tree in a Prefab for the
 * resource system. Load reads the map, shortens the name for the root and hands both to
 * ToObjectTree, which walks the layers in draw order. Object ids are mapped to paths in a pass of
 * their own first, because a property may point at an object that comes later in the map. Classes
 * are matched to prefab files through an index that PrefabForClass keeps between calls. A static
 * initializer at the end registers Load for the ".tmj" extension.
 */
#include "platform/tiled/TiledLevel.h"

#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>

#include "platform/data/Prefab.h"
#include "platform/log/Log.h"
#include "platform/resources/Paths.h"
#include "platform/resources/Resources.h"
#include "platform/tiled/TileColliderMerger.h"
#include "platform/tiled/TiledMap.h"

namespace ms {
namespace {

using json = nlohmann::json;

json Pt(const TiledMap::Point& p) {
    return json::array({p.x, p.y});
}

// Tags and layers of the collision kinds, unless the tile layer says otherwise.
struct KindDefaults {
    const char* tag;
    const char* layer;
    bool trigger;
};
// Of these kinds, DeadZone alone is a trigger. The return after the switch covers a value that is
// none of the enumerators; leaving out a default case lets the compiler warn when a kind is added
// and not handled here.
KindDefaults DefaultsFor(TileColliderMerger::Kind kind) {
    switch (kind) {
        case TileColliderMerger::Kind::Solid:
            return {"Untagged", "Ground", false};
        case TileColliderMerger::Kind::OneWay:
            return {"Through", "Ground", false};
        case TileColliderMerger::Kind::StickWall:
            return {"StickWall", "Ground", false};
        case TileColliderMerger::Kind::NoSliding:
            return {"NoSliding", "Ground", false};
        case TileColliderMerger::Kind::DeadZone:
            return {"DeadZone", "Deadzone", true};
    }
    return {"Untagged", "Ground", false};
}

// True when each of the four points sits on a corner of their common bounding box and that box has
// an area. (0,0) (2,0) (2,1) (0,1) passes with min (0,0) and max (2,1). The diamond (1,0) (2,1)
// (1,2) (0,1) fails, because x = 1 is neither 0 nor 2. The comparison is exact, so a corner that
// is off by a rounding error makes the shape a polygon. Use min and max after a true result.
bool IsAxisAlignedBox(const std::vector<TiledMap::Point>& p, TiledMap::Point& min, TiledMap::Point& max) {
    if (p.size() != 4) return false;
    min = max = p[0];
    for (const auto& q : p) {
        min = {std::min(min.x, q.x), std::min(min.y, q.y)};
        max = {std::max(max.x, q.x), std::max(max.y, q.y)};
    }
    for (const auto& q : p)
        if ((q.x != min.x && q.x != max.x) || (q.y != min.y && q.y != max.y)) return false;
    return max.x > min.x && max.y > min.y;
}

// Picks the component from the shape: circle and edge map directly, and what remains becomes a box
// if its points allow it and a polygon otherwise. "isTrigger" is written just when it is true, so
// solid colliders keep the component's own default.
json ColliderComponent(const TileColliderMerger::Shape& s, bool trigger) {
    using T = TileColliderMerger::ShapeType;
    json fields;
    std::string type;
    if (s.type == T::Circle) {
        type = "CircleCollider2D";
        fields = {{"offset", Pt(s.centre)}, {"radius", s.radius}};
    } else if (s.type == T::Edge) {
        type = "EdgeCollider2D";
        json pts = json::array();
        for (auto& p : s.points) pts.push_back(Pt(p));
        fields = {{"points", pts}};
    } else {
        TiledMap::Point min, max;
        if (IsAxisAlignedBox(s.points, min, max)) {
            type = "BoxCollider2D";
            // The corners (0,0) and (2,1) give offset (1, 0.5) and size (2, 1). The inner braces
            // hold plain numbers, so nlohmann builds arrays from them and not objects.
            fields = {{"offset", {(min.x + max.x) / 2, (min.y + max.y) / 2}},
                      {"size", {max.x - min.x, max.y - min.y}}};
        } else {
            type = "PolygonCollider2D";
            json pts = json::array();
            for (auto& p : s.points) pts.push_back(Pt(p));
            fields = {{"points", pts}};
        }
    }
    if (trigger) fields["isTrigger"] = true;
    return {{"type", type}, {"fields", fields}};
}

// Writes alpha last, unlike the colour text in the map, which has it first: "#80ff0000" is read as
// r 255, a 128 and comes out as "#ff000080". The text is nine characters plus the terminator, so
// the buffer has room to spare.
std::string ColorText(const TiledMap::Color& c) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x%02x", c.r, c.g, c.b, c.a);
    return buf;
}

// Converts one property to the JSON a field override holds. A file property passes on its text as
// written, not the resolved path. A class property becomes an object by calling this function for
// its members, however deeply they are nested.
json PropertyValue(const TiledMap::Property& p, const std::map<int64_t, std::string>& pathsById) {
    using PT = TiledMap::PropertyType;
    switch (p.type) {
        case PT::String:
            return p.text;
        case PT::Int:
            return p.integer;
        case PT::Float:
            return p.number;
        case PT::Bool:
            return p.boolean;
        case PT::Color:
            return ColorText(p.color);
        case PT::File:
            return p.text;
        case PT::Object: {
            auto it = pathsById.find(p.integer);
            // Id 0 stands for "no object". It is tested apart from the lookup because an object
            // without an id in the file also has id 0 and may therefore be in the map.
            if (p.integer == 0 || it == pathsById.end()) return nullptr;
            return json{{"ref", it->second}};
        }
        case PT::Class: {
            json o = json::object();
            for (const auto& m : p.members) o[m.name] = PropertyValue(m, pathsById);
            return o;
        }
    }
    return nullptr;
}

// Gives the path with forward slashes on each platform, so the text can be stored in the tree and
// compared. The error_code overloads keep a failing file system call from throwing; the result is
// then empty, and ToObjectTree leaves out the tile layer's renderer when the map's path is empty.
std::string RelativeToData(const std::filesystem::path& file) {
    std::error_code ec;
    auto rel = std::filesystem::relative(std::filesystem::weakly_canonical(file, ec),
                                         std::filesystem::weakly_canonical(Paths::DataDir(), ec), ec);
    return ec ? std::string() : rel.generic_string();
}

}  // namespace

// Looks the class up by file stem, case included: "Door" finds a Door.json at any depth under
// prefabs. The index is built by one directory walk and reused while the data directory stays the
// same, so a prefab file added later is not seen until that directory changes.
std::optional<std::string> TiledLevel::PrefabForClass(const std::string& className) {
    static std::map<std::string, std::string> index;
    static std::filesystem::path indexedDir;
    // indexedDir starts out empty, so the first call with a data directory set builds the index.
    if (indexedDir != Paths::DataDir()) {
        index.clear();
        indexedDir = Paths::DataDir();
        std::error_code ec;
        const auto root = Paths::DataDir() / "prefabs";
        // Both the constructor and increment report through ec, so a missing prefabs folder ends
        // the loop without an exception and leaves the index empty; each class is then unknown.
        for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            if (it->path().extension() != ".json") continue;
            // emplace keeps the entry that is already there. Directory order is unspecified, so
            // stems must be unique across the subfolders for the choice to be predictable.
            index.emplace(it->path().stem().string(), RelativeToData(it->path()));
        }
    }
    auto it = index.find(className);
    if (it == index.end()) return std::nullopt;
    return it->second;
}

// Builds the root with one child per converted layer. Faults in a single object are logged and
// cost that object alone; the rest of the tree is still built.
json TiledLevel::ToObjectTree(const TiledMap& map, const std::string& name, bool mergeColliders) {
    const std::string file = map.File().string();
    const std::string mapPath = RelativeToData(map.File());
    json children = json::array();

    // Object paths by Tiled id, for object properties that point at other objects.
    std::map<int64_t, std::string> pathsById;
    // The path is layer name, slash, object name, where an unnamed object goes by its class and
    // then by "Marker": an unnamed Door in layer Things is "Things/Door". The same fallback is
    // repeated where the entry is named below, and the two must stay alike or references will
    // point at names that do not exist.
    for (const auto& layer : map.layers)
        if (layer.kind == TiledMap::LayerKind::Objects)
            for (const auto& o : layer.objects)
                pathsById.emplace(
                    o.id, layer.name + "/" +
                              (o.name.empty() ? (o.className.empty() ? "Marker" : o.className) : o.name));

    // Counts tile layers and image layers with a picture, in draw order; object layers take no
    // number. Tiles, objects, tiles, image thus get 0, none, 1 and 2.
    int order = 0;
    for (size_t li = 0; li < map.layers.size(); ++li) {
        const auto& layer = map.layers[li];
        if (layer.kind == TiledMap::LayerKind::Tiles) {
            json layerObj = {{"name", layer.name}};
            json comps = json::array();
            // A hidden tile layer gets no renderer, but it still goes through the collider merger
            // and still uses up its order number, so hiding a layer does not renumber the others.
            if (layer.visible && !mapPath.empty())
                comps.push_back({{"type", "TilemapRenderer"},
                                 {"fields",
                                  {{"map", mapPath},
                                   {"layer", layer.name},
                                   {"sortingOrder", order},
                                   {"opacity", layer.opacity}}}});
            layerObj["components"] = comps;
            json colliderChildren = json::array();
            TileColliderMerger::Options mergeOptions;
            mergeOptions.merge = mergeColliders;
            TileColliderMerger merger(map, mergeOptions);
            int gi = 0;
            for (const auto& group : merger.Build(layer)) {
                const KindDefaults d = DefaultsFor(group.kind);
                json colliders = json::array();
                for (const auto& shape : group.shapes)
                    colliders.push_back(ColliderComponent(shape, d.trigger));
                // The running number keeps the names of a layer's collider children apart when two
                // groups share a kind. An empty group tag or layer falls back on the default of
                // its kind, so a OneWay group without a tag gets "Through".
                colliderChildren.push_back(
                    {{"name", std::string("Colliders ") + TileColliderMerger::ToString(group.kind) + " " +
                                  std::to_string(gi++)},
                     {"tag", group.tag.empty() ? d.tag : group.tag},
                     {"layer", group.layer.empty() ? d.layer : group.layer},
                     {"components", colliders}});
            }
            if (!colliderChildren.empty()) layerObj["children"] = colliderChildren;
            children.push_back(layerObj);
            ++order;
        } else if (layer.kind == TiledMap::LayerKind::Objects) {
            json placed = json::array();
            for (const auto& o : layer.objects) {
                json entry;
                const std::string objName =
                    o.name.empty() ? (o.className.empty() ? "Marker" : o.className) : o.name;
                entry["name"] = objName;
                entry["position"] = Pt(o.worldPosition);
                if (o.worldRotation != 0) entry["rotation"] = o.worldRotation;
                // Set before the properties are read, so that a bool property "active" has the
                // last word over the editor's visibility.
                if (!o.visible) entry["active"] = false;
                json overrides = json::object();
                // "tag", "layer" and "active" belong to the object itself, but just when they have
                // the expected type. An int named "layer", for instance, is passed on as a field
                // override.
                for (const auto& p : o.properties.items) {
                    if (p.name == "tag" && p.type == TiledMap::PropertyType::String)
                        entry["tag"] = p.text;
                    else if (p.name == "layer" && p.type == TiledMap::PropertyType::String)
                        entry["layer"] = p.text;
                    else if (p.name == "active" && p.type == TiledMap::PropertyType::Bool)
                        entry["active"] = p.boolean;
                    else
                        overrides[p.name] = PropertyValue(p, pathsById);
                }
                // A path drawn as a polyline is the object's waypoints, relative to where it
                // starts (the polyline's first point).
                if (o.kind == TiledMap::ObjectKind::Polyline && !o.className.empty() &&
                    o.worldPoints.size() >= 2 && !overrides.contains("localWaypoints")) {
                    // worldPoints are already in world units with y up and relative to the
                    // object's position, so they are copied unchanged. They are not rotated; the
                    // rotation stands in the entry. A "localWaypoints" property set by hand wins
                    // over the drawn line.
                    json points = json::array();
                    for (const auto& pt : o.worldPoints) points.push_back({pt.x, pt.y});
                    overrides["localWaypoints"] = points;
                }
                if (o.className.empty()) {
                    // A plain marker. A marker named "StartPoint" is tagged so without a property.
                    if (!entry.contains("tag") && (objName == "StartPoint" || objName == "Checkpoint"))
                        entry["tag"] = objName;
                    if (!overrides.empty())
                        Log::Warning("'" + file + "' object " + std::to_string(o.id) + " '" + objName +
                                     "' has properties but no class; they are ignored");
                } else {
                    auto prefab = PrefabForClass(o.className);
                    if (!prefab) {
                        Log::Error("'" + file + "' object " + std::to_string(o.id) + " '" + objName +
                                   "': unknown class '" + o.className + "' (no data/prefabs/**/" +
                                   o.className + ".json)");
                        // Skips the push below, so the object of an unknown class is missing from
                        // the level while its neighbours are placed as usual.
                        continue;
                    }
                    entry["prefab"] = *prefab;
                    if (!overrides.empty()) entry["overrides"] = overrides;
                }
                placed.push_back(entry);
            }
            // A hidden object layer is kept but inactive, so its objects are in the tree and can
            // be switched on later.
            children.push_back({{"name", layer.name}, {"active", layer.visible}, {"children", placed}});
        } else if (layer.kind == TiledMap::LayerKind::Image && !layer.image.empty()) {
            children.push_back({{"name", layer.name},
                                {"components",
                                 {{{"type", "SpriteRenderer"},
                                   {"fields",
                                    {{"sprite", RelativeToData(layer.imagePath)},
                                     {"sortingLayerName", "Background"},
                                     {"sortingOrder", order++}}}}}}});
        }
    }
    json root = {{"name", name}, {"children", children}};
    // The map's own properties go with the level, so the game can read its world and title.
    if (!map.properties.items.empty()) {
        // names and values are parallel lists: entry i of one belongs to entry i of the other.
        // Values are text; a string goes in without quotes, and anything else as its JSON form, so
        // true becomes "true" and an object property with id 0 becomes "null".
        json names = json::array(), values = json::array();
        for (const auto& p : map.properties.items) {
            const json v = PropertyValue(p, pathsById);
            names.push_back(p.name);
            values.push_back(v.is_string() ? v.get<std::string>() : v.dump());
        }
        root["components"] =
            json::array({{{"type", "MapProperties"},
                          {"fields", {{"map", mapPath}, {"names", names}, {"values", values}}}}});
    }
    return root;
}

// Returns null when the map cannot be used. The Prefab keeps the full name, while the root object
// takes the part after the last slash: "levels/town/square" gives a root named "square".
std::shared_ptr<const Prefab> TiledLevel::Load(const std::filesystem::path& tmj, const std::string& name) {
    auto map = TiledMap::Load(tmj);
    if (!map) return nullptr;
    std::string root = name;
    if (auto slash = root.find_last_of('/'); slash != std::string::npos) root = root.substr(slash + 1);
    return std::make_shared<Prefab>(name, ToObjectTree(*map, root));
}

namespace {
// The constant exists for its initializer, which runs during static initialization. RegisterLoader
// must therefore work before other global objects are sure to have been constructed.
const bool kRegistered = [] {
    Resources::RegisterLoader(
        ".tmj", [](const std::filesystem::path& f, const std::string& n) { return TiledLevel::Load(f, n); });
    return true;
}();
}  // namespace

}  // namespace ms
