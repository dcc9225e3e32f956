#!/usr/bin/env bash
# Level Map 14, what the water hides (a fish leaping from its pit, plants dropping from a
# cave roof, flame jets on a rhythm, then all three), played from the keyboard to its finish
# flag: the level finishes with no death and no error line, the finish panel opens, and the
# save holds the three scrolls of the level, their coins and the unlock of the next level.
# The input is the route of tests/level/ShippedLevelsTest.cpp as it was recorded
# (MOONSTEP_DUMP_ROUTES=DIR there writes it again after a change of the level).
source "$(dirname "$0")/lib.sh"
cat > "$WORK/route.json" <<'JSON'
[{"control": "<Keyboard>/a", "frame": 124, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 124, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 266, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 288, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 424, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 424, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 504, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 504, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 532, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 554, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 886, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 886, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 1006, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 1006, "phase": "down"},
 {"control": "<Keyboard>/a", "frame": 1146, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 1146, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 1266, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 1266, "phase": "down"},
 {"control": "<Keyboard>/a", "frame": 1664, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 1664, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 1689, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 1689, "phase": "down"},
 {"control": "<Keyboard>/a", "frame": 1807, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 1807, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 1866, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 1866, "phase": "down"},
 {"control": "<Keyboard>/a", "frame": 1986, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 1986, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 2047, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 2047, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 2141, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 2163, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 2401, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 2401, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 2481, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 2481, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 2497, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 2519, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 2609, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 2609, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 2651, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 2651, "phase": "down"},
 {"control": "<Keyboard>/a", "frame": 2745, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 2745, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 2895, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 2895, "phase": "down"}]
JSON
# Level 14 was unlocked in an earlier session: a short run makes the save, which then
# holds LevelHighest 14.
run play --frames 2
python3 "$(dirname "$0")/level_finished.py" unlock "$WORK/save-play/progress.db" 14
run play --level 14 --frames 3450 --input "$WORK/route.json"
python3 "$(dirname "$0")/level_finished.py" check "$WORK/play.jsonl" "$WORK/save-play/progress.db" 14
