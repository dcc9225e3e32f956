#!/usr/bin/env bash
# Level Map 17, world 2's lesson in reading the weapon enemies from afar (a club brute, a
# fire-spitting lizard behind low walls, a pot-thrower, a gunner on its plateau, then a brute
# and a lizard together), played from the keyboard to its finish flag with the sword: the
# level finishes with no death and no error line, the save holds its three scrolls, their
# coins and the unlock of level 18, and the trace's living enemies fall from six to none
# before the flag.
# The input is the route of tests/level/ShippedLevelsTest.cpp as it was recorded
# (MOONSTEP_DUMP_ROUTES=DIR there writes it again after a change of the level).
source "$(dirname "$0")/lib.sh"
cat > "$WORK/route.json" <<'JSON'
[{"control": "<Keyboard>/a", "frame": 124, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 124, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 300, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 322, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 323, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 333, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 504, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 504, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 514, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 516, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 546, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 548, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 578, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 580, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 610, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 610, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 999, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 1014, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 1103, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 1118, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 1146, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 1146, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 1156, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 1178, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 1203, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 1203, "phase": "down"},
 {"control": "<Keyboard>/a", "frame": 1353, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 1353, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 1353, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 1355, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 1385, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 1387, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 1417, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 1417, "phase": "down"},
 {"control": "<Keyboard>/a", "frame": 1756, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 1756, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 1756, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 1758, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 1788, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 1790, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 1820, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 1820, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 2356, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 2378, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 2379, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 2389, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 2420, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 2420, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 2450, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 2450, "phase": "down"},
 {"control": "<Keyboard>/a", "frame": 2500, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 2500, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 2500, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 2502, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 2532, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 2534, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 2564, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 2564, "phase": "down"},
 {"control": "<Keyboard>/a", "frame": 2766, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 2766, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 2766, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 2768, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 2798, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 2800, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 2830, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 2832, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 2862, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 2862, "phase": "down"},
 {"control": "<Keyboard>/a", "frame": 3123, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 3123, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 3123, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 3125, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 3155, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 3157, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 3187, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 3187, "phase": "down"}]
JSON
# Level 17 was unlocked in an earlier session: a short run makes the save, which then
# holds LevelHighest 17.
run play --frames 2
python3 "$(dirname "$0")/level_finished.py" unlock "$WORK/save-play/progress.db" 17
run play --level 17 --frames 3550 --input "$WORK/route.json"
python3 "$(dirname "$0")/level_finished.py" check "$WORK/play.jsonl" "$WORK/save-play/progress.db" 17
python3 "$(dirname "$0")/enemies_cleared.py" "$WORK" 6
