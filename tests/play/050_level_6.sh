#!/usr/bin/env bash
# Level Map 6, moving and crumbling ground: the ferry that waits for its rider over the first
# pit, the lift up the cliff, a board for a double jump, three crumbling stones down over
# the water, a rope bridge that gives way behind the hero and a ferry that climbs to the
# last plateau, played from the keyboard to its finish flag: the level finishes with no
# death and no error line, the finish panel opens, and the save holds the three scrolls of
# the level, their coins and the unlock of the next level. The input is the route of
# tests/level/ShippedLevelsTest.cpp as it was recorded (MOONSTEP_DUMP_ROUTES=DIR there
# writes it again after a change of the level).
source "$(dirname "$0")/lib.sh"
cat > "$WORK/route.json" <<'JSON'
[{"control": "<Keyboard>/a", "frame": 124, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 124, "phase": "down"},
 {"control": "<Keyboard>/a", "frame": 381, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 381, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 547, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 547, "phase": "down"},
 {"control": "<Keyboard>/a", "frame": 812, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 812, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 911, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 911, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 1031, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 1053, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 1054, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 1064, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 1177, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 1189, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 1245, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 1255, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 1325, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 1335, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 1405, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 1415, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 1737, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 1745, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 2088, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 2088, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 2267, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 2267, "phase": "down"},
 {"control": "<Keyboard>/a", "frame": 2500, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 2500, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 2500, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 2502, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 2532, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 2534, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 2564, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 2564, "phase": "down"}]
JSON
# Level 6 was unlocked in an earlier session: a short run makes the save, which then
# holds LevelHighest 6.
run play --frames 2
python3 "$(dirname "$0")/level_finished.py" unlock "$WORK/save-play/progress.db" 6
run play --level 6 --frames 2869 --input "$WORK/route.json"
python3 "$(dirname "$0")/level_finished.py" check "$WORK/play.jsonl" "$WORK/save-play/progress.db" 6
