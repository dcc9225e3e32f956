#!/usr/bin/env bash
# Level Map 2, wall jumps: a first wall, a pillar, a tall cliff, a pit with a wall behind
# it, played from the keyboard and the on-screen dash button to its finish flag (Enter
# closes the wall tutorial's picture on the way): the level
# finishes with no death and no error line, the finish panel opens, and the save holds the
# three scrolls of the level, their coins and the unlock of the next level. The input is
# the route of tests/level/ShippedLevelsTest.cpp as it was recorded
# (MOONSTEP_DUMP_ROUTES=DIR there writes it again after a change of the level).
source "$(dirname "$0")/lib.sh"
cat > "$WORK/route.json" <<'JSON'
[{"control": "<Keyboard>/a", "frame": 124, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 124, "phase": "down"},
 {"control": "<Keyboard>/enter", "frame": 234, "phase": "down"},
 {"control": "<Keyboard>/enter", "frame": 236, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 307, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 327, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 352, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 372, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 532, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 552, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 581, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 601, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 921, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 941, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 956, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 976, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 990, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 1010, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 1037, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 1057, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 1193, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 1208, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 1327, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 1327, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 1422, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 1424, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 1454, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 1456, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 1486, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 1488, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 1518, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 1518, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 1682, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 1743, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 1743, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 1763, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 1776, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 1796, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 1812, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 1832, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 2292, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 2312, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 2327, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 2347, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 2360, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 2380, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 2407, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 2427, "phase": "up"}]
JSON
# Level 2 was unlocked in an earlier session: a short run makes the save, which then
# holds LevelHighest 2.
run play --frames 2
python3 "$(dirname "$0")/level_finished.py" unlock "$WORK/save-play/progress.db" 2
run play --level 2 --frames 2720 --input "$WORK/route.json"
python3 "$(dirname "$0")/level_finished.py" check "$WORK/play.jsonl" "$WORK/save-play/progress.db" 2
