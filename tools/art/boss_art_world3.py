#!/usr/bin/env python3
"""Generates the two bosses of the third world: the Cairn Giant, a hill of mossy stone that
hurls boulders, and the Night Roc, a great moon-feathered bird that swoops from the peaks.

    python3 tools/art/boss_art_world3.py [root]

writes data/art/bosses/world3/*.svg and data/art/bosses/world3/world3.sprites.json under
root (default: this repository).

Frame contract: both face LEFT (the fight mirrors them by a negative x scale when they turn
right). The giant: 320x320 canvas, feet on y = 304, pivot (160, 304), about four tiles tall.
The roc: 320x256 canvas, pivot (160, 244) at its talons (the point it swoops to), some four
and a half tiles from wing tip to wing tip. Drawn with the hero's vocabulary (hero_svg.py):
the same outline ink, one shade per colour, no gradients.
"""

import math
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from hero_svg import (  # noqa: E402
    INK,
    add,
    along,
    blob,
    circle,
    compact_json,
    document,
    ellipse,
    fmt,
    group,
    limb,
    mix,
    poly,
    sparkle,
    star,
    stroke,
)
from hero_art import tinted  # noqa: E402  the hurt flash pulls the palette the hero's way

OW = 3.0
WHITE = "#ffffff"
GOLD = "#ffd23f"

GIANT = dict(
    rock="#7c8194", rock_d="#595d70", rock_l="#a3a8ba",
    moss="#5f9a5a", moss_d="#42703f",
    eye="#7ff0e0", eye_hot="#e9fffb",
    boulder="#8d7f6e", boulder_d="#655a4d", boulder_l="#b3a592",
    ink=INK,
)
ROC = dict(
    feather="#33406e", feather_d="#232c50", feather_l="#4f5f98",
    belly="#c9cfe8", belly_d="#9aa2c4",
    beak="#f2c14e", beak_d="#c4922b",
    talon="#f4f1e4",
    eye="#ff8f5a", eye_hot="#fff0c0",
    moon="#e9f0ff",
    ink=INK,
)


# ---------------------------------------------------------------- the Cairn Giant

G_SIZE = 320
G_PIVOT = (160, 304)

G_STAND = dict(lean=0.0, crouch=0.0, arm_n=(20.0, 10.0), arm_f=(-10.0, 0.0), eyes="glow", jaw=0.0, held=None,
               front=(), xform=None, tint=None)


def g_arm(shoulder, angles, pal, near):
    elbow = along(shoulder, angles[0], 58.0)
    hand = along(elbow, angles[1], 52.0)
    col = pal["rock"] if near else pal["rock_d"]
    out = limb([shoulder, elbow, hand], 34.0, col, pal["ink"], OW)
    out.append(circle(hand, 24.0, pal["rock_l"] if near else pal["rock"], pal["ink"], OW))
    out.append(stroke([add(hand, (-10.0, -6.0)), add(hand, (-2.0, -14.0))], 3.0, pal["rock_d"]))
    return out, hand


def g_boulder(c, r, pal, rot=0.0):
    shape = blob(c, r, 5, 0.08, math.radians(rot))
    return [poly(shape, pal["boulder"], pal["ink"], OW),
            poly(blob(add(c, (-r * 0.25, -r * 0.3)), r * 0.35, 4, 0.1, math.radians(rot)), pal["boulder_l"], ow=0),
            stroke([add(c, (r * 0.1, r * 0.1)), add(c, (r * 0.45, r * 0.35))], 3.0, pal["boulder_d"])]


