#!/usr/bin/env bash
# Long level runs never run out of sound voices: each shipped level played along its
# recorded route (the routes of the level runs 003 to 007), then left running, 20000
# frames in all (five and a half minutes of game time, at many times real time, so every
# one-shot outlives many frames), with no "voices are busy" line in the log.
source "$(dirname "$0")/lib.sh"
HERE="$(dirname "$0")"
level=1
for script in 003_level_1 004_level_2 005_level_3 006_level_4 007_level_5; do
  python3 - "$HERE/$script.sh" > "$WORK/route$level.json" <<'PY'
import re, sys
route = re.search(r"<<'JSON'\n(.*?)\nJSON", open(sys.argv[1]).read(), re.S)
assert route, sys.argv[1] + " has no route"
print(route.group(1))
PY
  run "l$level" --frames 2
  python3 "$HERE/level_finished.py" unlock "$WORK/save-l$level/progress.db" "$level"
  "$MOONSTEP" --headless --save-dir "$WORK/save-l$level" --level "$level" --frames 20000 \
    --input "$WORK/route$level.json" > "$WORK/l$level.out" 2>&1 || fail "level $level exited with $?"
  grep -q "voices are busy" "$WORK/l$level.out" && { grep -v "^INFO" "$WORK/l$level.out" >&2; fail "level $level ran out of voices"; }
  level=$((level + 1))
done
echo "ok"
