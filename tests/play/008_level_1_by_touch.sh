#!/usr/bin/env bash
# Level Map 1 played to its finish flag with the on-screen buttons alone, as on a phone:
# one thumb on left/right, the other on jump, a third touch for the dash and a fourth for
# the sword, each its own finger, and a tap that closes the tutorial picture. The route is the keyboard route of 003_level_1.sh with
# every key turned into the press and release of its button, so both runs must finish the
# level the same way.
source "$(dirname "$0")/lib.sh"
LEVELS="$(dirname "$0")/level_finished.py"
FINISHED=2987   # as in 003: a little after the finish panel has opened
sed -n "/route.json\" <<'JSON'/,/^JSON\$/p" "$(dirname "$0")/003_level_1.sh" | sed '1d;$d' > "$WORK/keys.json"
py "$WORK/keys.json" "$WORK/touch.json" <<'PY'
import json, sys
# Button centres in 1280x720 canvas units (data/prefabs/input/ControlPanel.json).
BUTTONS = {"<Keyboard>/a": ([96, 615], 1), "<Keyboard>/d": ([248, 615], 1),
           "<Keyboard>/space": ([1176, 608], 2), "<Keyboard>/j": ([1024, 608], 4)}
DASH = ([1024, 456], 3)
# Enter closes the tutorial picture; a finger closes it with a tap anywhere, let go on the
# frame the key went down.
PICTURE = ([640, 360], 5)
touch = []
for e in json.load(open(sys.argv[1])):
    if e.get("control") == "<Keyboard>/enter":
        point, finger = PICTURE
        kind = "press" if e["phase"] == "down" else "release"
        touch.append({"frame": e["frame"] - 2, kind: point, "finger": finger})
        continue
    if "control" in e:
        point, finger = BUTTONS[e["control"]]
        kind = "press" if e["phase"] == "down" else "release"
    else:  # the recorded dash taps
        point, finger = DASH
        kind = "press" if "press" in e else "release"
    touch.append({"frame": e["frame"], kind: point, "finger": finger})
assert any(e.get("finger") == 2 for e in touch) and any(e.get("finger") == 1 for e in touch)
json.dump(touch, open(sys.argv[2], "w"), indent=0)
PY
run touch --level 1 --frames "$FINISHED" --input "$WORK/touch.json"
python3 "$LEVELS" check "$WORK/touch.jsonl" "$WORK/save-touch/progress.db" 1 "$FINISHED"
