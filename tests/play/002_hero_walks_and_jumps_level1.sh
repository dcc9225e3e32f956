#!/usr/bin/env bash
# Level 1 played from the keyboard and from the on-screen buttons: the level starts after
# its 2 s opening, the hero runs right, jumps and lands on the ground of Level Map 1, and
# the same input gives the same trace.
source "$(dirname "$0")/lib.sh"
cat > "$WORK/keys.json" <<'JSON'
[{"frame": 150, "control": "<Keyboard>/d", "phase": "down"},
 {"frame": 200, "control": "<Keyboard>/space", "phase": "down"},
 {"frame": 215, "control": "<Keyboard>/space", "phase": "up"},
 {"frame": 330, "control": "<Keyboard>/d", "phase": "up"}]
JSON
# The panel's right button sits bottom-left, its jump button bottom-right.
cat > "$WORK/taps.json" <<'JSON'
[{"frame": 150, "press": [248, 615]},
 {"frame": 200, "press": [1176, 608]}, {"frame": 215, "release": [1176, 608]},
 {"frame": 330, "release": [248, 615]}]
JSON
run keys --level 1 --frames 360 --input "$WORK/keys.json"
run again --level 1 --frames 360 --input "$WORK/keys.json"
run taps --level 1 --frames 360 --input "$WORK/taps.json" --screenshot "$WORK/taps.png" --screenshot-frame 210
same_trace "$WORK/keys.jsonl" "$WORK/again.jsonl" || fail "two runs of the same input differ"
py "$WORK/keys.jsonl" "$WORK/taps.jsonl" <<'PY'
import json, sys
for path in sys.argv[1:]:
    frames = [json.loads(l) for l in open(path)]
    errors = [(f["frame"], l["text"]) for f in frames for l in f["log"] if l["level"] == "error"]
    assert not errors, (path, errors[:3])
    playing = [f for f in frames if f["state"] == "Playing"]
    assert playing and abs(playing[0]["time"] - 2.05) < 0.05, (path, playing[0]["time"] if playing else None)
    assert all(f["state"] == "Menu" for f in frames if f["scene"] == "Playing" and f["time"] < 2.0)
    start = next(f["player"] for f in frames if f["frame"] == 149)
    end = frames[-1]["player"]
    top = max(f["player"]["y"] for f in frames if f["player"])
    assert start["grounded"] and end["grounded"], (path, start, end)
    assert end["x"] - start["x"] > 5, (path, start["x"], end["x"])
    assert top - start["y"] > 2, (path, top, start["y"])
    assert abs(end["y"] - start["y"]) < 0.01, (path, end["y"], start["y"])
print("ok")
PY
