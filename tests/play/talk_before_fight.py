"""Checks that an arena's conversation ran to its end before the fight, for the arena runs.

  talk_before_fight.py TRACE LINES MUSIC

A conversation ran, without a break, through its LINES lines (0 .. LINES-1) in order,
while the level stood still (state Menu, the hero in place, HUD and control panel hidden)
and before any boss bar; then play again, and a second after the last line the fight,
with MUSIC (a part of the music's path) playing. Exits non-zero with the first broken
expectation.
"""
import json
import sys


def main(trace, lines_count, music):
    frames = [json.loads(line) for line in open(trace)]
    talk = [f for f in frames if f.get("dialog") and f["dialog"]["running"]]
    assert talk, "no conversation ran"
    first, last = talk[0]["frame"], talk[-1]["frame"]
    assert [f["frame"] for f in talk] == list(range(first, last + 1)), "the conversation broke off"
    lines = [f["dialog"]["line"] for f in talk]
    assert sorted(set(lines)) == list(range(lines_count)) and lines == sorted(lines), ("lines", lines)
    assert all(f["state"] == "Menu" for f in talk), "the level went on during the talk"
    xs = {round(f["player"]["x"], 4) for f in talk}
    assert len(xs) == 1, ("the hero moved during the talk", sorted(xs))
    assert all("GUI" not in f["panels"] and not f["touchControls"] for f in talk), "HUD or controls showed"
    assert all("boss" not in f for f in frames if f["frame"] <= last), "the fight began before the talk ended"
    after = [f for f in frames if f["frame"] > last]
    assert after and after[0]["state"] == "Playing" and not after[0]["dialog"]["running"], after[:1]
    fight = next((f for f in after if "boss" in f), None)
    assert fight, "the fight never started"
    assert 55 <= fight["frame"] - last <= 65, ("the fight starts a second after the talk", last, fight["frame"])
    assert music in (fight["music"] or ""), ("the fight's music", fight["music"])
    print("ok: talk frames %d-%d through %d lines, fight from frame %d" % (first, last, lines_count, fight["frame"]))


if __name__ == "__main__":
    main(sys.argv[1], int(sys.argv[2]), sys.argv[3])
