#!/usr/bin/env python3
"""Generates the effect sprites that go with the hero's moves, and their index.

    python3 tools/art/hero_effects.py [root]

writes data/art/effects/<effect>_<n>.svg and data/art/effects/effects.sprites.json under root
(default: this repository).
Pivots are the canvas centre, except ground effects (dust, puffs, the respawn flash),
which sit on the ground line like the hero does.
"""

import json
import math
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from hero_svg import (  # noqa: E402
    compact_json,
    INK,
    along,
    blob,
    circle,
    document,
    ellipse,
    ellipse_ring,
    fmt,
    mix,
    poly,
    ring,
    sparkle,
    star,
    stroke,
)

WHITE = "#ffffff"
MAGIC = "#4fd6c8"
MAGIC_LIGHT = "#c9fff6"
GOLD = "#ffd23f"
ORANGE = "#ffb347"
RED = "#e04848"
RED_D = "#a8323c"
DUST, DUST_D = "#ebe5d6", "#bdb5a3"
SMOKE, SMOKE_D = "#8d93a8", "#5f6479"
STEEL, STEEL_D = "#c9d0de", "#8d93a8"


def puffs(circles, light, shade, opacity=None, ow=2.2):
    """Overlapping round puffs merged under one outline, each lit from the top left."""
    out = [circle(c, r + ow / 2, INK, opacity=opacity) for c, r in circles]
    out += [circle(c, r - ow / 2, shade, opacity=opacity) for c, r in circles]
    out += [circle((c[0] - r * 0.18, c[1] - r * 0.2), r * 0.68, light, opacity=opacity) for c, r in circles]
    return out


# ---------------------------------------------------------------- ground effects


def jump_dust():
    frames = []
    for i in range(4):
        t = i / 3
        r = [3.5, 5.0, 5.5, 3.5][i]
        op = [1.0, 1.0, 0.8, 0.55][i]
        spread = 5 + 17 * t
        cs = []
        for side in (-1, 1):
            x = 32 + side * spread
            cs += [((x, 27.0 - 3 * t), r), ((x - side * r * 0.9, 28.5 - 2 * t), r * 0.8),
                   ((x + side * r * 0.8, 25.5 - 5 * t), r * 0.65)]
        if i == 0:
            cs.append(((32.0, 27.5), 4.0))
        frames.append(puffs(cs, DUST, DUST_D, op))
    return frames


def land_puff():
    frames = []
    for i in range(4):
        op = [1.0, 1.0, 0.8, 0.5][i]
        cs = []
        if i == 0:
            cs = [((48.0 + dx, 26.0 + abs(dx) * 0.05), 5.5 - abs(dx) * 0.06) for dx in (-18, -9, 0, 9, 18)]
        else:
            d = [0, 20, 31, 39][i]
            r = [0, 7.0, 6.5, 4.0][i]
            for side in (-1, 1):
                x = 48 + side * d
                cs += [((x, 30.0 - r), r), ((x - side * r, 30.0 - r * 0.7), r * 0.7),
                       ((x + side * r * 0.9, 30.0 - r * 0.55), r * 0.55)]
        frames.append(puffs(cs, DUST, DUST_D, op))
    return frames