def giant(p, pal):
    hip_y = 236.0 + p["crouch"]
    body = []
    # Legs: short stone pillars, feet on the ground line.
    for hx, fx, col in ((182.0, 196.0, pal["rock_d"]), (138.0, 124.0, pal["rock"])):
        knee = ((hx + fx) / 2 - 6.0, (hip_y + 300.0) / 2 + p["crouch"] * 0.3)
        body += limb([(hx, hip_y), knee, (fx, 292.0)], 40.0, col, pal["ink"], OW)
        body.append(ellipse((fx - 6.0, 296.0), 30.0, 10.0, pal["rock_d"], pal["ink"], OW))
    rot = f"rotate({fmt(-p['lean'])} 160 {fmt(hip_y)})"
    top = []
    shoulder_f = (204.0, hip_y - 104.0)
    shoulder_n = (118.0, hip_y - 100.0)
    far, far_hand = g_arm(shoulder_f, p["arm_f"], pal, False)
    top += far
    # The torso: a heap of stone with moss on its shoulders.
    torso_c = (162.0, hip_y - 66.0)
    top.append(poly(blob(torso_c, 76.0, 6, 0.05, 0.4), pal["rock"], pal["ink"], OW))
    top.append(poly(blob(add(torso_c, (-14.0, 18.0)), 40.0, 5, 0.07, 1.0), pal["rock_l"], ow=0))
    top.append(poly(blob(add(torso_c, (6.0, -58.0)), 44.0, 7, 0.12, 0.2), pal["moss"], pal["ink"], OW))
    top.append(poly(blob(add(torso_c, (20.0, -66.0)), 18.0, 5, 0.15, 0.7), pal["moss_d"], ow=0))
    for a, b in (((150.0, 8.0), (168.0, 30.0)), ((190.0, -10.0), (204.0, 12.0)), ((130.0, 40.0), (146.0, 52.0))):
        top.append(stroke([add(torso_c, (a[0] - 160.0, a[1])), add(torso_c, (b[0] - 160.0, b[1]))], 3.0,
                          pal["rock_d"]))
    # The head sits low and forward (left), under a heavy brow.
    head_c = add(torso_c, (-70.0, -66.0))
    top.append(poly(blob(head_c, 34.0, 5, 0.06, 0.9), pal["rock"], pal["ink"], OW))
    jaw = p["jaw"]
    top.append(poly([add(head_c, (-30.0, 8.0)), add(head_c, (14.0, 10.0)), add(head_c, (12.0, 26.0 + jaw * 14)),
                     add(head_c, (-24.0, 24.0 + jaw * 14))], pal["rock_d"], pal["ink"], OW))
    if jaw > 0.2:
        top.append(poly([add(head_c, (-22.0, 14.0)), add(head_c, (8.0, 15.0)), add(head_c, (6.0, 14.0 + jaw * 12)),
                         add(head_c, (-20.0, 14.0 + jaw * 12))], "#2a2438", ow=0))
    top.append(poly([add(head_c, (-38.0, -12.0)), add(head_c, (16.0, -16.0)), add(head_c, (10.0, -4.0)),
                     add(head_c, (-34.0, -2.0))], pal["rock_d"], pal["ink"], OW))
    eyes = p["eyes"]
    for ex in (-22.0, -2.0):
        e = add(head_c, (ex, 2.0))
        if eyes in ("glow", "hot"):
            top.append(circle(e, 6.5, pal["eye_hot"] if eyes == "hot" else pal["eye"], pal["ink"], 2.0))
            if eyes == "hot":
                top.append(sparkle(add(e, (-2.0, -8.0)), 6.0, pal["eye_hot"], 0.8))
        elif eyes == "hurt":
            top.append(stroke([add(e, (-6.0, -5.0)), add(e, (5.0, 4.0))], 3.0, pal["ink"]))
            top.append(stroke([add(e, (-6.0, 4.0)), add(e, (5.0, -5.0))], 3.0, pal["ink"]))
        else:  # dead: dark, shut
            top.append(stroke([add(e, (-6.0, 0.0)), add(e, (6.0, 0.0))], 3.0, pal["ink"]))
    near, near_hand = g_arm(shoulder_n, p["arm_n"], pal, True)
    top += near
    if p["held"]:
        top += g_boulder(add(near_hand, (0.0, -20.0)), 28.0, pal, 20.0)
    body += group(top, rot)
    return finish(body, p)


def finish(body, p):
    """The pose's effects over the figure, and its whole-frame transform."""
    body = body + list(p["front"])
    return group(body, p["xform"]) if p["xform"] else body


def render(draw, defaults, pal, w, h):
    """A frame builder: the pose over its defaults, the hurt flash pulling the palette white."""
    def build(pose):
        p = dict(defaults, **pose)
        return document(w, h, draw(p, pal if p["tint"] is None else tinted(pal, WHITE, p["tint"], 0.0)))
    return build


def dust(cx, spread, opacity=0.7):
    return [circle((cx + dx, 298.0 - abs(dx) * 0.2), r, "#d8d2c4", opacity=opacity)
            for dx, r in ((-spread, 9.0), (-spread * 0.4, 12.0), (spread * 0.3, 10.0), (spread, 8.0))]


def giant_idle():
    frames = []
    for i in range(4):
        b = (1 - math.cos(i / 4 * 2 * math.pi)) / 2
        frames.append(dict(crouch=b * 3, lean=b * 2, arm_n=(12.0 + b * 4, 4.0 + b * 6), arm_f=(-14.0 - b * 3, -6.0),
                           eyes="glow"))
    return frames


