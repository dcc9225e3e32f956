#!/usr/bin/env bash
# Level 1 with the keyboard's dash and throw, which go through the control panel's buttons:
# L dashes and starts the dash button's 3 s cooldown, a second L inside it does nothing,
# an L after it dashes again; K throws the one dart, and the empty throw button grows a new
# one 3 s later. The screenshot shows the level as a keyboard player sees it: the
# on-screen panel is hidden, while its buttons still take their keys.
source "$(dirname "$0")/lib.sh"
cat > "$WORK/keys.json" <<'JSON'
[{"frame": 150, "control": "<Keyboard>/d", "phase": "down"},
 {"frame": 200, "control": "<Keyboard>/l", "phase": "down"},
 {"frame": 203, "control": "<Keyboard>/l", "phase": "up"},
 {"frame": 215, "control": "<Keyboard>/d", "phase": "up"},
 {"frame": 250, "control": "<Keyboard>/l", "phase": "down"},
 {"frame": 253, "control": "<Keyboard>/l", "phase": "up"},
 {"frame": 260, "control": "<Keyboard>/k", "phase": "down"},
 {"frame": 263, "control": "<Keyboard>/k", "phase": "up"},
 {"frame": 420, "control": "<Keyboard>/l", "phase": "down"},
 {"frame": 423, "control": "<Keyboard>/l", "phase": "up"}]
JSON
run keys --level 1 --frames 640 --input "$WORK/keys.json" --screenshot "$WORK/panel.png" --screenshot-frame 300
run again --level 1 --frames 640 --input "$WORK/keys.json"
same_trace "$WORK/keys.jsonl" "$WORK/again.jsonl" || fail "two runs of the same input differ"
[ -s "$WORK/panel.png" ] || fail "no screenshot"
py "$WORK/keys.jsonl" <<'PY'
import json, sys
frames = [json.loads(l) for l in open(sys.argv[1])]
errors = [(f["frame"], l["text"]) for f in frames for l in f["log"] if l["level"] == "error"]
assert not errors, errors[:3]
# Frames where a dash begins.
starts = [f["frame"] for a, f in zip(frames, frames[1:])
          if f["player"] and f["player"]["dashing"] and not (a["player"] and a["player"]["dashing"])]
assert len(starts) == 2, starts
assert 200 <= starts[0] <= 202 and 420 <= starts[1] <= 422, starts
darts = {f["frame"]: f["darts"] for f in frames}
assert darts[255] == 1, darts[255]
thrown = min(k for k, v in darts.items() if k > 255 and v == 0)
regrown = min(k for k, v in darts.items() if k > thrown and v == 1)
assert thrown <= 275, thrown
assert abs((regrown - thrown) / 60 - 3) < 0.1, (thrown, regrown)
assert all(v == 1 for k, v in darts.items() if k >= regrown), "one dart, then no more"
print("ok", starts, thrown, regrown)
PY
