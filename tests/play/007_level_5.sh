#!/usr/bin/env bash
# Level Map 5, the long level that uses everything (item blocks, slopes, boards, a stick
# wall, the magnet, the dash, the speed boot, a crate, a key gate, a switch, a spring, a
# dark cave and a portal), played from the keyboard and the on-screen dash button to its
# finish flag: the level finishes with no death and no error line, the finish panel opens,
# and the save holds the three scrolls of the level, their coins and the unlock of the
# next level. The input is the route of tests/level/ShippedLevelsTest.cpp as it was
# recorded (MOONSTEP_DUMP_ROUTES=DIR there writes it again after a change of the level).
source "$(dirname "$0")/lib.sh"
cat > "$WORK/route.json" <<'JSON'
[{"control": "<Keyboard>/a", "frame": 124, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 124, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 218, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 238, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 260, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 280, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 646, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 668, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 669, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 679, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 695, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 717, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 718, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 728, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 744, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 744, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 744, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 766, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 767, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 777, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 793, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 793, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 1053, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 1083, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 1247, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 1267, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 1282, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 1302, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 1325, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 1345, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 1545, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 1545, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 1645, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 1647, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 1677, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 1679, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 1709, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 1711, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 1741, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 1741, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 1762, "phase": "down"},
 {"frame": 1782, "press": [1024.0, 456.0]},
 {"frame": 1783, "release": [1024.0, 456.0]},
 {"control": "<Keyboard>/space", "frame": 1783, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 1922, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 1922, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 1942, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 1942, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 1942, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 1946, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 1972, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 1994, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 1995, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 2005, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 2447, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 2447, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 2467, "phase": "down"},
 {"control": "<Keyboard>/a", "frame": 2471, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 2471, "phase": "down"},
 {"control": "<Keyboard>/a", "frame": 2475, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 2475, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 2475, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 2479, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 2479, "phase": "down"}]
JSON
# Level 5 was unlocked in an earlier session: a short run makes the save, which then
# holds LevelHighest 5.
run play --frames 2
python3 "$(dirname "$0")/level_finished.py" unlock "$WORK/save-play/progress.db" 5
run play --level 5 --frames 3255 --input "$WORK/route.json"
python3 "$(dirname "$0")/level_finished.py" check "$WORK/play.jsonl" "$WORK/save-play/progress.db" 5