def giant_throw():
    # Scoops a boulder from the ground, heaves it overhead and hurls it forward (left);
    # frame 2 lets go (ThrowStone).
    fling = [stroke([(96.0 - k * 20, 96.0 + k * 10), (60.0 - k * 20, 102.0 + k * 10)], 5.0, WHITE, 0.6 - k * 0.18)
             for k in range(3)]
    return [
        dict(crouch=14.0, lean=18.0, arm_n=(-10.0, -20.0), arm_f=(-30.0, -30.0), held="stone",
             front=dust(110.0, 26.0)),
        dict(crouch=2.0, lean=-12.0, arm_n=(165.0, 110.0), arm_f=(-40.0, -60.0), held="stone", eyes="hot"),
        dict(crouch=6.0, lean=16.0, arm_n=(-100.0, -80.0), arm_f=(40.0, 30.0), eyes="hot", jaw=0.8, front=fling),
        dict(crouch=4.0, lean=10.0, arm_n=(-50.0, -30.0), arm_f=(10.0, 0.0)),
    ]


def giant_hurt():
    chips = [poly(star((150.0 + dx, 120.0 + dy), 9.0, 4.0, 4, dx), "#d5d9e6", INK, 2.0)
             for dx, dy in ((-40.0, -20.0), (30.0, -36.0), (0.0, 20.0))]
    return [dict(lean=-10.0, arm_n=(160.0, 150.0), arm_f=(-150.0, -160.0), eyes="hurt", jaw=0.6, tint=0.55,
                 front=chips),
            dict(lean=-4.0, arm_n=(60.0, 40.0), arm_f=(-40.0, -50.0), eyes="hurt", jaw=0.3)]


def giant_die():
    pivot = "160 304"
    return [
        dict(lean=-14.0, arm_n=(170.0, 160.0), arm_f=(-170.0, -160.0), eyes="hurt", jaw=1.0, tint=0.45),
        dict(crouch=20.0, lean=-6.0, arm_n=(40.0, 20.0), arm_f=(-30.0, -20.0), eyes="hurt", jaw=0.6),
        dict(crouch=36.0, lean=20.0, arm_n=(-20.0, -30.0), arm_f=(20.0, 10.0), eyes="dead",
             xform=f"rotate(-3 {pivot})", front=dust(160.0, 60.0)),
        dict(crouch=40.0, lean=24.0, arm_n=(-40.0, -60.0), arm_f=(30.0, 20.0), eyes="dead",
             xform=f"rotate(-5 {pivot})", front=dust(160.0, 90.0, 0.5)),
    ]


# ---------------------------------------------------------------- the Night Roc

R_W, R_H = 320, 256
R_PIVOT = (160, 244)

R_POSE = dict(flap=0.0, tilt=0.0, tuck=0.0, eyes="glow", beak=0.0, legs=0.0, front=(), xform=None, tint=None)


def r_wing(shoulder, flap, tuck, pal, near):
    # The wing fans from the shoulder: flap 0 level, +1 raised, -1 lowered; tuck sweeps it
    # back along the body for the dive.
    # hero_svg's compass: 90 points right (behind the roc), 180 straight up.
    base = (125.0 + 45.0 * flap) * (1 - tuck) + 100.0 * tuck
    span = 122.0 * (1 - 0.3 * tuck)
    tips = []
    for k in range(5):
        a = base + 24.0 - k * (13.0 - 5.0 * tuck)
        tips.append(along(shoulder, a, span * (1 - 0.12 * k)))
    elbow = along(shoulder, base + 34.0, span * 0.5)
    col = pal["feather"] if near else pal["feather_d"]
    out = [poly([shoulder] + tips + [elbow], col, pal["ink"], OW)]
    for t in tips[:-1]:
        out.append(stroke([elbow, add(t, (elbow[0] - t[0], elbow[1] - t[1]), 0.3)], 2.5,
                          pal["feather_l"] if near else pal["feather"]))
    if near:
        out.append(poly([shoulder, along(shoulder, base + 8.0, span * 0.3), elbow], pal["feather_l"], ow=0))
    return out


