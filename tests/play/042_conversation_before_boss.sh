#!/usr/bin/env bash
# Level Map 10's conversation before the boss: walking into the arena, the hero meets the
# beast's talk zone; the beast appears, then its four lines play one by one, each let go
# with Enter as a keyboard player would, and a second after the last the fight begins.
# The trace shows the conversation running from line 0 to line 3 in order while the level
# stands still (state Menu, the hero in place, HUD and control panel hidden, no boss bar
# yet), then play again, the fight's music and the boss bar a second later; no error line.
# The input is the start of level 10's route as tests/play/054_boss_level_10.sh replays it.
source "$(dirname "$0")/lib.sh"
# The route's input up to the last line's Enter, from the boss run.
sed -n "/route.json\" <<'JSON'/,/^JSON\$/p" "$(dirname "$0")/054_boss_level_10.sh" | sed '1d;$d' > "$WORK/whole.json"
py "$WORK/whole.json" "$WORK/route.json" <<'PY'
import json, sys
route = json.load(open(sys.argv[1]))
last_enter = max(e["frame"] for e in route if e.get("control") == "<Keyboard>/enter")
json.dump([e for e in route if e["frame"] <= last_enter], open(sys.argv[2], "w"))
PY
run play --frames 2
python3 "$(dirname "$0")/level_finished.py" unlock "$WORK/save-play/progress.db" 10
run play --level 10 --frames 1200 --input "$WORK/route.json"
py "$WORK/play.jsonl" <<'PY'
import json, sys
frames = [json.loads(l) for l in open(sys.argv[1])]
errors = [(f["frame"], l["text"]) for f in frames for l in f["log"] if l["level"] == "error"]
assert not errors, errors[:3]
talk = [f for f in frames if f.get("dialog") and f["dialog"]["running"]]
assert talk, "no conversation ran"
first, last = talk[0]["frame"], talk[-1]["frame"]
assert [f["frame"] for f in talk] == list(range(first, last + 1)), "the conversation broke off"
lines = [f["dialog"]["line"] for f in talk]
assert sorted(set(lines)) == [0, 1, 2, 3] and lines == sorted(lines), ("lines out of order", lines)
assert all(f["state"] == "Menu" for f in talk), "the level went on during the talk"
xs = {round(f["player"]["x"], 4) for f in talk}
assert len(xs) == 1, ("the hero moved during the talk", sorted(xs))
assert all("GUI" not in f["panels"] and not f["touchControls"] for f in talk), "HUD or controls showed"
before = [f for f in frames if f["frame"] <= last]
assert all("boss" not in f for f in before), "the fight began before the talk ended"
after = [f for f in frames if f["frame"] > last]
assert after[0]["state"] == "Playing" and not after[0]["dialog"]["running"], after[0]
fight = next((f["frame"] for f in after if "boss" in f), None)
assert fight, "the fight never started"
assert 55 <= fight - last <= 65, ("the fight starts a second after the talk", last, fight)
assert "boss1" in (frames[fight]["music"] or ""), frames[fight]["music"]
print("ok: talk frames %d-%d, lines %s, fight from frame %d" % (first, last, sorted(set(lines)), fight))
PY
