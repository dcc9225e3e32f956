"""What the checks of the whole-game runs read: a run's trace and its save.

Imported by the Python parts of the runs (lib.sh puts this folder on the path).
"""
import json
import sqlite3


def frames(work, name, quiet=True):
    """The trace of run NAME in WORK by frame number. With `quiet`, every line the run
    logged must be information: nothing may warn or fail."""
    trace = [json.loads(line) for line in open("%s/%s.jsonl" % (work, name))]
    for f in trace:
        bad = [l for l in f["log"] if l["level"] != "info"] if quiet else []
        assert not bad, (name, f["frame"], bad)
    return {f["frame"]: f for f in trace}


def saved(work, name):
    """The integers in the save of run NAME."""
    with sqlite3.connect("%s/save-%s/progress.db" % (work, name)) as db:
        return dict(db.execute("select key, ivalue from settings"))
