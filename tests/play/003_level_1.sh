#!/usr/bin/env bash
# Level Map 1, running, jumping, slopes, one-way boards, two pits and a wall chimney,
# played from the keyboard and the on-screen dash button to its finish flag: the level
# finishes with no death and no error line, the finish panel opens, and the save holds the
# three scrolls of the level, their coins and the unlock of the next level. The input is
# the route of tests/level/ShippedLevelsTest.cpp as it was recorded
# (MOONSTEP_DUMP_ROUTES=DIR there writes it again after a change of the level).
source "$(dirname "$0")/lib.sh"
cat > "$WORK/route.json" <<'JSON'
[{"control": "<Keyboard>/a", "frame": 124, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 124, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 864, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 894, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 1192, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 1214, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 1215, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 1225, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 1241, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 1241, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 1241, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 1263, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 1264, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 1274, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 1343, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 1363, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 1489, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 1489, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 1681, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 1703, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 1704, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 1714, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 1799, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 1823, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 1824, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 1874, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 2007, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 2037, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 2325, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 2345, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 2380, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 2400, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 2413, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 2433, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 2446, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 2446, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 2446, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 2466, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 2505, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 2505, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 2543, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 2563, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 2598, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 2618, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 2632, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 2652, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 2665, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 2685, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 2841, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 2871, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 2885, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 2915, "phase": "up"}]
JSON
run play --level 1 --frames 3206 --input "$WORK/route.json"
py "$WORK/play.jsonl" "$WORK/save-play/progress.db" 1 <<'PY'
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
