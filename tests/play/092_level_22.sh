#!/usr/bin/env bash
# Level Map 22, the citadel's frozen moat (a leaping fish under scroll 1, a ferry over a
# swimmer with scroll 2 on the ride, an ice cave with two hanging plants, a long ferry over
# two swimmers, and a snail and a sniper guarding the ledge of scroll 3), played from the
# keyboard to its finish flag: the level finishes with no death and no error line, the save
# holds its three scrolls, their coins and the unlock of level 23, and the trace's living
# enemies fall to the five the route passes by (the plants and the swimmers) before the flag:
# the snail and the sniper are beaten.
# The input is the route of tests/level/ShippedLevelsTest.cpp as it was recorded
# (MOONSTEP_DUMP_ROUTES=DIR there writes it again after a change of the level).
source "$(dirname "$0")/lib.sh"
cat > "$WORK/route.json" <<'JSON'
[{"control": "<Keyboard>/a", "frame": 124, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 124, "phase": "down"},
 {"control": "<Keyboard>/a", "frame": 300, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 300, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 380, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 380, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 408, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 430, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 630, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 630, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 863, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 863, "phase": "down"},
 {"control": "<Keyboard>/a", "frame": 1199, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 1199, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 1319, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 1319, "phase": "down"},
 {"control": "<Keyboard>/a", "frame": 1459, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 1459, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 1579, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 1579, "phase": "down"},
 {"control": "<Keyboard>/a", "frame": 2003, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 2003, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 2319, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 2319, "phase": "down"},
 {"control": "<Keyboard>/a", "frame": 2513, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 2513, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 2513, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 2515, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 2543, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 2545, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 2575, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 2575, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 2636, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 2656, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 2680, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 2710, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 2808, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 2808, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 2828, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 2828, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 2828, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 2858, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 2912, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 2912, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 2912, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 2914, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 2944, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 2944, "phase": "down"}]
JSON
# Level 22 was unlocked in an earlier session: a short run makes the save, which then
# holds LevelHighest 22.
run play --frames 2
python3 "$(dirname "$0")/level_finished.py" unlock "$WORK/save-play/progress.db" 22
run play --level 22 --frames 3500 --input "$WORK/route.json"
python3 "$(dirname "$0")/level_finished.py" check "$WORK/play.jsonl" "$WORK/save-play/progress.db" 22
python3 "$(dirname "$0")/enemies_cleared.py" "$WORK" 8 5
