#!/usr/bin/env bash
# A hero bought with coins plays level 1, by taps (1280x720 canvas): on a save with 500
# coins the title's Heroes button opens the cards, the second hero's price button buys it
# (200 coins), the same spot, now its Choose button, picks it, the cards close, and Play
# (its dart hits first), world 1, level 1 and Skip on the story before it start the level. The level swaps the picked hero in: the trace's
# `hero` is 2 for the whole level, the hero walks right with the keyboard, and the save
# holds the unlock, the choice and the balance less the price.
source "$(dirname "$0")/lib.sh"
save_with_coins hero 500
cat > "$WORK/taps.json" <<'JSON'
[{"frame": 230, "tap": [450, 530]}, {"frame": 250, "tap": [620, 544]}, {"frame": 270, "tap": [620, 544]},
 {"frame": 290, "tap": [1100, 100]}, {"frame": 310, "tap": [640, 400]}, {"frame": 350, "tap": [300, 380]},
 {"frame": 380, "tap": [240, 250]}, {"frame": 520, "tap": [1195, 56]},
 {"frame": 800, "control": "<Keyboard>/d", "phase": "down"}, {"frame": 900, "control": "<Keyboard>/d", "phase": "up"}]
JSON
run hero --frames 960 --input "$WORK/taps.json" --screenshot "$WORK/hero.png" --screenshot-frame 880
[ -s "$WORK/hero.png" ] || fail "no screenshot"
py "$WORK/hero.jsonl" "$WORK/save-hero/progress.db" <<'PY'
import json, sqlite3, sys
frames = [json.loads(l) for l in open(sys.argv[1])]
by = {f["frame"]: f for f in frames}
errors = [(f["frame"], l["text"]) for f in frames for l in f["log"] if l["level"] == "error"]
assert not errors, errors[:3]
assert by[249]["menuPanel"] == "Characters" and by[249]["coins"] == 500, by[249].get("menuPanel")
assert by[251]["coins"] == 300, by[251]["coins"]
assert by[309]["menuPanel"] == "StartMenu", by[309]["menuPanel"]
level = [f for f in frames if f["scene"] == "Playing"]
assert level, "the level never opened"
assert {f.get("hero") for f in level} == {2}, {f.get("hero") for f in level}
walk = [f["player"]["x"] for f in level if 800 <= f["frame"] <= 900 and f.get("player")]
assert walk and walk[-1] - walk[0] > 3, walk[:1] + walk[-1:]
assert level[-1]["state"] == "Playing", level[-1]["state"]
saved = dict(sqlite3.connect(sys.argv[2]).execute("select key, ivalue from settings"))
assert saved.get("Character2") == 1 and saved.get("choosenCharacterID") == 2 and saved.get("Coins") == 300, saved
print("ok: hero 2 bought and picked, level 1 from frame", level[0]["frame"], "walked", round(walk[-1] - walk[0], 2))
PY
