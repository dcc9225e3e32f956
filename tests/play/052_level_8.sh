#!/usr/bin/env bash
# Level Map 8, lasers and stones (thorn bushes, a thorn pit, a laser fence, a beam bounced
# by two mirrors over a board, a spear row, a boulder dropped by a trigger, hanging stones
# and a lava pit), played from the keyboard to its finish flag: the level finishes with no
# death and no error line, the finish panel opens, and the save holds the three scrolls of
# the level, their coins and the unlock of the next level. The input is the route of
# tests/level/ShippedLevelsTest.cpp as it was recorded (MOONSTEP_DUMP_ROUTES=DIR there
# writes it again after a change of the level).
source "$(dirname "$0")/lib.sh"
cat > "$WORK/route.json" <<'JSON'
[{"control": "<Keyboard>/a", "frame": 124, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 124, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 232, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 254, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 255, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 277, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 408, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 438, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 624, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 646, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 647, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 669, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 930, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 952, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 953, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 975, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 1204, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 1204, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 1204, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 1206, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 1236, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 1238, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 1268, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 1270, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 1300, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 1300, "phase": "down"},
 {"control": "<Keyboard>/a", "frame": 1442, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 1442, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 1532, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 1532, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 1549, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 1571, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 1572, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 1594, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 1676, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 1706, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 1787, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 1787, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 1877, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 1877, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 1907, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 1937, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 2013, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 2043, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 2093, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 2123, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 2223, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 2245, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 2246, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 2268, "phase": "up"}]
JSON
# Level 8 was unlocked in an earlier session: a short run makes the save, which then
# holds LevelHighest 8.
run play --frames 2
python3 "$(dirname "$0")/level_finished.py" unlock "$WORK/save-play/progress.db" 8
run play --level 8 --frames 3068 --input "$WORK/route.json"
python3 "$(dirname "$0")/level_finished.py" check "$WORK/play.jsonl" "$WORK/save-play/progress.db" 8
