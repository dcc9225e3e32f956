#!/usr/bin/env bash
# Wall slides and wall jumps at the first wall of Level Map 2 (a "StickWall", its face at
# x = 14, its top at y = 8), from the keyboard:
#  - running into the wall stops the hero short of it by at most one frame's travel plus
#    the motor's skin (0.015), its 0.6-wide box never inside the wall;
#  - jumping at the wall while pushing towards it starts a slide once the hero falls; on a
#    "StickWall" the hero hangs still while pushing, for wallStickTime (0.25 s), then is
#    pushed off at 2 units/s and turned;
#  - a jump while hanging and pushing towards the wall is the climbing wall jump
#    (wallJumpClimb 3, 14 in the hero template) and gets the hero onto the wall's top;
#  - a jump while hanging without direction input is the jump off (wallJumpOff 4, 9):
#    the hero turns and leaves the wall.
source "$(dirname "$0")/lib.sh"
cat > "$WORK/climb.json" <<'JSON'
[{"frame": 130, "control": "<Keyboard>/d", "phase": "down"},
 {"frame": 220, "control": "<Keyboard>/enter", "phase": "down"},
 {"frame": 221, "control": "<Keyboard>/enter", "phase": "up"},
 {"frame": 331, "control": "<Keyboard>/space", "phase": "down"},
 {"frame": 371, "control": "<Keyboard>/space", "phase": "up"},
 {"frame": 441, "control": "<Keyboard>/space", "phase": "down"},
 {"frame": 461, "control": "<Keyboard>/space", "phase": "up"},
 {"frame": 471, "control": "<Keyboard>/space", "phase": "down"},
 {"frame": 491, "control": "<Keyboard>/space", "phase": "up"},
 {"frame": 561, "control": "<Keyboard>/d", "phase": "up"}]
JSON
cat > "$WORK/off.json" <<'JSON'
[{"frame": 130, "control": "<Keyboard>/d", "phase": "down"},
 {"frame": 220, "control": "<Keyboard>/enter", "phase": "down"},
 {"frame": 221, "control": "<Keyboard>/enter", "phase": "up"},
 {"frame": 331, "control": "<Keyboard>/space", "phase": "down"},
 {"frame": 351, "control": "<Keyboard>/space", "phase": "up"},
 {"frame": 357, "control": "<Keyboard>/d", "phase": "up"},
 {"frame": 361, "control": "<Keyboard>/space", "phase": "down"},
 {"frame": 371, "control": "<Keyboard>/space", "phase": "up"}]
JSON
run climb --level 2 --frames 600 --input "$WORK/climb.json"
run off --level 2 --frames 420 --input "$WORK/off.json"
py "$WORK/climb.jsonl" "$WORK/off.jsonl" <<'PY'
import json, sys
DT = 1 / 60
G = 37.5
WALL_X, WALL_TOP, HALF_WIDTH = 14.0, 8.0, 0.3
# The wall tutorial's picture opens at frame 219 and Enter closes it on the next: the game
# stands still for that frame, so the checks read the traces without it (and the input
# after it comes a frame later than the frames checked).
PAUSED = 220
def unpaused(path):
    frames = {}
    for f in map(json.loads, open(path)):
        if f["frame"] == PAUSED:
            assert f["tutorial"] is False and frames[PAUSED - 1]["tutorial"], (frames[PAUSED - 1], f)
            continue
        frames[f["frame"] - (f["frame"] > PAUSED)] = f
    return frames
runs = [unpaused(path) for path in sys.argv[1:]]
for frames in runs:
    errors = [(n, l["text"]) for n, f in frames.items() for l in f["log"] if l["level"] == "error"]
    assert not errors, errors[:3]
climb, off = runs
P = lambda frames, n: frames[n]["player"]

# Running into the wall.
stand = P(climb, 329)
assert stand["grounded"] and not stand["wallSliding"], stand
gap = WALL_X - HALF_WIDTH - stand["x"]
assert 0 < gap <= 3 * DT + 0.015 + 1e-4, ("gap to the wall", gap)

def slides(frames, first, last):
    """The first run of sliding frames in [first, last)."""
    start = next(n for n in range(first, last) if P(frames, n)["wallSliding"])
    end = next(n for n in range(start, last) if not P(frames, n)["wallSliding"])
    return start, end

# The slide starts when the jump turns into a fall, and the hero hangs still.
start, end = slides(climb, 330, 440)
assert P(climb, start - 1)["vy"] > 0 >= P(climb, start)["vy"] - 1e-6, (P(climb, start - 1), P(climb, start))
hang = [P(climb, n) for n in range(start, end)]
assert all(abs(p["vy"]) < 1e-6 and abs(p["x"] - hang[0]["x"]) < 1e-6 for p in hang), hang
assert abs(hang[0]["y"] - hang[-1]["y"]) < 1e-6, ("hangs still", hang[0], hang[-1])
hung = end - start
assert 14 <= hung <= 17, ("stick time 0.25 s", hung * DT)
# Pushed off: 2 units/s away from the wall, turned towards the room.
pushed = P(climb, end)
assert abs(pushed["vx"] + 2) < 1e-3 and not pushed["facingRight"], pushed

# Climbing wall jump from the second slide.
start, end = slides(climb, 440, 520)
jump = 470
assert start < jump < end + 1 and P(climb, jump - 1)["wallSliding"], (start, end)
p = P(climb, jump)
assert abs(p["vy"] + G * DT - 14) < 1e-3, ("climbing jump speed", p)
assert p["vx"] < -2.5, ("leaves the wall first", p)
top = next(n for n in range(jump, 600) if P(climb, n)["grounded"])
p = P(climb, top)
assert abs(p["y"] - WALL_TOP) < 1e-4 and p["x"] > WALL_X, ("on top of the wall", p)

# Jump off without direction input.
start, end = slides(off, 330, 420)
assert start < 360 and P(off, 359)["wallSliding"], (start, end)
p = P(off, 360)
assert abs(p["vy"] + G * DT - 9) < 1e-3 and not p["facingRight"], ("jump off", p)
assert all(P(off, n + 1)["x"] < P(off, n)["x"] for n in range(360, 372)), "moves away from the wall"
assert all(not P(off, n)["wallSliding"] for n in range(360, 420)), "does not grab the wall again"
print("ok: hung %d frames; on the wall's top at x %.2f" % (hung, P(climb, top)["x"]))
PY
