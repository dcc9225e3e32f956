#!/usr/bin/env bash
# Level 1 from the keyboard: a jump in place, then a run to the right with jumps over the
# first hill. The view stands still through the jump in place, never moves by more than a
# small step in a frame, leads the hero in the running direction and stays inside the
# level; the on-screen controls hide from the first key on, and one touch brings them back.
source "$(dirname "$0")/lib.sh"
cat > "$WORK/input.json" <<'JSON'
[{"frame": 140, "control": "<Keyboard>/space", "phase": "down"},
 {"frame": 170, "control": "<Keyboard>/space", "phase": "up"},
 {"frame": 230, "control": "<Keyboard>/d", "phase": "down"},
 {"frame": 330, "control": "<Keyboard>/space", "phase": "down"},
 {"frame": 350, "control": "<Keyboard>/space", "phase": "up"},
 {"frame": 470, "control": "<Keyboard>/space", "phase": "down"},
 {"frame": 485, "control": "<Keyboard>/space", "phase": "up"},
 {"frame": 490, "control": "<Keyboard>/space", "phase": "down"},
 {"frame": 505, "control": "<Keyboard>/space", "phase": "up"},
 {"frame": 700, "control": "<Keyboard>/d", "phase": "up"},
 {"frame": 760, "tap": [640, 300], "finger": 1}]
JSON
run calm --level 1 --frames 800 --input "$WORK/input.json"
py "$WORK/calm.jsonl" <<'PY'
import json, sys
t = {f["frame"]: f for f in map(json.loads, open(sys.argv[1])) if f["scene"] == "Playing"}
errors = [(n, l["text"]) for n, f in t.items() for l in f["log"] if l["level"] == "error"]
assert not errors, errors[:3]
cam = {n: f["camera"] for n, f in t.items()}
assert all(cam.values()), "the level camera is traced every frame"
SIZE, HALF_W = 5.625, 10.0
# The level's first traced frame is the one it loaded in, before its objects' first frame:
# the camera still stands where the scene file put it.
first = min(t) + 1
steps = [(n, abs(cam[n]["x"] - cam[n - 1]["x"]), abs(cam[n]["y"] - cam[n - 1]["y"])) for n in sorted(t) if n > first]
worst = max(steps, key=lambda s: max(s[1], s[2]))
assert max(worst[1], worst[2]) <= 0.12, ("the view moved by a step in one frame", worst)
# The jump in place (140-200): the hero leaves the ground, the view does not move at all.
assert max(t[n]["player"]["y"] for n in range(140, 200)) > t[139]["player"]["y"] + 2, "a real jump"
assert all(cam[n] == cam[139] for n in range(140, 229)), [cam[n] for n in (139, 160, 200)]
# Running right: once under way the view leads the hero.
for n in range(330, 700, 10):
    lead = cam[n]["x"] - t[n]["player"]["x"]
    assert lead > 1.0, (n, "the view lags the hero", lead)
# The limits of the level (0..118 x 0..16) hold.
for n, c in cam.items():
    if n < first:
        continue
    assert c["x"] - HALF_W >= -1e-4 and c["y"] - c["size"] >= -1e-4 and c["y"] + c["size"] <= 16 + 1e-4, (n, c)
# The controls: hidden from the first key press until the touch, shown after it.
shown = {n: f["touchControls"] for n, f in t.items()}
assert all(not shown[n] for n in range(141, 760)), [n for n in range(141, 760) if shown[n]][:3]
assert all(shown[n] for n in range(760, 801)), [n for n in range(760, 801) if not shown[n]][:3]
print("ok: largest step %.3f (frame %d), lead at 600 %.2f" % (max(worst[1], worst[2]), worst[0],
                                                              cam[600]["x"] - t[600]["player"]["x"]))
PY
