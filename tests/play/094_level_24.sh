#!/usr/bin/env bash
# Level Map 24, the armoury (a hive, a monster trap, an ambush of two waves of weapon
# enemies that gives the key of the gate, a sniper only a dart reaches, and a last trap with
# a brute and a potter), played from the keyboard to its finish flag: the level finishes
# with no death and no error line, the finish panel opens, the save holds the three scrolls
# of the level, their coins and the unlock of the next level, and every enemy is beaten
# before the flag.
# The input is the route of tests/level/ShippedLevelsTest.cpp as it was recorded
# (MOONSTEP_DUMP_ROUTES=DIR there writes it again after a change of the level).
source "$(dirname "$0")/lib.sh"
cat > "$WORK/route.json" <<'JSON'
[{"control": "<Keyboard>/a", "frame": 124, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 124, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 300, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 322, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 323, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 333, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 490, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 490, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 490, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 492, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 512, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 514, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 534, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 536, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 556, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 558, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 578, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 580, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 600, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 600, "phase": "down"},
 {"control": "<Keyboard>/a", "frame": 668, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 668, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 668, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 670, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 690, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 692, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 712, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 714, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 734, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 736, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 756, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 758, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 778, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 780, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 800, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 800, "phase": "down"},
 {"control": "<Keyboard>/a", "frame": 1205, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 1205, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 1205, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 1207, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 1237, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 1239, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 1269, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 1271, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 1301, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 1303, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 1333, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 1333, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 1379, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 1401, "phase": "up"},
 {"control": "<Keyboard>/space", "frame": 1402, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 1412, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 1428, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 1428, "phase": "down"},
 {"control": "<Keyboard>/a", "frame": 1759, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 1759, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 1909, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 1909, "phase": "down"},
 {"control": "<Keyboard>/a", "frame": 1932, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 1932, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 2102, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 2102, "phase": "down"},
 {"control": "<Keyboard>/a", "frame": 2117, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 2117, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 2117, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 2119, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 2149, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 2151, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 2181, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 2183, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 2213, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 2215, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 2675, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 2675, "phase": "down"},
 {"control": "<Keyboard>/a", "frame": 2726, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 2726, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 2726, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 2728, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 2758, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 2760, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 2790, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 2792, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 2862, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 2862, "phase": "down"},
 {"control": "<Keyboard>/a", "frame": 2970, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 2970, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 2970, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 2972, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 3002, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 3004, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 3034, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 3036, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 3066, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 3068, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 3288, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 3288, "phase": "down"},
 {"control": "<Keyboard>/a", "frame": 3304, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 3304, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 3304, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 3306, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 3336, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 3338, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 3368, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 3370, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 3400, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 3402, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 3432, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 3432, "phase": "down"},
 {"control": "<Keyboard>/a", "frame": 3866, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 3866, "phase": "up"},
 {"control": "<Keyboard>/k", "frame": 3866, "phase": "down"},
 {"control": "<Keyboard>/k", "frame": 3868, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 3888, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 3888, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 3918, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 3940, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 4427, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 4427, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 4427, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 4429, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 4459, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 4461, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 4491, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 4493, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 4523, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 4523, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 4581, "phase": "down"},
 {"control": "<Keyboard>/space", "frame": 4603, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 4643, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 4643, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 4643, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 4645, "phase": "up"},
 {"control": "<Keyboard>/j", "frame": 4675, "phase": "down"},
 {"control": "<Keyboard>/j", "frame": 4677, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 4707, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 4707, "phase": "down"}]
JSON
# Level 24 was unlocked in an earlier session: a short run makes the save, which then
# holds LevelHighest 24.
run play --frames 2
python3 "$(dirname "$0")/level_finished.py" unlock "$WORK/save-play/progress.db" 24
run play --level 24 --frames 4950 --input "$WORK/route.json"
python3 "$(dirname "$0")/level_finished.py" check "$WORK/play.jsonl" "$WORK/save-play/progress.db" 24
python3 "$(dirname "$0")/enemies_cleared.py" "$WORK" 4
# The last trap's brute and potter are hidden until the hero walks into it, so the count
# above falls to 0 after the sniper: they show past the trap and are beaten before the flag.
py "$WORK" <<'PY'
import sys
import run_trace
t = run_trace.frames(sys.argv[1], "play", quiet=False)
level = [t[n] for n in sorted(t) if t[n]["scene"] == "Playing" and t[n]["player"]]
after = [f for f in level if f["player"]["x"] > 105.6]
assert max(f["enemies"] for f in after) == 2, ("the trap shows its brute and potter", max(f["enemies"] for f in after))
finish = next(f for f in level if f["state"] == "Finish")
assert finish["enemies"] == 0, ("the trap's two beaten before the flag", finish["enemies"])
print("ok: the last trap shows 2 enemies, none alive at the finish, frame", finish["frame"])
PY