def roc(p, pal):
    body_c = (172.0, 160.0)
    shoulder_f = (188.0, 136.0)
    shoulder_n = (166.0, 140.0)
    parts = []
    parts += r_wing(shoulder_f, p["flap"] * 0.9, p["tuck"], pal, False)
    # Tail feathers fan behind (right).
    for k, a in enumerate((60.0, 75.0, 90.0)):
        tip = along((224.0, 168.0), a - p["tilt"] * 0.3, 58.0 - k * 6)
        parts.append(poly([(220.0, 160.0), tip, along((226.0, 176.0), a + 8.0, 40.0)],
                          pal["feather_d"] if k % 2 else pal["feather"], pal["ink"], OW))
    # Legs and talons hang to the pivot.
    reach = p["legs"]
    for lx, col in ((176.0, pal["belly_d"]), (156.0, pal["talon"])):
        foot = (lx - 10.0 - reach * 18.0, 236.0 - reach * 4.0)
        parts += limb([(lx, 190.0), foot], 10.0, pal["beak_d"], pal["ink"], 2.5)
        for a in (-130.0, -100.0, -160.0):
            parts.append(stroke([foot, along(foot, a + reach * 30.0, 14.0)], 4.0, col))
    parts.append(ellipse(body_c, 66.0, 44.0, pal["feather"], pal["ink"], OW))
    parts.append(ellipse(add(body_c, (-14.0, 14.0)), 42.0, 26.0, pal["belly"], ow=0))
    for k in range(3):
        c = add(body_c, (-30.0 + k * 18.0, 12.0 + (k % 2) * 8.0))
        parts.append(stroke([add(c, (-6.0, 0.0)), add(c, (0.0, 5.0)), add(c, (6.0, 0.0))], 2.5, pal["belly_d"]))
    # Head, crest and the hooked beak, forward (left).
    head_c = (104.0, 128.0)
    parts.append(poly([(140.0, 132.0), (120.0, 104.0), (96.0, 150.0), (124.0, 160.0)], pal["feather"], ow=0))
    for k in range(3):
        parts.append(poly([add(head_c, (6.0 + k * 8, -22.0)), add(head_c, (30.0 + k * 14, -46.0 + k * 6)),
                           add(head_c, (18.0 + k * 8, -18.0))], pal["feather_l"], pal["ink"], 2.5))
    parts.append(circle(head_c, 30.0, pal["feather"], pal["ink"], OW))
    parts.append(poly(blob(add(head_c, (-2.0, 10.0)), 16.0, 3, 0.1), pal["belly"], ow=0))
    gape = p["beak"] * 10.0
    parts.append(poly([add(head_c, (-22.0, -6.0)), add(head_c, (-56.0, 4.0)), add(head_c, (-48.0, 12.0)),
                       add(head_c, (-22.0, 6.0))], pal["beak"], pal["ink"], OW))
    parts.append(poly([add(head_c, (-22.0, 8.0)), add(head_c, (-44.0, 14.0 + gape)), add(head_c, (-20.0, 16.0))],
                      pal["beak_d"], pal["ink"], OW))
    e = add(head_c, (-8.0, -6.0))
    if p["eyes"] in ("glow", "hot"):
        parts.append(circle(e, 7.0, pal["eye_hot"] if p["eyes"] == "hot" else pal["eye"], pal["ink"], 2.0))
        parts.append(circle(add(e, (-2.0, -1.0)), 2.5, pal["ink"]))
    elif p["eyes"] == "hurt":
        parts.append(stroke([add(e, (-6.0, -5.0)), add(e, (5.0, 4.0))], 3.0, pal["ink"]))
        parts.append(stroke([add(e, (-6.0, 4.0)), add(e, (5.0, -5.0))], 3.0, pal["ink"]))
    else:
        parts.append(stroke([add(e, (-6.0, 0.0)), add(e, (6.0, 0.0))], 3.0, pal["ink"]))
    # A crescent moon mark on the breast: the roc is the peaks' night guardian.
    parts.append(circle(add(body_c, (-26.0, -8.0)), 10.0, pal["moon"], pal["ink"], 2.0))
    parts.append(circle(add(body_c, (-21.0, -11.0)), 8.0, pal["feather"]))
    parts += r_wing(shoulder_n, p["flap"], p["tuck"], pal, True)
    return finish(group(parts, f"rotate({fmt(p['tilt'])} 160 170)"), p)


def wind(ys, x0, x1, opacity=0.5):
    return [stroke([(x0, y), (x1, y)], 3.0, "#dfe9ff", opacity) for y in ys]


def roc_drift():
    return [dict(flap=math.sin(i / 4 * 2 * math.pi), xform=f"translate(0 {fmt(-3.0 * math.sin(i / 4 * 2 * math.pi))})")
            for i in range(4)]


