#!/usr/bin/env python3
"""Writes Moonstep's Tiled levels from the ASCII layouts in tools/levels/layouts/.

A layout is a text file: a few `key: value` header lines, a blank line, then the map,
one character per tile, top row first. The map is turned into a Tiled JSON map (.tmj)
using the world's tileset, with ground auto-tiled (grass on top, dirt below, corners),
slope feet under slopes, and the letters listed below placed as objects. The .tmj files
are the levels the game loads; open them in Tiled to polish them by hand, but then stop
regenerating that level (delete its layout) so the edits are not lost.

Tiles:    #  ground          /  45 up        \\  45 down     a b  1:2 up (two tiles)
          c d  1:2 down      =  one-way       S  stick wall   N  slippery wall
          ^  floor spikes    v  ceiling spikes  ~  water (top)  w  water body
          B  stone block
Decor:    t  tuft   f  flower   m  mushroom   l  lantern   k  rock   r  bush
Objects:  P  StartPoint marker   C  checkpoint   F  finish flag   o  coin
          s  scroll (numbered 1, 2, 3 from left to right: property ID)
          K  key   G  key gate   *  spring   _  pressure switch   |  barrier
          x  crate   ?  item block (a coin)   %  breakable block (these three come back after a continue)
          H  heart   D  dart pack
          M  magnet (a Magnet riding on the player is added at the StartPoint)
          Z  speed boot   A  god amulet   T  treasure chest
          [  CameraMin marker (lower-left limit)   ]  CameraMax marker (upper-right limit);
             a marker with ground above it or to its right is ground too;
             an object under water (a swimmer) keeps its cell water
          Objects stand on the bottom of their cell (a point at its bottom centre).
Header:   name, world, tileset (relative to the map), background colour, objects:
          `class.X: ClassName` maps letter X to a class (a prefab of that name), also
          for letters of your own (digits are free); `class.X:` left empty makes X a
          plain marker, named by its `name.X` (a point other objects refer to);
          `name.X: Name` names the objects of letter X (other objects refer to them);
          `props.X: {"json": ...}` gives the objects of letter X custom properties:
          numbers (int or float as written), bools, strings, and {"ref": "Name"}, a
          reference to the object of that name;
          `level.FIELD: value` sets a field of the level's LevelMapType, e.g.
          `level.levelType: BossFight`, `level.playerNoLimitLife: true`, and on the last
          level of the game `level.forceLoadScene: true` (its finish loads
          `level.sceneName`, "story end game" unless given, instead of the finish panel).
          `decor.X: tile_name` paints letter X as that decoration tile of the tileset
          (e.g. `decor.n: stone_lantern`), for the look of one level;
          `path.X: [[0, 0], [4, 0], ...]` draws the objects of letter X as a polyline
          through those points (units from the object, y up): a moving thing's waypoints.
"""
import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
# Where the levels live, under the data root.
LEVEL_DIR = os.path.join("data", "resources", "LevelMap", "Final Level")


def tileset_names(tsj_path):
    t = json.load(open(tsj_path))
    names = {}
    for tile in t["tiles"]:
        props = {p["name"]: p["value"] for p in tile.get("properties", [])}
        names[props["name"]] = tile["id"]
    return names, t["tilecount"]


def parse_layout(path):
    header, rows, in_map = {}, [], False
    for line in open(path, encoding="utf-8").read().split("\n"):
        if not in_map:
            if not line.strip():
                in_map = True
                continue
            k, _, v = line.partition(":")
            header[k.strip()] = v.strip()
        else:
            rows.append(line.rstrip("\n"))
    while rows and not rows[-1].strip():
        rows.pop()
    width = max(len(r) for r in rows)
    rows = [r.ljust(width) for r in rows]
    return header, rows


GROUND = set("#")
SLOPES = {"/": "slope45_up", "\\": "slope45_down", "a": "slope26_up_1", "b": "slope26_up_2",
          "c": "slope26_down_1", "d": "slope26_down_2"}
