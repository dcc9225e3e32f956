#!/usr/bin/env bash
# Level Map 1, running and jumping: slopes, one-way boards, two pits and a staircase, and
# the sword walker before the flag (three swings), played from the keyboard to its finish
# flag (the tutorial picture before the first pit closed with Enter): the level finishes with no death and no error line, the finish panel opens, and
# the save holds the three scrolls of the level, their coins and the unlock of the next
# level. Then the finish panel's next-level button starts level
# 2 (the hero walking right is stopped by level 2's first wall, which level 1 does not
# have), and a new start of the game on the same save folder, without --level, opens the
# main menu, where level 2 is the next to play. The input is the route of tests/level/ShippedLevelsTest.cpp as it was
# recorded (MOONSTEP_DUMP_ROUTES=DIR there writes it again after a change of the level).
source "$(dirname "$0")/lib.sh"
LEVELS="$(dirname "$0")/level_finished.py"
FINISHED=2987   # a little after the finish panel has opened
NEXT_TAP=3001   # the finish panel's next-level button, in 1280x720 screen units
cat > "$WORK/route.json" <<'JSON'
[{"control": "<Keyboard>/a", "frame": 124, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 124, "phase": "down"},
 {"control": "<Keyboard>/enter", "frame": 840, "phase": "down"},
 {"control": "<Keyboard>/enter", "frame": 842, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 891, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 921, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 1219, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 1241, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 1242, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 1252, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 1268, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 1268, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 1268, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 1290, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 1291, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 1301, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 1370, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 1390, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 1516, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 1516, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 1708, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 1730, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 1731, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 1741, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 1826, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 1850, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 1851, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 1901, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 2034, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 2064, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 2232, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 2252, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 2326, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 2346, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 2402, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 2424, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 2425, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 2435, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 2563, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 2583, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 2606, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 2626, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 2690, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 2690, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 2690, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 2692, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 2722, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 2724, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 2754, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 2756, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 2786, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 2786, "phase": "down"}]
JSON
py "$WORK/route.json" "$NEXT_TAP" <<'PY'
import json, sys
route = json.load(open(sys.argv[1]))
tap = int(sys.argv[2])
# Level 2 opens with the right key still held; pressing it again once play has begun
# walks the hero right, up to the wall tutorial's picture (at tap + 250), which Enter
# closes.
route += [{"frame": tap, "tap": [856, 507]},
          {"frame": tap + 160, "control": "<Keyboard>/d", "phase": "up"},
          {"frame": tap + 161, "control": "<Keyboard>/d", "phase": "down"},
          {"frame": tap + 270, "control": "<Keyboard>/enter", "phase": "down"},
          {"frame": tap + 272, "control": "<Keyboard>/enter", "phase": "up"}]
json.dump(route, open(sys.argv[1], "w"))
PY
run play --level 1 --frames $((NEXT_TAP + 500)) --input "$WORK/route.json"
python3 "$LEVELS" check "$WORK/play.jsonl" "$WORK/save-play/progress.db" 1 "$FINISHED"
# stopped_at_level_2_wall TRACE: the last level scene reached play and the hero, walking
# right, stands at the foot of level 2's first wall (x 14); in level 1 he would walk on.
stopped_at_level_2_wall() {
  py "$1" <<'PY'
import json, sys
frames = [json.loads(l) for l in open(sys.argv[1])]
errors = [(f["frame"], l["text"]) for f in frames for l in f["log"] if l["level"] == "error"]
assert not errors, errors[:3]
started = [i for i, f in enumerate(frames) if f["state"] == "Menu"]
assert started, "no level scene began"
last_level = frames[max(i for i in started if i == 0 or frames[i - 1]["state"] != "Menu"):]
assert any(f["state"] == "Playing" for f in last_level), "level 2 never reached play"
end = last_level[-1]["player"]
assert end and not end["dead"] and end["grounded"], end
assert 13.0 < end["x"] < 14.0, ("not stopped by level 2's first wall", end)
print("ok: level 2 plays, the hero stands at its first wall, x", round(end["x"], 2))
PY
}
stopped_at_level_2_wall "$WORK/play.jsonl"
# A new start of the game on the same save, without --level, through the main menu: the
# unlock, scrolls and coins are still there, and level 2 is the open button of world 1.
# Taps (1280x720 canvas): the title's play button, the world 1 card once the play button's
# dart has hit, the level 2 button; then Enter closes the wall tutorial's picture.
mv "$WORK/play.jsonl" "$WORK/level1.jsonl"
cat > "$WORK/walk.json" <<'JSON'
[{"frame": 230, "tap": [640, 400]}, {"frame": 270, "tap": [300, 380]}, {"frame": 300, "tap": [440, 250]},
 {"frame": 470, "control": "<Keyboard>/d", "phase": "down"},
 {"frame": 600, "control": "<Keyboard>/enter", "phase": "down"}, {"frame": 602, "control": "<Keyboard>/enter", "phase": "up"}]
JSON
run play --frames 820 --input "$WORK/walk.json"
py "$WORK/save-play/progress.db" <<'PY'
import sqlite3, sys
saved = dict(sqlite3.connect(sys.argv[1]).execute("select key, ivalue from settings").fetchall())
assert saved.get("LevelHighest") == 2, ("the unlock did not survive the restart", saved)
assert saved.get("Scroll") == 3 and all(saved.get("AteScroll1%d" % i) == 1 for i in (1, 2, 3)), saved
PY
stopped_at_level_2_wall "$WORK/play.jsonl"
