#!/usr/bin/env bash
# Level Map 7 played to its finish flag with its fight: the summoner before the flag calls
# a minion, the hero cuts the minion down and then the summoner. The route is the keyboard
# route of 051_level_7.sh. The trace's living enemies rise when the minion comes, fall to
# none before the finish, and the level finishes cleanly (no death, no error line).
source "$(dirname "$0")/lib.sh"
LEVELS="$(dirname "$0")/level_finished.py"
FRAMES=$(grep -o 'run play --level 7 --frames [0-9]*' "$(dirname "$0")/051_level_7.sh" | grep -o '[0-9]*$')
sed -n "/route.json\" <<'JSON'/,/^JSON\$/p" "$(dirname "$0")/051_level_7.sh" | sed '1d;$d' > "$WORK/route.json"
run play --frames 2
python3 "$LEVELS" unlock "$WORK/save-play/progress.db" 7
run play --level 7 --frames "$FRAMES" --input "$WORK/route.json"
python3 "$LEVELS" check "$WORK/play.jsonl" "$WORK/save-play/progress.db" 7
py "$WORK" <<'PY'
import sys
import run_trace
# The log was checked above (no error line); how busy the mixer was depends on the
# machine, so its warnings are not this run's business.
t = run_trace.frames(sys.argv[1], "play", quiet=False)
level = [t[n] for n in sorted(t) if t[n]["scene"] == "Playing"]
playing = [f for f in level if f["state"] == "Playing"]
finish = next(f["frame"] for f in level if f["state"] == "Finish")
assert playing[0]["enemies"] == 1, ("the level opens with its summoner alone", playing[0]["enemies"])
most = max(playing, key=lambda f: f["enemies"])
assert most["enemies"] == 2, ("the summoner calls a minion", most["enemies"])
cleared = next((f["frame"] for f in level if f["frame"] > most["frame"] and f["enemies"] == 0), None)
assert cleared and cleared < finish, ("both are beaten before the flag", cleared, finish)
# Once down, a beaten enemy stays down: no enemy comes back before the finish.
assert all(f["enemies"] == 0 for f in level if cleared <= f["frame"] <= finish)
print("ok: minion called at frame", most["frame"], "all enemies beaten at", cleared, "finish at", finish)
PY
