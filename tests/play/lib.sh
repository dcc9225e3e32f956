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
