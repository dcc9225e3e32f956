#!/usr/bin/env python3
"""Generates the creatures of the water and the chase levels: a spider on its thread, a bat,
a leaping fish and a small swimming fish, a hanging plant monster, a bobbing jelly, a
fireball, a fire spirit, a flame jet and a rolling boulder.

    python3 tools/art/creature_art.py [root]

writes under root (default: this repository)
    data/art/creatures/<kind>_<state>_<n>.svg       every frame
    data/art/creatures/creatures.sprites.json       the index (characters/<kind>/states/<state>)
    data/animations/creature_<kind>.controller.json the kinds that need a state machine

Drawn like the meadow (world_svg: the same ink outline and flat night palette), each with
a shape that reads at a glance: eight thin legs and a red hourglass, leathery wings, a big
underbite, a flower mouth on a vine, a glowing bell, a hot core inside a flame. Everything
that hurts carries warm red, orange or a pale sharp edge.

Frame contract: the pivot is the creature's centre, except the flame jet (its nozzle's
foot). The spider, bat and fire spirit face right; both fishes face left (the leaping fish
is turned by its attack direction); the fireball points up.
"""
import json
import math
import os
import re
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from world_svg import PAL, OUT, Doc, Path, line, ell, rrect  # noqa: E402

P = PAL
WEB = "#e8eef8"
SPIDER, SPIDER2 = "#4a3b6b", "#2e2547"
BAT, BAT2 = "#6b4f8f", "#48356a"
FISH, FISH2 = "#3fa3a0", "#2a706e"
PLANT, PLANT2 = "#4c9a3c", "#2f6a28"
PETAL = "#d8506e"
JELLY, JELLY2 = "#9fd7ff", "#5aa7dc"
FIRE, FIRE2, FIRE3 = "#ff7a2a", "#d8431f", "#ffd36b"


def eye(d, x, y, r, look=(1, 0), fill=None):
    d.fs(ell(x, y, r), fill or P["white"], 2)
    d.add(ell(x + look[0] * r * 0.35, y + look[1] * r * 0.35, r * 0.5), fill=OUT)
    d.add(ell(x + look[0] * r * 0.35 - r * 0.2, y + look[1] * r * 0.35 - r * 0.2, r * 0.15), fill=P["white"])


def flame_shape(cx, base, w, h, phase):
    """A tongue of flame standing on (cx, base), leaning with the phase."""
    lean = 0.12 * w * math.sin(phase)
    return (Path().M(cx - w / 2, base).C(cx - w / 2, base - h * 0.45, cx - w * 0.1 + lean, base - h * 0.6,
                                          cx + lean * 2, base - h)
            .C(cx + w * 0.15 + lean, base - h * 0.55, cx + w / 2, base - h * 0.45, cx + w / 2, base).Z())


# ---------------------------------------------------------------- kinds


def spider(k, dead=False):
    """64x64; legs tap in two poses; dead lies on its back, legs curled."""
    d = Doc(64, 64)
    cx, cy = 32, 34
    for side in (-1, 1):
        for i in range(4):
            a = math.radians(-60 + i * 38 + (6 if (i + k) % 2 else -6))
            kx, ky = cx + side * 16 * math.cos(a), cy - 10 * math.sin(a) - 6
            fx, fy = cx + side * 28 * math.cos(a * 0.6), cy + 12 + i * 2 - (3 if (i + k) % 2 else 0)
            if dead:
                fx, fy = cx + side * 10, cy - 18 + i * 3
            d.add(line([(cx + side * 6, cy), (kx, ky), (fx, fy)]), stroke=OUT, sw=4.5)
            d.add(line([(cx + side * 6, cy), (kx, ky), (fx, fy)]), stroke=SPIDER, sw=2)
    d.fs(ell(cx, cy + 6, 14, 12), SPIDER, 3)
    d.add(Path().M(cx - 3, cy + 2).L(cx + 3, cy + 2).L(cx, cy + 7).L(cx + 3, cy + 12).L(cx - 3, cy + 12)
          .L(cx, cy + 7).Z(), fill=P["red"])
    d.fs(ell(cx, cy - 8, 10, 9), SPIDER2, 3)
    if dead:
        for x in (cx - 4, cx + 4):
            d.add(line([(x - 2, cy - 10), (x + 2, cy - 6)]), stroke=P["white"], sw=2)
            d.add(line([(x + 2, cy - 10), (x - 2, cy - 6)]), stroke=P["white"], sw=2)
    else:
        eye(d, cx - 4, cy - 9, 3.2, (0, 1))
        eye(d, cx + 4, cy - 9, 3.2, (0, 1))
        d.add(line([(cx - 3, cy - 2), (cx - 1, cy + 1)]), stroke=P["paper"], sw=2)
        d.add(line([(cx + 3, cy - 2), (cx + 1, cy + 1)]), stroke=P["paper"], sw=2)
    d.add(line([(cx, 2), (cx, cy - 16)]), stroke=WEB, sw=1.5)
    return d


