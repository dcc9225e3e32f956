#!/usr/bin/env bash
# Level Map 20, world 2's last arena: the approach with its three scrolls, the gate, the arena's opening,
# and the fight, played from the keyboard without god items: the hero backs onto the arena's
# low wall, the hog rider charges and crashes into it below him, he double-jumps over the
# dazed boar, turns and swings the sword from just out of its reach. The trace's boss health
# starts full and only drains, it charges and crashes into the wall; the killing hit ends
# the fight, the level finishes with no death and no error line, and the save holds the
# scrolls, their coins and the unlock of level 21. The input is the route of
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
 {"control": "<Keyboard>/d", "frame": 998, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 998, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 1022, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 1042, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 1072, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 1072, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 1162, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 1162, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 1198, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 1220, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 1221, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 1243, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 1292, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 1292, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 1292, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 1292, "phase": "down"},
 {"control": "<Keyboard>/a", "frame": 1338, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 1338, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 1338, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 1340, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 1350, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 1352, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 1362, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 1364, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 1374, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 1376, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 1386, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 1388, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 1398, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 1400, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 1410, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 1412, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 1422, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 1424, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 1434, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 1436, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 1446, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 1448, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 1458, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 1460, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 1470, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 1472, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 1482, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 1484, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 1494, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 1496, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 1506, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 1508, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 1518, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 1520, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 1530, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 1532, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 1542, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 1544, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 1554, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 1556, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 1566, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 1568, "phase": "up"}]
JSON
# Level 20 was unlocked in an earlier session: a short run makes the save, which then holds
# the unlock.
run play --frames 2
python3 "$(dirname "$0")/level_finished.py" unlock "$WORK/save-play/progress.db" 20
run play --level 20 --frames 2168 --input "$WORK/route.json"
python3 "$(dirname "$0")/level_finished.py" check "$WORK/play.jsonl" "$WORK/save-play/progress.db" 20
# The boar charges and crashes into a wall at least once.
python3 "$(dirname "$0")/boss_fight.py" "$WORK/play.jsonl" "$WORK/save-play/progress.db" 420 0 \
  waiting charging stunned
