#!/usr/bin/env python3
"""Checks a level run's trace for a fight on the way: the level opens with at least LEAST
living enemies, and none is left alive before the finish flag but the LEFT (0 unless given)
that the route passes by on purpose, such as a swimmer kept in its water.

    python3 enemies_cleared.py WORK LEAST [LEFT]      (the trace is WORK/play.jsonl)
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import run_trace  # noqa: E402


def main(work, least, left=0):
    t = run_trace.frames(work, "play", quiet=False)
    level = [t[n] for n in sorted(t) if t[n]["scene"] == "Playing"]
    playing = [f for f in level if f["state"] == "Playing"]
    finish = next(f["frame"] for f in level if f["state"] == "Finish")
    first = playing[0]["enemies"]
    assert first >= least, ("the level opens with its enemies", first, least)
    assert first > left, ("the level opens with enemies to beat", first, left)
    cleared = next((f["frame"] for f in playing if f["enemies"] == left), None)
    assert cleared and cleared < finish, ("every enemy met is beaten before the flag", cleared, finish)
    print("ok:", first, "enemies at the start,", left, "left at frame", cleared, "finish at", finish)


if __name__ == "__main__":
    main(sys.argv[1], *(int(a) for a in sys.argv[2:4]))
