#!/usr/bin/env bash
# The whole application from a fresh save, by taps as a player would (1280x720 canvas):
# the start scene (its compliance check lets the run in), the splash, the main menu's
# title, world 1, the level 1 button, Skip on the story before world 1 once its first
# panel shows; level 1 played to its finish with the recorded
# route of 003_level_1.sh; Home on the finish panel back to the menu, where level 1 shows
# passed with its three scroll stars and level 2 is the open one. Then a second start:
# level 2 from the menu, pause, Home from the pause panel: the menu again, time running.
source "$(dirname "$0")/lib.sh"
LEVELS="$(dirname "$0")/level_finished.py"
# title's play button, world 1 card (once the play button's dart has hit), level button
PLAY=230; WORLD=270; LEVEL=300
SKIP=440    # the story's Skip, with its first panel showing
SHIFT=444   # play starts 444 frames later than with --level 1
sed -n "/route.json\" <<'JSON'/,/^JSON\$/p" "$(dirname "$0")/003_level_1.sh" | sed '1d;$d' > "$WORK/route1.json"
py "$WORK/route1.json" $PLAY $WORLD $LEVEL $SKIP $SHIFT <<'PY'
import json, sys
path, play, world, level, skip, shift = sys.argv[1], *map(int, sys.argv[2:])
route = [dict(e, frame=e["frame"] + shift) for e in json.load(open(path))]
finished = 2987 + shift
taps = [{"frame": play, "tap": [640, 400]}, {"frame": world, "tap": [300, 380]},
        {"frame": level, "tap": [240, 250]}, {"frame": skip, "tap": [1195, 56]},
        {"frame": finished + 14, "tap": [424, 507]}]   # the finish panel's Home
json.dump(taps[:4] + route + taps[4:], open(path, "w"))
PY
FINISHED=$((2987 + SHIFT))
run play --frames $((FINISHED + 400)) --input "$WORK/route1.json" --screenshot "$WORK/menu.png"
# The level's own checks look at the run up to the finish (the menu after it shows no
# counters).
head -n "$FINISHED" "$WORK/play.jsonl" > "$WORK/level1.jsonl"
python3 "$LEVELS" check "$WORK/level1.jsonl" "$WORK/save-play/progress.db" 1
py "$WORK/play.jsonl" "$WORK/save-play/progress.db" $FINISHED <<'PY'
import json, sqlite3, sys
frames = [json.loads(l) for l in open(sys.argv[1])]
finished = int(sys.argv[3])
scenes = [f["scene"] for f in frames]
order = [s for i, s in enumerate(scenes) if i == 0 or scenes[i - 1] != s]
assert order == ["Boot", "Splash", "MainMenu", "story1", "Playing", "MainMenu"], order
story = [f["storyPanel"] for f in frames if f["scene"] == "story1"]
assert story[-1] == 1, ("skipped with the first panel showing", story[-1])
panels = [f.get("menuPanel") for f in frames if f["scene"] == "MainMenu"]
seen = [p for i, p in enumerate(panels) if p and (i == 0 or panels[i - 1] != p)]
assert seen[-1] == "StartMenu" and {"WorldsChoose", "Levels", "LoadingScreen"} <= set(seen), seen
back = [f for f in frames if f["frame"] > finished and f["scene"] == "MainMenu"]
assert back and back[-1]["timeScale"] == 1 and back[-1]["menuPanel"] == "StartMenu", back[-1:]
saved = dict(sqlite3.connect(sys.argv[2]).execute("select key, ivalue from settings").fetchall())
# The first-run defaults of the start scene's DefaultValue were applied by the menu.
assert saved.get("isSetDefaultValue") == 1 and saved.get("storeGod") == 1, saved
assert saved.get("ysxy") is None and 1 <= saved.get("PlayerId", 0) <= 999999, saved
print("ok: menu, level 1 finished, home at frame", back[0]["frame"])
PY
# The same save, started again: the level chooser shows level 1 passed with three stars
# and level 2 open; level 2 from the menu, paused, then Home from the pause panel.
cat > "$WORK/pause.json" <<JSON
[{"frame": $PLAY, "tap": [640, 400]}, {"frame": $WORLD, "tap": [300, 380]}, {"frame": $LEVEL, "tap": [440, 250]},
 {"frame": 520, "tap": [1208, 76]}, {"frame": 540, "tap": [792, 494]}]
JSON
for name in chooser pause; do mkdir -p "$WORK/save-$name"; cp "$WORK/save-play/"* "$WORK/save-$name/"; done
run chooser --frames 290 --input "$WORK/pause.json" --screenshot "$WORK/chooser.png"
py "$WORK/chooser.jsonl" <<'PY'
import json, sys
end = [json.loads(l) for l in open(sys.argv[1])][-1]
assert end["menuPanel"] == "Levels" and end["menuPage"] == 1, end
PY
run pause --frames 600 --input "$WORK/pause.json"
py "$WORK/pause.jsonl" <<'PY'
import json, sys
frames = {json.loads(l)["frame"]: json.loads(l) for l in open(sys.argv[1])}
assert frames[521]["scene"] == "Playing" and frames[521]["timeScale"] == 0 and "GamePause" in frames[521]["panels"], frames[521]
assert frames[541]["timeScale"] == 1 and "Loading" in frames[541]["panels"], frames[541]
end = frames[max(frames)]
assert end["scene"] == "MainMenu" and end["timeScale"] == 1, end
errors = [(f["frame"], l["text"]) for f in frames.values() for l in f["log"] if l["level"] == "error"]
assert not errors, errors[:3]
print("ok: pause, Home, back in the menu at time scale 1")
PY
