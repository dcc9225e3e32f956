#!/usr/bin/env bash
# The elder of Level Map 2: past the first wall and the pillar the hero stops beside him
# and presses down (S); the elder's four lines show one per press in his speech box, and
# the fifth press closes it. The right key is held from the second press on: the hero
# stands while the elder talks and walks on the moment the talk ends. The trace's "talk"
# runs without a break through the presses, the hero's x does not change meanwhile, the
# play state stays Playing (a talking character does not stop the level),
# and no error line. Recorded with the level bot's route tryout (tests/level/ShippedLevelsTest.cpp:
# MOONSTEP_ROUTE=2, the level route's start, then "x>31.6 S #20 V #2 v R #30 V #2 v ...");
# the assert below notices when level 2's route was recorded anew.
source "$(dirname "$0")/lib.sh"
# Level 2's route up to the top of the pillar (its first twelve key events, from
# 004_level_2.sh), then on to the elder and the talk.
sed -n "/route.json\" <<'JSON'/,/^JSON\$/p" "$(dirname "$0")/004_level_2.sh" | sed '1d;$d' > "$WORK/level.json"
cat > "$WORK/talk.json" <<'JSON'
[{"control": "<Keyboard>/a", "frame": 783, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 783, "phase": "up"},
 {"control": "<Keyboard>/s", "frame": 803, "phase": "down"},
 {"control": "<Keyboard>/s", "frame": 805, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 805, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 805, "phase": "down"},
 {"control": "<Keyboard>/s", "frame": 835, "phase": "down"},
 {"control": "<Keyboard>/s", "frame": 837, "phase": "up"},
 {"control": "<Keyboard>/s", "frame": 867, "phase": "down"},
 {"control": "<Keyboard>/s", "frame": 869, "phase": "up"},
 {"control": "<Keyboard>/s", "frame": 899, "phase": "down"},
 {"control": "<Keyboard>/s", "frame": 901, "phase": "up"},
 {"control": "<Keyboard>/s", "frame": 931, "phase": "down"},
 {"control": "<Keyboard>/s", "frame": 933, "phase": "up"},
 {"control": "<Keyboard>/a", "frame": 1025, "phase": "up"},
 {"control": "<Keyboard>/d", "frame": 1025, "phase": "up"}]
JSON
py "$WORK/level.json" "$WORK/talk.json" "$WORK/route.json" <<'PY'
import json, sys
level, talk = json.load(open(sys.argv[1])), json.load(open(sys.argv[2]))
assert level[11] == {"control": "<Keyboard>/space", "frame": 601, "phase": "up"}, level[11]
json.dump(level[:12] + talk, open(sys.argv[3], "w"))
PY
run play --frames 2
python3 "$(dirname "$0")/level_finished.py" unlock "$WORK/save-play/progress.db" 2
run play --level 2 --frames 1085 --input "$WORK/route.json"
py "$WORK/play.jsonl" "$WORK/route.json" <<'PY'
import json, sys
frames = [json.loads(l) for l in open(sys.argv[1])]
route = json.load(open(sys.argv[2]))
errors = [(f["frame"], l["text"]) for f in frames for l in f["log"] if l["level"] == "error"]
assert not errors, errors[:3]
downs = [e["frame"] for e in route if e.get("control") == "<Keyboard>/s" and e["phase"] == "down"]
assert len(downs) == 5, downs
talk = [f for f in frames if f.get("talk")]
assert talk, "the elder never talked"
first, last = talk[0]["frame"], talk[-1]["frame"]
assert [f["frame"] for f in talk] == list(range(first, last + 1)), "the talk broke off"
assert downs[0] <= first <= downs[0] + 2 and downs[-1] <= last + 1 <= downs[-1] + 20, (downs, first, last)
assert all(f["state"] == "Playing" for f in talk), "a talking character stopped the level"
held = next(e["frame"] for e in route if e["frame"] > downs[0] and e.get("control") == "<Keyboard>/d")
during = [f["player"]["x"] for f in talk if f["frame"] > held]
assert during and max(during) - min(during) < 1e-4, ("the hero walked while the elder talked", min(during), max(during))
after = [f["player"]["x"] for f in frames if last < f["frame"] <= last + 60]
assert after[-1] > during[-1] + 1, ("the hero did not walk on after the talk", during[-1], after[-1])
print("ok: the elder talked from frame %d to %d; the hero stood at x %.2f, then walked to %.2f"
      % (first, last, during[-1], after[-1]))
PY
