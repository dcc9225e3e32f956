#!/usr/bin/env bash
# Level Map 16, the runaway stone (a boulder rolling after the hero over pits, past dropping
# spiders and bats at head height), played from the keyboard to its finish flag: the level
# finishes with no death and no error line, the finish panel opens, and the save holds the
# three scrolls of the level, their coins and the unlock of the next level.
# The input is the route of tests/level/ShippedLevelsTest.cpp as it was recorded
# (MOONSTEP_DUMP_ROUTES=DIR there writes it again after a change of the level).
source "$(dirname "$0")/lib.sh"
cat > "$WORK/route.json" <<'JSON'
[{"control": "<Keyboard>/a", "frame": 124, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 124, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 352, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 374, "phase": "up"},
 {"control": "<Keyboard>/k", "frame": 640, "phase": "down"},
 {"control": "<Keyboard>/k", "frame": 642, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 702, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 724, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 1082, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 1104, "phase": "up"},
 {"control": "<Keyboard>/k", "frame": 1290, "phase": "down"},
 {"control": "<Keyboard>/k", "frame": 1292, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 1593, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 1615, "phase": "up"},
 {"control": "<Keyboard>/k", "frame": 1781, "phase": "down"},
 {"control": "<Keyboard>/k", "frame": 1783, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 2063, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 2085, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 2331, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 2353, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 2354, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 2364, "phase": "up"}]
JSON
# Level 16 was unlocked in an earlier session: a short run makes the save, which then
# holds LevelHighest 16.
run play --frames 2
python3 "$(dirname "$0")/level_finished.py" unlock "$WORK/save-play/progress.db" 16
run play --level 16 --frames 2850 --input "$WORK/route.json"
python3 "$(dirname "$0")/level_finished.py" check "$WORK/play.jsonl" "$WORK/save-play/progress.db" 16
