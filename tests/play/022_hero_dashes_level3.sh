#!/usr/bin/env bash
# The dash (20 units/s for 0.35 s: 7 units), from the on-screen dash button:
#  - on the flat start of Level Map 3, from a standstill: the hero dashes in its facing
#    direction at 20 units/s for 0.35 s (give or take the frame the scheduled stop lands
#    on), covers 20 x that time, with no gravity, and leaves the dash still moving fast;
#  - on Level Map 1, after a ground jump and the one air jump: the dash holds the height
#    it started at, and its end gives the air jumps back (a jump right after it is an air
#    jump again).
source "$(dirname "$0")/lib.sh"
# The dash button of the control panel, right-hand side.
cat > "$WORK/standing.json" <<'JSON'
[{"frame": 150, "press": [1024, 456]},
 {"frame": 151, "release": [1024, 456]}]
JSON
cat > "$WORK/air.json" <<'JSON'
[{"frame": 150, "control": "<Keyboard>/space", "phase": "down"},
 {"frame": 174, "control": "<Keyboard>/space", "phase": "up"},
 {"frame": 176, "control": "<Keyboard>/space", "phase": "down"},
 {"frame": 177, "control": "<Keyboard>/space", "phase": "up"},
 {"frame": 189, "press": [1024, 456]},
 {"frame": 190, "release": [1024, 456]},
 {"frame": 216, "control": "<Keyboard>/space", "phase": "down"},
 {"frame": 217, "control": "<Keyboard>/space", "phase": "up"}]
JSON
run standing --level 3 --frames 240 --input "$WORK/standing.json"
run air --level 1 --frames 300 --input "$WORK/air.json"
py "$WORK/standing.jsonl" "$WORK/air.jsonl" <<'PY'
import json, sys
DT = 1 / 60
G = 37.5
V_MIN = (2 * G * 1) ** 0.5
runs = [{f["frame"]: f for f in map(json.loads, open(path))} for path in sys.argv[1:]]
for frames in runs:
    errors = [(n, l["text"]) for n, f in frames.items() for l in f["log"] if l["level"] == "error"]
    assert not errors, errors[:3]
    assert frames[149]["state"] == "Playing", frames[149]["state"]

def dash(frames, first):
    """The hero just before the first dash from `first` on, the dash's frames, and the
    first frame after it."""
    start = next(n for n in range(first, first + 30) if frames[n]["player"]["dashing"])
    end = next(n for n in range(start, start + 60) if not frames[n]["player"]["dashing"])
    return frames[start - 1]["player"], [frames[n]["player"] for n in range(start, end)], end

for name, frames, first in (("standing", runs[0], 150), ("air", runs[1], 189)):
    before, dashing, _ = dash(frames, first)
    assert 21 <= len(dashing) <= 22, (name, "0.35 s of dash", len(dashing))
    assert all(abs(p["vx"] - 20) < 1e-4 and p["vy"] == 0 for p in dashing), (name, dashing)
    assert all(abs(p["y"] - before["y"]) < 1e-5 for p in dashing), (name, "no gravity while dashing")
    assert dashing[0]["facingRight"], (name, dashing[0])
    distance = dashing[-1]["x"] - before["x"]
    assert abs(distance - 20 * DT * len(dashing)) < 1e-3, (name, distance, len(dashing))
    assert abs(distance - 7) <= 20 * DT + 1e-3, (name, "about 7 units", distance)
    print("ok: %s dash %.3f units in %d frames" % (name, distance, len(dashing)))

standing = runs[0]
assert standing[149]["player"]["grounded"] and standing[149]["player"]["vx"] == 0, standing[149]["player"]
after = standing[dash(standing, 150)[2]]["player"]
assert 10 < after["vx"] < 20 and not after["dashing"], ("still fast after the dash", after)

air = runs[1]
P = lambda n: air[n]["player"]
assert abs(P(176)["vy"] + G * DT - V_MIN) < 2e-3, ("the one air jump", P(176))
assert not P(188)["grounded"] and not P(188)["dashing"], P(188)
assert abs(P(216)["vy"] + G * DT - V_MIN) < 2e-3, ("an air jump again after the dash", P(215), P(216))
landed = next(n for n in range(217, 300) if P(n)["grounded"])
assert abs(P(landed)["y"] - P(149)["y"]) < 1e-4, P(landed)
PY
