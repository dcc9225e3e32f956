#!/usr/bin/env bash
# The hero's jumps and run on the flat start of Level Map 1, from the keyboard, checked
# against the hero's tuning (maxJumpHeight 3 reached at timeToJumpApex 0.4 s, minJumpHeight
# 1, two jumps from the ground, moveSpeed 3):
#  - a held jump takes off at 15 units/s and rises 3 units (less half a frame's travel, as
#    the frame-stepped arc peaks between frames) in 0.4 s;
#  - a tapped jump is cut to the minimum jump speed (about 8.66 units/s) when released
#    and rises about 1 unit after that;
#  - a jump in the air after a ground jump sets the minimum jump speed and rises about
#    1 unit more; a third press in the air does nothing;
#  - running reaches 3 units/s without overshoot and covers 3 units a second.
source "$(dirname "$0")/lib.sh"
cat > "$WORK/jumps.json" <<'JSON'
[{"frame": 150, "control": "<Keyboard>/space", "phase": "down"},
 {"frame": 200, "control": "<Keyboard>/space", "phase": "up"},
 {"frame": 260, "control": "<Keyboard>/space", "phase": "down"},
 {"frame": 261, "control": "<Keyboard>/space", "phase": "up"},
 {"frame": 320, "control": "<Keyboard>/space", "phase": "down"},
 {"frame": 345, "control": "<Keyboard>/space", "phase": "up"},
 {"frame": 348, "control": "<Keyboard>/space", "phase": "down"},
 {"frame": 349, "control": "<Keyboard>/space", "phase": "up"},
 {"frame": 356, "control": "<Keyboard>/space", "phase": "down"},
 {"frame": 357, "control": "<Keyboard>/space", "phase": "up"},
 {"frame": 480, "control": "<Keyboard>/d", "phase": "down"},
 {"frame": 720, "control": "<Keyboard>/d", "phase": "up"}]
JSON
run jumps --level 1 --frames 780 --input "$WORK/jumps.json"
py "$WORK/jumps.jsonl" <<'PY'
import json, sys
frames = {f["frame"]: f for f in map(json.loads, open(sys.argv[1]))}
errors = [(n, l["text"]) for n, f in frames.items() for l in f["log"] if l["level"] == "error"]
assert not errors, errors[:3]
P = lambda n: frames[n]["player"]
DT = 1 / 60
G = 2 * 3 / 0.4 ** 2                 # 37.5: gravity of a 3-unit jump peaking at 0.4 s
V_MAX = G * 0.4                      # 15: take-off speed of a full jump
V_MIN = (2 * G * 1) ** 0.5           # 8.66: the minimum jump speed
assert frames[149]["state"] == "Playing" and P(149)["grounded"], frames[149]
ground = P(149)["y"]

def peak(first, last):
    top = max(range(first, last), key=lambda n: (P(n)["y"], -n))
    return top, P(top)["y"]

# Held jump: the trace shows the speed after this frame's gravity.
assert abs(P(150)["vy"] + G * DT - V_MAX) < 1e-3, P(150)
top, y = peak(150, 200)
rise = y - ground
assert 3 - V_MAX * DT / 2 - 1e-3 <= rise <= 3 + 1e-3, ("full jump height", rise)
assert abs((top - 149) * DT - 0.4) <= 1.5 * DT, ("time to the apex", (top - 149) * DT)
assert P(199)["grounded"] and abs(P(199)["y"] - ground) < 1e-4, ("lands", P(199))

# Tapped jump: released on the next frame, the speed is cut to the minimum jump speed.
assert abs(P(261)["vy"] + G * DT - V_MIN) < 2e-3, ("cut on release", P(261))
top, y = peak(260, 300)
assert 1 - V_MIN * DT <= y - P(260)["y"] <= 1 + 1e-3, ("height after the release", y - P(260)["y"])
assert 1 < y - ground < 1.3, ("tapped jump height", y - ground)

# Ground jump, then an air jump while falling, then a third press that does nothing.
assert P(344)["vy"] <= 0 and P(347)["vy"] < 0 and not P(347)["grounded"], P(347)
assert abs(P(348)["vy"] + G * DT - V_MIN) < 2e-3, ("air jump speed", P(348))
top, y = peak(348, 400)
assert 1 - V_MIN * DT <= y - P(347)["y"] <= 1 + 1e-3, ("air jump height", y - P(347)["y"])
assert not P(356)["grounded"], P(356)
assert abs(P(356)["vy"] - (P(355)["vy"] - G * DT)) < 1e-3, ("a third jump in the air", P(355), P(356))
landed = next(n for n in range(357, 480) if P(n)["grounded"])
assert abs(P(landed)["y"] - ground) < 1e-4, P(landed)

# Running.
speeds = [P(n)["vx"] for n in range(480, 720)]
assert max(speeds) <= 3 + 1e-3, ("overshoot", max(speeds))
assert P(480 + 18)["vx"] > 2.9, ("3 units/s within 0.3 s", P(498))
assert all(abs(P(n)["vx"] - 3) < 1e-3 for n in range(600, 701)), "steady run speed"
assert abs(P(700)["x"] - P(600)["x"] - 100 * DT * 3) < 1e-3, (P(600)["x"], P(700)["x"])
assert all(P(n)["grounded"] and abs(P(n)["y"] - ground) < 1e-4 for n in range(480, 780)), "flat ground"
assert abs(P(779)["vx"]) < 1e-3 and abs(P(779)["x"] - P(778)["x"]) < 1e-3, ("stops", P(779))
print("ok: full jump %.3f, tapped %.3f above the ground" % (peak(150, 200)[1] - ground, peak(260, 300)[1] - ground))
PY