FOOT = {"/": "slope45_up_foot", "\\": "slope45_down_foot", "a": "slope26_up_foot", "d": "slope26_down_foot"}
DECOR = {"t": "tuft_a", "f": "flower_blue", "m": "mushroom_red", "l": "lantern_post", "k": "rock_small",
         "r": "bush"}
OBJECTS = {"P": ("StartPoint", ""), "C": ("Checkpoint", "Checkpoint"), "F": ("Finish", "GameFinishFlag"),
           "o": ("Coin", "Coin"), "s": ("Scroll", "ScrollItem"), "K": ("Key", "KeyItem"),
           "G": ("Gate", "TheGate"), "x": ("Crate", "RespawningCrate"), "*": ("Spring", "Spring"),
           "_": ("PressureSwitch", "PressureSwitch"), "|": ("Barrier", "Barrier"),
           "?": ("ItemBlock", "RespawningItemBlock"), "%": ("Block", "RespawningBlock"), "H": ("Heart", "Heart"),
           "D": ("DartPack", "DartPack"), "M": ("MagnetItem", "MagnetItem"), "Z": ("SpeedItem", "SpeedItem"),
           "A": ("GodItem", "GodItemProp"), "T": ("TreasureChest", "TreasureChest"),
           "[": ("CameraMin", ""), "]": ("CameraMax", "")}


def tiled_property(name, value, ids):
    """A Tiled custom property from a layout's props value; refs name objects of the map."""
    if isinstance(value, bool):
        return {"name": name, "type": "bool", "value": value}
    if isinstance(value, int):
        return {"name": name, "type": "int", "value": value}
    if isinstance(value, float):
        return {"name": name, "type": "float", "value": value}
    if isinstance(value, str):
        return {"name": name, "type": "string", "value": value}
    if isinstance(value, dict) and set(value) == {"ref"}:
        if value["ref"] not in ids:
            sys.exit(f"props: {name} refers to '{value['ref']}', which no object of the map is named")
        return {"name": name, "type": "object", "value": ids[value["ref"]]}
    sys.exit(f"props: {name}: a value must be a number, bool, string or {{\"ref\": name}}")


