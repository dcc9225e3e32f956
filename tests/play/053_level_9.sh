#!/usr/bin/env bash
# Level Map 9, the night crossing that ends world 1's plain levels (a ferry under a laser
# ceiling, crumbling stones over thorns, a lift to a spear row, a pulley down to falling
# stalactites, platforms that come and go over lava, a lever's lift to a high ledge with a
# laser fence and a thorn bush, and the masked beast's lesser kin waking before the flag), played from the keyboard to its finish flag: the level
# finishes with no death and no error line, the finish panel opens, and the save holds the
# three scrolls of the level, their coins and the unlock of the next level. The input is the
# route of tests/level/ShippedLevelsTest.cpp as it was recorded (MOONSTEP_DUMP_ROUTES=DIR
# there writes it again after a change of the level).
source "$(dirname "$0")/lib.sh"
cat > "$WORK/route.json" <<'JSON'
[{"control": "<Keyboard>/a", "frame": 124, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 124, "phase": "down"},
 {"control": "<Keyboard>/a", "frame": 331, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 331, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 538, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 538, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 693, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 708, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 771, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 793, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 794, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 804, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 851, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 873, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 931, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 946, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 1063, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 1063, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 1172, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 1172, "phase": "down"},
 {"control": "<Keyboard>/a", "frame": 1282, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 1282, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 1372, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 1372, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 1390, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 1412, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 1413, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 1435, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 1690, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 1690, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 1820, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 1820, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 2024, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 2054, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 2104, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 2134, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 2484, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 2484, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 2484, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 2484, "phase": "down"},
 {"control": "<Keyboard>/a", "frame": 2486, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 2486, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 2486, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 2488, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 2666, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 2666, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 2766, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 2788, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 2789, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 2811, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 2854, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 2876, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 2877, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 2899, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 3014, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 3036, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 3037, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 3059, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 3330, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 3330, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 3332, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 3332, "phase": "down"}]
JSON
# Level 9 was unlocked in an earlier session: a short run makes the save, which then
# holds LevelHighest 9.
run play --frames 2
python3 "$(dirname "$0")/level_finished.py" unlock "$WORK/save-play/progress.db" 9
run play --level 9 --frames 3700 --input "$WORK/route.json"
python3 "$(dirname "$0")/level_finished.py" check "$WORK/play.jsonl" "$WORK/save-play/progress.db" 9