def roc_swoop():
    # Wings swept back, talons thrust forward and down, screaming.
    return [dict(tuck=1.0, tilt=-18.0, legs=1.0, beak=1.0, eyes="hot", flap=0.2 * (i - 1),
                 front=wind([110.0 + i * 8, 150.0, 190.0 - i * 6], 220.0, 300.0)) for i in range(3)]


def roc_return():
    return [dict(flap=math.sin(i / 4 * 2 * math.pi) * 1.1, tilt=12.0, legs=0.0, beak=0.3,
                 front=wind([200.0, 226.0], 30.0 + i * 6, 90.0 + i * 6, 0.35)) for i in range(4)]


def roc_hurt():
    flash = [sparkle((110.0, 100.0), 18.0, WHITE, 0.95), sparkle((150.0, 130.0), 10.0, WHITE, 0.8)]
    feathers = [ellipse((220.0 + k * 20, 80.0 + k * 30), 12.0, 4.0, ROC["feather_l"], INK, 2.0, rotate=30 + k * 40)
                for k in range(3)]
    return [dict(flap=1.0, tilt=16.0, eyes="hurt", beak=1.0, tint=0.55, front=flash + feathers),
            dict(flap=0.4, tilt=8.0, eyes="hurt", beak=0.6, front=feathers[1:])]


def roc_die():
    stars = [poly(star((100.0 + k * 24, 70.0 - (k % 2) * 10), 10.0, 4.0, 5, k * 20), GOLD, INK, 2.2) for k in range(3)]
    return [dict(flap=1.0, tilt=30.0, eyes="hurt", beak=1.0, tint=0.45),
            dict(flap=-0.6, tuck=0.5, tilt=70.0, eyes="dead", front=stars),
            dict(flap=-1.0, tuck=0.8, tilt=120.0, eyes="dead", front=stars[:1])]


# ---------------------------------------------------------------- the boulder

def boulder():
    return [document(64, 64, g_boulder((32.0, 32.0), 24.0, GIANT, k * 72.0) +
                     [stroke([(58.0, 32.0 + k), (64.0, 32.0 + k)], 2.0, WHITE, 0.5)]) for k in range(4)]


# ---------------------------------------------------------------- index

CHARACTERS = {
    "boss2": (render(giant, G_STAND, GIANT, G_SIZE, G_SIZE), G_SIZE, G_SIZE, G_PIVOT, [
        ("idle", giant_idle, 5, True, {}),
        ("throw", giant_throw, 8, False, {"releaseFrame": 2}),
        ("hurt", giant_hurt, 8, False, {}),
        ("die", giant_die, 6, False, {}),
    ]),
    "boss3": (render(roc, R_POSE, ROC, R_W, R_H), R_W, R_H, R_PIVOT, [
        ("drift", roc_drift, 7, True, {}),
        ("swoop", roc_swoop, 12, True, {}),
        ("return", roc_return, 12, True, {}),
        ("hurt", roc_hurt, 8, False, {}),
        ("die", roc_die, 6, False, {}),
    ]),
}


def main(root):
    out_dir = os.path.join(root, "data", "art", "bosses", "world3")
    os.makedirs(out_dir, exist_ok=True)
    characters = {}
    for name, (render, w, h, pivot, states) in CHARACTERS.items():
        entry = {}
        for state, build, fps, loop, extra in states:
            files = []
            for n, pose in enumerate(build()):
                rel = f"art/bosses/world3/{name}_{state}_{n}.svg"
                with open(os.path.join(root, "data", rel), "w") as f:
                    f.write(render(pose))
                files.append(rel)
            entry[state] = dict(frames=files, fps=fps, loop=loop, pivot=list(pivot), size=[w, h], **extra)
        characters[name] = {"states": entry}
    files = []
    for n, svg in enumerate(boulder()):
        rel = f"art/bosses/world3/boulder_{n}.svg"
        with open(os.path.join(root, "data", rel), "w") as f:
            f.write(svg)
        files.append(rel)
    index = {
        "canvas": [G_SIZE, G_SIZE],
        "pivot": list(G_PIVOT),
        "facing": "left",
        "pixelsPerUnit": 64,
        "characters": characters,
        "sprites": {"boulder": dict(frames=files, fps=12, loop=True, pivot=[32, 32], size=[64, 64])},
    }
    with open(os.path.join(out_dir, "world3.sprites.json"), "w") as f:
        f.write(compact_json(index))


if __name__ == "__main__":
    # The optional argument is the folder whose data/ receives the files (default: this repo).
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
