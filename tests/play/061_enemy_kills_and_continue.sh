#!/usr/bin/env bash
# Level Map 1: the hero plays the route of 003_level_1.sh up to the sword walker before the
# flag, then stands still in front of it; its blade takes his three hearts and the continue
# offer opens. A saved life is spent on it ("复活", as in 010), and the continue brings the
# level back the way the enemies take it: the hero is at the last checkpoint with full
# health, the sword walker, still alive, is neither removed nor added again (the living
# enemies stay one through the death, the offer and the continue), and it has forgotten
# the hero, who stands unharmed far behind it.
source "$(dirname "$0")/lib.sh"
sed -n "/route.json\" <<'JSON'/,/^JSON\$/p" "$(dirname "$0")/003_level_1.sh" | sed '1d;$d' > "$WORK/route.json"
# stand_input NAME [FRAME X Y]...: the route until its first sword swing, where the hero
# lets go of every key and stands; then taps at those canvas positions; $WORK/NAME.json.
stand_input() {
  py "$WORK/route.json" "$WORK/$1.json" "${@:2}" <<'PY'
import json, sys
route = json.load(open(sys.argv[1]))
swing = min(e["frame"] for e in route if e.get("control") == "<Keyboard>/j")
keys = [e for e in route if e["frame"] < swing] + [{"control": "<Keyboard>/d", "frame": swing, "phase": "up"}]
taps = sys.argv[3:]
keys += [{"frame": int(taps[i]), "tap": [int(taps[i + 1]), int(taps[i + 2])]} for i in range(0, len(taps), 3)]
json.dump(keys, open(sys.argv[2], "w"))
PY
}
seed offer 6 100
stand_input offer
run offer --level 1 --frames 3400 --input "$WORK/offer.json"
OFFER=$(offer_frame "$WORK/offer.jsonl")
TAP=$((OFFER + 30))
seed life 6 100
stand_input life $TAP 490 532
run life --level 1 --frames $((TAP + 400)) --input "$WORK/life.json"
py "$WORK" "$OFFER" "$TAP" <<'PY'
import sys
import run_trace
work, offer, tap = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
# No error line; the mixer's warnings about busy voices depend on the machine's load.
t = run_trace.frames(work, "life", quiet=False)
errors = [(n, l["text"]) for n in t for l in t[n]["log"] if l["level"] == "error"]
assert not errors, errors[:3]
death = next(n for n in sorted(t) if t[n]["state"] == "Waiting")
hero = t[death]["player"]
assert hero["dead"] and hero["x"] > 100, ("killed on the plateau by the sword walker", hero)
assert offer - death == 60, ("the offer opens a second after the death", death, offer)
back = tap + 91
assert t[tap + 89]["state"] == "Waiting" and t[back]["state"] == "Playing", "1.5 s to play again"
for n in range(death - 120, max(t) + 1):
    assert t[n]["enemies"] == 1, (n, "the living sword walker stays, once", t[n]["enemies"])
end = t[max(t)]["player"]
assert not end["dead"] and 69 < end["x"] < 72, ("back at the checkpoint of x 70.5", end)
assert end["health"] == 3, ("full health after the continue", end)
assert t[tap]["lives"] == t[tap - 1]["lives"] - 1 == run_trace.saved(work, "life")["SaveLives"], "one life spent"
print("ok: killed at frame", death, "continued at", back, "the hero at", round(end["x"], 2))
PY
