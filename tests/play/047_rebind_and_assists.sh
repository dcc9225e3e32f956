#!/usr/bin/env bash
# Rebinding Jump as a player would, by taps and scripted keys (1280x720 canvas): the
# title's Settings button, the settings' "辅助与按键" button (860, 550), Jump's keyboard
# button (820, 332), then a press of W, which D Up holds (refused, the screen says so and
# keeps listening), then U. The override file in the save folder holds exactly that one
# binding. Level 1 on the same save: Space no longer jumps, U does. A second start on that
# save still has U; the coyote-time switch of the same panel is saved as well.
source "$(dirname "$0")/lib.sh"
cat > "$WORK/menu.json" <<'JSON'
[{"frame": 230, "tap": [830, 530]},
 {"frame": 290, "tap": [860, 550]},
 {"frame": 320, "tap": [420, 180]},
 {"frame": 340, "tap": [820, 332]},
 {"frame": 350, "control": "<Keyboard>/w", "phase": "down"},
 {"frame": 351, "control": "<Keyboard>/w", "phase": "up"},
 {"frame": 360, "control": "<Keyboard>/u", "phase": "down"},
 {"frame": 361, "control": "<Keyboard>/u", "phase": "up"}]
JSON
run menu --frames 380 --input "$WORK/menu.json"
py "$WORK/menu.jsonl" "$WORK/save-menu" <<'PY'
import json, os, sqlite3, sys
frames = {f["frame"]: f for f in map(json.loads, open(sys.argv[1]))}
errors = [(n, l["text"]) for n, f in frames.items() for l in f["log"] if l["level"] == "error"]
assert not errors, errors[:3]
assert frames[379]["menuPanel"] == "More", frames[379]["menuPanel"]
overrides = json.load(open(os.path.join(sys.argv[2], "input_overrides.json")))
assert overrides == {"overrides": [{"action": "PlayerControl/Jump", "binding": 0, "path": "<Keyboard>/u"}]}, overrides
saved = dict(sqlite3.connect(os.path.join(sys.argv[2], "progress.db")).execute("select key, ivalue from settings"))
assert saved.get("assistCoyoteTime") == 1, ("the coyote-time switch was tapped on", saved)
print("ok: Jump rebound to U (W refused), coyote time on")
PY
# Level 1 on that save: Space at 150 does nothing, U at 200 jumps.
cp -r "$WORK/save-menu" "$WORK/save-level"
cat > "$WORK/level.json" <<'JSON'
[{"frame": 150, "control": "<Keyboard>/space", "phase": "down"},
 {"frame": 160, "control": "<Keyboard>/space", "phase": "up"},
 {"frame": 200, "control": "<Keyboard>/u", "phase": "down"},
 {"frame": 230, "control": "<Keyboard>/u", "phase": "up"}]
JSON
run level --level 1 --frames 260 --input "$WORK/level.json"
py "$WORK/level.jsonl" <<'PY'
import json, sys
frames = {f["frame"]: f for f in map(json.loads, open(sys.argv[1]))}
P = lambda n: frames[n]["player"]
assert frames[149]["state"] == "Playing" and P(149)["grounded"], frames[149]
ground = P(149)["y"]
assert all(P(n)["grounded"] and abs(P(n)["y"] - ground) < 1e-3 for n in range(150, 200)), "Space still jumps"
top = max(P(n)["y"] for n in range(200, 240))
assert top - ground > 2.5, ("U does not jump", top - ground)
print("ok: U jumps in level 1 (rise %.2f), Space does not" % (top - ground))
PY
# A new start on the same save keeps the binding: the override file is read again.
cp -r "$WORK/save-menu" "$WORK/save-again"
cat > "$WORK/again.json" <<'JSON'
[{"frame": 150, "control": "<Keyboard>/u", "phase": "down"},
 {"frame": 180, "control": "<Keyboard>/u", "phase": "up"}]
JSON
run again --level 1 --frames 200 --input "$WORK/again.json"
py "$WORK/again.jsonl" <<'PY'
import json, sys
frames = {f["frame"]: f for f in map(json.loads, open(sys.argv[1]))}
ground = frames[149]["player"]["y"]
assert max(frames[n]["player"]["y"] for n in range(150, 190)) - ground > 2.5, "U lost after a restart"
print("ok: the binding survives a restart")
PY