def bat(k):
    """96x64; four wing beats."""
    d = Doc(96, 64)
    cx, cy = 48, 34
    lift = (-16, -4, 10, -4)[k]
    for side in (-1, 1):
        tip = (cx + side * 44, cy + lift)
        wing = (Path().M(cx + side * 8, cy - 6).Q(cx + side * 26, cy - 16 + lift, tip[0], tip[1])
                .Q(cx + side * 36, cy + 6 + lift * 0.3, cx + side * 30, cy + 4 + lift * 0.5)
                .Q(cx + side * 24, cy + 10 + lift * 0.2, cx + side * 18, cy + 6)
                .Q(cx + side * 12, cy + 10, cx + side * 8, cy + 6).Z())
        d.fs(wing, BAT2, 3)
        d.add(line([(cx + side * 10, cy - 4), (cx + side * 30, cy + 4 + lift * 0.5)]), stroke=BAT, sw=2)
    d.fs(ell(cx, cy, 12, 13), BAT, 3)
    for side in (-1, 1):
        d.fs(Path().M(cx + side * 4, cy - 10).L(cx + side * 10, cy - 24).L(cx + side * 11, cy - 8).Z(), BAT, 2.5)
    eye(d, cx - 2, cy - 3, 3.5, (1, 0), P["gold3"])
    eye(d, cx + 6, cy - 3, 3.5, (1, 0), P["gold3"])
    d.add(Path().M(cx - 1, cy + 5).L(cx + 9, cy + 5), stroke=OUT, sw=2)
    for x in (cx + 1, cx + 6):
        d.add(Path().M(x, cy + 5).L(x + 1.5, cy + 9).L(x + 3, cy + 5).Z(), fill=P["white"])
    return d


def leapfish(k):
    """96x64 facing left: big head, an underbite of pale teeth, fins that flick."""
    d = Doc(96, 64)
    cy = 32
    flick = 4 if k else -4
    d.fs(Path().M(70, cy).L(92, cy - 16 + flick).L(86, cy).L(92, cy + 16 + flick).Z(), FISH2, 3)
    d.fs(Path().M(8, cy + 4).C(10, cy - 20, 44, cy - 26, 72, cy - 8).C(78, cy - 2, 78, cy + 4, 72, cy + 8)
         .C(48, cy + 24, 14, cy + 22, 8, cy + 4).Z(), FISH, 3.5)
    d.add(Path().M(20, cy + 12).C(36, cy + 20, 56, cy + 16, 70, cy + 6).C(52, cy + 12, 34, cy + 12, 20, cy + 12).Z(),
          fill=P["teal3"], op=0.6)
    d.fs(Path().M(40, cy - 16).L(50, cy - 30 + flick).L(58, cy - 13).Z(), FISH2, 2.5)
    d.add(Path().M(8, cy + 4).L(30, cy + 6), stroke=OUT, sw=2.5)
    for i in range(4):
        x = 11 + i * 5
        d.fs(Path().M(x, cy + 5).L(x + 2, cy - 2).L(x + 4, cy + 5).Z(), P["paper"], 1.5)
    eye(d, 26, cy - 8, 6, (-1, 0), P["gold3"])
    d.add(line([(20, cy - 16), (32, cy - 13)]), stroke=OUT, sw=3)
    for x in (46, 54, 62):
        d.add(Path().M(x, cy - 6).Q(x + 4, cy, x, cy + 6), stroke=FISH2, sw=2)
    return d


