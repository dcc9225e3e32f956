#!/usr/bin/env bash
# Level Map 4, keys and gates, floor switches and their barriers, springs, played from the
# keyboard and the on-screen dash button to its finish flag: the level finishes with no
# death and no error line, the finish panel opens, and the save holds the three scrolls of
# the level, their coins and the unlock of the next level. The input is the route of
# tests/level/ShippedLevelsTest.cpp as it was recorded (MOONSTEP_DUMP_ROUTES=DIR there
# writes it again after a change of the level).
source "$(dirname "$0")/lib.sh"
cat > "$WORK/route.json" <<'JSON'
[{"control": "<Keyboard>/a", "frame": 124, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 124, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 212, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 234, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 235, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 245, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 261, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 281, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 1000, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 1020, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 1119, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 1139, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 1807, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 1827, "phase": "up"}]
JSON
# Level 4 was unlocked in an earlier session: a short run makes the save, which then
# holds LevelHighest 4.
run play --frames 2
py "$WORK/save-play/progress.db" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("insert or replace into settings(key, type, ivalue) values('LevelHighest', 1, 4)")
db.commit()
PY
run play --level 4 --frames 2307 --input "$WORK/route.json"
py "$WORK/play.jsonl" "$WORK/save-play/progress.db" 4 <<'PY'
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
