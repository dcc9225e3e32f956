#!/usr/bin/env bash
# The language: a first start on a system set to English (LANGUAGE=en_US) reads English and keeps that in
# the save; the settings' language switch (canvas (690, 220)) turns the game to Chinese at
# once; a later start on the same save stays Chinese whatever the system says; and
# `--language en` reads English for that run only, leaving the save's choice alone.
source "$(dirname "$0")/lib.sh"
cat > "$WORK/input.json" <<'JSON'
[{"frame": 230, "tap": [830, 530]},
 {"frame": 300, "tap": [690, 220]}]
JSON
saved_language() {
  py "$WORK/save-$1/progress.db" <<'PY'
import sqlite3, sys
row = sqlite3.connect(sys.argv[1]).execute("select svalue from settings where key = 'language'").fetchone()
print(row[0] if row else "")
PY
}
LANGUAGE=en_US run first --frames 330 --input "$WORK/input.json"
py "$WORK/first.jsonl" <<'PY'
import json, sys
frames = {f["frame"]: f for f in map(json.loads, open(sys.argv[1]))}
for f in frames.values():
    errors = [l for l in f["log"] if l["level"] == "error"]
    assert not errors, (f["frame"], errors)
assert frames[min(frames)]["language"] == "en", frames[min(frames)]["language"]
assert frames[299]["menuPanel"] == "Settings" and frames[299]["language"] == "en", frames[299]
switched = min(n for n, f in frames.items() if f["language"] == "zh")
assert 300 <= switched <= 302, switched
assert frames[max(frames)]["language"] == "zh"
print("ok: English from the system, Chinese from the switch at frame", switched)
PY
[ "$(saved_language first)" = zh ] || fail "the switch's choice is not in the save: $(saved_language first)"
cp -r "$WORK/save-first/." "$WORK/save-again/"
LANGUAGE=en_US run again --frames 5
cp -r "$WORK/save-first/." "$WORK/save-forced/"
run forced --frames 5 --language en
py "$WORK/again.jsonl" "$WORK/forced.jsonl" <<'PY'
import json, sys
again = [json.loads(l) for l in open(sys.argv[1])]
forced = [json.loads(l) for l in open(sys.argv[2])]
assert {f["language"] for f in again} == {"zh"}, "the save's choice beats the system"
assert {f["language"] for f in forced} == {"en"}, "--language decides the run"
print("ok: later starts keep the choice; --language en reads English")
PY
[ "$(saved_language forced)" = zh ] || fail "--language changed the save: $(saved_language forced)"
