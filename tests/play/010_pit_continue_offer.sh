#!/usr/bin/env bash
# Level 1, the hero walks right from the end of the intro into the first pit, with the
# saved lives and coins of each case below, and the player taps the continue offer as a
# finger would (1280x720 canvas positions of the shipped panels):
#   life     6 lives            "复活" on the lives offer: one life spent, play again 1.5 s later
#   coins    0 lives, 150 coins  pay 100 coins on the countdown offer
#   giveup   0 lives, 100 coins  give up: game over, its panel 2 s later, retry reloads the level
#   timeout  0 lives, 100 coins  nothing tapped: the countdown forces the game over on frame 151
#   video    0 lives, 50 coins   the level's video service keeps the offer: coins disabled (a tap
#                                on them does nothing), the video not taken, so the countdown
#                                forces the game over (videos themselves: 040)
#   nooffer  0 lives, 50 coins   a copy of the level scene without the video service: no
#                                continue is affordable, straight to game over
# The hero dies on the same frame in every case (same input up to the death), so the
# timeout run, which taps nothing, tells the frame of the offer the taps are timed from.
source "$(dirname "$0")/lib.sh"

seed timeout 0 100
pit_input timeout
run timeout --level 1 --frames 1300 --input "$WORK/timeout.json"
OFFER=$(offer_frame "$WORK/timeout.jsonl")
TAP=$((OFFER + 30))
RETRY=$((TAP + 150))

seed life 6 100;    pit_input life $TAP 490 532;    run life --level 1 --frames $((TAP + 120)) --input "$WORK/life.json"
seed coins 0 150;   pit_input coins $TAP 480 448;   run coins --level 1 --frames $((TAP + 120)) --input "$WORK/coins.json"
seed giveup 0 100;  pit_input giveup $TAP 640 546 $RETRY 490 488
run giveup --level 1 --frames $((RETRY + 300)) --input "$WORK/giveup.json"
seed video 0 50;    pit_input video $TAP 480 448;   run video --level 1 --frames $((OFFER + 300)) --input "$WORK/video.json"
# The data as shipped, but the level scene places no rewarded-video service.
cp -r "$ROOT/data" "$WORK/data-noads"
py "$WORK/data-noads/scenes/Playing.json" <<'PY'
import json, sys
scene = json.load(open(sys.argv[1]))
kept = [o for o in scene["objects"] if o.get("prefab") != "prefabs/services/RewardAdService.json"]
assert len(kept) == len(scene["objects"]) - 1, "the level scene should place one video service"
scene["objects"] = kept
json.dump(scene, open(sys.argv[1], "w"))
PY
seed nooffer 0 50;  pit_input nooffer
MOONSTEP_DATA_DIR="$WORK/data-noads" run nooffer --level 1 --frames $((OFFER + 100)) --input "$WORK/nooffer.json"

py "$WORK" "$OFFER" "$TAP" "$RETRY" "$WALK_FROM" <<'PY'
import sys
import run_trace
work, offer, tap, retry, walk_from = sys.argv[1], *map(int, sys.argv[2:])
ASKED = "死亡后弹出UI 显示是否继续"

def load(name):
    # Death, the offer and the retry are information; nothing may warn or fail.
    return run_trace.frames(work, name)

def first(frames, after, holds):
    return next((n for n in sorted(frames) if n > after and holds(frames[n])), None)

def saved(name):
    return run_trace.saved(work, name)

def died(t):
    death = first(t, walk_from, lambda f: f["state"] in ("Waiting", "Dead"))
    assert death, "the hero did not die in the pit"
    assert t[death]["player"]["dead"], t[death]["player"]
    return death

def offered(name, t):
    death = died(t)
    assert offer - death == 60, (name, "the offer opens a second after the death", death, offer)
    assert ASKED in [l["text"] for l in t[offer]["log"]], (name, t[offer]["log"])
    for n in range(death, offer):
        assert t[n]["state"] == "Waiting" and t[n]["panels"] == [], (name, n, t[n]["state"], t[n]["panels"])
    for n in range(offer, min(tap, offer + 150)):
        assert (t[n]["panels"], t[n]["timeScale"], t[n]["state"]) == (["SaveMe"], 0.0, "Waiting"), (name, n)

def continued(name, t, lives, coins):
    offered(name, t)
    f = t[tap]
    assert (f["panels"], f["timeScale"], f["lives"], f["coins"]) == ([], 1.0, lives, coins), (name, f)
    assert t[tap + 89]["state"] == "Waiting" and t[tap + 91]["state"] == "Playing", (name, "1.5 s to play")
    end = t[max(t)]
    assert end["panels"] == ["GUI"] and end["state"] == "Playing", (name, end["panels"], end["state"])
    assert not end["player"]["dead"] and end["player"]["x"] < 10, (name, "back at the checkpoint", end["player"])
    assert saved(name)["Attempt"] == 1, saved(name)

def game_over(name, t, at, panel_at):
    assert t[at]["state"] == "Dead" and t[at]["timeScale"] == 1.0, (name, at, t[at]["state"])
    assert first(t, 0, lambda f: f["panels"] == ["Gameover"]) == panel_at, (name, "game-over panel 2 s later")
    assert saved(name)["Attempt"] == 1, (name, "no second attempt is counted", saved(name))

continued("life", load("life"), 5, 100)
continued("coins", load("coins"), 0, 50)

t = load("timeout")
offered("timeout", t)
assert t[offer + 150]["state"] == "Waiting" and t[offer + 150]["timeScale"] == 0.0, t[offer + 150]["state"]
game_over("timeout", t, offer + 151, offer + 151 + 120)

t = load("giveup")
offered("giveup", t)
game_over("giveup", t, tap, tap + 120)
assert t[retry]["panels"] == ["Gameover", "Loading"], t[retry]["panels"]
reload = first(t, retry, lambda f: f["state"] == "Menu")
assert reload and t[reload]["panels"] == ["Startmenu"], ("the level loads again", reload)
again = first(t, reload, lambda f: f["state"] == "Playing")
assert again == reload + 121 and t[again]["panels"] == ["GUI"], (reload, again)
assert (t[max(t)]["coins"], t[max(t)]["lives"]) == (100, 0), t[max(t)]

t = load("video")
offered("video", t)
f = t[tap + 1]
assert (f["panels"], f["coins"], f["state"]) == (["SaveMe"], 50, "Waiting"), ("coins too few: the button is off", f)
assert t[offer + 150]["state"] == "Waiting", "the video choice keeps the countdown running"
game_over("video", t, offer + 151, offer + 151 + 120)

t = load("nooffer")
death = died(t)
assert t[death]["state"] == "Dead", t[death]["state"]
assert not [n for n in t if "SaveMe" in t[n]["panels"]], "no offer without a way to pay"
game_over("nooffer", t, death, death + 120)
print("ok: offer at frame", offer)
PY
echo ok