def respawn_flash():
    frames = []
    g = 120.0

    def column(w, op):
        x0 = 64 - w / 2
        return [
            f'<rect x="{fmt(x0 - 5)}" y="0" width="{fmt(w + 10)}" height="{fmt(g)}" fill="{MAGIC}" opacity="{fmt(op * 0.35)}"/>',
            f'<rect x="{fmt(x0)}" y="0" width="{fmt(w)}" height="{fmt(g)}" fill="{MAGIC_LIGHT}" opacity="{fmt(op * 0.85)}"/>',
        ]

    frames.append(column(4.0, 1.0) + [ellipse((64.0, g), 14.0, 3.5, MAGIC_LIGHT, opacity=0.9),
                                      sparkle((64.0, 80.0), 16.0, WHITE), circle((64.0, 80.0), 6.0, WHITE)])
    frames.append(column(34.0, 0.85) + [ellipse((64.0, g), 32.0, 6.0, MAGIC_LIGHT, opacity=0.8),
                                        sparkle((40.0, 60.0), 6.0, WHITE), sparkle((90.0, 44.0), 5.0, WHITE, rot=20),
                                        sparkle((86.0, 96.0), 4.0, WHITE)])
    frames.append(column(14.0, 0.45)
                  + [ellipse_ring((64.0, g), 42.0, 7.0, MAGIC_LIGHT, 3.0),
                     sparkle((34.0, 50.0), 5.0, MAGIC_LIGHT), sparkle((96.0, 62.0), 5.5, MAGIC_LIGHT, rot=30),
                     sparkle((28.0, 98.0), 3.5, WHITE), sparkle((100.0, 104.0), 4.0, WHITE)])
    frames.append([ellipse_ring((64.0, g), 48.0, 8.0, MAGIC_LIGHT, 1.6, 0.45),
                   sparkle((30.0, 36.0), 3.5, MAGIC_LIGHT, 0.7), sparkle((100.0, 44.0), 4.0, MAGIC_LIGHT, 0.7, 30),
                   sparkle((20.0, 90.0), 3.0, WHITE, 0.6), sparkle((108.0, 92.0), 3.0, WHITE, 0.6)])
    return frames


# ---------------------------------------------------------------- hits


def hit_spark():
    c = (24.0, 24.0)
    return [
        [circle(c, 9.0, GOLD, opacity=0.5), sparkle(c, 12.0, WHITE), circle(c, 4.5, WHITE)],
        [poly(star(c, 21.0, 8.0, 8, 22.5), ORANGE, ow=0, opacity=0.9), poly(star(c, 16.0, 6.5, 8), GOLD, ow=0),
         sparkle(c, 11.0, WHITE), circle(c, 4.0, WHITE)],
        [ring(c, 15.0, WHITE, 3.0, 0.85)]
        + [stroke([along(c, a, 17.0), along(c, a, 22.0)], 2.6, GOLD) for a in (0, 90, 180, 270)]
        + [stroke([along(c, a, 12.0), along(c, a, 16.0)], 2.0, WHITE, 0.8) for a in (45, 135, 225, 315)],
        [sparkle(along(c, a, 18.0), 3.5, GOLD, 0.75, a) for a in (20, 110, 200, 290)]
        + [ring(c, 19.0, WHITE, 1.4, 0.35)],
    ]


def drop(c, r, towards, stretch):
    """A teardrop flying away from `towards`, its tail drawn out back toward it."""
    back = math.degrees(math.atan2(towards[0] - c[0], towards[1] - c[1]))
    out = []
    for k in range(20):
        t = k * 360 / 20
        pull = max(0.0, math.cos(math.radians(t))) ** 4
        out.append(along(c, back + t, r * (1 + (stretch - 1) * pull)))
    return out


def hit_splash():
    c = (24.0, 24.0)
    frames = []
    splat = blob(c, 7.0, 5, 0.18)
    frames.append([poly(splat, RED, INK, 2.0), circle((22.0, 22.0), 2.8, mix(RED, WHITE, 0.35)),
                   *[poly(drop(along(c, a, 11.0), 2.8, c, 1.6), RED, INK, 1.8) for a in (30, 110, 200, 290)]])
    f1 = [poly(blob(c, 4.0, 6, 0.15), RED_D, INK, 1.8)]
    for k, a in enumerate((20, 80, 140, 205, 260, 320)):
        d = 14.0 + (k % 2) * 3
        p = along(c, a, d)
        f1.append(poly(drop(p, 3.2 - (k % 2) * 0.6, c, 1.7), RED, INK, 1.8))
        f1.append(circle((p[0] - 0.8, p[1] - 0.8), 0.9, WHITE, opacity=0.8))
    frames.append(f1)
    f2 = []
    for k, a in enumerate((35, 95, 155, 220, 275, 335)):
        p = along(c, a, 19.0 + (k % 3))
        f2.append(poly(drop(p, 2.2, c, 1.5), RED_D, INK, 1.6, opacity=0.7))
    frames.append(f2)
    return frames


