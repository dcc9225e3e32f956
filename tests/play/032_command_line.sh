#!/usr/bin/env bash
# The command line refuses what it cannot run: each row is one whole run of the game with
# the exit code it must end with and a part of what it must say on stderr.
source "$(dirname "$0")/lib.sh"
mkfifo "$WORK/fifo"
truncate -s 17M "$WORK/huge.json"            # sparse: costs no disk
echo '[]' > "$WORK/empty.json"
mkdir "$WORK/folder"
save=(--save-dir "$WORK/save")

# expect CODE 'stderr part' ARGS...: the run (headless, at most 60 s) ends with CODE and
# says the part (a grep -F pattern; empty: nothing asked).
expect() {
  local code="$1" says="$2"; shift 2
  local got=0
  timeout 60 "$MOONSTEP" --headless "$@" >"$WORK/out" 2>"$WORK/err" </dev/null || got=$?
  [ "$got" -eq "$code" ] || { cat "$WORK/err" >&2; fail "'$*': exit $got, expected $code"; }
  [ -z "$says" ] || grep -qF -- "$says" "$WORK/err" || { cat "$WORK/err" >&2; fail "'$*' did not say '$says'"; }
}

expect 0 ''                                   "${save[@]}" --frames 2
expect 2 'the fixed step must be a number'    "${save[@]}" --frames 2 --dt nan
expect 2 '--dt'                               "${save[@]}" --frames 2 --dt inf
expect 2 '--dt'                               "${save[@]}" --frames 2 --dt 0
expect 2 'levels: 1, 2, 3, 4, 5'              "${save[@]}" --frames 2 --level 99
expect 2 'no such file'                       "${save[@]}" --frames 2 --input "$WORK/missing.json"
expect 2 'must be a plain file'               "${save[@]}" --frames 2 --input /dev/zero
expect 2 'must be a plain file'               "${save[@]}" --frames 2 --input "$WORK/fifo"
expect 2 'must be a plain file'               "${save[@]}" --frames 2 --input "$WORK/folder"
expect 2 'larger than 16 MiB'                 "${save[@]}" --frames 2 --input "$WORK/huge.json"
expect 2 '--save-dir: the folder name is empty' --save-dir "" --frames 2
expect 2 "does not exist"                     "${save[@]}" --frames 2 --trace "$WORK/none/t.jsonl"
expect 2 "is a folder"                        "${save[@]}" --frames 2 --trace "$WORK/folder"
expect 2 "does not exist"                     "${save[@]}" --frames 2 --record "$WORK/none/r.json"
expect 2 "does not exist"                     "${save[@]}" --frames 2 --screenshot "$WORK/none/s.png"
expect 2 'would overwrite the --input file'   "${save[@]}" --frames 2 --input "$WORK/empty.json" --record "$WORK/empty.json"
expect 2 'name the same file'                 "${save[@]}" --frames 2 --trace "$WORK/x" --record "$WORK/x"
expect 2 'comes after the last frame'         "${save[@]}" --frames 3 --screenshot "$WORK/s.png" --screenshot-frame 5
expect 2 'needs a frame to shoot'             "${save[@]}" --frames 0 --screenshot "$WORK/s.png"
# Outputs that open but take nothing (a full disk): said, and the run fails.
expect 1 'cannot write the trace file'        "${save[@]}" --frames 30 --trace /dev/full
expect 1 'cannot write the input recording'   "${save[@]}" --frames 30 --record /dev/full
expect 1 'could not write the screenshot'     "${save[@]}" --frames 2 --screenshot /dev/full
[ "$(cat "$WORK/empty.json")" = "[]" ] || fail "a refused run touched its input"

# Text that is not UTF-8 reaches a log line of a traced run (an unknown scene's name): the
# trace still gets every line, with the byte replaced.
expect 2 'no scene'                           "${save[@]}" --frames 3 --scene $'Bad\xffName' --trace "$WORK/t.jsonl"
py "$WORK/t.jsonl" <<'PY'
import json, sys
lines = [json.loads(l) for l in open(sys.argv[1], encoding="utf-8")]
assert len(lines) == 3, len(lines)
texts = [x["text"] for l in lines for x in l["log"]]
assert any("Bad\ufffdName" in t for t in texts), texts
PY
echo ok
