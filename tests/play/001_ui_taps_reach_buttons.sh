#!/usr/bin/env bash
# Taps on the UI test scene click the buttons they land on, a disabled button stays
# silent, and the same input file gives the same trace byte for byte.
source "$(dirname "$0")/lib.sh"
cat > "$WORK/taps.json" <<'JSON'
[{"frame": 10, "tap": [640, 320]}, {"frame": 20, "tap": [640, 420]}, {"frame": 30, "tap": [640, 520]},
 {"frame": 35, "tap": [20, 20]}]
JSON
run a --scene UITest --input "$WORK/taps.json" --frames 40 --screenshot "$WORK/ui.png" --record "$WORK/rec.json"
run b --scene UITest --input "$WORK/taps.json" --frames 40
same_trace "$WORK/a.jsonl" "$WORK/b.jsonl" || fail "two runs of the same input differ"
# The recording replays to the same clicks.
run c --scene UITest --input "$WORK/rec.json" --frames 40
py "$WORK/a.jsonl" "$WORK/c.jsonl" <<'PY'
import json, sys
def clicks(path):
    out = []
    for line in open(path):
        f = json.loads(line)
        out += [(f["frame"], l["text"]) for l in f["log"] if l["text"].startswith("button:")]
    return out
a = clicks(sys.argv[1])
assert a == [(10, "button: play"), (20, "button: shop")], a
assert clicks(sys.argv[2]) == a, clicks(sys.argv[2])
for line in open(sys.argv[1]):
    f = json.loads(line)
    assert not [l for l in f["log"] if l["level"] != "info"], f["log"]
PY
echo ok
