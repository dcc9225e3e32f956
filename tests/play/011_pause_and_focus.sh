#!/usr/bin/env bash
# Level 1 with the hero walking right: the HUD's pause button pauses (pause panel, world
# and music stopped), the panel's resume button brings back exactly the state before;
# the window losing focus pauses too, getting it back leaves the pause panel up until the
# player resumes, and losing focus during the intro pauses nothing. The pause panel's rate
# button gives its coins on the first tap only. The recording of the run (taps and focus
# changes) replays to the same trace.
source "$(dirname "$0")/lib.sh"
cat > "$WORK/input.json" <<'JSON'
[{"frame": 60, "focus": false}, {"frame": 70, "focus": true},
 {"frame": 150, "control": "<Keyboard>/d", "phase": "down"},
 {"frame": 200, "tap": [1208, 76]}, {"frame": 230, "tap": [640, 598]}, {"frame": 240, "tap": [640, 598]},
 {"frame": 260, "tap": [640, 398]},
 {"frame": 320, "focus": false}, {"frame": 350, "focus": true}, {"frame": 380, "tap": [640, 398]}]
JSON
run play --level 1 --frames 420 --input "$WORK/input.json" --record "$WORK/rec.json"
run replay --level 1 --frames 420 --input "$WORK/rec.json"
same_trace "$WORK/play.jsonl" "$WORK/replay.jsonl" || fail "the recording does not replay to the same run"
py "$WORK/play.jsonl" "$WORK/rec.json" "$WORK/save-play/progress.db" <<'PY'
import json, sqlite3, sys
t = {f["frame"]: f for f in map(json.loads, open(sys.argv[1]))}
for f in t.values():
    assert not [l for l in f["log"] if l["level"] != "info"], (f["frame"], f["log"])
KEPT = ("scene", "state", "panels", "timeScale", "music", "musicMuted", "lives", "darts")
def kept(n):
    return {k: t[n][k] for k in KEPT}
def paused(first, last):
    for n in range(first, last + 1):
        f = t[n]
        assert (f["panels"], f["timeScale"], f["musicMuted"]) == (["GamePause"], 0.0, True), (n, kept(n))
        assert (f["player"]["x"], f["time"]) == (t[first]["player"]["x"], t[first]["time"]), (n, "the world moved")

for n in range(60, 71):
    assert t[n]["panels"] == ["Startmenu"] and t[n]["state"] == "Menu", (n, kept(n))
assert t[199]["state"] == "Playing" and t[199]["music"], kept(199)

paused(200, 259)
assert kept(260) == kept(199), ("pausing twice restores the state", kept(199), kept(260))
assert t[300]["player"]["x"] > t[261]["player"]["x"] + 1, "the hero walks on after the pause"
assert t[300]["player"]["grounded"], t[300]["player"]

coins = [t[n]["coins"] for n in (229, 230, 240, 260)]
assert coins == [100, 300, 300, 300], ("the rate button rewards once", coins)
store = [n for n in t for l in t[n]["log"] if l["text"].startswith("store page requested")]
assert store == [230, 240], store
saved = dict(sqlite3.connect(sys.argv[3]).execute("select key, ivalue from settings"))
assert saved.get("isOpenRateButton") == 1 and saved.get("Coins") == 300, saved

paused(320, 379)
assert kept(380) == kept(319), ("resumed by the player's choice", kept(319), kept(380))
assert t[419]["player"]["x"] > t[381]["player"]["x"] + 1, "the hero walks on after the focus came back"

focus = [(e["frame"], e["focus"]) for e in json.load(open(sys.argv[2])) if "focus" in e]
assert focus == [(60, False), (70, True), (320, False), (350, True)], focus
print("ok")
PY
echo ok
