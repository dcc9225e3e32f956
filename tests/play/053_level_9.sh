#!/usr/bin/env bash
# Level Map 9, the night crossing that ends world 1's plain levels (a ferry under a laser
# ceiling, an archer at the thorns and crumbling stones over them, a lift to a spear row, a
# sword walker on the cliff, a pulley down to falling stalactites, platforms that come and go
# over lava, a lever's lift to a high ledge with a laser fence and a thorn bush, and the
# masked beast's lesser kin waking before the flag), played from the keyboard to its finish
# flag: the level finishes with no death and no error line, the finish panel opens, the save
# holds the three scrolls of the level, their coins and the unlock of the next level, and the
# trace's living enemies fall from two to none before the flag. The input is the route of
# tests/level/ShippedLevelsTest.cpp as it was recorded (MOONSTEP_DUMP_ROUTES=DIR there
# writes it again after a change of the level).
source "$(dirname "$0")/lib.sh"
cat > "$WORK/route.json" <<'JSON'
[{"control": "<Keyboard>/a", "frame": 124, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 124, "phase": "down"},
 {"control": "<Keyboard>/a", "frame": 331, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 331, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 538, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 538, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 591, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 606, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 667, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 667, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 667, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 669, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 699, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 701, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 731, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 731, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 763, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 778, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 841, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 863, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 864, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 874, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 921, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 943, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 1001, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 1016, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 1133, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 1133, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 1242, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 1242, "phase": "down"},
 {"control": "<Keyboard>/a", "frame": 1352, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 1352, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 1442, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 1442, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 1459, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 1481, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 1482, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 1504, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 1602, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 1602, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 1872, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 1872, "phase": "down"},
 {"control": "<Keyboard>/a", "frame": 1885, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 1885, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 1885, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 1887, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 1917, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 1919, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 1949, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 1951, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 1981, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 1981, "phase": "down"},
 {"control": "<Keyboard>/a", "frame": 2131, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 2131, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 2261, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 2261, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 2465, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 2495, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 2545, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 2575, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 2925, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 2925, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 2925, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 2925, "phase": "down"},
 {"control": "<Keyboard>/a", "frame": 2927, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 2927, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 2927, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 2929, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 3107, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 3107, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 3207, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 3229, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 3230, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 3252, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 3295, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 3317, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 3318, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 3340, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 3455, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 3477, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 3478, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 3500, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 3771, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 3771, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 3773, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 3773, "phase": "down"}]
JSON
# Level 9 was unlocked in an earlier session: a short run makes the save, which then
# holds LevelHighest 9.
run play --frames 2
python3 "$(dirname "$0")/level_finished.py" unlock "$WORK/save-play/progress.db" 9
run play --level 9 --frames 4200 --input "$WORK/route.json"
python3 "$(dirname "$0")/level_finished.py" check "$WORK/play.jsonl" "$WORK/save-play/progress.db" 9
python3 "$(dirname "$0")/enemies_cleared.py" "$WORK" 2
