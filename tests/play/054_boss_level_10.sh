#!/usr/bin/env bash
# Level Map 10, the first boss: the approach with its three scrolls, the gate, the arena's
# opening, the beast's four lines (each let go with Enter) and the fight against the
# stone-masked beast, played from the keyboard with the
# HUD's god-mode button (the save holds god items bought in the shop): the hero walks up to
# the beast, turns to face it and swings the sword, tapping the god button whenever god mode
# has run out. The trace's boss bar starts full and only drains, the killing hit ends the
# fight, the level finishes with no death and no error line, and the save holds the
# scrolls, their coins, two god items fewer and the unlock of level 11. The input is the
# route of tests/level/ShippedLevelsTest.cpp as it was recorded (MOONSTEP_DUMP_ROUTES=DIR
# there writes it again after a change of the level or the boss).
source "$(dirname "$0")/lib.sh"
cat > "$WORK/route.json" <<'JSON'
[{"control": "<Keyboard>/a", "frame": 124, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 124, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 184, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 204, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 286, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 308, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 309, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 319, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 412, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 432, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 449, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 471, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 472, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 482, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 711, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 711, "phase": "up"},
 {"control": "<Keyboard>/enter", "frame": 876, "phase": "down"},
 {"control": "<Keyboard>/enter", "frame": 878, "phase": "up"},
 {"control": "<Keyboard>/enter", "frame": 918, "phase": "down"},
 {"control": "<Keyboard>/enter", "frame": 920, "phase": "up"},
 {"control": "<Keyboard>/enter", "frame": 960, "phase": "down"},
 {"control": "<Keyboard>/enter", "frame": 962, "phase": "up"},
 {"control": "<Keyboard>/enter", "frame": 1002, "phase": "down"},
 {"control": "<Keyboard>/enter", "frame": 1004, "phase": "up"},
 {"frame": 1063, "press": [1096.0, 76.0]},
 {"frame": 1064, "release": [1096.0, 76.0]},
 {"control": "<Keyboard>/d", "frame": 1065, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 1071, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 1083, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 1095, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 1107, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 1119, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 1131, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 1143, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 1155, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 1167, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 1179, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 1191, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 1203, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 1211, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 1213, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 1215, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 1225, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 1227, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 1237, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 1239, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 1249, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 1251, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 1261, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 1263, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 1273, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 1275, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 1285, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 1287, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 1297, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 1299, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 1309, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 1311, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 1321, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 1323, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 1333, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 1335, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 1345, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 1347, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 1357, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 1359, "phase": "up"}]
JSON
# Level 10 was unlocked in an earlier session and five god items were bought: a short run
# makes the save, which then holds both (the level bot seeds its save the same way).
run play --frames 2
python3 "$(dirname "$0")/level_finished.py" unlock "$WORK/save-play/progress.db" 10
py "$WORK/save-play/progress.db" <<'PY'
import sqlite3, sys
with sqlite3.connect(sys.argv[1]) as db:
    db.execute("insert or replace into settings(key, type, ivalue) values('storeGod', 1, 5)")
PY
run play --level 10 --frames 2000 --input "$WORK/route.json"
python3 "$(dirname "$0")/level_finished.py" check "$WORK/play.jsonl" "$WORK/save-play/progress.db" 10
py "$WORK/play.jsonl" "$WORK/save-play/progress.db" <<'PY'
import json, sqlite3, sys
frames = [json.loads(l) for l in open(sys.argv[1])]
fight = [(f["frame"], f["boss"]) for f in frames if "boss" in f]
assert fight, "the fight never started"
assert fight[0][1] == {"health": 400, "maxHealth": 400}, fight[0]
healths = [b["health"] for _, b in fight]
assert all(a >= b for a, b in zip(healths, healths[1:])), "the boss healed"
# The bar leaves the trace with the killing hit: one sword hit (40) was left at most.
assert 0 < healths[-1] <= 40, healths[-1]
after = [f for f in frames if f["frame"] > fight[-1][0]]
assert after and all("boss" not in f for f in after), "the fight did not end"
finish = next(f["frame"] for f in after if f["state"] == "Finish")
# The beast's death takes 4.5 s of explosions and the white flash before the finish.
assert finish - fight[-1][0] >= 4 * 60, (fight[-1][0], finish)
with sqlite3.connect(sys.argv[2]) as db:
    god = db.execute("select ivalue from settings where key = 'storeGod'").fetchone()[0]
assert god < 5, ("no god item was spent", god)
print("ok: the boss fell at frame", fight[-1][0], "after", len(fight), "frames of fight;",
      5 - god, "god items spent")
PY
