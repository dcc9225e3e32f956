#!/usr/bin/env bash
# Level 1, the hero walks right from the end of the intro into the first pit, with the
# saved lives and coins of each case below, and the player taps the continue offer as a
# finger would (1280x720 canvas positions of the shipped panels):
#   life     6 lives            "复活" on the lives offer: one life spent, play again 1.5 s later
#   coins    0 lives, 150 coins  pay 100 coins on the countdown offer
#   giveup   0 lives, 100 coins  give up: game over, its panel 2 s later, retry reloads the level
#   timeout  0 lives, 100 coins  nothing tapped: the countdown forces the game over on frame 151
#   nooffer  0 lives, 50 coins   no continue is affordable: straight to game over
# The hero dies on the same frame in every case (same input up to the death), so the
# timeout run, which taps nothing, tells the frame of the offer the taps are timed from.
source "$(dirname "$0")/lib.sh"
WALK_FROM=130

# seed NAME LIVES COINS: the save folder of run NAME holds those (first-run defaults done).
seed() {
  run "$1" --level 1 --frames 1
  py "$WORK/save-$1/progress.db" "$2" "$3" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
for key, value in (("isSetDefaultValue", 1), ("SaveLives", int(sys.argv[2])), ("Coins", int(sys.argv[3]))):
    db.execute("insert or replace into settings(key, type, ivalue) values(?, 1, ?)", (key, value))
db.commit()
PY
}
# script NAME [FRAME X Y]...: hold right from WALK_FROM, let go when the offer is up, tap.
script() {
  local name="$1"; shift
  { echo "[{\"frame\": $WALK_FROM, \"control\": \"<Keyboard>/d\", \"phase\": \"down\"}"
    [ -n "${OFFER:-}" ] && echo ",{\"frame\": $OFFER, \"control\": \"<Keyboard>/d\", \"phase\": \"up\"}"
    while [ $# -gt 0 ]; do echo ",{\"frame\": $1, \"tap\": [$2, $3]}"; shift 3; done
    echo "]"; } > "$WORK/$name.json"
}

seed timeout 0 100
script timeout
run timeout --level 1 --frames 1300 --input "$WORK/timeout.json"
OFFER=$(py "$WORK/timeout.jsonl" <<'PY'
import json, sys
frames = [json.loads(l) for l in open(sys.argv[1])]
offer = next((f["frame"] for f in frames if f["panels"] == ["SaveMe"]), None)
assert offer, "the hero never reached the continue offer: " + str(frames[-1]["player"])
print(offer)
PY
)
TAP=$((OFFER + 30))
RETRY=$((TAP + 150))

seed life 6 100;    script life $TAP 490 532;    run life --level 1 --frames $((TAP + 120)) --input "$WORK/life.json"
seed coins 0 150;   script coins $TAP 480 448;   run coins --level 1 --frames $((TAP + 120)) --input "$WORK/coins.json"
seed giveup 0 100;  script giveup $TAP 640 546 $RETRY 490 488
run giveup --level 1 --frames $((RETRY + 300)) --input "$WORK/giveup.json"
seed nooffer 0 50;  script nooffer;              run nooffer --level 1 --frames $((OFFER + 100)) --input "$WORK/nooffer.json"

py "$WORK" "$OFFER" "$TAP" "$RETRY" "$WALK_FROM" <<'PY'
import json, sqlite3, sys
work, offer, tap, retry, walk_from = sys.argv[1], *map(int, sys.argv[2:])
ASKED = "死亡后弹出UI 显示是否继续"

def load(name):
    frames = [json.loads(l) for l in open("%s/%s.jsonl" % (work, name))]
    for f in frames:
        # Death, the offer and the retry are information; nothing may warn or fail.
        bad = [l for l in f["log"] if l["level"] != "info"]
        assert not bad, (name, f["frame"], bad)
    return {f["frame"]: f for f in frames}

def first(frames, after, holds):
    return next((n for n in sorted(frames) if n > after and holds(frames[n])), None)

def saved(name):
    db = sqlite3.connect("%s/save-%s/progress.db" % (work, name))
    return dict(db.execute("select key, ivalue from settings"))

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

t = load("nooffer")
death = died(t)
assert t[death]["state"] == "Dead", t[death]["state"]
assert not [n for n in t if "SaveMe" in t[n]["panels"]], "no offer without a way to pay"
game_over("nooffer", t, death, death + 120)
print("ok: offer at frame", offer)
PY
echo ok
