#!/usr/bin/env bash
# Level Map 25, the Cairn Giant: the approach with its three scrolls, the gate, the
# arena's opening, the giant's four lines (each let go with Enter; the talk is checked as
# in tests/play/042) and the fight against the boulder-throwing giant, played from the
# keyboard with the HUD's god-mode button (the save holds god items bought in the shop):
# the hero walks up to the giant through its boulders and swings the sword at its side,
# tapping the god button whenever god mode has run out. The trace's boss health starts
# full and only drains, the killing hit ends the fight and finishes the level at once,
# with no death and no error line; the save holds the scrolls, their coins, a god item
# fewer and the unlock of level 26. The input is the route of
# tests/level/ShippedLevelsTest.cpp as it was recorded (MOONSTEP_DUMP_ROUTES=DIR there
# writes it again after a change of the level or the boss).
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
 {"control": "<Keyboard>/a", "frame": 730, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 730, "phase": "up"},
 {"control": "<Keyboard>/enter", "frame": 895, "phase": "down"},
 {"control": "<Keyboard>/enter", "frame": 897, "phase": "up"},
 {"control": "<Keyboard>/enter", "frame": 937, "phase": "down"},
 {"control": "<Keyboard>/enter", "frame": 939, "phase": "up"},
 {"control": "<Keyboard>/enter", "frame": 979, "phase": "down"},
 {"control": "<Keyboard>/enter", "frame": 981, "phase": "up"},
 {"control": "<Keyboard>/enter", "frame": 1021, "phase": "down"},
 {"control": "<Keyboard>/enter", "frame": 1023, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 1082, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 1083, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 1095, "phase": "up"},
 {"frame": 1102, "press": [1096.0, 76.0]},
 {"frame": 1103, "release": [1096.0, 76.0]},
 {"control": "<Keyboard>/j", "frame": 1107, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 1119, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 1131, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 1143, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 1155, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 1167, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 1179, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 1191, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 1203, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 1215, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 1227, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 1239, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 1251, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 1263, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 1275, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 1276, "phase": "up"},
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
 {"control": "<Keyboard>/j", "frame": 1359, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 1369, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 1371, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 1381, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 1383, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 1393, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 1395, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 1405, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 1407, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 1417, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 1419, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 1429, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 1431, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 1441, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 1443, "phase": "up"}]
JSON
# Level 25 was unlocked in an earlier session and five god items were bought: a short run
# makes the save, which then holds both (the level bot seeds its save the same way).
run play --frames 2
python3 "$(dirname "$0")/level_finished.py" unlock "$WORK/save-play/progress.db" 25
py "$WORK/save-play/progress.db" <<'PY'
import sqlite3, sys
with sqlite3.connect(sys.argv[1]) as db:
    db.execute("insert or replace into settings(key, type, ivalue) values('storeGod', 1, 5)")
PY
run play --level 25 --frames 1668 --input "$WORK/route.json"
python3 "$(dirname "$0")/talk_before_fight.py" "$WORK/play.jsonl" 4 boss1
python3 "$(dirname "$0")/level_finished.py" check "$WORK/play.jsonl" "$WORK/save-play/progress.db" 25
python3 "$(dirname "$0")/boss_fight.py" "$WORK/play.jsonl" "$WORK/save-play/progress.db" 400 5 --at-once