def fish(k):
    """64x40 facing left: a small striped swimmer."""
    d = Doc(64, 40)
    cy = 20
    t = 3 if k else -3
    d.fs(Path().M(46, cy).L(60, cy - 10 + t).L(56, cy).L(60, cy + 10 + t).Z(), P["gold2"], 2.5)
    d.fs(ell(28, cy, 20, 11), P["gold"], 3)
    for x in (26, 36):
        d.add(Path().M(x, cy - 10).Q(x + 4, cy, x, cy + 10), stroke=P["lantern2"], sw=3)
    eye(d, 15, cy - 3, 3.5, (-1, 0))
    d.add(line([(8, cy + 4), (13, cy + 4)]), stroke=OUT, sw=2)
    return d


def plant(k):
    """96x96: a flower head with a toothed mouth hanging on its vine, jaws opening and closing."""
    d = Doc(96, 96)
    cx, cy = 48, 50
    d.add(line([(cx, 0), (cx, cy - 26)]), stroke=OUT, sw=7)
    d.add(line([(cx, 0), (cx, cy - 26)]), stroke=PLANT2, sw=4)
    for side in (-1, 1):
        d.fs(Path().M(cx, 16).Q(cx + side * 20, 6, cx + side * 26, 20).Q(cx + side * 12, 24, cx, 16).Z(), PLANT, 2.5)
    for i in range(7):
        a = math.radians(90 + i * 360 / 7)
        px, py = cx + 28 * math.cos(a), cy + 28 * math.sin(a)
        d.fs(ell(px, py, 12, 12), PETAL, 2.5)
    d.fs(ell(cx, cy, 26), PLANT, 3.5)
    gape = 12 if k else 5
    mouth = Path().M(cx - 16, cy + 2).Q(cx, cy + 2 + gape * 2.2, cx + 16, cy + 2).Q(cx, cy + 2 - gape * 0.2, cx - 16,
                                                                                     cy + 2).Z()
    d.fs(mouth, P["red2"], 2.5)
    for i in range(4):
        x = cx - 12 + i * 8
        d.add(Path().M(x - 2.5, cy + 2).L(x, cy + 7).L(x + 2.5, cy + 2).Z(), fill=P["white"])
    eye(d, cx - 9, cy - 10, 5, (0, 1), P["gold3"])
    eye(d, cx + 9, cy - 10, 5, (0, 1), P["gold3"])
    d.add(line([(cx - 16, cy - 19), (cx - 4, cy - 15)]), stroke=OUT, sw=3)
    d.add(line([(cx + 16, cy - 19), (cx + 4, cy - 15)]), stroke=OUT, sw=3)
    return d


def jelly(k):
    """64x64: a glowing bell with trailing stingers."""
    d = Doc(64, 64)
    cx, top = 32, 10 + (2 if k else 0)
    d.add(ell(cx, top + 14, 28, 22), fill=JELLY, op=0.18)
    for i in range(5):
        x = cx - 16 + i * 8
        sway = 3 if (i + k) % 2 else -3
        d.add(Path().M(x, top + 22).Q(x + sway, top + 34, x - sway, top + 48 - 4 * k), stroke=JELLY2, sw=3)
    bell = Path().M(cx - 22, top + 24).C(cx - 24, top - 4, cx + 24, top - 4, cx + 22, top + 24).Q(cx, top + 18, cx - 22,
                                                                                                  top + 24).Z()
    d.fs(bell, JELLY, 3)
    d.add(ell(cx - 8, top + 8, 5, 3), fill=P["white"], op=0.7)
    eye(d, cx - 7, top + 14, 3, (0, 1), P["white"])
    eye(d, cx + 7, top + 14, 3, (0, 1), P["white"])
    return d


def fireball(k):
    """48x64 pointing up: a hot core with a tail of flame below it."""
    d = Doc(48, 64)
    cx = 24
    for w, h, c, off in ((34, 56, FIRE2, 0), (26, 44, FIRE, 1.3), (14, 28, FIRE3, 2.6)):
        tail = flame_shape(cx, 8, w, -h, k * 2.1 + off)
        d.add(tail, fill=c, stroke=OUT if c == FIRE2 else None, sw=2.5)
    d.fs(ell(cx, 18, 12), FIRE, 2.5)
    d.add(ell(cx, 18, 7), fill=FIRE3)
    d.add(ell(cx - 3, 15, 2.5), fill=P["white"])
    return d