def build(layout_path, out_path):
    header, rows = parse_layout(layout_path)
    tsj_rel = header.get("tileset", "../../../art/world1/world1.tsj")
    # The tileset and the prefabs are read from this repository wherever the map is written.
    tsj_abs = os.path.normpath(os.path.join(ROOT, LEVEL_DIR, tsj_rel))
    names, _ = tileset_names(tsj_abs)
    h, w = len(rows), len(rows[0])

    # A camera marker drawn inside the ground (the lower-left corner) is ground as well.
    tiles = [list(r) for r in rows]
    for y in range(h):
        for x in range(w):
            if rows[y][x] in "[]" and ((y > 0 and rows[y - 1][x] in GROUND) or (x + 1 < w and rows[y][x + 1] in GROUND)):
                tiles[y][x] = "#"
    # An object drawn under the water's top (a swimmer) is in water: its cell stays water.
    for y in range(1, h):
        for x in range(w):
            if rows[y][x] not in "~w" and tiles[y - 1][x] in "~w" and tiles[y][x] not in GROUND:
                tiles[y][x] = "w"
    tiles = ["".join(r) for r in tiles]

    def at(x, y):
        if x < 0 or x >= w or y < 0 or y >= h:
            return " "
        return tiles[y][x]

    def solid(c):
        return c in GROUND or c in SLOPES or c in "SNB"

    ground = [0] * (w * h)
    decor = [0] * (w * h)
    objects = []
    next_id = 1

    def gid(name):
        return names[name] + 1

    decor_tiles = dict(DECOR)
    decor_tiles.update({k[6:]: v for k, v in header.items() if k.startswith("decor.") and len(k) == 7})

    for y in range(h):
        for x in range(w):
            c = at(x, y)
            tile = None
            if c in GROUND:
                up, down, left, right = at(x, y - 1), at(x, y + 1), at(x - 1, y), at(x + 1, y)
                if up in FOOT or up in "bc":
                    tile = FOOT.get(up, "dirt_fill")
                elif not solid(up):
                    if not solid(left) and not solid(right):
                        tile = "grass_column_top"
                    elif not solid(left):
                        tile = "grass_corner_tl"
                    elif not solid(right):
                        tile = "grass_corner_tr"
                    else:
                        tile = "grass_mid" if (x + y) % 3 else "grass_mid_b"
                elif not solid(down) and y < h - 1:
                    tile = "dirt_corner_bl" if not solid(left) else ("dirt_corner_br" if not solid(right) else "dirt_bottom")
                elif not solid(left):
                    tile = "dirt_left"
                elif not solid(right):
                    tile = "dirt_right"
                else:
                    tile = ("dirt_fill", "dirt_fill_b", "dirt_fill_c")[(x * 7 + y * 3) % 3]
            elif c in SLOPES:
                tile = SLOPES[c]
            elif c == "=":
                left, right = at(x - 1, y) == "=", at(x + 1, y) == "="
                tile = "oneway_mid" if left and right else ("oneway_left" if right else ("oneway_right" if left else "oneway_single"))
            elif c == "S":
                tile = "stickwall_top" if at(x, y - 1) != "S" else ("stickwall_bottom" if at(x, y + 1) != "S" else "stickwall_mid")
            elif c == "N":
                tile = "slipwall_top" if at(x, y - 1) != "N" else ("slipwall_bottom" if at(x, y + 1) != "N" else "slipwall_mid")
            elif c == "B":
                tile = "stone_top" if not solid(at(x, y - 1)) else "stone_block"
            elif c == "^":
                tile = "spikes_floor"
            elif c == "v":
                tile = "spikes_ceiling"
            elif c == "~":
                tile = "water_top"
            elif c == "w":
                tile = "water_body"
            if tile:
                ground[y * w + x] = gid(tile)
            c = rows[y][x]
            if c in decor_tiles:
                decor[y * w + x] = gid(decor_tiles[c])
            if c in OBJECTS or "class." + c in header:
                obj_name, cls = OBJECTS.get(c, (header.get("class." + c), ""))
                cls = header.get("class." + c, cls)
                obj_name = header.get("name." + c, obj_name)
                o = {"id": next_id, "name": obj_name, "type": cls if cls else "", "x": x * 64 + 32, "y": y * 64 + 64,
                     "width": 0, "height": 0, "rotation": 0, "visible": True, "point": True}
                # The camera limits are the outer corners of their tiles, not the tile centres.
                if obj_name == "CameraMin":
                    o["x"], o["y"] = x * 64, y * 64 + 64
                elif obj_name == "CameraMax":
                    o["x"], o["y"] = x * 64 + 64, y * 64
                if obj_name in ("StartPoint", "Checkpoint", "CameraMin", "CameraMax"):
                    o["properties"] = [{"name": "tag", "type": "string", "value": obj_name}]
                    if not cls:
                        o["type"] = ""
                o["letter"] = c
                objects.append(o)
                next_id += 1
    # Scrolls are numbered from left to right; the level's scroll keys are "AteScroll" + level + ID.
    for i, o in enumerate(sorted((o for o in objects if o["type"] == "ScrollItem"), key=lambda o: o["x"])):
        o.setdefault("properties", []).append({"name": "ID", "type": "int", "value": i + 1})
    # The magnet pickup needs the magnet the player carries.
    start = next((o for o in objects if o["name"] == "StartPoint"), None)
    if start and any(o["type"] == "MagnetItem" for o in objects):
        objects.append({"id": next_id, "name": "Magnet", "type": "Magnet", "x": start["x"], "y": start["y"],
                        "width": 0, "height": 0, "rotation": 0, "visible": True, "point": True})
        next_id += 1
    # Every level carries its settings (LevelMapType): a normal level steered by the player,
    # with counted lives, ending on the finish panel, unless the layout's header says
    # otherwise ("level.levelType: BossFight", "level.playerNoLimitLife: true", ...).
    settings = {"id": next_id, "name": "LevelMapType", "type": "LevelMapType", "x": 32, "y": 64, "width": 0,
                "height": 0, "rotation": 0, "visible": True, "point": True}
    for key, value in sorted(header.items()):
        if key.startswith("level."):
            settings.setdefault("properties", []).append(tiled_property(key[6:], json.loads(value) if value[:1] in
                                                                        "tf0123456789-\"" else value, {}))
    objects.append(settings)
    next_id += 1
    ids = {o["name"]: o["id"] for o in objects}
    for o in objects:
        path = header.get("path." + o.get("letter", ""))
        if path:
            o["point"] = False
            o["polyline"] = [{"x": round(x * 64, 3), "y": round(-y * 64, 3)} for x, y in json.loads(path)]
    for o in objects:
        letter = o.pop("letter", None)
        props = header.get("props." + letter) if letter else None
        if props:
            for k, v in json.loads(props).items():
                o.setdefault("properties", []).append(tiled_property(k, v, ids))
    tmj = {
        "compressionlevel": -1, "height": h, "width": w, "infinite": False, "orientation": "orthogonal",
        "renderorder": "right-down", "tiledversion": "1.8.2", "type": "map", "version": "1.8",
        "tileheight": 64, "tilewidth": 64, "nextlayerid": 4, "nextobjectid": next_id,
        "backgroundcolor": header.get("background", "#1b2a4a"),
        "properties": [{"name": "title", "type": "string", "value": header.get("name", "")},
                       {"name": "world", "type": "int", "value": int(header.get("world", "1"))}],
        "tilesets": [{"firstgid": 1, "source": tsj_rel}],
        "layers": [
            {"id": 1, "name": "Ground", "type": "tilelayer", "width": w, "height": h, "x": 0, "y": 0,
             "opacity": 1, "visible": True, "data": ground},
            {"id": 2, "name": "Decoration", "type": "tilelayer", "width": w, "height": h, "x": 0, "y": 0,
             "opacity": 1, "visible": True, "data": decor},
            {"id": 3, "name": "Objects", "type": "objectgroup", "draworder": "topdown", "x": 0, "y": 0,
             "opacity": 1, "visible": True, "objects": objects},
        ],
    }
    # Objects whose class has no prefab yet stay markers so the level loads cleanly.
    prefab_dir = os.path.join(ROOT, "data", "prefabs")
    known = set()
    for dirpath, _, files in os.walk(prefab_dir):
        known |= {f[:-5] for f in files if f.endswith(".json")}
    for o in objects:
        if o["type"] and o["type"] not in known:
            o["type"] = ""
    with open(out_path, "w", encoding="utf-8") as f:
        json.dump(tmj, f, indent=1)
        f.write("\n")
    print(f"{out_path}: {w}x{h}, {len(objects)} objects")


def main():
    # build_levels.py [--root DIR] [level ...]: DIR (default: this repository) receives
    # data/resources/LevelMap/Final Level/<level>.tmj; no level names means every layout.
    args = sys.argv[1:]
    root = ROOT
    if args[:1] == ["--root"] and len(args) >= 2:
        root, args = args[1], args[2:]
    layouts = os.path.join(HERE, "layouts")
    out_dir = os.path.join(root, LEVEL_DIR)
    os.makedirs(out_dir, exist_ok=True)
    only = args
    for name in sorted(os.listdir(layouts)):
        if not name.endswith(".txt"):
            continue
        level = name[:-4]
        if only and level not in only:
            continue
        build(os.path.join(layouts, name), os.path.join(out_dir, level + ".tmj"))


if __name__ == "__main__":
    main()
