#!/usr/bin/env bash
# Level Map 20, world 2's last arena: the approach with its three scrolls, the gate, the arena's opening,
# and the fight, played from the keyboard with the HUD's god-mode button (the save holds god
# items bought in the shop): the hero walks up to the hog rider, turns to face it and swings the
# sword, tapping the god button whenever god mode has run out. The trace's boss health starts
# full and only drains, it charges and crashes into the arena's wall; the killing hit ends the fight,
# the level finishes with no death and no error line, and the save holds the scrolls, their
# coins, fewer god items and the unlock of level 21. The input is the route of
# tests/level/ShippedLevelsTest.cpp as it was recorded (MOONSTEP_DUMP_ROUTES=DIR there
# writes it again after a change of the level or the boss).
source "$(dirname "$0")/lib.sh"
cat > "$WORK/route.json" <<'JSON'
[{"control": "<Keyboard>/a", "frame": 124, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 124, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 184, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 204, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 264, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 286, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 287, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 297, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 424, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 444, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 489, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 509, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 526, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 548, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 698, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 718, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 798, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 798, "phase": "up"},
 {"frame": 984, "press": [1096.0, 76.0]},
 {"frame": 985, "release": [1096.0, 76.0]},
 {"control": "<Keyboard>/d", "frame": 986, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 987, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 999, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 1011, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 1023, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 1035, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 1047, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 1059, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 1071, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 1083, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 1095, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 1098, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 1105, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 1107, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 1111, "phase": "down"},
 {"control": "<Keyboard>/a", "frame": 1112, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 1113, "phase": "down"},
 {"control": "<Keyboard>/a", "frame": 1114, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 1115, "phase": "down"},
 {"control": "<Keyboard>/a", "frame": 1116, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 1117, "phase": "down"},
 {"control": "<Keyboard>/a", "frame": 1118, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 1119, "phase": "down"},
 {"control": "<Keyboard>/a", "frame": 1120, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 1127, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 1131, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 1143, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 1155, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 1167, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 1179, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 1191, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 1203, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 1215, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 1218, "phase": "up"},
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
 {"control": "<Keyboard>/j", "frame": 1311, "phase": "up"}]
JSON
# Level 20 was unlocked in an earlier session and five god items were bought: a short run
# makes the save, which then holds both (the level bot seeds its save the same way).
run play --frames 2
python3 "$(dirname "$0")/level_finished.py" unlock "$WORK/save-play/progress.db" 20
py "$WORK/save-play/progress.db" <<'PY'
import sqlite3, sys
with sqlite3.connect(sys.argv[1]) as db:
    db.execute("insert or replace into settings(key, type, ivalue) values('storeGod', 1, 5)")
PY
run play --level 20 --frames 1911 --input "$WORK/route.json"
python3 "$(dirname "$0")/level_finished.py" check "$WORK/play.jsonl" "$WORK/save-play/progress.db" 20
# The boar charges and crashes into a wall at least once.
python3 "$(dirname "$0")/boss_fight.py" "$WORK/play.jsonl" "$WORK/save-play/progress.db" 420 5 \
  waiting charging stunned
