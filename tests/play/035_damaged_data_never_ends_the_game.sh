#!/usr/bin/env bash
# A mutated copy of the shipped data for each kind of damage: the game plays level 1 to the
# end of the run and exits 0, and the damage is told in exactly one line.
source "$(dirname "$0")/lib.sh"
damage() {  # damage KIND: a copy of data/ in $WORK/data-KIND with one fault in it
  cp -r "$ROOT/data" "$WORK/data-$1"
  py "$WORK/data-$1" "$1" <<'PY'
import json, os, sys
data, kind = sys.argv[1], sys.argv[2]
level = os.path.join(data, "resources/LevelMap/Final Level/Level Map 1.tmj")
player = os.path.join(data, "prefabs/player/Player.json")
def edit_text(path, old, new):
    text = open(path).read()
    assert old in text, (path, old)
    open(path, "w").write(text.replace(old, new, 1))
def edit_map(fn):
    m = json.load(open(level)); fn(m); json.dump(m, open(level, "w"))
def far(m):
    next(l for l in m["layers"] if l.get("objects"))["objects"][0]["x"] = 1e308
if kind == "number": edit_text(player, '"trailSize": 8', '"trailSize": 1e400')
if kind == "nesting":
    path = os.path.join(data, "animations/hero1.controller.json")
    edit_text(path, "{", '{"deep": ' + "[" * 5000 + "]" * 5000 + ", ")
if kind == "position": edit_map(far)
if kind == "mapsize": edit_map(lambda m: m.update(width=1000000000, height=1000000000))
if kind == "raycount": edit_text(player, '"horizontalRayCount": 4', '"horizontalRayCount": 2147483647')
if kind == "tileset": edit_map(lambda m: m["tilesets"][0].update(source="/etc/passwd"))
if kind == "climb": edit_map(lambda m: m["tilesets"][0].update(source="../../../../../../../../etc/passwd"))
PY
}
check() {  # check KIND PHRASE: one run on the damaged copy; PHRASE in exactly one line
  damage "$1"
  MOONSTEP_DATA_DIR="$WORK/data-$1" run "$1" --level 1 --frames 240
  local n
  n="$(grep -c -- "$2" "$WORK/$1.out" || true)"
  [ "$n" = 1 ] || { cat "$WORK/$1.out" >&2; fail "$1: '$2' said $n times"; }
}
check number "the number 1e400 is beyond the range of a double"
check nesting "hero1.controller.json (line 1): nested deeper than 200 levels"
check position "'x' is beyond"
check mapsize "beyond the largest map"
check raycount "field 'horizontalRayCount': out of range (2 to 64)"
check tileset "refused path '/etc/passwd'"
check climb "leads outside the data folder"
echo ok
