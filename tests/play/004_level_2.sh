#!/usr/bin/env bash
# Level Map 2, wall jumps: a first wall, a pillar, a tall cliff, a pit with a wall behind
# it, played from the keyboard and the on-screen dash button to its finish flag: the level
# finishes with no death and no error line, the finish panel opens, and the save holds the
# three scrolls of the level, their coins and the unlock of the next level. The input is
# the route of tests/level/ShippedLevelsTest.cpp as it was recorded
# (MOONSTEP_DUMP_ROUTES=DIR there writes it again after a change of the level).
source "$(dirname "$0")/lib.sh"
cat > "$WORK/route.json" <<'JSON'
[{"control": "<Keyboard>/a", "frame": 124, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 124, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 280, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 300, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 325, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 345, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 505, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 525, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 554, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 574, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 894, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 914, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 929, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 949, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 962, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 982, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 1009, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 1029, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 1165, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 1180, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 1463, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 1524, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 1524, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 1544, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 1557, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 1577, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 1593, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 1613, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 2073, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 2093, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 2108, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 2128, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 2141, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 2161, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 2188, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 2208, "phase": "up"}]
JSON
# Level 2 was unlocked in an earlier session: a short run makes the save, which then
# holds LevelHighest 2.
run play --frames 2
py "$WORK/save-play/progress.db" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("insert or replace into settings(key, type, ivalue) values('LevelHighest', 1, 2)")
db.commit()
PY
run play --level 2 --frames 2529 --input "$WORK/route.json"
py "$WORK/play.jsonl" "$WORK/save-play/progress.db" 2 <<'PY'
import json, sqlite3, sys
frames = [json.loads(l) for l in open(sys.argv[1])]
level = int(sys.argv[3])
errors = [(f["frame"], l["text"]) for f in frames for l in f["log"] if l["level"] == "error"]
assert not errors, errors[:3]
level_frames = [f for f in frames if f["scene"] == "Playing"]
assert not [f for f in level_frames if f["player"] and f["player"]["dead"]], "the hero died"
finish = [f for f in level_frames if f["state"] == "Finish"]
assert finish, ("never finished", level_frames[-1]["state"], level_frames[-1]["player"])
assert "GameFinish" in frames[-1]["panels"], frames[-1]["panels"]
start_coins = next(f["coins"] for f in level_frames if f["state"] == "Playing")
assert frames[-1]["coins"] >= start_coins + 300, (start_coins, frames[-1]["coins"])
saved = dict(sqlite3.connect(sys.argv[2]).execute("select key, ivalue from settings").fetchall())
for scroll in (1, 2, 3):
    assert saved.get("AteScroll%d%d" % (level, scroll)) == 1, ("scroll", scroll, saved)
assert saved.get("Scroll") == 3, saved
assert saved.get("Coins") == frames[-1]["coins"], saved
assert saved.get("LevelHighest") == level + 1, ("the next level is not unlocked", saved)
print("ok: finished at frame", finish[0]["frame"], "with", frames[-1]["coins"], "coins")
PY
