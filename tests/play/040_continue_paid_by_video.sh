#!/usr/bin/env bash
# Level 1 with no saved life and 50 coins (a continue costs 100): the hero dies in the first
# pit, and the continue offer stays open only because the level has its rewarded-video
# service. The scripted service answers each video as the case says:
#   watched  the video loads 200 frames after the tap (longer than the whole countdown)
#            and is watched to the end: 3 lives, the level goes on, the lives are kept.
#            The save holds a bought ad removal, which takes no video the player asks for.
#   skipped  the first video is skipped: nothing granted, the countdown stays stopped past
#            its end; a second tap on the video gets a watched one and the level goes on.
#   failed   no video can be loaded (said by nobody): the offer waits, the player gives up.
source "$(dirname "$0")/lib.sh"
VIDEO="800 448"
GIVE_UP="640 546"

seed probe 0 50;  pit_input probe
run probe --level 1 --frames 1200 --input "$WORK/probe.json"
OFFER=$(offer_frame "$WORK/probe.jsonl")
TAP=$((OFFER + 30))
AGAIN=$((OFFER + 200))

seed watched 0 50 RemoveAds 1
video_services watched '[{"load": "ok", "outcome": "complete", "frames": 200}]'
pit_input watched $TAP $VIDEO
run watched --level 1 --frames $((TAP + 400)) --input "$WORK/watched.json" --services "$WORK/services-watched.json"

seed skipped 0 50
video_services skipped '[{"load": "ok", "outcome": "skip"}]'
pit_input skipped $TAP $VIDEO $AGAIN $VIDEO
run skipped --level 1 --frames $((AGAIN + 150)) --input "$WORK/skipped.json" --services "$WORK/services-skipped.json"

seed failed 0 50
video_services failed '[{"load": "error", "code": 20001, "message": "no fill"}]'
pit_input failed $TAP $VIDEO $AGAIN $GIVE_UP
run failed --level 1 --frames $((AGAIN + 150)) --input "$WORK/failed.json" --services "$WORK/services-failed.json"

py "$WORK" "$OFFER" "$TAP" "$AGAIN" <<'PY'
import sys
from run_trace import frames, saved
work, offer, tap, again = sys.argv[1], *map(int, sys.argv[2:])
COMPLETE = "rewardVideoAd complete  on main thread: True"
SKIP = "rewardVideoAd skip  on main thread: True"

def said(t, text):
    return [n for n in sorted(t) if text in [l["text"] for l in t[n]["log"]]]

def waiting(name, t, first, last):
    """The offer stands open and the world stopped, no life granted, no game over."""
    for n in range(first, last + 1):
        f = t[n]
        assert (f["panels"], f["state"], f["timeScale"], f["lives"], f["coins"]) == (["SaveMe"], "Waiting", 0.0, 0, 50), \
            (name, n, f["panels"], f["state"], f["timeScale"], f["lives"])

def continued(name, t, rewarded_at):
    f = t[rewarded_at]
    assert (f["panels"], f["timeScale"], f["lives"], f["state"]) == ([], 1.0, 3, "Waiting"), (name, rewarded_at, f)
    assert t[rewarded_at + 89]["state"] == "Waiting" and t[rewarded_at + 91]["state"] == "Playing", (name, "1.5 s to play")
    end = t[max(t)]
    assert (end["state"], end["panels"], end["lives"], end["coins"]) == ("Playing", ["GUI"], 3, 50), \
        (name, "the granted lives are not spent by this continue", end)
    assert not end["player"]["dead"] and end["player"]["x"] < 10, (name, "back at the checkpoint", end["player"])
    assert saved(work, name)["Attempt"] == 1, saved(work, name)

t = frames(work, "watched")
assert t[offer]["panels"] == ["SaveMe"] and t[offer - 1]["panels"] == [], "the offer opens as in the probe"
done = said(t, COMPLETE)
assert len(done) == 1 and tap + 200 <= done[0] <= tap + 203, ("one video, once loaded", tap, done)
# Stopped for the whole wait, well past the 151 frames of the countdown.
assert done[0] - 1 > offer + 151
waiting("watched", t, offer, done[0] - 1)
continued("watched", t, done[0])
assert saved(work, "watched")["RemoveAds"] == 1

t = frames(work, "skipped")
skips, done = said(t, SKIP), said(t, COMPLETE)
assert len(skips) == 1 and tap < skips[0] < tap + 5, ("the first video is skipped", skips)
assert len(done) == 1 and again < done[0] < again + 5, ("the second is watched", done)
waiting("skipped", t, offer, again)
continued("skipped", t, done[0])

t = frames(work, "failed")
assert not said(t, COMPLETE) and not said(t, SKIP)
waiting("failed", t, offer, again - 1)
f = t[again]
assert (f["state"], f["timeScale"], f["lives"]) == ("Dead", 1.0, 0), ("given up: game over", f)
assert [n for n in sorted(t) if t[n]["panels"] == ["Gameover"]][0] == again + 120, "its panel 2 s later"
assert saved(work, "failed")["Attempt"] == 1
print("ok: offer at frame", offer)
PY
echo ok
