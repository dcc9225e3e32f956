"""Checks shared by the scripted level runs.

  level_finished.py unlock SAVE_DB LEVEL        the save already holds LevelHighest LEVEL
  level_finished.py check TRACE SAVE_DB LEVEL [LAST_FRAME]
                                                the run finished LEVEL cleanly (below), looking
                                                at the frames up to LAST_FRAME only

"Finished cleanly" means: no error line, no death, the play state reached Finish and the
finish panel is open at the end, the three scrolls of the level are saved with their
coins (100 each), the saved coin balance is the one the HUD showed last (at the end of
the whole run, which may go on into the next level), and the next
level is unlocked. Exits non-zero with the first broken expectation.
"""
import json
import sqlite3
import sys

SCROLLS_PER_LEVEL = 3
COINS_PER_SCROLL = 100


def saved_ints(save_db):
    with sqlite3.connect(save_db) as db:
        return dict(db.execute("select key, ivalue from settings").fetchall())


def unlock(save_db, level):
    # The save table is made by the game's first run; this only changes one value.
    with sqlite3.connect(save_db) as db:
        db.execute("insert or replace into settings(key, type, ivalue) values('LevelHighest', 1, ?)",
                   (level,))


def check(trace, save_db, level, last_frame=None):
    whole_run = [json.loads(line) for line in open(trace)]
    frames = [f for f in whole_run if last_frame is None or f["frame"] <= last_frame]
    errors = [(f["frame"], l["text"]) for f in frames for l in f["log"] if l["level"] == "error"]
    assert not errors, errors[:3]
    level_frames = [f for f in frames if f["scene"] == "Playing"]
    assert level_frames, "the level scene never opened"
    assert not [f for f in level_frames if f["player"] and f["player"]["dead"]], "the hero died"
    finish = [f for f in level_frames if f["state"] == "Finish"]
    assert finish, ("never finished", level_frames[-1]["state"], level_frames[-1]["player"])
    assert "GameFinish" in frames[-1]["panels"], frames[-1]["panels"]
    start_coins = next(f["coins"] for f in level_frames if f["state"] == "Playing")
    assert frames[-1]["coins"] >= start_coins + SCROLLS_PER_LEVEL * COINS_PER_SCROLL, \
        (start_coins, frames[-1]["coins"])
    saved = saved_ints(save_db)
    for scroll in range(1, SCROLLS_PER_LEVEL + 1):
        assert saved.get("AteScroll%d%d" % (level, scroll)) == 1, ("scroll", scroll, saved)
    assert saved.get("Scroll") == SCROLLS_PER_LEVEL, saved
    # The HUD re-reads the save every frame, so its last count is what the save holds.
    assert saved.get("Coins") == whole_run[-1]["coins"], (whole_run[-1]["coins"], saved)
    assert saved.get("LevelHighest") == level + 1, ("the next level is not unlocked", saved)
    print("ok: level", level, "finished at frame", finish[0]["frame"], "with", frames[-1]["coins"],
          "coins")


def main(argv):
    if len(argv) == 4 and argv[1] == "unlock":
        unlock(argv[2], int(argv[3]))
    elif len(argv) in (5, 6) and argv[1] == "check":
        check(argv[2], argv[3], int(argv[4]), int(argv[5]) if len(argv) == 6 else None)
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv)
