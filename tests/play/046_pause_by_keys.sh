#!/usr/bin/env bash
# Level 1 with the hero walking right: Escape pauses (pause panel, time stopped, the hero
# still) and resumes, and so does a gamepad's Start; Escape during the intro pauses
# nothing. The recording of the run replays to the same trace.
source "$(dirname "$0")/lib.sh"
cat > "$WORK/input.json" <<'JSON'
[{"frame": 60, "control": "<Keyboard>/escape", "phase": "down"},
 {"frame": 62, "control": "<Keyboard>/escape", "phase": "up"},
 {"frame": 150, "control": "<Keyboard>/d", "phase": "down"},
 {"frame": 200, "control": "<Keyboard>/escape", "phase": "down"},
 {"frame": 203, "control": "<Keyboard>/escape", "phase": "up"},
 {"frame": 260, "control": "<Keyboard>/escape", "phase": "down"},
 {"frame": 262, "control": "<Keyboard>/escape", "phase": "up"},
 {"frame": 320, "control": "<Gamepad>/start", "phase": "down"},
 {"frame": 322, "control": "<Gamepad>/start", "phase": "up"},
 {"frame": 380, "control": "<Gamepad>/start", "phase": "down"},
 {"frame": 382, "control": "<Gamepad>/start", "phase": "up"}]
JSON
run play --level 1 --frames 440 --input "$WORK/input.json" --record "$WORK/rec.json"
run replay --level 1 --frames 440 --input "$WORK/rec.json"
same_trace "$WORK/play.jsonl" "$WORK/replay.jsonl" || fail "the recording does not replay to the same run"
py "$WORK/play.jsonl" <<'PY'
import json, sys
t = {f["frame"]: f for f in map(json.loads, open(sys.argv[1]))}
for f in t.values():
    assert not [l for l in f["log"] if l["level"] != "info"], (f["frame"], f["log"])
def look(n):
    return (t[n]["panels"], t[n]["timeScale"])
for n in range(60, 100):
    assert look(n) == (["Startmenu"], 1.0), (n, look(n))
assert t[199]["state"] == "Playing" and look(199) == (["GUI"], 1.0), look(199)
def paused(first, last):
    for n in range(first, last + 1):
        assert look(n) == (["GamePause"], 0.0), (n, look(n))
        assert t[n]["player"]["x"] == t[first]["player"]["x"], (n, "the world moved")
def walking(first, last):
    for n in range(first, last + 1):
        assert look(n) == (["GUI"], 1.0), (n, look(n))
    assert t[last]["player"]["x"] > t[first]["player"]["x"] + 1, ("the hero walks on", first, last)
paused(200, 259)
walking(261, 319)
paused(320, 379)
walking(381, 439)
print("ok")
PY
echo ok