def shield_spark():
    c = (24.0, 24.0)
    return [
        [circle(c, 10.0, MAGIC, opacity=0.3), ring(c, 8.0, MAGIC_LIGHT, 3.0), sparkle(c, 10.0, WHITE)],
        [ring(c, 15.0, MAGIC, 4.0, 0.45), ring(c, 15.0, MAGIC_LIGHT, 2.0, 0.9)]
        + [sparkle(along(c, a, 18.0), 3.5, MAGIC_LIGHT, None, a) for a in range(0, 360, 60)],
        [ring(c, 20.0, MAGIC_LIGHT, 1.4, 0.4)]
        + [sparkle(along(c, a, 21.0), 2.4, MAGIC_LIGHT, 0.7, a) for a in range(30, 390, 60)],
    ]


# ---------------------------------------------------------------- thrown


def shuriken(c, r, rot, light, shade, ink=INK, ow=2.0, hub=MAGIC):
    """A four-bladed throwing star; each blade is lit on one side."""
    pts_ = star(c, r, r * 0.36, 4, rot)
    out = [poly(pts_, light, ink, ow)]
    for k in range(4):
        tip = pts_[2 * k]
        notch = pts_[2 * k + 1]
        out.append(poly([c, tip, notch], shade, ow=0))
    out.append(circle(c, r * 0.3, hub, ink, 1.6))
    out.append(circle(c, r * 0.11, ink))
    return out


def dart():
    # Two poses 45 degrees apart read as a spin at flight speed.
    return [shuriken((12.0, 12.0), 10.0, 45.0 * i, STEEL, STEEL_D) for i in range(2)]


def power_dart():
    c = (20.0, 20.0)
    frames = []
    for i in range(2):
        g = [circle(c, 19.0 + i, MAGIC, opacity=0.16), circle(c, 15.0 + i, MAGIC, opacity=0.22)]
        frames.append(g + shuriken(c, 13.0, 45.0 * i, MAGIC_LIGHT, MAGIC, ink="#1f5f5a", hub=WHITE)
                      + [sparkle(along(c, 45 + 90 * i, 15.0), 3.0 + i, WHITE)])
    return frames


def skill_shot():
    """The skill's blast: a magic orb with a comet tail, pulsing over three frames (flies to +x)."""
    c = (44.0, 24.0)
    frames = []
    for i in range(3):
        pulse = (0.0, 1.5, 0.75)[i]
        tail = [ellipse((c[0] - 20.0 - 2 * k, c[1]), 16.0 - 4 * k, 7.0 - 1.8 * k, MAGIC, opacity=0.3 - 0.08 * k)
                for k in range(3)]
        glow = [circle(c, 20.0 + pulse, MAGIC, opacity=0.18), circle(c, 15.0 + pulse, MAGIC, opacity=0.3)]
        core = [circle(c, 11.0, MAGIC_LIGHT, "#1f5f5a", 2.0), circle((c[0] - 3.0, c[1] - 3.0), 5.0, WHITE)]
        sparks = [sparkle(along(c, 60 + 120 * k + 40 * i, 17.0), 2.5 + (k == i), WHITE) for k in range(3)]
        frames.append(tail + glow + core + sparks)
    return frames


# ---------------------------------------------------------------- big effects


def cloud(c, r, phase=0.0):
    """One smoke cloud: a big puff with two smaller ones on its shoulders."""
    dx = math.cos(phase) * r * 0.7
    return [(c, r), ((c[0] - r * 0.75, c[1] + r * 0.3 + dx * 0.1), r * 0.7), ((c[0] + r * 0.75, c[1] + r * 0.35), r * 0.65)]


