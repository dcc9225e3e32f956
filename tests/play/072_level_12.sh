#!/usr/bin/env bash
# Level Map 12, reading the patrols (world 2): a slime under a board, a patrol shooter
# caught from behind after waiting out its look behind a stone, a snail hit twice (the
# second time in its shell), a bird struck in the air as it dives, and all of them again
# before the flag, played from the keyboard to its finish flag: the level finishes with no
# death and no error line, the finish panel opens, and the save holds the three scrolls of
# the level, their coins and the unlock of the next level. On the way the hero kills all
# eight enemies: the trace's living enemies start at 8, never rise, and reach 0 before the
# flag. The input is the route of tests/level/ShippedLevelsTest.cpp as it was recorded
# (MOONSTEP_DUMP_ROUTES=DIR there writes it again after a change of the level).
source "$(dirname "$0")/lib.sh"
cat > "$WORK/route.json" <<'JSON'
[{"control": "<Keyboard>/a", "frame": 124, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 124, "phase": "down"},
 {"control": "<Keyboard>/a", "frame": 408, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 408, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 408, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 410, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 440, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 440, "phase": "down"},
 {"control": "<Keyboard>/a", "frame": 506, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 506, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 506, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 528, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 529, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 539, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 555, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 555, "phase": "down"},
 {"control": "<Keyboard>/a", "frame": 713, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 713, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 918, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 918, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 932, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 952, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 1198, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 1198, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 1198, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 1200, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 1228, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 1230, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 1260, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 1260, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 1469, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 1499, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 1516, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 1516, "phase": "down"},
 {"control": "<Keyboard>/a", "frame": 1653, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 1653, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 1653, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 1655, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 1683, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 1685, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 1715, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 1715, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 1765, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 1795, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 1802, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 1802, "phase": "down"},
 {"control": "<Keyboard>/a", "frame": 2105, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 2105, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 2115, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 2123, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 2125, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 2135, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 2182, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 2182, "phase": "down"},
 {"control": "<Keyboard>/a", "frame": 2348, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 2348, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 2348, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 2350, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 2380, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 2380, "phase": "down"},
 {"control": "<Keyboard>/a", "frame": 2619, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 2619, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 2789, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 2789, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 2841, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 2871, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 3035, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 3035, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 3035, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 3037, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 3065, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 3067, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 3097, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 3097, "phase": "down"},
 {"control": "<Keyboard>/a", "frame": 3149, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 3149, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 3149, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 3171, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 3172, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 3182, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 3424, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 3426, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 3446, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 3446, "phase": "down"},
 {"control": "<Keyboard>/a", "frame": 3516, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 3516, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 3619, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 3621, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 3649, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 3651, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 3681, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 3681, "phase": "down"}]
JSON
run play --frames 2
python3 "$(dirname "$0")/level_finished.py" unlock "$WORK/save-play/progress.db" 12
run play --level 12 --frames 4200 --input "$WORK/route.json"
python3 "$(dirname "$0")/level_finished.py" check "$WORK/play.jsonl" "$WORK/save-play/progress.db" 12
py "$WORK/play.jsonl" <<'PY'
import json, sys
frames = [json.loads(l) for l in open(sys.argv[1])]
level = [f for f in frames if f["scene"] == "Playing" and "enemies" in f]
counts = [f["enemies"] for f in level]
assert counts[0] == 8, ("eight enemies at the start", counts[0])
assert all(b <= a for a, b in zip(counts, counts[1:])), "the living enemies never rise"
finish = next(f for f in level if f["state"] == "Finish")
assert finish["enemies"] == 0, ("all eight beaten before the flag", finish["enemies"])
kills = sorted({f["frame"] for a, f in zip(level, level[1:]) if f["enemies"] < a["enemies"]})
print("ok: enemies 8 -> 0, kills at frames", kills)
PY
