# Shared helpers of the whole-game runs: sourced, not run.
set -euo pipefail
# The outside services answer as scripted in data/services.json: the start scene's
# compliance check lets a headless run in at once (the local one would wait for a tap on
# its consent window).
export MOONSTEP_SERVICES=scripted
# The first start follows the system's language: the runs start as on a system that names
# none (the game's own Chinese), whatever the machine that runs them is set to.
export LANG=C.UTF-8 LC_ALL=C.UTF-8 LANGUAGE=
unset LC_MESSAGES
MOONSTEP="$1"
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
# run NAME ARGS...: a headless run with its own save folder, trace in $WORK/NAME.jsonl
run() {
  local name="$1"; shift
  mkdir -p "$WORK/save-$name"
  "$MOONSTEP" --headless --save-dir "$WORK/save-$name" --trace "$WORK/$name.jsonl" "$@" >"$WORK/$name.out" 2>&1 \
    || { cat "$WORK/$name.out" >&2; fail "$name exited with $?"; }
}
# jq-free checks: python3 is on every Debian machine; run_trace.py reads traces and saves
py() { PYTHONPATH="$ROOT/tests/play${PYTHONPATH:+:$PYTHONPATH}" python3 - "$@"; }
# same_trace A B: the traces are equal byte for byte once screenshot notes are left out
same_trace() {
  cmp -s <(sed 's/{"level":"info","text":"screenshot written to [^}]*}//' "$1") \
         <(sed 's/{"level":"info","text":"screenshot written to [^}]*}//' "$2")
}

# The runs where the hero walks level 1 from the end of the intro into its first pit.
WALK_FROM=130
# Walking so, he meets the tutorial picture before the pit at this frame; Enter closes it
# two frames later.
MOVE_TUTORIAL=825
# seed NAME LIVES COINS [KEY VALUE]...: the save folder of run NAME holds those saved lives,
# coins and other values (first-run defaults done).
seed() {
  local name="$1"; shift
  run "$name" --level 1 --frames 1
  py "$WORK/save-$name/progress.db" "$@" <<'PY'
import sqlite3, sys
db_path, lives, coins, *more = sys.argv[1:]
db = sqlite3.connect(db_path)
values = [("isSetDefaultValue", 1), ("SaveLives", int(lives)), ("Coins", int(coins))]
values += [(more[i], int(more[i + 1])) for i in range(0, len(more), 2)]
for key, value in values:
    db.execute("insert or replace into settings(key, type, ivalue) values(?, 1, ?)", (key, value))
db.commit()
PY
}
# pit_input NAME [FRAME X Y]...: hold right from WALK_FROM, close the tutorial picture,
# let go at OFFER (when set, the frame the continue offer opens), tap at those canvas
# positions; $WORK/NAME.json.
pit_input() {
  local name="$1"; shift
  { echo "[{\"frame\": $WALK_FROM, \"control\": \"<Keyboard>/d\", \"phase\": \"down\"}"
    echo ",{\"frame\": $((MOVE_TUTORIAL + 2)), \"control\": \"<Keyboard>/enter\", \"phase\": \"down\"}"
    echo ",{\"frame\": $((MOVE_TUTORIAL + 3)), \"control\": \"<Keyboard>/enter\", \"phase\": \"up\"}"
    [ -n "${OFFER:-}" ] && echo ",{\"frame\": $OFFER, \"control\": \"<Keyboard>/d\", \"phase\": \"up\"}"
    while [ $# -gt 0 ]; do echo ",{\"frame\": $1, \"tap\": [$2, $3]}"; shift 3; done
    echo "]"; } > "$WORK/$name.json"
}
# offer_frame TRACE: the first frame showing the continue offer alone.
offer_frame() {
  py "$1" <<'PY'
import json, sys
frames = [json.loads(l) for l in open(sys.argv[1])]
offer = next((f["frame"] for f in frames if f["panels"] == ["SaveMe"]), None)
assert offer, "the hero never reached the continue offer: " + str(frames[-1]["player"])
print(offer)
PY
}
# video_services NAME LOADS: $WORK/services-NAME.json, the scripted services (start gate
# and store as in data/services.json) whose videos answer with LOADS, a JSON list of load
# entries (docs/services.md), then are watched to the end.
video_services() {
  cat > "$WORK/services-$1.json" <<JSON
{"compliance": {"answers": [{"code": 500, "message": "scripted: enter"}]},
 "rewardVideo": {"loads": $2, "default": {"load": "ok", "outcome": "complete"}},
 "purchasing": {"initialize": "ok", "platform": "Android"}}
JSON
}
# save_with_coins NAME N: a short run from a fresh save (the menu applies the first-run
# defaults), whose save, with the coin balance set to N, becomes the save of run NAME
save_with_coins() {
  run "fresh-$1" --frames 240
  python3 - "$WORK/save-fresh-$1/progress.db" "$2" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
# type 1: an int, as the game stores one
db.execute("insert into settings(key, type, ivalue) values('Coins', 1, ?1) "
           "on conflict(key) do update set type = 1, ivalue = ?1", (int(sys.argv[2]),))
db.commit()
PY
  mkdir -p "$WORK/save-$1"; cp "$WORK/save-fresh-$1/"* "$WORK/save-$1/"
}
