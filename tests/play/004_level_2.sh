#!/usr/bin/env bash
# Level Map 2, wall jumps: a first wall, a pillar, a tall cliff, a pit with a wall behind
# it, played from the keyboard and the on-screen dash button to its finish flag: the level
# finishes with no death and no error line, the finish panel opens, and the save holds the
# three scrolls of the level, their coins and the unlock of the next level. The input is
# the route of tests/level/ShippedLevelsTest.cpp as it was recorded
# (MOONSTEP_DUMP_ROUTES=DIR there writes it again after a change of the level).
source "$(dirname "$0")/lib.sh"
cat > "$WORK/route.json" <<'JSON'
[{"control": "<Keyboard>/a", "frame": 124, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 124, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 280, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 300, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 325, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 345, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 505, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 525, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 554, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 574, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 894, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 914, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 929, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 949, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 962, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 982, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 1009, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 1029, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 1165, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 1180, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 1299, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 1299, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 1394, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 1396, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 1426, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 1428, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 1458, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 1460, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 1490, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 1490, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 1654, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 1715, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 1715, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 1735, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 1748, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 1768, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 1784, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 1804, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 2264, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 2284, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 2299, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 2319, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 2332, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 2352, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 2379, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 2399, "phase": "up"}]
JSON
# Level 2 was unlocked in an earlier session: a short run makes the save, which then
# holds LevelHighest 2.
run play --frames 2
python3 "$(dirname "$0")/level_finished.py" unlock "$WORK/save-play/progress.db" 2
run play --level 2 --frames 2720 --input "$WORK/route.json"
python3 "$(dirname "$0")/level_finished.py" check "$WORK/play.jsonl" "$WORK/save-play/progress.db" 2
