#!/usr/bin/env bash
# The main menu's settings by taps, as a player would (1280x720 canvas): the title's
# Settings button (its dart first), a tap on the effects slider at its middle, a drag of
# the music slider from near its right end to 30 %, and a tap on the full-screen switch,
# which a headless run has no window for. The choices are in the save and the trace
# ("sfxVolume", "musicVolume"), the drag is in the recording as "move" events, and a new
# start of the game on the same save comes back with both volumes. Then runs with a window
# (the dummy video driver) open full screen as the save chose, or as the command line says.
source "$(dirname "$0")/lib.sh"
# Settings rows: effects slider x 530..870 at y 370, music slider at y 460, full screen at
# (560, 550).
cat > "$WORK/input.json" <<'JSON'
[{"frame": 230, "tap": [830, 530]},
 {"frame": 290, "tap": [700, 370]},
 {"frame": 300, "press": [850, 460]}, {"frame": 302, "move": [760, 460]}, {"frame": 304, "move": [632, 460]},
 {"frame": 306, "release": [632, 460]},
 {"frame": 320, "tap": [560, 550]}]
JSON
run play --frames 340 --input "$WORK/input.json" --record "$WORK/rec.json"
py "$WORK/play.jsonl" "$WORK/save-play/progress.db" "$WORK/rec.json" <<'PY'
import json, sqlite3, sys
frames = {f["frame"]: f for f in map(json.loads, open(sys.argv[1]))}
for f in frames.values():
    errors = [l for l in f["log"] if l["level"] == "error"]
    assert not errors, (f["frame"], errors)
assert frames[235]["menuPanel"] == "StartMenu", ("the dart flies before the panel opens", frames[235]["menuPanel"])
opened = min(n for n, f in frames.items() if f.get("menuPanel") == "Settings")
assert 240 <= opened <= 270, ("Settings opened at frame %d" % opened)
assert (frames[289]["sfxVolume"], frames[289]["musicVolume"]) == (100, 100), frames[289]
assert frames[291]["sfxVolume"] == 50, frames[291]
assert frames[301]["musicVolume"] == 94 and frames[303]["musicVolume"] == 68, (frames[301], frames[303])
end = frames[max(frames)]
assert (end["sfxVolume"], end["musicVolume"], end["menuPanel"]) == (50, 30, "Settings"), end
saved = {k: (i, f) for k, i, f in sqlite3.connect(sys.argv[2]).execute("select key, ivalue, fvalue from settings")}
assert abs(saved["sfxVolume"][1] - 0.5) < 1e-6 and abs(saved["musicVolume"][1] - 0.3) < 1e-6, saved
assert "fullScreen" not in saved, "a run without a window has no full screen to choose"
moves = [e for e in json.load(open(sys.argv[3])) if "move" in e]
assert [e["move"] for e in moves] == [[760, 460], [632, 460]], moves
print("ok: settings opened at frame", opened, "- effects 50 %, music 30 %")
PY
# The recording, drag included, plays the same run again.
run replay --frames 340 --input "$WORK/rec.json"
same_trace "$WORK/play.jsonl" "$WORK/replay.jsonl" || fail "the recording does not replay to the same run"
# Started again on the same save: the menu comes back with the chosen volumes.
mkdir -p "$WORK/save-again"; cp "$WORK/save-play/"* "$WORK/save-again/"
run again --frames 260
py "$WORK/again.jsonl" <<'PY'
import json, sys
frames = [json.loads(l) for l in open(sys.argv[1])]
menu = [f for f in frames if f["scene"] == "MainMenu"]
assert menu and all((f["sfxVolume"], f["musicVolume"]) == (50, 30) for f in menu), menu[-1]
print("ok: the volumes are kept across a restart")
PY
# Full screen with a window (SDL's dummy video driver: a window nobody sees). The saved
# choice opens the window full screen; --windowed and --fullscreen decide for one run and
# leave the choice as it was; a save without a choice opens a window.
windowed() {  # windowed NAME ARGS...: like run, but with a window
  local name="$1"; shift
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$MOONSTEP" --save-dir "$WORK/save-again" --renderer software \
    --frames 3 --trace "$WORK/$name.jsonl" "$@" >"$WORK/$name.out" 2>&1 || { cat "$WORK/$name.out" >&2; fail "$name"; }
}
windowed fresh
py "$WORK/save-again/progress.db" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("insert or replace into settings(key, type, ivalue) values ('fullScreen', 1, 1)")
db.commit()
PY
windowed chosen
windowed forced_window --windowed
py "$WORK" "$WORK/save-again/progress.db" <<'PY'
import json, sqlite3, sys
def full(name):
    return [json.loads(l)["fullScreen"] for l in open("%s/%s.jsonl" % (sys.argv[1], name))]
assert full("fresh") == [False] * 3 and full("chosen") == [True] * 3 and full("forced_window") == [False] * 3, \
    (full("fresh"), full("chosen"), full("forced_window"))
saved = dict(sqlite3.connect(sys.argv[2]).execute("select key, ivalue from settings").fetchall())
assert saved["fullScreen"] == 1, "a run's command line is no new choice"
print("ok: full screen as saved, and as the command line says for one run")
PY