def spirit(k):
    """64x64 facing right: a flame with a face and two little arms of fire."""
    d = Doc(64, 64)
    cx, base = 30, 58
    d.add(ell(cx, 38, 26, 24), fill=FIRE, op=0.15)
    d.fs(flame_shape(cx, base, 40, 52 + 3 * k, k * 2.0), FIRE2, 3)
    d.add(flame_shape(cx, base - 2, 30, 40 + 2 * k, k * 2.0 + 1), fill=FIRE)
    d.add(flame_shape(cx + 2, base - 4, 16, 24, k * 2.0 + 2), fill=FIRE3)
    for side in (-1, 1):
        d.add(Path().M(cx + side * 16, 40).Q(cx + side * 26, 36 - 3 * k, cx + side * 22, 28), stroke=FIRE2, sw=4)
    eye(d, cx + 2, 36, 4, (1, 0), P["gold3"])
    eye(d, cx + 12, 36, 4, (1, 0), P["gold3"])
    d.add(line([(cx - 2, 30), (cx + 6, 32)]), stroke=OUT, sw=2.5)
    d.add(Path().M(cx + 4, 46).Q(cx + 10, 50, cx + 16, 45), stroke=OUT, sw=2.5)
    return d


JET_H = 256


def flamejet(size):
    """64x256, pivot at the nozzle's foot; `size` 0 is the pilot light, 1 the full column."""
    d = Doc(64, JET_H)
    base = JET_H - 20
    if size > 0:
        h = 26 + (JET_H - 56) * size
        for w, c, off in ((44, FIRE2, 0), (32, FIRE, 0.7), (16, FIRE3, 1.4)):
            d.add(flame_shape(32, base, w * (0.7 + 0.3 * size), h * (1 - off * 0.15), size * 5 + off),
                  fill=c, stroke=OUT if c == FIRE2 else None, sw=3)
    else:
        d.add(flame_shape(32, base, 12, 16, 0), fill="#6fb6ff")
        d.add(flame_shape(32, base, 6, 9, 0), fill=P["white"])
    d.fs(rrect(10, base - 2, 44, 12, 3), P["stone2"], 3)
    d.fs(rrect(4, base + 8, 56, 12, 3), P["stone"], 3)
    for x in (14, 32, 50):
        d.add(ell(x, base + 14, 2), fill=P["stone2"])
    return d


def boulder():
    """160x160: a rolling boulder with an angry carved face, pivot in the middle."""
    d = Doc(160, 160)
    c = 80
    body = Path()
    for i in range(24):
        a = math.radians(i * 15)
        r = 72 + (4 if i % 3 == 0 else 0) - (3 if i % 5 == 0 else 0)
        x, y = c + r * math.cos(a), c + r * math.sin(a)
        body = body.M(x, y) if i == 0 else body.L(x, y)
    d.fs(body.Z(), P["stone"], 4)
    d.add(Path().M(30, 110).C(40, 140, 90, 150, 128, 120).C(96, 136, 56, 130, 30, 110).Z(), fill=P["stone2"])
    d.add(Path().M(44, 40).C(62, 26, 96, 24, 116, 38), stroke=P["stone3"], sw=5)
    for x, y, r in ((40, 70, 7), (118, 92, 9), (98, 124, 5)):
        d.add(ell(x, y, r), fill=P["stone2"])
    for side in (-1, 1):
        d.fs(ell(c + side * 22, 72, 12, 10), OUT, 2)
        d.add(ell(c + side * 22, 74, 5), fill=P["red"])
        d.add(line([(c + side * 40, 52), (c + side * 10, 62)]), stroke=OUT, sw=7)
    d.fs(Path().M(c - 30, 110).Q(c, 92, c + 30, 110).Q(c, 102, c - 30, 110).Z(), OUT, 2)
    for x in (c - 16, c, c + 16):
        d.add(Path().M(x - 5, 103).L(x, 110).L(x + 5, 103).Z(), fill=P["paper"])
    return d


