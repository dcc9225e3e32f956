"""Checks of a scripted boss fight, for the arena runs.

  boss_fight.py TRACE SAVE_DB MAX_HEALTH GOD_ITEMS [--at-once] [STATE ...]

The trace's boss health starts at MAX_HEALTH and only drains; the last health before the
killing hit was a sword hit or two (40 each) at most; the fight leaves the trace with it and
the level finishes at least 4 s later (the explosions and the white flash). The boss's
states, with repeats dropped, hold the run STATE ... in that order. The save holds fewer
than GOD_ITEMS god items (some were spent), or none at all when GOD_ITEMS is 0 (a fight
won without them). With --at-once (the giant and the roc, whose death finishes the level
with no explosions) the trace's boss holds only its health, the last health before the
killing hit was one sword hit at most (50), and the level is in Finish on the first frame
after the fight. Exits non-zero with the first broken expectation.
"""
import json
import sqlite3
import sys


def main(trace, save_db, max_health, god_items, states):
    at_once = "--at-once" in states
    states = [s for s in states if s != "--at-once"]
    frames = [json.loads(line) for line in open(trace)]
    fight = [(f["frame"], f["boss"]) for f in frames if "boss" in f]
    assert fight, "the fight never started"
    assert fight[0][1]["health"] == fight[0][1]["maxHealth"] == max_health, fight[0]
    if at_once:
        assert set(fight[0][1]) == {"health", "maxHealth"}, fight[0]
    healths = [b["health"] for _, b in fight]
    assert all(a >= b for a, b in zip(healths, healths[1:])), "the boss healed"
    assert 0 < healths[-1] <= (50 if at_once else 80), healths[-1]
    seen = []
    for _, b in fight:
        if not seen or seen[-1] != b.get("state"):
            seen.append(b.get("state"))
    if states:
        assert " ".join(states) in " ".join(str(s) for s in seen), seen
    after = [f for f in frames if f["frame"] > fight[-1][0]]
    assert after and all("boss" not in f for f in after), "the fight did not end"
    if at_once:
        assert after[0]["state"] == "Finish", after[0]["state"]
    else:
        finish = next(f["frame"] for f in after if f["state"] == "Finish")
        assert finish - fight[-1][0] >= 4 * 60, (fight[-1][0], finish)
    with sqlite3.connect(save_db) as db:
        row = db.execute("select ivalue from settings where key = 'storeGod'").fetchone()
    god = row[0] if row else 0
    if god_items:
        assert god < god_items, ("no god item was spent", god)
    else:
        assert god == 0, ("god items appeared", god)
    print("ok: the boss fell at frame", fight[-1][0], "after", len(fight), "frames of fight, states", seen, ";",
          god_items - god, "god items spent")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4]), sys.argv[5:])
