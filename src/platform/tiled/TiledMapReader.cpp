/*
 * Parses a .tmj file and the tilesets it names into a TiledMap, checking values on the way in.
 * Read goes through the header, the map properties, the unit scale, the tilesets and then the
 * layers, and this order matters: placing an object needs the scale and the tilesets, and checking
 * cells needs the tilesets. A fault in the header ends the read with nullopt, while most later
 * faults are logged and cost just the piece they are in. The Fields helper collects typed members
 * and remembers the first bad one, so each caller can decide what to drop.
 */
#include "platform/tiled/TiledMapReader.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <utility>

#include "platform/data/JsonFile.h"
#include "platform/log/Log.h"
#include "platform/resources/Paths.h"
#include "platform/tiled/PolygonTools.h"

namespace ms {
namespace {

using json = nlohmann::json;
namespace fs = std::filesystem;
using Point = TiledMap::Point;

// About four million cells (16 MB of gids): far beyond any level, small enough that a
// corrupt size cannot exhaust memory.
constexpr std::int64_t kMaxCells = 1 << 22;
// Sides, tile sizes and coordinates beyond these are damage, not design: a level is a few
// hundred tiles wide, and Box2D and the float positions of the scene lose all precision
// long before a coordinate of ten million pixels.
constexpr int kMaxSide = 1 << 16;
// The largest offset in a sheet is margin + 65536 * (tile + spacing) = 4096 + 65536 * 8192 =
// 536875008, well below the int limit of 2147483647. Raising any of these limits means checking
// that sum again.
constexpr int kMaxTilePixels = 4096;
// With tiles and spacing of at most 8192 pixels, a sheet's pixel offsets stay within an int.
constexpr int kMaxTileCount = 1 << 16;
// Besides positions, this bounds sizes, rotations, layer offsets and parallax factors.
constexpr double kMaxCoordinate = 1.0e7;

// The first of the named values outside [-limit, limit], or nullptr.
const char* OutOfRange(std::initializer_list<std::pair<const char*, double>> values, double limit) {
    // Written as "not within" and not as "greater than", because a comparison with NaN is false;
    // this way NaN is reported as out of range too.
    for (const auto& [name, v] : values)
        if (!(std::fabs(v) <= limit)) return name;
    return nullptr;
}

// The accessors below never throw: nlohmann's own would on a value of the wrong type, and a
// level file is not trusted. Each returns false only when the member is there but unusable;
// an absent member leaves `out` at its default.
const json* Member(const json& o, const char* key) {
    // For a value that is not an object, each member counts as absent. Fields then finds nothing
    // wrong with it, so callers have to test for an object themselves or notice that a required
    // value kept its default. The pointer leads into o and is good as long as o is.
    if (!o.is_object()) return nullptr;
    auto it = o.find(key);
    return it == o.end() ? nullptr : &*it;
}

// Accepts whatever has an exact int64 value. Unsigned numbers come first because nlohmann's
// is_number_integer is true for them as well, and a value above the int64 maximum would change its
// sign in the conversion.
bool IntegerValue(const json& v, std::int64_t& out) {
    if (v.is_number_unsigned()) {
        const std::uint64_t u = v.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return false;
        out = static_cast<std::int64_t>(u);
        return true;
    }
    if (v.is_number_integer()) {
        out = v.get<std::int64_t>();
        return true;
    }
    // Some writers print every number with a fraction; 3.0 is still the integer 3.
    if (v.is_number_float()) {
        // 9.0e15 lies just below 2 to the 53rd, up to which a double holds each whole number
        // exactly. Beyond it the printed number and the stored one may differ, so the value is
        // refused.
        const double d = v.get<double>();
        if (!std::isfinite(d) || std::trunc(d) != d || std::fabs(d) > 9.0e15) return false;
        out = static_cast<std::int64_t>(d);
        return true;
    }
    return false;
}

bool Get(const json& o, const char* key, double& out) {
    const json* m = Member(o, key);
    if (!m) return true;
    if (!m->is_number()) return false;
    out = m->get<double>();
    // A number that is not finite has been stored in out by now, so after a false result the value
    // must not be used.
    return std::isfinite(out);
}

bool Get(const json& o, const char* key, int& out) {
    const json* m = Member(o, key);
    if (!m) return true;
    std::int64_t v = 0;
    // The range is tested on the 64-bit value, before the cast could cut it down to something that
    // looks valid.
    if (!IntegerValue(*m, v) || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        return false;
    out = static_cast<int>(v);
    return true;
}

bool Get(const json& o, const char* key, std::uint32_t& out) {
    const json* m = Member(o, key);
    if (!m) return true;
    std::int64_t v = 0;
    // Gids need the full unsigned range: tile 1 with the horizontal flip is 0x80000001 =
    // 2147483649, which does not fit in an int.
    if (!IntegerValue(*m, v) || v < 0 || v > 0xFFFFFFFFll) return false;
    out = static_cast<std::uint32_t>(v);
    return true;
}

bool Get(const json& o, const char* key, bool& out) {
    const json* m = Member(o, key);
    if (!m) return true;
    if (!m->is_boolean()) return false;
    out = m->get<bool>();
    return true;
}

bool Get(const json& o, const char* key, std::string& out) {
    const json* m = Member(o, key);
    if (!m) return true;
    if (!m->is_string()) return false;
    out = m->get<std::string>();
    return true;
}

// Reads several members and remembers the first one that was unusable.
class Fields {
  public:
    // Keeps a reference, so the JSON value must live as long as this object.
    explicit Fields(const json& j) : j_(j) {}
    template <class T>
    Fields& operator()(const char* key, T& out) {
        // Goes on reading after a bad member, so one chain of calls fills in whatever is usable,
        // such as the id and name that the error line wants. The first bad key is the one
        // reported. Call Ok before relying on the values.
        if (!Get(j_, key, out) && bad_.empty()) bad_ = key;
        return *this;
    }
    bool Ok() const { return bad_.empty(); }
    std::string Problem() const { return "'" + bad_ + "' has the wrong type"; }

  private:
    const json& j_;
    std::string bad_;
};

// Returns -1 for anything that is not a hex digit; ParseColor refuses the whole text then.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "#AARRGGBB" or "#RRGGBB" (the leading '#' optional, as Tiled accepts).
std::optional<TiledMap::Color> ParseColor(std::string_view text) {
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8) return std::nullopt;
    // The order is alpha, red, green, blue, as in the text. Alpha starts at 255, so a colour of
    // six digits is opaque.
    std::uint8_t bytes[4] = {255, 0, 0, 0};
    const size_t count = text.size() / 2;
    for (size_t i = 0; i < count; ++i) {
        const int hi = HexDigit(text[2 * i]), lo = HexDigit(text[2 * i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        // Six digits hold no alpha, so their bytes move up by one: "ff8000" fills places 1 to 3
        // with 255, 128 and 0. Eight digits start at place 0.
        bytes[i + (count == 3 ? 1 : 0)] = static_cast<std::uint8_t>(hi * 16 + lo);
    }
    return TiledMap::Color{bytes[1], bytes[2], bytes[3], bytes[0]};
}

// Gathers six bits per character and gives out a byte as soon as eight are there. "AQAAAA=="
// brings in 36 bits, which makes the bytes 1, 0, 0, 0 and leaves four bits that are dropped.
// Padding and line breaks are skipped wherever they stand, and any other character fails the whole
// text. The length is not judged here; ReadTileData asks for a multiple of four.
std::optional<std::vector<std::uint8_t>> DecodeBase64(std::string_view text) {
    std::vector<std::uint8_t> out;
    std::uint32_t buffer = 0;
    int bits = 0;
    for (char c : text) {
        int v;
        if (c >= 'A' && c <= 'Z')
            v = c - 'A';
        else if (c >= 'a' && c <= 'z')
            v = c - 'a' + 26;
        else if (c >= '0' && c <= '9')
            v = c - '0' + 52;
        else if (c == '+')
            v = 62;
        else if (c == '/')
            v = 63;
        else if (c == '=' || c == '\n' || c == '\r' || c == ' ')
            continue;
        else
            return std::nullopt;
        // Bits already given out are pushed off the top of the buffer in time, which is well
        // defined for an unsigned type. At most 12 bits are waiting at this point.
        buffer = (buffer << 6) | static_cast<std::uint32_t>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<std::uint8_t>((buffer >> bits) & 0xFF));
        }
    }
    return out;
}

// `problem` is set to the whole "file (line N): why" line on failure.
std::optional<json> ReadJsonFile(const fs::path& path, std::string& problem) {
    return JsonFile::Read(path, problem);
}

std::string Quoted(std::string_view s) {
    return "'" + std::string(s) + "'";
}

// Rotation as Tiled applies it on its y-down screen: positive degrees turn clockwise.
Point Rotated(Point p, double degrees) {
    // The shortcut keeps unrotated points exact. With y pointing down, the usual formula turns
    // clockwise: (1, 0) by 90 degrees becomes (0, 1), which is below the origin on the screen.
    if (degrees == 0.0) return p;
    const double r = degrees * 3.14159265358979323846 / 180.0;
    const double c = std::cos(r), s = std::sin(r);
    return {p.x * c - p.y * s, p.x * s + p.y * c};
}

// The point of a tile object that its (x, y) names, as fractions of its size from the
// top-left corner.
Point AlignmentAnchor(std::string_view alignment) {
    if (alignment == "topleft") return {0.0, 0.0};
    if (alignment == "top") return {0.5, 0.0};
    if (alignment == "topright") return {1.0, 0.0};
    if (alignment == "left") return {0.0, 0.5};
    if (alignment == "center") return {0.5, 0.5};
    if (alignment == "right") return {1.0, 0.5};
    if (alignment == "bottom") return {0.5, 1.0};
    if (alignment == "bottomright") return {1.0, 1.0};
    return {0.0, 1.0};  // "unspecified" and "bottomleft" on orthogonal maps
}

// Builds the place for an error line, such as "object 7 'gate' in layer 'Things'". It works on a
// half-read object as well, since the id is 0 and the name empty until they are read.
std::string ObjectWhere(const TiledMap::Object& o, const std::string& where) {
    std::string s = "object " + std::to_string(o.id);
    if (!o.name.empty()) s += " " + Quoted(o.name);
    return where.empty() ? s : s + " in " + where;
}

// Member values of a class property carry no type in the file; take it from the JSON.
TiledMap::Property MemberFromJson(const std::string& name, const json& v) {
    // The type follows from how the value is written, so 3 is an Int but 3.0 a Float, unlike a
    // declared int property, where 3.0 is accepted as 3. A whole number too large for int64 falls
    // through to Float. Null and lists match no branch and give an empty String property that
    // keeps its name.
    TiledMap::Property p;
    p.name = name;
    std::int64_t i = 0;
    if (v.is_boolean()) {
        p.type = TiledMap::PropertyType::Bool;
        p.boolean = v.get<bool>();
    } else if ((v.is_number_integer() || v.is_number_unsigned()) && IntegerValue(v, i)) {
        p.type = TiledMap::PropertyType::Int;
        p.integer = i;
    } else if (v.is_number()) {
        p.type = TiledMap::PropertyType::Float;
        p.number = v.get<double>();
    } else if (v.is_object()) {
        p.type = TiledMap::PropertyType::Class;
        for (auto it = v.begin(); it != v.end(); ++it)
            p.members.push_back(MemberFromJson(it.key(), it.value()));
    } else if (v.is_string()) {
        p.type = TiledMap::PropertyType::String;
        p.text = v.get<std::string>();
    }
    return p;
}

}  // namespace

// folder_ is taken from file_, since tmj has been moved from by then. Members are initialized in
// the order of their declaration, so file_ has to be declared before folder_.
TiledMapReader::TiledMapReader(fs::path tmj) : file_(std::move(tmj)), folder_(file_.parent_path()) {}

// Writes "file: where: what", or "file: what" for an empty where. The file is a parameter because
// a fault may lie in an external tileset and not in the map.
void TiledMapReader::Error(const fs::path& file, std::string_view where, std::string_view what) const {
    std::string line = file.generic_string();
    line += ": ";
    if (!where.empty()) {
        line += where;
        line += ": ";
    }
    line += what;
    Log::Error(line);
}

// Resolves a path written in file, which for an external tileset is the tileset's file and not the
// map. On failure it logs the reason and returns an empty path, so the caller can go on without
// the picture or file.
fs::path TiledMapReader::DataPath(const fs::path& file, std::string_view where,
                                  const std::string& written) const {
    std::string why;
    if (auto p = Paths::ResolveBeside(file, written, why)) return *p;
    Error(file, where, why + "; left out");
    return {};
}

// Fills map_ step by step and moves it out at the end, so a reader object is good for one call.
std::optional<TiledMap> TiledMapReader::Read() {
    std::string problem;
    std::optional<json> parsed = ReadJsonFile(file_, problem);
    if (!parsed) {
        Log::Error(problem);
        return std::nullopt;
    }
    const json& j = *parsed;
    if (!j.is_object()) {
        Error(file_, "", "not a Tiled map (the top level is not an object)");
        return std::nullopt;
    }
    // The default lets a file without a "type" pass as a map. Orientation has no such default: it
    // stays empty when absent, and the test below refuses the map.
    std::string type = "map";
    bool infinite = false;
    Fields f(j);
    f("type", type)("orientation", map_.orientation)("renderorder", map_.renderOrder)("infinite", infinite);
    f("width", map_.width)("height", map_.height)("tilewidth", map_.tileWidth)("tileheight", map_.tileHeight);
    if (!f.Ok()) {
        Error(file_, "map", f.Problem());
        return std::nullopt;
    }
    if (type != "map") {
        Error(file_, "", "not a Tiled map (type " + Quoted(type) + ")");
        return std::nullopt;
    }
    if (map_.orientation != "orthogonal") {
        Error(file_, "map",
              "orientation " + Quoted(map_.orientation) + " is not supported; levels are orthogonal");
        return std::nullopt;
    }
    if (infinite) {
        Error(file_, "map", "infinite maps are not supported; untick 'Infinite' in the map properties");
        return std::nullopt;
    }
    // Zero is also what an absent member leaves behind, so this test catches missing sizes along
    // with bad ones. Later divisions by the tile size depend on it.
    if (map_.width <= 0 || map_.height <= 0 || map_.tileWidth <= 0 || map_.tileHeight <= 0) {
        Error(file_, "map", "width, height, tilewidth and tileheight must be positive");
        return std::nullopt;
    }
    // The product is taken in 64 bits: two sides of 65536 pass the side test, but their product
    // does not fit in an int. The cell limit of 4194304 is reached by a map of 2048 x 2048, for
    // example.
    if (map_.width > kMaxSide || map_.height > kMaxSide ||
        static_cast<std::int64_t>(map_.width) * map_.height > kMaxCells || map_.tileWidth > kMaxTilePixels ||
        map_.tileHeight > kMaxTilePixels) {
        Error(file_, "map",
              std::to_string(map_.width) + " x " + std::to_string(map_.height) + " tiles of " +
                  std::to_string(map_.tileWidth) + " x " + std::to_string(map_.tileHeight) +
                  " pixels is beyond the largest map (" + std::to_string(kMaxSide) + " tiles a side, " +
                  std::to_string(kMaxCells) + " tiles, " + std::to_string(kMaxTilePixels) +
                  " pixels a tile); refused");
        return std::nullopt;
    }
    std::string background;
    // A background that is not a colour is reported and left unset; the map itself stays usable.
    if (Get(j, "backgroundcolor", background) && !background.empty()) {
        map_.backgroundColor = ParseColor(background);
        if (!map_.backgroundColor)
            Error(file_, "map", "backgroundcolor " + Quoted(background) + " is not a colour");
    }
    // The properties come first because the next call looks for "pixelsPerUnit" among them, and
    // both must be done before the layers, whose objects are converted to world units as they are
    // read.
    map_.properties = ReadProperties(j, file_, "map");
    ReadPixelsPerUnit();

    // Must come before the layers: CheckGids and PlaceInWorld resolve gids, and without the
    // tilesets each tile would count as unknown.
    if (const json* tilesets = Member(j, "tilesets")) ReadTilesets(*tilesets);
    if (const json* layers = Member(j, "layers")) {
        if (layers->is_array())
            ReadLayers(*layers, GroupState{});
        else
            Error(file_, "map", "'layers' is not a list");
    }
    map_.file_ = file_;
    return std::move(map_);
}

// Starts from one tile per unit on each axis, so tiles that are not square still cover one unit
// both ways. A valid property then replaces both scales by one number: with 16 pixel tiles and a
// value of 32, a tile is half a unit wide.
void TiledMapReader::ReadPixelsPerUnit() {
    map_.pixelsPerUnitX_ = map_.tileWidth;
    map_.pixelsPerUnitY_ = map_.tileHeight;
    const TiledMap::Property* p = map_.properties.Find("pixelsPerUnit");
    if (!p) return;
    // Stays 0 for a property of any other type, which the range test below then refuses with the
    // same message. The test is negated so that NaN fails it too.
    double value = 0.0;
    if (p->type == TiledMap::PropertyType::Int) value = static_cast<double>(p->integer);
    if (p->type == TiledMap::PropertyType::Float) value = p->number;
    if (!(value >= 1.0e-3 && value <= 1.0e6)) {
        Error(file_, "map property 'pixelsPerUnit'",
              "must be a number from 0.001 to 1000000; using the tile size (1 tile = 1 unit)");
        return;
    }
    map_.pixelsPerUnitX_ = value;
    map_.pixelsPerUnitY_ = value;
}

// Adds an entry even for a tileset that could not be read, with loaded still false. The entry
// holds its place in the gid ranges: without it, those ids would be looked up in the tileset
// before it, and CheckGids would report the cells on top of the error already written.
void TiledMapReader::ReadTilesets(const json& list) {
    if (!list.is_array()) {
        Error(file_, "map", "'tilesets' is not a list");
        return;
    }
    for (const json& entry : list) {
        std::uint32_t firstGid = 0;
        std::string source;
        Fields f(entry);
        f("firstgid", firstGid)("source", source);
        // Gid 0 means an empty cell, so no tileset can begin there. Without a usable firstgid
        // there is no range to hold either, and the entry is dropped altogether.
        if (!f.Ok() || firstGid == 0) {
            Error(file_, "tileset", f.Ok() ? "firstgid is missing or 0" : f.Problem());
            continue;
        }
        TiledMap::Tileset tileset;
        tileset.firstGid = firstGid;
        tileset.source = source;
        tileset.file = file_;
        if (!source.empty()) {
            const std::string where =
                "tileset " + Quoted(source) + " (firstgid " + std::to_string(firstGid) + ")";
            std::string problem;
            const std::optional<fs::path> confined = Paths::ResolveBeside(file_, source, problem);
            if (!confined) {
                // The entry's file is still the map here, which is how TiledMap::Load knows that
                // there is no separate file to watch.
                Error(file_, where, problem + "; its tiles are left out");
                map_.tilesets.push_back(std::move(tileset));
                continue;
            }
            const fs::path& path = *confined;
            // Set before the file is read, so that a tileset that fails still names its file.
            // TiledMap::Load watches that file, and once it has been repaired the next load reads
            // the map again.
            tileset.file = path;
            std::optional<json> external;
            // XML is refused before an attempt to parse it, which gives a line saying what to do
            // instead of a JSON syntax error. external stays empty and takes the failure path
            // below.
            if (path.extension() == ".tsx")
                problem = path.generic_string() + ": is an XML tileset; save it as JSON (.tsj)";
            else
                external = ReadJsonFile(path, problem);
            if (!external) {
                Error(file_, where, problem + "; its tiles are left out");
                map_.tilesets.push_back(std::move(tileset));
                continue;
            }
            std::optional<TiledMap::Tileset> read = ReadTileset(*external, path, firstGid);
            if (read) {
                // ReadTileset does not know how the map refers to the file, so the source is
                // filled in here. TiledMap::Load skips tilesets with an empty source when it notes
                // which files to watch.
                read->source = source;
                map_.tilesets.push_back(std::move(*read));
            } else {
                map_.tilesets.push_back(std::move(tileset));
            }
            continue;
        }
        // An embedded tileset has its data in the entry itself, and its paths are relative to the
        // map.
        std::optional<TiledMap::Tileset> read = ReadTileset(entry, file_, firstGid);
        map_.tilesets.push_back(read ? std::move(*read) : std::move(tileset));
    }
    // Resolve searches by firstGid and needs this order, whatever the order in the file.
    std::stable_sort(map_.tilesets.begin(), map_.tilesets.end(),
                     [](const auto& a, const auto& b) { return a.firstGid < b.firstGid; });
}

// Reads the body of a tileset, the same for embedded and external ones. nullopt means that no tile
// of it can be used, and the reason has been logged; the caller then keeps its own placeholder.
std::optional<TiledMap::Tileset> TiledMapReader::ReadTileset(const json& j, const fs::path& file,
                                                             std::uint32_t firstGid) const {
    TiledMap::Tileset t;
    t.firstGid = firstGid;
    t.file = file;
    t.objectAlignment = "unspecified";
    std::string type = "tileset";
    Fields f(j);
    f("type", type)("name", t.name)("tilewidth", t.tileWidth)("tileheight", t.tileHeight)("tilecount",
                                                                                          t.tileCount);
    f("columns", t.columns)("margin", t.margin)("spacing", t.spacing)("image", t.image);
    f("imagewidth", t.imageWidth)("imageheight", t.imageHeight)("objectalignment", t.objectAlignment);
    const std::string where = "tileset " + Quoted(t.name);
    if (!f.Ok()) {
        Error(file, where, f.Problem() + "; its tiles are left out");
        return std::nullopt;
    }
    if (type != "tileset") {
        Error(file, where, "not a tileset (type " + Quoted(type) + "); its tiles are left out");
        return std::nullopt;
    }
    if (t.tileWidth <= 0 || t.tileHeight <= 0) {
        Error(file, where, "tilewidth and tileheight must be positive; its tiles are left out");
        return std::nullopt;
    }
    // Beyond guarding against huge sizes, this makes sure that margin and spacing are not
    // negative. Together with the positive tile size, the divisors below are then at least 1.
    if (t.tileWidth > kMaxTilePixels || t.tileHeight > kMaxTilePixels || t.tileCount > kMaxTileCount ||
        t.columns > kMaxSide || t.margin < 0 || t.margin > kMaxTilePixels || t.spacing < 0 ||
        t.spacing > kMaxTilePixels || t.imageWidth > kMaxSide * 4 || t.imageHeight > kMaxSide * 4 ||
        firstGid > TiledMap::kGidMask) {
        Error(file, where,
              "a size, count, margin, spacing or firstgid is beyond its range (tiles up to " +
                  std::to_string(kMaxTilePixels) + " pixels, " + std::to_string(kMaxTileCount) +
                  " tiles); its tiles are left out");
        return std::nullopt;
    }
    if (const json* offset = Member(j, "tileoffset")) {
        Fields o(*offset);
        o("x", t.tileOffset.x)("y", t.tileOffset.y);
        // A bad offset is reported and the tileset kept, since its tiles can still be found.
        if (!o.Ok()) Error(file, where, "tileoffset " + o.Problem());
    }
    if (!t.image.empty()) {
        t.imagePath = DataPath(file, where, t.image);
        // n tiles need n * tile + (n - 1) * spacing + 2 * margin pixels, which is solved for n
        // here. An image 72 wide with margin 1, spacing 2 and 16 pixel tiles gives (72 - 2 + 2) /
        // 18 = 4 columns. A picture smaller than one tile still counts as one.
        if (t.columns <= 0 && t.imageWidth > 0)
            t.columns = std::max(1, (t.imageWidth - 2 * t.margin + t.spacing) / (t.tileWidth + t.spacing));
        if (t.tileCount <= 0 && t.imageHeight > 0 && t.columns > 0) {
            const int rows =
                std::max(1, (t.imageHeight - 2 * t.margin + t.spacing) / (t.tileHeight + t.spacing));
            // The product is taken in 64 bits and cut to one more than the limit, so that it fits
            // in an int and is still refused below: 1000 rows of 100 columns become 65537.
            t.tileCount =
                static_cast<int>(std::min<std::int64_t>(std::int64_t{rows} * t.columns, kMaxTileCount + 1));
        }
        // Tests again because both numbers may just have been worked out from the image size,
        // after the first range check.
        if (t.tileCount > kMaxTileCount || t.columns > kMaxSide) {
            Error(file, where,
                  "its image holds more than " + std::to_string(kMaxTileCount) +
                      " tiles; its tiles are left out");
            return std::nullopt;
        }
    }
    t.properties = ReadProperties(j, file, where);
    if (const json* tiles = Member(j, "tiles")) {
        if (!tiles->is_array()) {
            Error(file, where,
                  "'tiles' is not a list (a tileset from before Tiled 1.2?); tile data is left out");
        } else {
            for (const json& tj : *tiles)
                if (auto tile = ReadTile(tj, file, where)) t.tiles.push_back(std::move(*tile));
            // FindTile searches by id and needs this order. The sort is stable, so of two entries
            // with the same id the first in the file is the one found.
            std::stable_sort(t.tiles.begin(), t.tiles.end(),
                             [](const auto& a, const auto& b) { return a.id < b.id; });
        }
    }
    // Set last, when no failure can follow. HasTile refuses each tile of a tileset in which this
    // is false.
    t.loaded = true;
    return t;
}

// nullopt leaves out this tile's extra data, not the rest of the tileset.
std::optional<TiledMap::Tile> TiledMapReader::ReadTile(const json& j, const fs::path& file,
                                                       const std::string& tilesetWhere) const {
    TiledMap::Tile tile;
    // 0 is a valid tile id, so the default has to be something else for a missing id to be
    // noticed.
    tile.id = -1;
    std::string type, className;
    Fields f(j);
    f("id", tile.id)("type", type)("class", className)("image", tile.image);
    f("imagewidth", tile.imageWidth)("imageheight", tile.imageHeight);
    if (!f.Ok() || tile.id < 0) {
        Error(file, tilesetWhere + " tile",
              f.Ok() ? "id is missing or negative; tile left out" : f.Problem());
        return std::nullopt;
    }
    // Either member may hold the class, depending on the version of Tiled that wrote the file;
    // "class" wins when both are filled in.
    tile.className = className.empty() ? type : className;
    const std::string where = tilesetWhere + " tile " + std::to_string(tile.id);
    if (!tile.image.empty()) tile.imagePath = DataPath(file, where, tile.image);
    tile.properties = ReadProperties(j, file, where);
    if (const json* group = Member(j, "objectgroup")) {
        const json* objects = Member(*group, "objects");
        if (objects && objects->is_array()) {
            // world is false: the shapes stay in tile pixels and get no world position, so the
            // layer offset passed here has no effect. A shape that cannot be read is dropped and
            // the others are kept.
            for (const json& oj : *objects)
                if (auto shape = ReadObject(oj, file, where, false, {}))
                    tile.collision.push_back(std::move(*shape));
        } else if (objects) {
            Error(file, where, "objectgroup 'objects' is not a list; no collision shapes");
        }
    }
    if (const json* animation = Member(j, "animation")) {
        if (!animation->is_array()) {
            Error(file, where, "'animation' is not a list");
        } else {
            for (const json& frame : *animation) {
                TiledMap::TileFrame tf;
                Fields ff(frame);
                ff("tileid", tf.tileId)("duration", tf.durationMs);
                if (!ff.Ok()) {
                    Error(file, where, "animation frame " + ff.Problem() + "; animation left out");
                    // One bad frame drops the frames read before it too, so a tile has its whole
                    // animation or none.
                    tile.animation.clear();
                    break;
                }
                tile.animation.push_back(tf);
            }
        }
    }
    return tile;
}

// Appends usable layers to map_.layers in file order. A group adds no layer of its own: the
// function calls itself with the combined state of the group, so its children land in the flat
// list just where the group stood.
void TiledMapReader::ReadLayers(const json& list, const GroupState& group) {
    for (const json& j : list) {
        TiledMap::Layer layer;
        std::string type, tint;
        double offsetX = 0.0, offsetY = 0.0, parallaxX = 1.0, parallaxY = 1.0;
        Fields f(j);
        f("type", type)("id", layer.id)("name", layer.name)("visible", layer.visible)("opacity",
                                                                                      layer.opacity);
        f("offsetx", offsetX)("offsety", offsetY)("parallaxx", parallaxX)("parallaxy", parallaxY)("tintcolor",
                                                                                                  tint);
        const std::string where = "layer " + Quoted(layer.name);
        if (!f.Ok()) {
            Error(file_, where, f.Problem() + "; layer left out");
            // Leaving out a group at this point leaves out its children as well, since they are
            // reached further down.
            continue;
        }
        if (const char* field = OutOfRange({{"offsetx", offsetX},
                                            {"offsety", offsetY},
                                            {"parallaxx", parallaxX},
                                            {"parallaxy", parallaxY}},
                                           kMaxCoordinate)) {
            Error(file_, where, std::string("'") + field + "' is beyond +-10000000; layer left out");
            continue;
        }
        // From here on the layer holds combined values. In a group with offset (16, 0) and opacity
        // 0.5, a layer with offset (8, 4) and opacity 0.5 ends up at (24, 4) with opacity 0.25. A
        // hidden group hides its children, whatever their own setting.
        layer.groupPath = group.path;
        layer.visible = layer.visible && group.visible;
        layer.opacity *= group.opacity;
        layer.offset = {group.offset.x + offsetX, group.offset.y + offsetY};
        layer.parallax = {group.parallax.x * parallaxX, group.parallax.y * parallaxY};
        layer.tint = group.tint;
        if (!tint.empty()) {
            std::optional<TiledMap::Color> c = ParseColor(tint);
            if (!c) {
                Error(file_, where, "tintcolor " + Quoted(tint) + " is not a colour; ignored");
            } else if (layer.tint) {
                // Scales so that 255 leaves the other factor unchanged: 128 with 128 gives 16384 /
                // 255 = 64. The product is computed as an int and so does not wrap at 8 bits.
                auto mul = [](std::uint8_t a, std::uint8_t b) {
                    return static_cast<std::uint8_t>(a * b / 255);
                };
                layer.tint = TiledMap::Color{mul(c->r, layer.tint->r), mul(c->g, layer.tint->g),
                                             mul(c->b, layer.tint->b), mul(c->a, layer.tint->a)};
            } else {
                layer.tint = c;
            }
        }
        layer.properties = ReadProperties(j, file_, where);

        if (type == "group") {
            // The state is copied from the layer, whose values already include the outer groups.
            // Multiplying by the outer group again would count it twice.
            GroupState inner;
            inner.path = group.path.empty() ? layer.name : group.path + "/" + layer.name;
            inner.visible = layer.visible;
            inner.opacity = layer.opacity;
            inner.offset = layer.offset;
            inner.parallax = layer.parallax;
            inner.tint = layer.tint;
            const json* children = Member(j, "layers");
            if (children && children->is_array()) ReadLayers(*children, inner);
            continue;
        }
        if (type == "tilelayer") {
            layer.kind = TiledMap::LayerKind::Tiles;
            // Read apart from the common members, so a bad width or height matters just for tile
            // layers, the kind that uses them.
            Fields size(j);
            size("width", layer.width)("height", layer.height);
            if (!size.Ok() || layer.width <= 0 || layer.height <= 0) {
                Error(file_, where,
                      size.Ok() ? "width and height must be positive; layer left out" : size.Problem());
                continue;
            }
            // The product must stay in 64 bits here as well; the layer's sides are not bounded one
            // by one, and ReadTileData allocates this many cells.
            if (static_cast<std::int64_t>(layer.width) * layer.height > kMaxCells) {
                Error(file_, where, "more than " + std::to_string(kMaxCells) + " cells; layer left out");
                continue;
            }
            // When the data cannot be read the layer is kept with all cells empty, so there is
            // nothing to check. Its name, properties and place in the draw order remain.
            if (ReadTileData(j, layer, where)) CheckGids(layer, where);
        } else if (type == "objectgroup") {
            layer.kind = TiledMap::LayerKind::Objects;
            if (const json* objects = Member(j, "objects")) {
                if (!objects->is_array()) {
                    Error(file_, where, "'objects' is not a list; no objects");
                } else {
                    // The offset passed along includes the groups around the layer, so objects
                    // come out in their final world position.
                    for (const json& oj : *objects)
                        if (auto o = ReadObject(oj, file_, where, true, layer.offset))
                            layer.objects.push_back(std::move(*o));
                }
            }
        } else if (type == "imagelayer") {
            layer.kind = TiledMap::LayerKind::Image;
            Fields img(j);
            img("image", layer.image)("repeatx", layer.repeatX)("repeaty", layer.repeatY);
            if (!img.Ok()) {
                Error(file_, where, img.Problem() + "; layer left out");
                continue;
            }
            if (!layer.image.empty()) layer.imagePath = DataPath(file_, where, layer.image);
        } else {
            Error(file_, where, "unknown layer type " + Quoted(type) + "; layer left out");
            continue;
        }
        map_.layers.push_back(std::move(layer));
    }
}

// Fills layer.gids from either of the two encodings. False means that the reason was logged and
// the cells are all empty; true may still come with a line about single bad cells or a wrong
// count.
bool TiledMapReader::ReadTileData(const json& j, TiledMap::Layer& layer, const std::string& where) const {
    const size_t cells = static_cast<size_t>(layer.width) * static_cast<size_t>(layer.height);
    // Done before anything can fail, so gids has width * height entries on each way out.
    layer.gids.assign(cells, 0);
    std::string encoding = "csv", compression;
    Fields f(j);
    f("encoding", encoding)("compression", compression);
    if (!f.Ok()) {
        Error(file_, where, f.Problem() + "; the layer is left empty");
        return false;
    }
    const json* data = Member(j, "data");
    // Chunked data has its own layout and would not match width and height, so it is refused even
    // when a "data" member is there as well.
    if (Member(j, "chunks") || !data) {
        Error(file_, where,
              "no 'data' list (chunked layers belong to infinite maps); the layer is left empty");
        return false;
    }
    std::vector<std::uint32_t> values;
    if (encoding == "csv") {
        if (!data->is_array()) {
            Error(file_, where, "'data' is not a list; the layer is left empty");
            return false;
        }
        size_t bad = 0;
        for (const json& v : *data) {
            std::int64_t gid = 0;
            if (!IntegerValue(v, gid) || gid < 0 || gid > 0xFFFFFFFFll) {
                ++bad;
                // A bad cell becomes an empty one and is still pushed. Skipping it would move all
                // later cells by one place.
                gid = 0;
            }
            values.push_back(static_cast<std::uint32_t>(gid));
        }
        if (bad > 0)
            Error(file_, where, std::to_string(bad) + " cells are not tile ids; they are left empty");
    } else if (encoding == "base64") {
        if (!compression.empty()) {
            Error(file_, where,
                  "tile data is compressed (" + compression +
                      "); save the layer as CSV; the layer is left empty");
            return false;
        }
        std::optional<std::vector<std::uint8_t>> bytes;
        if (data->is_string()) bytes = DecodeBase64(data->get<std::string>());
        // A gid takes four bytes; any other length means that the text is cut off or is not tile
        // data.
        if (!bytes || bytes->size() % 4 != 0) {
            Error(file_, where, "'data' is not valid base64 tile data; the layer is left empty");
            return false;
        }
        // The bytes come lowest first, whatever the byte order of the machine: 0x69, 0, 0, 0x80
        // make 0x80000069, tile 105 with the horizontal flip. The cast comes before the shift
        // because a byte would be promoted to a signed int, whose top bit the last shift could
        // reach.
        for (size_t i = 0; i + 3 < bytes->size(); i += 4)
            values.push_back(static_cast<std::uint32_t>((*bytes)[i]) |
                             static_cast<std::uint32_t>((*bytes)[i + 1]) << 8 |
                             static_cast<std::uint32_t>((*bytes)[i + 2]) << 16 |
                             static_cast<std::uint32_t>((*bytes)[i + 3]) << 24);
    } else {
        Error(file_, where, "unknown encoding " + Quoted(encoding) + "; the layer is left empty");
        return false;
    }
    if (values.size() != cells) {
        Error(file_, where,
              "holds " + std::to_string(values.size()) + " cells, width x height is " +
                  std::to_string(cells) + "; missing cells are empty, extra ones dropped");
    }
    // Copies no more than both sides hold. Cells beyond the end of the data keep the 0 from the
    // assignment above.
    std::copy_n(values.begin(), std::min(values.size(), cells), layer.gids.begin());
    return true;
}

// Sums up the unknown ids of a layer in one line, since one wrong tileset can affect thousands of
// cells. The gids are not changed; such cells act as empty because Resolve gives nothing for them.
void TiledMapReader::CheckGids(const TiledMap::Layer& layer, const std::string& where) const {
    size_t bad = 0;
    size_t first = 0;
    for (size_t i = 0; i < layer.gids.size(); ++i) {
        const std::uint32_t id = layer.gids[i] & TiledMap::kGidMask;
        if (id == 0 || map_.Resolve(layer.gids[i])) continue;
        // Cells of a tileset that failed to load were reported with the tileset.
        auto it =
            std::upper_bound(map_.tilesets.begin(), map_.tilesets.end(), id,
                             [](std::uint32_t v, const TiledMap::Tileset& t) { return v < t.firstGid; });
        if (it != map_.tilesets.begin() && !std::prev(it)->loaded) continue;
        // The old value of bad is tested, so first is set at the first bad cell and then left
        // alone.
        if (bad++ == 0) first = i;
    }
    if (bad == 0) return;
    // Turns the index back into a cell: index 25 in a layer 10 wide is column 5, row 2.
    const int column = static_cast<int>(first % static_cast<size_t>(layer.width));
    const int row = static_cast<int>(first / static_cast<size_t>(layer.width));
    Error(file_, where,
          std::to_string(bad) + " cells hold ids of no tile (first: gid " +
              std::to_string(layer.gids[first] & TiledMap::kGidMask) + " at column " +
              std::to_string(column) + ", row " + std::to_string(row) + "); they are left empty");
}

// Reads both the objects of a layer and the collision shapes of a tile. With world set, shapes are
// checked and placed in the world; without it they stay in pixels and layerOffset is not used.
// nullopt means that the object was left out and the reason logged.
std::optional<TiledMap::Object> TiledMapReader::ReadObject(const json& j, const fs::path& file,
                                                           const std::string& where, bool world,
                                                           Point layerOffset) const {
    TiledMap::Object o;
    std::string type, className, templ;
    bool point = false, ellipse = false;
    // Needed because Fields finds nothing wrong with a value that is not an object; without this
    // test it would become an empty rectangle at the origin.
    if (!j.is_object()) {
        Error(file, where, "an object that is not a JSON object; left out");
        return std::nullopt;
    }
    Fields f(j);
    f("id", o.id)("name", o.name)("type", type)("class", className)("x", o.x)("y", o.y);
    f("width", o.width)("height", o.height)("rotation", o.rotation)("visible", o.visible)("gid", o.gid);
    f("point", point)("ellipse", ellipse)("template", templ);
    if (!f.Ok()) {
        Error(file, ObjectWhere(o, where), f.Problem() + "; object left out");
        return std::nullopt;
    }
    if (const char* field = OutOfRange(
            {{"x", o.x}, {"y", o.y}, {"width", o.width}, {"height", o.height}, {"rotation", o.rotation}},
            kMaxCoordinate)) {
        Error(file, ObjectWhere(o, where),
              std::string("'") + field + "' is beyond +-10000000; object left out");
        return std::nullopt;
    }
    // An instance stores just what differs from its template, so the values read above may be
    // missing the size, class or properties that the template holds.
    if (!templ.empty()) {
        Error(file, ObjectWhere(o, where),
              "is an instance of the template " + Quoted(templ) + "; detach it in Tiled; object left out");
        return std::nullopt;
    }
    o.className = className.empty() ? type : className;
    // Stops at the first bad point and may leave out partly filled, so the caller must drop the
    // object on false.
    auto readPoints = [&](const json& list, std::vector<Point>& out) {
        if (!list.is_array()) return false;
        for (const json& pj : list) {
            Point p;
            Fields pf(pj);
            pf("x", p.x)("y", p.y);
            // The test for an object matters: a bare number in the list would otherwise pass as
            // the point (0, 0).
            if (!pf.Ok() || !pj.is_object() || OutOfRange({{"x", p.x}, {"y", p.y}}, kMaxCoordinate))
                return false;
            out.push_back(p);
        }
        return true;
    };
    const json* polygon = Member(j, "polygon");
    const json* polyline = Member(j, "polyline");
    const json* text = Member(j, "text");
    // The order decides when several members are present, with the gid first. An object that
    // matches none of these keeps its default kind, Rectangle.
    if (o.gid != 0) {
        o.kind = TiledMap::ObjectKind::Tile;
    } else if (point) {
        o.kind = TiledMap::ObjectKind::Point;
    } else if (ellipse) {
        o.kind = TiledMap::ObjectKind::Ellipse;
    } else if (polygon || polyline) {
        o.kind = polygon ? TiledMap::ObjectKind::Polygon : TiledMap::ObjectKind::Polyline;
        if (!readPoints(polygon ? *polygon : *polyline, o.points)) {
            Error(file, ObjectWhere(o, where),
                  "its points are not a list of {x, y} within +-10000000; object left out");
            return std::nullopt;
        }
    } else if (text) {
        o.kind = TiledMap::ObjectKind::Text;
        Fields tf(*text);
        tf("text", o.text);
    }
    // The shapes of tiles are checked where they become colliders, once per tile.
    if (world && o.kind == TiledMap::ObjectKind::Polygon) {
        const PolygonTools::Fault fault = PolygonTools::Check(o.points);
        if (fault != PolygonTools::Fault::None) {
            Error(file, ObjectWhere(o, where),
                  std::string("broken polygon: ") + PolygonTools::ToString(fault) + "; object left out");
            return std::nullopt;
        }
    }
    // Repeated points have no length between them, so a line has to keep at least two after they
    // are removed.
    if (world && o.kind == TiledMap::ObjectKind::Polyline &&
        PolygonTools::WithoutRepeats(o.points).size() < 2) {
        Error(file, ObjectWhere(o, where), "broken polyline: fewer than 2 distinct points; object left out");
        return std::nullopt;
    }
    // Read after the checks above, so an object that is left out gives one line and not further
    // ones about its properties.
    o.properties = ReadProperties(j, file, ObjectWhere(o, where));
    if (world) PlaceInWorld(o, layerOffset);
    return o;
}

// Fills the world fields from the pixel fields. A 32 x 16 rectangle at (32, 32), in a map 160
// pixels high with 16 pixels per unit, has its centre at pixel (48, 40) and so at world (3, 7.5).
// Turned by 90 degrees, the offset (16, 8) becomes (-8, 16), and the centre is at pixel (24, 48),
// world (1.5, 7).
void TiledMapReader::PlaceInWorld(TiledMap::Object& o, Point layerOffset) const {
    const Point anchor{o.x + layerOffset.x, o.y + layerOffset.y};
    Point local;  // from the anchor to the reported position, before rotation, in pixels
    switch (o.kind) {
        case TiledMap::ObjectKind::Rectangle:
        case TiledMap::ObjectKind::Ellipse:
        case TiledMap::ObjectKind::Text:
            local = {o.width * 0.5, o.height * 0.5};
            break;
        case TiledMap::ObjectKind::Tile: {
            const TiledMap::TileRef ref = map_.Resolve(o.gid);
            const Point a =
                AlignmentAnchor(ref ? ref.tileset->objectAlignment : std::string_view("unspecified"));
            // Goes from the aligned point to the centre. With the bottom-left default, the anchor
            // is (0, 1) and the offset (width / 2, -height / 2): up and to the right, as y points
            // down.
            local = {(0.5 - a.x) * o.width, (0.5 - a.y) * o.height};
            break;
        }
        case TiledMap::ObjectKind::Point:
        case TiledMap::ObjectKind::Polygon:
        case TiledMap::ObjectKind::Polyline:
            break;
    }
    // Turns the offset, not the anchor, since Tiled rotates an object about the point that x and y
    // name.
    const Point turned = Rotated(local, o.rotation);
    o.worldPosition = map_.ToWorld({anchor.x + turned.x, anchor.y + turned.y});
    // The sign changes with the direction of y. Zero is handled apart because negating it would
    // give -0.0, which prints as "-0.0"; the points below take the same care.
    o.worldRotation = o.rotation == 0.0 ? 0.0 : -o.rotation;
    o.worldSize = {o.width / map_.PixelsPerUnitX(), o.height / map_.PixelsPerUnitY()};
    o.worldPoints.clear();
    // These points are relative to the object, so the height of the map plays no part and flipping
    // the sign of y is enough.
    for (const Point& p : o.points) {
        const double y = p.y == 0.0 ? 0.0 : -p.y / map_.PixelsPerUnitY();
        o.worldPoints.push_back({p.x / map_.PixelsPerUnitX(), y});
    }
}

// An absent list is normal and gives no message. A bad property is dropped and the others are kept
// in file order.
TiledMap::PropertyList TiledMapReader::ReadProperties(const json& owner, const fs::path& file,
                                                      const std::string& where) const {
    TiledMap::PropertyList list;
    const json* props = Member(owner, "properties");
    if (!props) return list;
    if (!props->is_array()) {
        Error(file, where, "'properties' is not a list (a file from before Tiled 1.2?); properties left out");
        return list;
    }
    for (const json& pj : *props)
        if (auto p = ReadProperty(pj, file, where)) list.items.push_back(std::move(*p));
    return list;
}

std::optional<TiledMap::Property> TiledMapReader::ReadProperty(const json& j, const fs::path& file,
                                                               const std::string& where) const {
    TiledMap::Property p;
    // A property without a "type" counts as a string.
    std::string type = "string";
    Fields f(j);
    f("name", p.name)("type", type)("propertytype", p.customType);
    const std::string at = "property " + Quoted(p.name) + " of " + where;
    if (!f.Ok() || p.name.empty()) {
        Error(file, at, f.Ok() ? "has no name; left out" : f.Problem() + "; left out");
        return std::nullopt;
    }
    const json* value = Member(j, "value");
    // Logs and returns nullopt, so a branch can report and leave in one statement. The text names
    // the declared type, which it reads through the reference to type.
    auto wrong = [&](std::string_view expected) {
        Error(file, at,
              "is declared " + type + " but its value is not " + std::string(expected) + "; left out");
        return std::nullopt;
    };
    // A value of null is present and passes here; the type test of each branch then refuses it.
    if (!value) return wrong("there");
    if (type == "string") {
        p.type = TiledMap::PropertyType::String;
        if (!value->is_string()) return wrong("a string");
        p.text = value->get<std::string>();
    } else if (type == "int") {
        p.type = TiledMap::PropertyType::Int;
        // Goes through IntegerValue, so 3.0 is accepted as 3 while 3.5 is refused.
        if (!IntegerValue(*value, p.integer)) return wrong("an integer");
    } else if (type == "float") {
        p.type = TiledMap::PropertyType::Float;
        // A whole number is fine here: 2 is stored as 2.0.
        if (!value->is_number()) return wrong("a number");
        p.number = value->get<double>();
    } else if (type == "bool") {
        p.type = TiledMap::PropertyType::Bool;
        if (!value->is_boolean()) return wrong("true or false");
        p.boolean = value->get<bool>();
    } else if (type == "color") {
        p.type = TiledMap::PropertyType::Color;
        if (!value->is_string()) return wrong("a colour");
        p.text = value->get<std::string>();
        // An empty text is a colour that has not been chosen; it is no fault, and color keeps its
        // default.
        if (!p.text.empty()) {
            std::optional<TiledMap::Color> c = ParseColor(p.text);
            if (!c) return wrong("a colour (#AARRGGBB)");
            p.color = *c;
        }
    } else if (type == "file") {
        p.type = TiledMap::PropertyType::File;
        if (!value->is_string()) return wrong("a path");
        p.text = value->get<std::string>();
        // When the path cannot be resolved, the property is kept with its text and an empty file.
        if (!p.text.empty()) p.file = DataPath(file, at, p.text);
    } else if (type == "object") {
        p.type = TiledMap::PropertyType::Object;
        // 0 is allowed and means no object. Whether the id exists in the map is not checked here,
        // because the objects are still being read; PropertyValue turns an id without an object
        // into null.
        if (!IntegerValue(*value, p.integer) || p.integer < 0) return wrong("an object id");
    } else if (type == "class") {
        p.type = TiledMap::PropertyType::Class;
        if (!value->is_object()) return wrong("an object of members");
        // The members carry no declared types, so they go through MemberFromJson, which raises no
        // errors.
        for (auto it = value->begin(); it != value->end(); ++it)
            p.members.push_back(MemberFromJson(it.key(), it.value()));
    } else {
        Error(file, at, "has the unknown type " + Quoted(type) + "; left out");
        return std::nullopt;
    }
    return p;
}

}  // namespace ms
