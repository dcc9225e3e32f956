# Shared helpers of the whole-game runs: sourced, not run.
set -euo pipefail
# The outside services answer as scripted in data/services.json: the start scene's
# compliance check lets a headless run in at once (the local one would wait for a tap on
# its consent window).
export MOONSTEP_SERVICES=scripted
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
# jq-free checks: python3 is on every Debian machine
py() { python3 - "$@"; }
# same_trace A B: the traces are equal byte for byte once screenshot notes are left out
same_trace() {
  cmp -s <(sed 's/{"level":"info","text":"screenshot written to [^}]*}//' "$1") \
         <(sed 's/{"level":"info","text":"screenshot written to [^}]*}//' "$2")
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
