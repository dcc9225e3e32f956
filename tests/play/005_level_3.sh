#!/usr/bin/env bash
# Level Map 3, dashing over pits and through crates, crates as steps, played from the
# keyboard and the on-screen dash button to its finish flag: the level finishes with no
# death and no error line, the finish panel opens, and the save holds the three scrolls of
# the level, their coins and the unlock of the next level. The input is the route of
# tests/level/ShippedLevelsTest.cpp as it was recorded (MOONSTEP_DUMP_ROUTES=DIR there
# writes it again after a change of the level).
source "$(dirname "$0")/lib.sh"
cat > "$WORK/route.json" <<'JSON'
[{"control": "<Keyboard>/a", "frame": 124, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 124, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 304, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 326, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 327, "phase": "down"},
 {"frame": 339, "press": [1024.0, 456.0]},
 {"frame": 340, "release": [1024.0, 456.0]},
 {"control": "<Keyboard>/space", "frame": 340, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 416, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 420, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 446, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 468, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 469, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 479, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 627, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 647, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 664, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 684, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 832, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 832, "phase": "up"},
 {"control": "<Keyboard>/k", "frame": 832, "phase": "down"},
 {"control": "<Keyboard>/k", "frame": 834, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 854, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 854, "phase": "down"},
 {"frame": 993, "press": [1024.0, 456.0]},
 {"frame": 994, "release": [1024.0, 456.0]},
 {"control": "<Keyboard>/space", "frame": 1165, "phase": "down"},
 {"frame": 1187, "press": [1024.0, 456.0]},
 {"frame": 1188, "release": [1024.0, 456.0]},
 {"control": "<Keyboard>/space", "frame": 1188, "phase": "up"}]
JSON
# Level 3 was unlocked in an earlier session: a short run makes the save, which then
# holds LevelHighest 3.
run play --frames 2
python3 "$(dirname "$0")/level_finished.py" unlock "$WORK/save-play/progress.db" 3
run play --level 3 --frames 1754 --input "$WORK/route.json"
python3 "$(dirname "$0")/level_finished.py" check "$WORK/play.jsonl" "$WORK/save-play/progress.db" 3