KINDS = {
    # kind: (size, pivot, {state: (frames, fps, loop)})
    "spider": ((64, 64), (32, 32), {"idle": ([spider(0), spider(1)], 4, True), "die": ([spider(0, True)], 1, False)}),
    "bat": ((96, 64), (48, 32), {"fly": ([bat(k) for k in range(4)], 10, True)}),
    "leapfish": ((96, 64), (48, 32), {"idle": ([leapfish(0), leapfish(1)], 4, True)}),
    "fish": ((64, 40), (32, 20), {"swim": ([fish(0), fish(1)], 6, True)}),
    "plant": ((96, 96), (48, 48), {"idle": ([plant(0), plant(1)], 3, True)}),
    "jelly": ((64, 64), (32, 32), {"bob": ([jelly(0), jelly(1)], 3, True)}),
    "fireball": ((48, 64), (24, 18), {"burn": ([fireball(k) for k in range(3)], 12, True)}),
    "spirit": ((64, 64), (32, 36), {"float": ([spirit(k) for k in range(3)], 8, True)}),
    "flamejet": ((64, JET_H), (32, JET_H), {
        "idle": ([flamejet(0)], 1, True),
        "fire": ([flamejet(s) for s in (0.3, 0.7, 1, 0.95, 1, 0.95, 1, 0.6, 0.25)], 9, False)}),
    "boulder": ((160, 160), (80, 80), {"roll": ([boulder()], 1, False)}),
}

# ---------------------------------------------------------------- controllers

# The fireball's throw: up 4 units in 0.5 s and back down, then 1 s under the surface.
THROW_HEIGHT, THROW_TIME, THROW_REST = 4.0, 1.0, 1.0


def throw_keys(n=8):
    keys = []
    for i in range(n + 1):
        t = THROW_TIME * i / n
        u = 2 * t / THROW_TIME - 1
        keys.append([round(t, 4), [0, round(THROW_HEIGHT * (1 - u * u), 4)]])
    keys.append([THROW_TIME + THROW_REST, [0, 0]])
    return keys


def controllers():
    sprites = "art/creatures/creatures.sprites.json"
    return {
        # The jet fires on its trigger; Stopped at the end of the flames ends the danger.
        "flamejet": {
            "spriteSet": {"sprites": sprites, "character": "flamejet"},
            "parameters": [{"name": "fire", "type": "trigger"}],
            "defaultState": "idle",
            "anyState": [{"to": "fire", "conditions": [{"param": "fire"}]}],
            "states": [
                {"name": "idle", "clip": {"state": "idle"}},
                {"name": "fire", "clip": {"state": "fire", "events": [{"time": "end", "function": "Stopped"}]},
                 "transitions": [{"to": "idle", "exitTime": 1}]},
            ],
        },
        # The fireball's object stays put; its child "Ball" is thrown by the curve.
        "fireball": {
            "spriteSet": {"sprites": sprites, "character": "fireball"},
            "parameters": [],
            "defaultState": "throw",
            "anyState": [],
            "states": [
                {"name": "throw", "clip": {"state": "burn", "loop": True,
                                           "curves": [{"path": "Ball", "property": "position", "keys": throw_keys()}]}},
            ],
        },
    }


def controller_json(c):
    one = lambda v: json.dumps(v, separators=(", ", ": "))
    out = ["{", f'  "spriteSet": {one(c["spriteSet"])},', f'  "parameters": {one(c["parameters"])},',
           f'  "defaultState": {one(c["defaultState"])},', f'  "anyState": {one(c["anyState"])},', '  "states": [']
    out.append(",\n".join("    " + one(s) for s in c["states"]))
    out += ["  ]", "}"]
    return "\n".join(out) + "\n"


def main(root):
    data = os.path.join(root, "data")
    art = os.path.join(data, "art", "creatures")
    os.makedirs(art, exist_ok=True)
    index = {"pixelsPerUnit": 64, "characters": {}}
    for kind, ((w, h), pivot, states) in KINDS.items():
        entry = {}
        for state, (frames, fps, loop) in states.items():
            files = []
            for n, doc in enumerate(frames):
                rel = f"art/creatures/{kind}_{state}_{n}.svg"
                doc.save(os.path.join(data, rel))
                files.append(rel)
            entry[state] = {"frames": files, "fps": fps, "loop": loop, "size": [w, h], "pivot": list(pivot)}
        index["characters"][kind] = {"states": entry}
    with open(os.path.join(art, "creatures.sprites.json"), "w") as f:
        txt = json.dumps(index, indent=1)
        f.write(re.sub(r"\[\s+(-?[\d.]+),\s+(-?[\d.]+)\s+\]", r"[\1, \2]", txt) + "\n")
    os.makedirs(os.path.join(data, "animations"), exist_ok=True)
    for kind, c in controllers().items():
        with open(os.path.join(data, "animations", f"creature_{kind}.controller.json"), "w") as f:
            f.write(controller_json(c))
    print("creatures: %d kinds" % len(KINDS))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