def explosion():
    c = (64.0, 66.0)
    smoke = lambda clouds, op=None: puffs([p for cl in clouds for p in cl], SMOKE, SMOKE_D, op, 2.4)
    fire = lambda r, k, ph: [poly(blob(c, r, k, 0.12, ph), RED, INK, 2.6),
                             poly(blob(c, r * 0.77, k - 2, 0.1, ph + 1.0), ORANGE, ow=0),
                             poly(blob((c[0] - 2, c[1] - 2), r * 0.48, 5, 0.12, ph), GOLD, ow=0)]
    frames = [
        [circle(c, 22.0, GOLD, opacity=0.35), poly(star(c, 26.0, 9.0, 8, 10), WHITE, ow=0),
         circle(c, 12.0, WHITE), circle(c, 16.0, GOLD, opacity=0.5)],
        fire(30.0, 9, 0.0) + [circle((60.0, 61.0), 6.0, WHITE)],
        smoke([cloud((44.0, 40.0), 10.0), cloud((86.0, 38.0), 9.0)]) + fire(40.0, 10, 0.3)
        + [circle((59.0, 60.0), 7.0, WHITE, opacity=0.9)],
        smoke([cloud((64.0 + 30 * math.sin(a), 60.0 - 26 * math.cos(a)), 11.0, a) for a in (-2.2, -1.1, 0.0, 1.1, 2.2)])
        + fire(24.0, 7, 0.7) + [sparkle(along(c, a, 50.0), 4.0, GOLD, None, a) for a in (40, 150, 260)],
        smoke([cloud((64.0 + 34 * math.sin(a), 50.0 - 24 * math.cos(a)), 13.0, a) for a in (-2.0, -0.9, 0.2, 1.3)]
              + [cloud((62.0, 62.0), 12.0)])
        + [poly(blob((64.0, 74.0), 6.0, 6, 0.07), ORANGE, INK, 2.0)]
        + [sparkle(along(c, a, 56.0), 3.0, ORANGE, 0.8, a) for a in (70, 190, 300)],
        smoke([cloud((64.0 + 38 * math.sin(a), 40.0 - 20 * math.cos(a)), 10.0, a) for a in (-1.9, -0.6, 0.7, 1.9)], 0.5),
    ]
    return frames


def coin_sparkle():
    c = (16.0, 16.0)
    return [
        [sparkle(c, 6.0, WHITE), circle(c, 2.0, GOLD)],
        [sparkle(c, 14.0, GOLD), sparkle(c, 8.0, WHITE), sparkle((26.0, 7.0), 3.5, WHITE)],
        [sparkle(c, 10.0, GOLD, None, 45), sparkle(c, 5.0, WHITE, None, 45), sparkle((6.0, 25.0), 3.0, GOLD)],
        [sparkle(c, 4.0, GOLD, 0.6), sparkle((25.0, 24.0), 2.5, WHITE, 0.6)],
    ]


# ---------------------------------------------------------------- index

EFFECTS = [
    # name, builder, (w, h), pivot, fps, loop
    ("jump_dust", jump_dust, (64, 32), (32, 30), 14, False),
    ("land_puff", land_puff, (96, 32), (48, 30), 14, False),
    ("hit_spark", hit_spark, (48, 48), None, 20, False),
    ("dart", dart, (24, 24), None, 16, True),
    ("power_dart", power_dart, (40, 40), None, 12, True),
    ("skill_shot", skill_shot, (72, 48), None, 12, True),
    ("shield_spark", shield_spark, (48, 48), None, 16, False),
    ("respawn_flash", respawn_flash, (128, 128), (64, 120), 12, False),
    ("explosion", explosion, (128, 128), None, 14, False),
    ("hit_splash", hit_splash, (48, 48), None, 16, False),
    ("coin_sparkle", coin_sparkle, (32, 32), None, 12, False),
]


def main(root):
    out_dir = os.path.join(root, "data", "art", "effects")
    os.makedirs(out_dir, exist_ok=True)
    index = {"effects": {}}
    for name, build, (w, h), pivot, fps, loop in EFFECTS:
        files = []
        for n, body in enumerate(build()):
            rel = f"art/effects/{name}_{n}.svg"
            with open(os.path.join(root, "data", rel), "w") as f:
                f.write(document(w, h, body))
            files.append(rel)
        index["effects"][name] = dict(
            frames=files, fps=fps, loop=loop, size=[w, h], pivot=list(pivot or (w // 2, h // 2)))
    with open(os.path.join(out_dir, "effects.sprites.json"), "w") as f:
        f.write(compact_json(index))


if __name__ == "__main__":
    # The optional argument is the folder whose data/ receives the files (default: this repo).
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
