#!/usr/bin/env bash
# Tight storage: a save with known progress, then level 1 where the hero walks into the
# first pit (Enter closes the tutorial picture on the way; the death writes "Attempt"), in
# four kinds of storage trouble:
#   full     the save folder is a 64 KB tmpfs filled to the last byte
#   fsize    a file-size limit of 16 KB (ulimit -f), below SQLite's 32 KB shared-memory file
#   rofile   the save file is read-only (mode 444), its folder writable
#   rodir    the save folder is read-only (mode 555), the file itself writable
# Each run must read the intact save (its coins show from the first frame of play), play to
# the end and exit 0, say what failed once (not "cannot read", nothing moved aside), and
# leave the save with every value it had; where writing did work (the fsize run: its WAL
# stays under the limit), the new value is saved as well. A plain run afterwards opens the
# same save as usual.
#
# Root ignores permission bits, so the read-only cases run the game as "nobody" (setpriv),
# as a player's own account would meet them. Mounting and setpriv need root: elsewhere the
# run is skipped (exit 77).
source "$(dirname "$0")/lib.sh"
[ "$(id -u)" = 0 ] && command -v setpriv >/dev/null || { echo "SKIP: needs root and setpriv"; exit 77; }
NOBODY=65534
MNT="$WORK/full"
mkdir -p "$MNT"
mount -t tmpfs -o size=64k tmpfs "$MNT" 2>/dev/null || { echo "SKIP: cannot mount a tmpfs"; exit 77; }
trap 'umount "$MNT" 2>/dev/null; rm -rf "$WORK"' EXIT
chmod 755 "$WORK"

run seed --level 1 --frames 1
py "$WORK/save-seed/progress.db" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
for key, value in (("isSetDefaultValue", 1), ("SaveLives", 6), ("Coins", 1234), ("KeepMe", 42)):
    db.execute("insert or replace into settings(key, type, ivalue) values(?, 1, ?)", (key, value))
db.execute("insert or replace into settings(key, type, svalue) values('Name', 3, '月光')")
db.commit()
PY
pit_input pit
ARGS=(--headless --level 1 --frames 1100 --input "$WORK/pit.json")

# A pipe takes the trace and the log: they are not the save, and the file-size limit must
# not reach them.
constrained() {  # NAME SAVEDIR [COMMAND PREFIX...]
  local name="$1" dir="$2"; shift 2
  mkfifo -m 666 "$WORK/$name.fifo"
  cat "$WORK/$name.fifo" > "$WORK/$name.jsonl" &
  local reader=$!
  set +e
  "$@" "$MOONSTEP" "${ARGS[@]}" --save-dir "$dir" --trace "$WORK/$name.fifo" 2>&1 | cat > "$WORK/$name.out"
  local rc=${PIPESTATUS[0]}
  set -e
  wait "$reader"
  [ "$rc" = 0 ] || { cat "$WORK/$name.out" >&2; fail "$name exited with $rc"; }
}
as_nobody() { setpriv --reuid=$NOBODY --regid=$NOBODY --clear-groups env HOME="$WORK" "$@"; }
limited() { bash -c 'ulimit -f 16; exec "$@"' limited "$@"; }

# full: the filler takes every byte the save does not.
cp "$WORK/save-seed/progress.db" "$MNT/"
dd if=/dev/zero of="$MNT/filler" bs=1k 2>/dev/null || true
[ "$(df --output=avail "$MNT" | tail -1 | tr -d ' ')" = 0 ] || fail "the tmpfs is not full"
constrained full "$MNT"
rm "$MNT/filler"

mkdir "$WORK/fsize" && cp "$WORK/save-seed/progress.db" "$WORK/fsize/"
constrained fsize "$WORK/fsize" limited

for c in rofile rodir; do
  mkdir "$WORK/$c" && cp "$WORK/save-seed/progress.db" "$WORK/$c/"
  chown -R $NOBODY:$NOBODY "$WORK/$c"
done
chmod 444 "$WORK/rofile/progress.db"
chmod 555 "$WORK/rodir"
chmod 777 "$WORK"  # the trace pipes and the log, written as nobody
constrained rofile "$WORK/rofile" as_nobody
constrained rodir "$WORK/rodir" as_nobody
chmod 755 "$WORK/rodir" "$WORK"
chmod 644 "$WORK/rofile/progress.db"

py "$WORK" "$MNT" <<'PY'
import glob, json, os, sqlite3, sys
work, mnt = sys.argv[1], sys.argv[2]
folders = {"full": mnt, "fsize": work + "/fsize", "rofile": work + "/rofile", "rodir": work + "/rodir"}
old = {"isSetDefaultValue": 1, "SaveLives": 6, "Coins": 1234, "KeepMe": 42, "Name": "月光"}
for name, folder in folders.items():
    frames = [json.loads(l) for l in open("%s/%s.jsonl" % (work, name))]
    assert len(frames) == 1100, (name, len(frames))
    playing = [f for f in frames if f["scene"] == "Playing"]
    assert playing and all(f["coins"] == 1234 for f in playing), (name, "the saved coins were not read")
    assert any(f["player"] and f["player"]["dead"] for f in frames), (name, "the hero never reached the pit")
    out = open("%s/%s.out" % (work, name)).read()
    assert "cannot read" not in out and "not a usable save" not in out, (name, out)
    assert not glob.glob(folder + "/*.corrupt-*"), (name, os.listdir(folder))
    failed = out.count("cannot write 'Attempt'")
    assert failed <= 1, (name, "the failure was said more than once", out)
    db = sqlite3.connect("file:%s/progress.db?mode=ro" % folder, uri=True)
    saved = {k: (i if t == 1 else s) for k, t, i, s in db.execute("select key, type, ivalue, svalue from settings")}
    db.close()
    for key, value in old.items():
        assert saved.get(key) == value, (name, key, saved)
    if failed:
        # Said once when it began, and once more at the end for what never got written.
        assert "could not be saved" in out, (name, out)
        assert "Attempt" not in saved, (name, saved)
    else:
        assert saved.get("Attempt") == 1, (name, "the death was not saved", saved, out)
    print(name, "wrote" if not failed else "kept in memory", saved)
# Where the limit stopped nothing, say so: the full disk and the read-only cases must fail.
for name in ("full", "rofile", "rodir"):
    assert "cannot write 'Attempt'" in open("%s/%s.out" % (work, name)).read(), name
PY

# With room and rights back, the same save opens as usual and takes the new value.
for dir in "$MNT" "$WORK/fsize" "$WORK/rofile" "$WORK/rodir"; do
  "$MOONSTEP" "${ARGS[@]}" --save-dir "$dir" > "$WORK/after.out" 2>&1 || fail "the run after $dir failed"
  grep -q "Settings" "$WORK/after.out" && { cat "$WORK/after.out" >&2; fail "the save in $dir did not open as usual"; }
  py "$dir/progress.db" <<'PY'
import sqlite3, sys
saved = dict(sqlite3.connect(sys.argv[1]).execute("select key, coalesce(ivalue, svalue) from settings"))
assert saved["Coins"] == 1234 and saved["KeepMe"] == 42 and saved["Name"] == "月光" and saved["Attempt"] >= 1, saved
PY
done
echo "ok"
