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
PY
python3 "$(dirname "$0")/talk_before_fight.py" "$WORK/play.jsonl" 4 boss1
