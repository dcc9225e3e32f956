#!/usr/bin/env bash
# SIGTERM and SIGINT end a long headless run at the end of the frame it is in: it exits
# with 128 + the signal's number within a moment, its trace ends on a whole line and its
# recording is a list that reads.
source "$(dirname "$0")/lib.sh"

stop_with() {
  local sig="$1" code="$2" trace="$WORK/$1.jsonl" record="$WORK/$1.record.json"
  mkdir -p "$WORK/save-$sig"
  "$MOONSTEP" --headless --save-dir "$WORK/save-$sig" --frames 100000000 --trace "$trace" --record "$record" \
    >"$WORK/$sig.out" 2>&1 </dev/null &
  local pid=$!
  for _ in $(seq 600); do
    [ -f "$trace" ] && [ "$(wc -l <"$trace")" -ge 30 ] && break
    sleep 0.1
  done
  [ "$(wc -l <"$trace")" -ge 30 ] || { kill -KILL "$pid"; fail "the run never got going"; }
  kill "-$sig" "$pid"
  # A frame is a few milliseconds; five seconds only keeps a broken build from hanging here.
  for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$pid" 2>/dev/null; then kill -KILL "$pid"; fail "SIG$sig did not end the run"; fi
  local got=0
  wait "$pid" || got=$?
  [ "$got" -eq "$code" ] || { cat "$WORK/$sig.out" >&2; fail "SIG$sig: exit $got, expected $code"; }
  py "$trace" "$record" <<'PY'
import json, sys
raw = open(sys.argv[1], encoding="utf-8").read()
assert raw.endswith("\n"), "the trace ends inside a line"
lines = [json.loads(l) for l in raw.splitlines()]
assert [l["frame"] for l in lines] == list(range(1, len(lines) + 1)), "frames missing from the trace"
assert json.load(open(sys.argv[2])) == [], "the recording does not read as an empty list"
PY
}

stop_with TERM 143
stop_with INT 130
echo ok
