#!/usr/bin/env bash
# The ambush of Level Map 11, played with the level's recorded route (the input of
# tests/play/071_level_11.sh): walking into the area holds the hero while the camera
# glides out to the waiting swords and back, then wave 1 and wave 2 come in order; the
# enemy count of the trace rises with wave 2 and falls to 0 with its last enemy, which
# clears the area and hands over the key; the key is then used up at the locked gate and
# the hero walks on through it to the finish.
source "$(dirname "$0")/lib.sh"
# The route is kept once, in the level's own run.
sed -n "/<<'JSON'/,/^JSON$/p" "$(dirname "$0")/071_level_11.sh" | sed '1d;$d' > "$WORK/route.json"
run play --frames 2
python3 "$(dirname "$0")/level_finished.py" unlock "$WORK/save-play/progress.db" 11
run play --level 11 --frames 3800 --input "$WORK/route.json"
py "$WORK/play.jsonl" <<'PY'
import json, sys
frames = [json.loads(l) for l in open(sys.argv[1]) if '"Playing"' in l]
frames = [f for f in frames if f["scene"] == "Playing"]
amb = [f for f in frames if f.get("ambush")]
assert amb, "the hero never set off the ambush"
first = amb[0]["frame"]
assert amb[0]["ambush"]["waves"] == 2, amb[0]["ambush"]
# Held while the camera looks out to the look point (63.5) and back.
released = next(f["frame"] for f in amb if f["player"]["playing"])
held = [f for f in amb if f["frame"] < released]
assert len(held) > 60, ("held for", len(held), "frames")
assert max(f["camera"]["x"] for f in held) > 63, "the camera reaches the look point"
assert abs(held[-1]["camera"]["x"] - held[0]["camera"]["x"]) < 0.5, "and comes back"
# The waves in order, and the clearing with the last.
waves = [f["ambush"]["wave"] for f in amb]
assert waves == sorted(waves) and waves[-1] == 2, sorted(set(waves))
cleared = next(f["frame"] for f in amb if f["ambush"]["cleared"])
wave2 = next(f["frame"] for f in amb if f["ambush"]["wave"] == 2)
count = {f["frame"]: f["enemies"] for f in frames}
assert count[cleared] == 0, count[cleared]
before = [count[n] for n in range(first, wave2 + 1)]
low = min(before)
assert max(count[n] for n in range(wave2 - 20, cleared)) > low, "wave 2 raises the enemy count"
assert all(count[n] > 0 for n in range(wave2, cleared - 1)), "alive until the last one falls"
# The key: none before the clearing, given with it, used up at the gate, which lets the hero by.
assert not any(f["ambush"]["key"] for f in amb if f["frame"] < cleared)
assert next(f for f in amb if f["frame"] == cleared)["ambush"]["key"]
used = next((f for f in amb if f["frame"] > cleared and not f["ambush"]["key"]), None)
assert used, "the key is never used"
assert used["player"]["x"] < 74.5, ("used at the gate (74.5)", used["player"]["x"])
assert max(f["player"]["x"] for f in frames if f["frame"] > used["frame"]) > 80, "through the gate"
print("ok: ambush set off at frame", first, "wave 2 at", wave2, "cleared at", cleared,
      "key used at", used["frame"])
PY
python3 "$(dirname "$0")/level_finished.py" check "$WORK/play.jsonl" "$WORK/save-play/progress.db" 11
