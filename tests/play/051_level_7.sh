#!/usr/bin/env bash
# Level Map 7, ropes and wheels: platforms that come and go over the water, a lever hit
# with the sword that starts a lift, a ride down on a falling spiked block, a wait while the
# second one drops ahead, a spring, and the pulley down to an alcove, played from the
# keyboard to its finish flag: the level finishes with no death and no error line, the
# finish panel opens, and the save holds the three scrolls of the level, their coins and
# the unlock of the next level. The input is the route of tests/level/ShippedLevelsTest.cpp
# as it was recorded (MOONSTEP_DUMP_ROUTES=DIR there writes it again after a change of the
# level).
source "$(dirname "$0")/lib.sh"
cat > "$WORK/route.json" <<'JSON'
[{"control": "<Keyboard>/a", "frame": 124, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 124, "phase": "down"},
 {"control": "<Keyboard>/a", "frame": 308, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 308, "phase": "down"},
 {"control": "<Keyboard>/a", "frame": 732, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 732, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 732, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 732, "phase": "down"},
 {"control": "<Keyboard>/a", "frame": 734, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 734, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 734, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 736, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 914, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 914, "phase": "down"},
 {"control": "<Keyboard>/a", "frame": 1426, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 1426, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 1466, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 1466, "phase": "down"},
 {"control": "<Keyboard>/a", "frame": 1486, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 1486, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 1486, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 1486, "phase": "down"},
 {"control": "<Keyboard>/a", "frame": 1732, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 1732, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 1832, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 1832, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 1986, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 2006, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 2401, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 2401, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 2529, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 2529, "phase": "down"},
 {"control": "<Keyboard>/a", "frame": 2591, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 2591, "phase": "down"},
 {"control": "<Keyboard>/a", "frame": 2644, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 2644, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 2644, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 2646, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 2671, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 2671, "phase": "down"},
 {"control": "<Keyboard>/a", "frame": 2792, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 2792, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 2792, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 2794, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 2824, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 2826, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 2856, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 2858, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 2888, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 2890, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 2920, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 2920, "phase": "down"}]
JSON
# Level 7 was unlocked in an earlier session: a short run makes the save, which then
# holds LevelHighest 7.
run play --frames 2
python3 "$(dirname "$0")/level_finished.py" unlock "$WORK/save-play/progress.db" 7
run play --level 7 --frames 3366 --input "$WORK/route.json"
python3 "$(dirname "$0")/level_finished.py" check "$WORK/play.jsonl" "$WORK/save-play/progress.db" 7
