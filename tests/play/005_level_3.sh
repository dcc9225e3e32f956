#!/usr/bin/env bash
# Level Map 3, dashing over pits and through crates, crates as steps, played from the
# keyboard and the on-screen dash button to its finish flag (Enter closes the dash
# tutorial's picture on the way): the level finishes with no
# death and no error line, the finish panel opens, and the save holds the three scrolls of
# the level, their coins and the unlock of the next level. The input is the route of
# tests/level/ShippedLevelsTest.cpp as it was recorded (MOONSTEP_DUMP_ROUTES=DIR there
# writes it again after a change of the level).
source "$(dirname "$0")/lib.sh"
cat > "$WORK/route.json" <<'JSON'
[{"control": "<Keyboard>/a", "frame": 124, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 124, "phase": "down"},
 {"control": "<Keyboard>/enter", "frame": 314, "phase": "down"},
 {"control": "<Keyboard>/enter", "frame": 316, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 331, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 353, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 354, "phase": "down"},
 {"frame": 366, "press": [1024.0, 456.0]},
 {"frame": 367, "release": [1024.0, 456.0]},
 {"control": "<Keyboard>/space", "frame": 367, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 444, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 448, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 474, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 496, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 497, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 507, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 655, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 675, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 692, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 712, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 859, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 859, "phase": "up"},
 {"control": "<Keyboard>/k", "frame": 859, "phase": "down"},
 {"control": "<Keyboard>/k", "frame": 861, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 881, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 881, "phase": "down"},
 {"frame": 1020, "press": [1024.0, 456.0]},
 {"frame": 1021, "release": [1024.0, 456.0]},
 {"control": "<Keyboard>/space", "frame": 1187, "phase": "down"},
 {"frame": 1209, "press": [1024.0, 456.0]},
 {"frame": 1210, "release": [1024.0, 456.0]},
 {"control": "<Keyboard>/space", "frame": 1210, "phase": "up"}]
JSON
# Level 3 was unlocked in an earlier session: a short run makes the save, which then
# holds LevelHighest 3.
run play --frames 2
python3 "$(dirname "$0")/level_finished.py" unlock "$WORK/save-play/progress.db" 3
run play --level 3 --frames 1754 --input "$WORK/route.json"
python3 "$(dirname "$0")/level_finished.py" check "$WORK/play.jsonl" "$WORK/save-play/progress.db" 3
