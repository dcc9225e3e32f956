#!/usr/bin/env bash
# The skip-level button of the pause panel (its top-right corner), paid by a rewarded
# video the scripted service answers as each case says:
#   watched   level 1: the video is watched to the end, level 2 loads and starts, and stays
#             open in the level chooser
#   skipped   level 1: the video is skipped: still paused in level 1; resume plays on
#   nofill    level 1: no video can be loaded: the same
#   last      the last level there is: no button, a tap on its place does nothing
source "$(dirname "$0")/lib.sh"
PAUSE=200
SKIP=$((PAUSE + 30))
RESUME=$((PAUSE + 150))
# The last level map the game ships (Level Map 1 .. N without a gap).
LAST=1
while [ -f "$ROOT/data/resources/LevelMap/Final Level/Level Map $((LAST + 1)).tmj" ]; do LAST=$((LAST + 1)); done

# case_run NAME LEVEL LOADS: pause, tap the skip-level button, resume; videos answer with LOADS
# (see video_services in lib.sh).
case_run() {
  video_services "$1" "$3"
  cat > "$WORK/$1.json" <<JSON
[{"frame": $PAUSE, "tap": [1208, 76]}, {"frame": $SKIP, "tap": [1080, 136]},
 {"frame": $RESUME, "tap": [640, 398]}]
JSON
  run "$1" --level "$2" --frames $((RESUME + 200)) --input "$WORK/$1.json" --services "$WORK/services-$1.json"
}
case_run watched 1 '[]'
case_run skipped 1 '[{"load": "ok", "outcome": "skip"}]'
case_run nofill 1 '[{"load": "error", "code": 20001, "message": "no fill"}]'
case_run last $LAST '[]'

py "$WORK" "$PAUSE" "$SKIP" "$RESUME" "$LAST" <<'PY'
import sys
from run_trace import frames, saved
work, pause, skip, resume, last = sys.argv[1], *map(int, sys.argv[2:])

def highest(name):
    return saved(work, name).get("LevelHighest", 1)

def videos(t):
    return [(n, l["text"]) for n in sorted(t) for l in t[n]["log"] if l["text"].startswith("rewardVideoAd")]

def view(f):
    return (f["scene"], f["level"], f["state"], f["panels"], f["timeScale"])

t = frames(work, "watched")
assert view(t[skip - 1]) == ("Playing", 1, "Playing", ["GamePause"], 0.0), view(t[skip - 1])
done = [n for n, text in videos(t) if text.startswith("rewardVideoAd complete")]
assert len(done) == 1 and skip < done[0] < skip + 5, ("one video, watched", videos(t))
f = t[done[0]]
assert (f["level"], f["panels"], f["timeScale"]) == (2, ["GamePause", "Loading"], 1.0), ("on to level 2", view(f))
start = next(n for n in sorted(t) if n > done[0] and t[n]["state"] == "Menu")
assert view(t[start]) == ("Playing", 2, "Menu", ["Startmenu"], 1.0), ("level 2 opens", view(t[start]))
playing = next(n for n in sorted(t) if n > start and t[n]["state"] == "Playing")
assert playing == start + 121 and t[playing]["panels"] == ["GUI"], (start, playing)
# The resume tap of the script lands on the new level's intro banner and changes nothing.
assert view(t[max(t)]) == ("Playing", 2, "Playing", ["GUI"], 1.0), view(t[max(t)])
assert highest("watched") == 2, "the level skipped to is open in the level chooser"

# What the service said: the viewing of a skipped video, nothing for one that never loaded.
for name, said in (("skipped", ["show", "skip"]), ("nofill", [])):
    t = frames(work, name)
    assert [text.split()[1] for _, text in videos(t)] == said, (name, videos(t))
    for n in range(pause + 1, resume):
        assert view(t[n]) == ("Playing", 1, "Playing", ["GamePause"], 0.0), ("left as it was", name, n, view(t[n]))
    assert view(t[resume]) == ("Playing", 1, "Playing", ["GUI"], 1.0), (name, view(t[resume]))
    assert highest(name) == 1, name

t = frames(work, "last")
assert not videos(t), ("no video is asked for", videos(t))
for n in range(pause + 1, resume):
    assert view(t[n]) == ("Playing", last, "Playing", ["GamePause"], 0.0), ("no button on the last level", n, view(t[n]))
print("ok")
PY
echo ok
