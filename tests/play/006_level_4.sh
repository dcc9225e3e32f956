#!/usr/bin/env bash
# Level Map 4, keys and gates, floor switches and their barriers, springs, played from the
# keyboard and the on-screen dash button to its finish flag: the level finishes with no
# death and no error line, the finish panel opens, and the save holds the three scrolls of
# the level, their coins and the unlock of the next level. The input is the route of
# tests/level/ShippedLevelsTest.cpp as it was recorded (MOONSTEP_DUMP_ROUTES=DIR there
# writes it again after a change of the level).
source "$(dirname "$0")/lib.sh"
cat > "$WORK/route.json" <<'JSON'
[{"control": "<Keyboard>/a", "frame": 124, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 124, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 212, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 234, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 235, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 245, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 261, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 281, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 980, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 1000, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 1104, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 1124, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 1490, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 1490, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 1490, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 1492, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 1522, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 1524, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 1554, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 1554, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 1844, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 1864, "phase": "up"}]
JSON
# Level 4 was unlocked in an earlier session: a short run makes the save, which then
# holds LevelHighest 4.
run play --frames 2
python3 "$(dirname "$0")/level_finished.py" unlock "$WORK/save-play/progress.db" 4
run play --level 4 --frames 2377 --input "$WORK/route.json"
python3 "$(dirname "$0")/level_finished.py" check "$WORK/play.jsonl" "$WORK/save-play/progress.db" 4
