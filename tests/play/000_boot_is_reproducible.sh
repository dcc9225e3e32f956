#!/usr/bin/env bash
# Start headless without --level: the start scene (its compliance check answered at once by
# the scripted service), the splash, then the main menu. Exits 0, writes a PNG, and two runs
# give the same trace.
source "$(dirname "$0")/lib.sh"
run a --frames 120 --screenshot "$WORK/out.png" --screenshot-frame 60
run b --frames 120
head -c 8 "$WORK/out.png" | od -An -tx1 | grep -q "89 50 4e 47" || fail "screenshot is not a PNG"
same_trace "$WORK/a.jsonl" "$WORK/b.jsonl" || fail "two runs of the same arguments differ"
py "$WORK/a.jsonl" <<'PY'
import json, sys
lines = [json.loads(l) for l in open(sys.argv[1])]
assert len(lines) == 120, len(lines)
assert lines[0]["scene"] == "Boot", lines[0]["scene"]
assert lines[-1]["scene"] == "MainMenu", lines[-1]["scene"]
scenes = [l["scene"] for l in lines]
assert [s for i, s in enumerate(scenes) if i == 0 or scenes[i - 1] != s] == ["Boot", "Splash", "MainMenu"], set(scenes)
for l in lines:
    for key in ("frame", "time", "unscaledTime", "timeScale", "scene", "state", "player", "coins", "lives", "darts", "panels", "log"):
        assert key in l, key
    assert not [x for x in l["log"] if x["level"] == "error"], l["log"]
PY
echo ok
