#!/usr/bin/env bash
# Level Map 23, the battlement sprint (a runner level: the hero runs by himself over pits,
# a spring, crumbling boards, an archer and bats), played from the keyboard to its finish
# flag: no key for left or right is ever pressed. The level finishes with no death and no
# error line, the finish panel opens, and the save holds the three scrolls of the level,
# their coins and the unlock of the next level.
# The input is the route of tests/level/ShippedLevelsTest.cpp as it was recorded
# (MOONSTEP_DUMP_ROUTES=DIR there writes it again after a change of the level).
source "$(dirname "$0")/lib.sh"
cat > "$WORK/route.json" <<'JSON'
[{"control": "<Keyboard>/space", "frame": 276, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 298, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 438, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 460, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 560, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 562, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 737, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 759, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 853, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 856, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 1323, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 1345, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 1581, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 1603, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 1657, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 1659, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 1669, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 1671, "phase": "up"},
 {"control": "<Keyboard>/k", "frame": 1795, "phase": "down"},
 {"control": "<Keyboard>/k", "frame": 1797, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 2039, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 2061, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 2179, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 2201, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 2293, "phase": "down"},
 {"frame": 2305, "press": [1024.0, 456.0]},
 {"frame": 2306, "release": [1024.0, 456.0]},
 {"control": "<Keyboard>/space", "frame": 2336, "phase": "up"}]
JSON
# Level 23 was unlocked in an earlier session: a short run makes the save, which then
# holds LevelHighest 23.
run play --frames 2
python3 "$(dirname "$0")/level_finished.py" unlock "$WORK/save-play/progress.db" 23
run play --level 23 --frames 2750 --input "$WORK/route.json"
python3 "$(dirname "$0")/level_finished.py" check "$WORK/play.jsonl" "$WORK/save-play/progress.db" 23
