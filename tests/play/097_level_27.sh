#!/usr/bin/env bash
# Level Map 27, the glacier road of world 3, a runner level (the hero runs by himself, a
# rolling boulder behind him: pits, lava, spiders over the road, two springs and a spear
# row), played from the keyboard to its finish flag: the level finishes with no death and
# no error line, the finish panel opens, and the save holds the three scrolls of the level,
# their coins and the unlock of the next level. The input is the route of
# tests/level/ShippedLevelsTest.cpp as it was recorded (MOONSTEP_DUMP_ROUTES=DIR there
# writes it again after a change of the level).
source "$(dirname "$0")/lib.sh"
cat > "$WORK/route.json" <<'JSON'
[{"control": "<Keyboard>/space", "frame": 304, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 324, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 650, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 670, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 820, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 840, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 1056, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 1066, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 1310, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 1330, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 1656, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 1678, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 1679, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 1689, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 1952, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 1974, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 1975, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 1985, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 2170, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 2190, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 2296, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 2306, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 2590, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 2610, "phase": "up"}]
JSON
# Level 27 was unlocked in an earlier session: a short run makes the save, which then
# holds LevelHighest 27.
run play --frames 2
python3 "$(dirname "$0")/level_finished.py" unlock "$WORK/save-play/progress.db" 27
run play --level 27 --frames 3191 --input "$WORK/route.json"
python3 "$(dirname "$0")/level_finished.py" check "$WORK/play.jsonl" "$WORK/save-play/progress.db" 27
