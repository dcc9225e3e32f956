#!/usr/bin/env bash
# Level Map 21, world 3's first level on the citadel's outer walls (a treasure chest, a
# wall and its pillar climbed by wall jumps, a moat crossed with a double jump and a dash, a
# club brute on the flat, a tall wall, a dash off it, a dash onto the rampart's stick face and
# a second brute on top), played from the keyboard to its finish flag: the level finishes with
# no death and no error line, the save holds its three scrolls, their coins and the unlock of
# level 22, and the trace's living enemies fall from two to none before the flag.
# The input is the route of tests/level/ShippedLevelsTest.cpp as it was recorded
# (MOONSTEP_DUMP_ROUTES=DIR there writes it again after a change of the level).
source "$(dirname "$0")/lib.sh"
cat > "$WORK/route.json" <<'JSON'
[{"control": "<Keyboard>/a", "frame": 124, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 124, "phase": "down"},
 {"control": "<Keyboard>/a", "frame": 272, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 272, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 272, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 274, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 304, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 304, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 398, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 418, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 443, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 463, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 622, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 642, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 671, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 691, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 708, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 708, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 945, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 967, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 968, "phase": "down"},
 {"frame": 980, "press": [1024.0, 456.0]},
 {"frame": 981, "release": [1024.0, 456.0]},
 {"control": "<Keyboard>/space", "frame": 981, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 1089, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 1089, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 1099, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 1101, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 1131, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 1133, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 1163, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 1165, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 1195, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 1195, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 1496, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 1516, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 1531, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 1551, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 1564, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 1584, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 1611, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 1631, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 1865, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 1887, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 1888, "phase": "down"},
 {"frame": 1900, "press": [1024.0, 456.0]},
 {"frame": 1901, "release": [1024.0, 456.0]},
 {"control": "<Keyboard>/space", "frame": 1901, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 2057, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 2079, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 2080, "phase": "down"},
 {"frame": 2092, "press": [1024.0, 456.0]},
 {"frame": 2093, "release": [1024.0, 456.0]},
 {"control": "<Keyboard>/space", "frame": 2093, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 2119, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 2139, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 2152, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 2172, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 2198, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 2218, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 2318, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 2338, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 2367, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 2387, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 2404, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 2404, "phase": "down"},
 {"control": "<Keyboard>/a", "frame": 2477, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 2477, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 2747, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 2747, "phase": "down"},
 {"control": "<Keyboard>/a", "frame": 2773, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 2773, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 2773, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 2775, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 2805, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 2807, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 2837, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 2839, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 2869, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 2871, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 2901, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 2901, "phase": "down"}]
JSON
# Level 21 was unlocked in an earlier session: a short run makes the save, which then
# holds LevelHighest 21.
run play --frames 2
python3 "$(dirname "$0")/level_finished.py" unlock "$WORK/save-play/progress.db" 21
run play --level 21 --frames 3300 --input "$WORK/route.json"
python3 "$(dirname "$0")/level_finished.py" check "$WORK/play.jsonl" "$WORK/save-play/progress.db" 21
python3 "$(dirname "$0")/enemies_cleared.py" "$WORK" 2
