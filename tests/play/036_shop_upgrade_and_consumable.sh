#!/usr/bin/env bash
# The shop by taps, as a player would (1280x720 canvas), on a save with 1000 coins: a
# first run makes the save (the menu applies the first-run defaults), its balance is set,
# and a second run opens the shop from the title, buys the first sword step on the
# upgrades tab, a power dart and a god item on the items tab, and closes the shop. The
# trace's coins fall by each price at the frame of its tap; the save holds the upgrade,
# its power and the items.
source "$(dirname "$0")/lib.sh"
save_with_coins shop 1000
# Shop on the title, the upgrades tab, the sword's buy, the items tab, the power dart's
# and the god item's buy, then the shop's close.
cat > "$WORK/taps.json" <<'JSON'
[{"frame": 230, "tap": [640, 640]}, {"frame": 260, "tap": [940, 196]}, {"frame": 280, "tap": [535, 308]},
 {"frame": 300, "tap": [340, 196]}, {"frame": 320, "tap": [1095, 438]}, {"frame": 340, "tap": [535, 568]},
 {"frame": 360, "tap": [1190, 140]}]
JSON
run shop --frames 380 --input "$WORK/taps.json" --screenshot "$WORK/shop.png" --screenshot-frame 330
[ -s "$WORK/shop.png" ] || fail "no screenshot"
py "$WORK/shop.jsonl" "$WORK/save-shop/progress.db" <<'PY'
import json, sqlite3, sys
frames = {f["frame"]: f for f in map(json.loads, open(sys.argv[1]))}
errors = [(k, l["text"]) for k, f in frames.items() for l in f["log"] if l["level"] == "error"]
assert not errors, errors[:3]
assert frames[229]["menuPanel"] == "StartMenu", frames[229]["menuPanel"]
assert frames[231]["menuPanel"] == "Shop", frames[231]["menuPanel"]
# Each purchase shows in the trace on the frame after its tap, by exactly its price.
for tap, price in ((280, 150), (320, 30), (340, 50)):
    before, after = frames[tap - 1]["coins"], frames[tap + 1]["coins"]
    assert before - after == price, (tap, before, after)
assert frames[279]["coins"] == 1000 and frames[379]["coins"] == 1000 - 150 - 30 - 50, frames[379]["coins"]
assert frames[379]["menuPanel"] == "StartMenu", frames[379]["menuPanel"]
db = sqlite3.connect(sys.argv[2])
ints = dict(db.execute("select key, ivalue from settings"))
floats = dict(db.execute("select key, fvalue from settings"))
assert ints.get("Coins") == 770 and ints.get("sword") == 1, ints
assert floats.get("swordUpgradeItemPower") == 10, floats.get("swordUpgradeItemPower")
# The first-run defaults gave 0 power darts and 1 god item; one of each was bought.
assert ints.get("powerBullet") == 1 and ints.get("storeGod") == 2, ints
print("ok: coins", [frames[k]["coins"] for k in (279, 281, 321, 341)])
PY
