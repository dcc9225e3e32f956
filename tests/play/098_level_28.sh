#!/usr/bin/env bash
# Level Map 28, world 3's dark cellars (moles on the stair and under the dark covers of the
# vault, a laser fence, a beam bounced by two mirrors over scroll 2, a sniper's ledge behind
# a stone, and the night roc of the vaulted hall, met swoop by swoop with the sword), played
# from the keyboard to its finish flag: the level finishes with no death and no error line,
# the save holds its three scrolls, their coins and the unlock of level 29, the trace's living
# enemies fall from four to none before the flag, and world 3's music plays all through (the
# roc's hall keeps the level's track).
# The input is the route of tests/level/ShippedLevelsTest.cpp as it was recorded
# (MOONSTEP_DUMP_ROUTES=DIR there writes it again after a change of the level).
source "$(dirname "$0")/lib.sh"
cat > "$WORK/route.json" <<'JSON'
[{"control": "<Keyboard>/a", "frame": 124, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 124, "phase": "down"},
 {"control": "<Keyboard>/a", "frame": 302, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 302, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 302, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 304, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 334, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 334, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 418, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 440, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 441, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 451, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 720, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 720, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 720, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 722, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 752, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 752, "phase": "down"},
 {"control": "<Keyboard>/a", "frame": 917, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 917, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 917, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 919, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 949, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 949, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 1217, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 1239, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 1240, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 1262, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 1483, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 1505, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 1506, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 1528, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 1913, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 1933, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 1957, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 1987, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 2086, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 2086, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 2106, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 2106, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 2106, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 2136, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 2190, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 2190, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 2190, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 2192, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 2222, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 2222, "phase": "down"},
 {"control": "<Keyboard>/a", "frame": 2486, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 2486, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 2842, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 2844, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 3332, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 3334, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 3774, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 3776, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 4166, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 4168, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 4533, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 4535, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 4595, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 4595, "phase": "down"}]
JSON
# Level 28 was unlocked in an earlier session: a short run makes the save, which then
# holds LevelHighest 28.
run play --frames 2
python3 "$(dirname "$0")/level_finished.py" unlock "$WORK/save-play/progress.db" 28
run play --level 28 --frames 5350 --input "$WORK/route.json"
python3 "$(dirname "$0")/level_finished.py" check "$WORK/play.jsonl" "$WORK/save-play/progress.db" 28
python3 "$(dirname "$0")/enemies_cleared.py" "$WORK" 4
py "$WORK/play.jsonl" <<'PY'
import json, sys
frames = [json.loads(l) for l in open(sys.argv[1])]
music = {f["music"] for f in frames if f["state"] == "Playing"}
assert music == {"sound/music/world3.wav"}, music
PY
