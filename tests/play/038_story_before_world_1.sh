#!/usr/bin/env bash
# The story comics in the whole game. A fresh save, by taps: the title's play button (its
# dart hits first), world 1, the level 1 button; "story1" plays to its end untouched (a
# panel every 6 s after the first second, the black screen, the loading) and level 1 opens
# and reaches play. Then a
# copy of the data whose level 1 is the last level of the game (its LevelMapType forces
# "story end game", the finish flag moved three tiles right of the start): walking into the
# flag ends the level in the end story, which plays out and opens the main menu.
source "$(dirname "$0")/lib.sh"
cat > "$WORK/taps.json" <<'JSON'
[{"frame": 230, "tap": [640, 400]}, {"frame": 270, "tap": [300, 380]}, {"frame": 300, "tap": [240, 250]}]
JSON
run story --frames 2600 --input "$WORK/taps.json" --screenshot "$WORK/story.png" --screenshot-frame 1200
[ -s "$WORK/story.png" ] || fail "no screenshot of a story panel"
# story_checks TRACE STORY PANELS NEXT QUIET: the scenes go through STORY to NEXT; STORY
# shows its PANELS one after the other, 6 s apart after 1 s, to the story music (muted
# from the last panel on when QUIET is 1), and NEXT opens 2 s of black screen (and a short
# load) after the last panel's 6 s; no error line anywhere.
story_checks() {
  py "$@" <<'PY'
import json, sys
path, story, panels, nxt, quiet = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4], sys.argv[5] == "1"
frames = [json.loads(l) for l in open(path)]
errors = [(f["frame"], l["text"]) for f in frames for l in f["log"] if l["level"] == "error"]
assert not errors, errors[:3]
scenes = [f["scene"] for f in frames]
order = [s for i, s in enumerate(scenes) if i == 0 or scenes[i - 1] != s]
i = order.index(story)
assert order[i + 1] == nxt, order
inside = [f for f in frames if f["scene"] == story]
first = inside[0]["frame"]
turns = [f["frame"] - first for k, f in enumerate(inside) if k and f["storyPanel"] != inside[k - 1]["storyPanel"]]
shown = [inside[0]["storyPanel"]] + [f["storyPanel"] for k, f in enumerate(inside) if k and
                                     f["storyPanel"] != inside[k - 1]["storyPanel"]]
assert shown == list(range(panels + 1)), shown
# A frame or two of slack: the story's first frame is the frame after the switch.
assert abs(turns[0] - 60) <= 2 and all(abs(b - a - 360) <= 2 for a, b in zip(turns, turns[1:])), turns
# From the story's first update on (the switch frame's line comes before it).
assert all(f["music"] == "sound/music/story.wav" for f in inside[1:]), "the story music plays throughout"
muted = [f["storyPanel"] == panels and quiet for f in inside[1:]]
assert [f["musicMuted"] for f in inside[1:]] == muted, "muted only with a quiet ending's last panel"
left = next(f["frame"] for f in frames if f["frame"] > first and f["scene"] == nxt) - first
end = turns[-1] + 360 + 120
assert end <= left <= end + 30, (left, end)
print("ok:", story, "panels at", turns, "then", nxt, "at", left)
PY
}
story_checks "$WORK/story.jsonl" story1 5 Playing 0
py "$WORK/story.jsonl" <<'PY'
import json, sys
frames = [json.loads(l) for l in open(sys.argv[1])]
scenes = [f["scene"] for f in frames]
assert [s for i, s in enumerate(scenes) if i == 0 or scenes[i - 1] != s] == \
    ["Boot", "Splash", "MainMenu", "story1", "Playing"], set(scenes)
level = [f for f in frames if f["scene"] == "Playing"]
assert level[-1]["state"] == "Playing" and level[-1]["player"] and not level[-1]["player"]["dead"], level[-1]
print("ok: level 1 plays after the story")
PY
# The last level of the game, played to its flag.
cp -r "$ROOT/data" "$WORK/data-last"
py "$WORK/data-last/resources/LevelMap/Final Level/Level Map 1.tmj" <<'PY'
import json, sys
m = json.load(open(sys.argv[1]))
objects = next(l for l in m["layers"] if l.get("objects"))["objects"]
start = next(o for o in objects if o["name"] == "StartPoint")
flag = next(o for o in objects if o["type"] == "GameFinishFlag")
flag.update(x=start["x"] + 3 * 64, y=start["y"])
level = next(o for o in objects if o["type"] == "LevelMapType")
level.setdefault("properties", []).append({"name": "forceLoadScene", "type": "bool", "value": True})
json.dump(m, open(sys.argv[1], "w"))
PY
cat > "$WORK/walk.json" <<'JSON'
[{"frame": 124, "control": "<Keyboard>/d", "phase": "down"}, {"frame": 200, "control": "<Keyboard>/d", "phase": "up"}]
JSON
MOONSTEP_DATA_DIR="$WORK/data-last" run last --level 1 --frames 2400 --input "$WORK/walk.json"
story_checks "$WORK/last.jsonl" "story end game" 4 MainMenu 1
py "$WORK/last.jsonl" <<'PY'
import json, sys
frames = [json.loads(l) for l in open(sys.argv[1])]
scenes = [f["scene"] for f in frames]
assert [s for i, s in enumerate(scenes) if i == 0 or scenes[i - 1] != s] == \
    ["Boot", "Playing", "story end game", "MainMenu"], set(scenes)
finish = [f for f in frames if f["scene"] == "Playing" and f["state"] == "Finish"]
assert finish and all("GameFinish" not in f["panels"] for f in frames if f["scene"] == "Playing"), \
    "the forced scene replaces the finish panel"
end = frames[-1]
assert end["scene"] == "MainMenu" and end["timeScale"] == 1, end
print("ok: the last level ends in the end story, then the menu")
PY
