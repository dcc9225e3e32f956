#!/usr/bin/env python3
"""Generates the first boss, the stone-masked moon beast: its frames, its attack objects,
the top-of-screen boss bar pieces, and their index.

    python3 tools/art/boss_art.py [root]

writes data/art/bosses/boss1/*.svg and data/art/bosses/bosses.sprites.json under root
(default: this repository).

Frame contract for the beast: 320x320 canvas, facing right, feet on y = 304, pivot
(160, 304). Standing it is about 3.3 tiles tall from paw to horn tip, so it towers over
the 1.25-tile hero. Everything here is drawn with the hero's vocabulary (hero_svg.py):
the same outline ink and thickness, one shade per colour, no gradients.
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
    crescent,
    document,
    ellipse,
    fmt,
    group,
    limb,
    mix,
    poly,
    ring,
    sparkle,
    star,
    stroke,
)
from hero_art import tinted  # noqa: E402  the hurt flash pulls the palette the hero's way

SIZE = 320
GROUND = 304.0
PIVOT = (160, 304)
OW = 3.0  # the beast is big, so its outline is a touch heavier than the hero's

# Skeleton, in pixels.
THIGH, SHIN = 34.0, 30.0
UPPER_ARM, FOREARM = 44.0, 42.0
LEG_W, ARM_W = 32.0, 29.0
SPINE = 62.0
FIST_R = 19.0
PAW_LEN, PAW_W = 20.0, 19.0

PAL = dict(
    fur="#4a3d6e", fur_d="#342a52", fur_l="#6a5a94",
    mane="#262040", mane_l="#3a3160",
    belly="#8b7cb3",
    mask="#e4ddc6", mask_d="#b3ab93", mask_crack="#7d7666",
    horn="#d9d0ae", horn_d="#a99f7e",
    claw="#eefbff",
    eye="#ffb347", eye_hot="#fff2c9",
    rune="#4fd6c8", rune_l="#c9fff6",
    ink=INK,
)
WHITE = "#ffffff"
MAGIC = "#4fd6c8"
MAGIC_LIGHT = "#c9fff6"
EMBER = "#ffb347"
FLAME = "#ff6a3d"
FLAME_CORE = "#ffe08a"
STONE = "#8d93a8"
STONE_D = "#5f6479"
STONE_L = "#b4b9cb"
RED = "#e04848"
GOLD = "#ffd23f"


# ---------------------------------------------------------------- skeleton

DEFAULT = dict(
    hip=(150.0, 232.0),
    lean=28.0,  # the beast stands hunched forward
    head_tilt=0.0,
    head_off=(0.0, 0.0),
    arm_n=(25.0, 10.0), arm_f=(10.0, -5.0),
    leg_n=(14.0, -4.0), leg_f=(-12.0, -10.0),
    eyes="glow",  # glow, hot, shut, hurt, dizzy, dead
    jaw=0.0,  # 0 closed .. 1 roaring
    held=None,  # "stone" or "boomerang" in the near fist
    fists=("fist", "fist"),  # or "open" (claws spread)
    wings=None,  # flight wisps: a phase in radians
    crack=0,  # cracks in the mask, 0..3
    pin=True,
    back=(),
    front=(),
    xform=None,
    opacity=None,
)


def chain(origin, angles, l1, l2):
    a1, a2 = angles
    joint = along(origin, a1, l1)
    return joint, along(joint, a2, l2)


def skeleton(p):
    hip = p["hip"]
    up = 180.0 - p["lean"]
    fwd = 90.0 - p["lean"]
    j = dict(up=up, fwd=fwd, hip=hip)
    j["chest"] = along(hip, up, SPINE)
    j["sh"] = along(along(hip, up, SPINE * 0.86), fwd, 6.0)
    j["neck"] = along(j["chest"], fwd, 14.0)
    j["head"] = add(along(along(j["neck"], up, 18.0), fwd, 18.0), p["head_off"])
    for side, dx in (("n", 6.0), ("f", -8.0)):
        sh = along(j["sh"], fwd, dx)
        j["sh_" + side] = sh
        j["elbow_" + side], j["fist_" + side] = chain(sh, p["arm_" + side], UPPER_ARM, FOREARM)
        h = along(hip, fwd, dx * 0.8)
        j["hip_" + side] = h
        j["knee_" + side], j["ankle_" + side] = chain(h, p["leg_" + side], THIGH, SHIN)
        shin_a = p["leg_" + side][1]
        j["toe_" + side] = along(j["ankle_" + side], shin_a + 90.0, PAW_LEN)
    return j


def posed(p):
    j = skeleton(p)
    if p["pin"]:
        low = max(j["ankle_n"][1], j["toe_n"][1], j["ankle_f"][1], j["toe_f"][1])
        j = skeleton(dict(p, hip=(p["hip"][0], p["hip"][1] + GROUND - (low + PAW_W / 2 + OW))))
    return j


# ---------------------------------------------------------------- parts


def draw_leg(j, side, pal):
    near = side == "n"
    fur = pal["fur"] if near else pal["fur_d"]
    out = limb([j["hip_" + side], j["knee_" + side], j["ankle_" + side]], LEG_W, fur, pal["ink"], OW)
    out += limb([j["ankle_" + side], j["toe_" + side]], PAW_W, pal["fur_d"] if near else pal["mane"], pal["ink"], OW)
    # Three pale claws peek out in front of the paw.
    toe, a = j["toe_" + side], math.degrees(math.atan2(j["toe_" + side][0] - j["ankle_" + side][0],
                                                       j["toe_" + side][1] - j["ankle_" + side][1]))
    for k in (-1, 0, 1):
        base = along(toe, a + 90, k * 5.0)
        out.append(poly([along(base, a + 90, -2.4), along(base, a, 7.0), along(base, a + 90, 2.4)],
                        pal["claw"], pal["ink"], 2.0))
    return out


def draw_fist(c, a, pal, kind, near):
    out = []
    fur = pal["fur"] if near else pal["fur_d"]
    if kind == "open":
        for k in (-35, -5, 25):
            tip = along(c, a + k, FIST_R + 11)
            out.append(poly([along(c, a + k + 90, 4), tip, along(c, a + k - 90, 4)], pal["claw"], pal["ink"], 2.2))
        out.append(circle(c, FIST_R * 0.9, fur, pal["ink"], OW))
    else:
        out.append(circle(c, FIST_R, fur, pal["ink"], OW))
        out.append(circle(along(c, a + 150, 4.0), FIST_R - 6, pal["fur_l"] if near else pal["fur"]))
        for k in (-40, 0, 40):
            tip = along(c, a + k, FIST_R + 7)
            out.append(poly([along(c, a + k + 90, 3.2), tip, along(c, a + k - 90, 3.2)], pal["claw"], pal["ink"], 2.0))
    return out


def draw_arm(j, side, p, pal):
    near = side == "n"
    fur = pal["fur"] if near else pal["fur_d"]
    sh, el, fi = j["sh_" + side], j["elbow_" + side], j["fist_" + side]
    out = limb([sh, el, fi], ARM_W, fur, pal["ink"], OW)
    # A shaggy cuff of mane at the wrist.
    cuff = along(el, math.degrees(math.atan2(fi[0] - el[0], fi[1] - el[1])), FOREARM * 0.55)
    out.append(poly(blob(cuff, 14.0, 5, 0.18, 0.4), pal["mane"] if near else mix(pal["mane"], INK, 0.3), pal["ink"], 2.4))
    a = math.degrees(math.atan2(fi[0] - el[0], fi[1] - el[1]))
    out += draw_fist(fi, a, pal, p["fists"][0 if near else 1], near)
    return out


def draw_body(j, p, pal):
    hip, chest, fwd, up = j["hip"], j["chest"], j["fwd"], j["up"]
    out = []
    # The bulk: a heavy capsule from hip to chest, the back darker.
    # A gorilla's build: the chest much broader than the hips.
    out += limb([hip, chest], 64.0, pal["fur_d"], pal["ink"], OW)
    out.append(circle(chest, 48.0, pal["fur_d"], pal["ink"], OW))
    out.append(stroke([along(hip, fwd, 5.0), along(chest, fwd, 5.0)], 52.0, pal["fur"]))
    out.append(circle(along(chest, fwd, 6.0), 40.0, pal["fur"]))
    # Pale belly plate with three fur bands.
    b0, b1 = along(along(hip, fwd, 16.0), up, 6.0), along(along(chest, fwd, 18.0), up, -10.0)
    out.append(stroke([b0, b1], 30.0, pal["belly"]))
    for k in (0.25, 0.5, 0.75):
        m = (b0[0] + (b1[0] - b0[0]) * k, b0[1] + (b1[1] - b0[1]) * k)
        out.append(stroke([along(m, fwd + 90, 9.0), along(m, fwd - 90, 9.0)], 2.4, mix(pal["belly"], pal["fur_d"], 0.5)))
    # Moon runes on the back glow teal: the beast's magic lives there.
    for k, r in ((0.35, 5.0), (0.62, 6.5)):
        m = along((hip[0] + (chest[0] - hip[0]) * k, hip[1] + (chest[1] - hip[1]) * k), fwd, -26.0)
        out.append(poly(crescent(m, r + 3, 200.0, 340.0, r), pal["rune"], ow=0))
    return out


def draw_mane(j, p, pal):
    c = along(j["chest"], j["up"], 12.0)
    c = along(c, j["fwd"], -6.0)
    phase = 0.3 + (p["wings"] or 0.0) * 0.5
    # A shaggy collar of spikes over the shoulders and down the back.
    spikes = []
    for i in range(22):
        a = -150.0 + i * 300.0 / 21 + j["fwd"] - 90.0
        r = 62.0 if i % 2 == 0 else 40.0
        if i % 2 == 0:
            r += 10.0 * math.sin(i * 1.7 + phase)
        spikes.append(along(c, a + 180.0, r))
    spikes.append(along(c, j["fwd"] + 180.0 + 180.0, 10.0))
    out = [poly(spikes, pal["mane"], pal["ink"], OW)]
    out.append(poly(blob(along(c, j["up"], -4.0), 34.0, 7, 0.14, phase + 1.0), pal["mane_l"], ow=0))
    return out


def draw_horns(pal):
    # Two swept-back crescents: the silhouette's signature, read even in the dark.
    out = []
    for dx, shade in ((-24.0, True), (6.0, False)):
        base = (dx, -26.0)
        outer = [base, (dx - 4, -62), (dx - 22, -92), (dx - 52, -106), (dx - 70, -98)]
        inner = [(dx - 50, -92), (dx - 30, -80), (dx - 18, -56), (dx - 16, -30), (dx + 12, -22)]
        out.append(poly(outer + inner, pal["horn_d"] if shade else pal["horn"], pal["ink"], OW))
        if not shade:
            out.append(stroke([(dx - 4, -44), (dx - 16, -80), (dx - 44, -98)], 3.0, mix(pal["horn"], WHITE, 0.4)))
            for t in (-50.0, -70.0):
                out.append(stroke([(dx - 8 + (t + 50) * 0.4, t), (dx - 22 + (t + 50) * 0.6, t + 6)], 2.0, pal["horn_d"]))
    return out


def mask_outline():
    # A moon-stone face shield: round brow, a chin that narrows to a point.
    pts_ = []
    for i in range(24):
        a = math.pi * 2 * i / 24
        x, y = math.sin(a) * 30.0, -math.cos(a) * 32.0
        if y > 0:
            x *= 1.0 - 0.35 * (y / 32.0)
            y *= 1.12
        pts_.append((x + 4.0, y))
    return pts_


def draw_head(j, p, pal):
    ink = pal["ink"]
    out = draw_horns(pal)
    # Fangs under the mask when the jaw drops.
    jaw = p["jaw"]
    if jaw > 0:
        mouth_y = 26.0 + jaw * 12.0
        out.append(ellipse((8.0, 26.0 + jaw * 6.0), 20.0, 6.0 + jaw * 12.0, "#1a1428", ink, OW))
        out.append(ellipse((8.0, 28.0 + jaw * 8.0), 12.0, 2.0 + jaw * 7.0, RED, opacity=0.8))
        for x in (-4.0, 20.0):
            out.append(poly([(x - 3.5, 22.0), (x, 31.0 + jaw * 4), (x + 3.5, 22.0)], pal["claw"], ink, 2.0))
            out.append(poly([(x - 3.0, mouth_y + 4), (x, mouth_y - 4), (x + 3.0, mouth_y + 4)], pal["claw"], ink, 2.0))
    out.append(poly(mask_outline(), pal["mask_d"], ink, OW))
    out.append(poly([(x + 1.8, y - 1.8) for x, y in mask_outline()][2:-2], pal["mask"], ow=0))
    # The crescent carved in the brow, inlaid with glowing rune stone.
    out.append(poly(crescent((4.0, -12.0), 13.0, 235.0, 125.0, 5.5), pal["rune"], ink, 2.0))
    # Eye holes: heavy slanted brows cut into the stone.
    eyes = p["eyes"]
    for k, (ex, ey) in enumerate(((18.0, 0.0), (-5.0, 0.0))):
        s = 1.0 if k == 0 else 0.85
        hole = [(ex - 9 * s, ey - 5), (ex + 9 * s, ey - 8), (ex + 8 * s, ey + 5), (ex - 7 * s, ey + 5)]
        out.append(poly(hole, "#1a1428", ink, 2.0))
        if eyes in ("glow", "hot"):
            col = pal["eye_hot"] if eyes == "hot" else pal["eye"]
            if eyes == "hot":
                out.append(circle((ex, ey), 11.0 * s, pal["eye"], opacity=0.35))
            out.append(ellipse((ex + 1, ey), 5.0 * s, 3.2, col))
            out.append(circle((ex + 2, ey - 1), 1.4, WHITE))
        elif eyes == "shut":
            out.append(stroke([(ex - 5 * s, ey), (ex + 5 * s, ey)], 2.2, pal["eye"]))
        elif eyes == "hurt":
            d = 1 if k == 0 else -1
            out.append(stroke([(ex - 3.5 * d, ey - 3), (ex + 2.5 * d, ey), (ex - 3.5 * d, ey + 3)], 2.2, pal["eye"]))
        elif eyes == "dizzy":
            pts_ = [(ex + math.cos(t * 0.6) * t * 0.55 * s, ey + math.sin(t * 0.6) * t * 0.4) for t in range(0, 11)]
            out.append(stroke(pts_, 1.8, pal["eye"]))
        elif eyes == "dead":
            out.append(stroke([(ex - 4, ey - 3), (ex + 4, ey + 3)], 2.0, pal["mask_d"]))
            out.append(stroke([(ex - 4, ey + 3), (ex + 4, ey - 3)], 2.0, pal["mask_d"]))
    # Carved mouth line and cheek grooves.
    out.append(stroke([(-6.0, 18.0), (6.0, 21.0), (20.0, 18.0)], 2.4, pal["mask_crack"]))
    out.append(stroke([(26.0, 4.0), (24.0, 14.0)], 2.0, pal["mask_d"]))
    cracks = [
        [(-2.0, -30.0), (2.0, -22.0), (-2.0, -16.0)],
        [(30.0, -6.0), (24.0, -2.0), (27.0, 6.0), (21.0, 11.0)],
        [(-20.0, 4.0), (-12.0, 8.0), (-14.0, 16.0), (-6.0, 22.0)],
    ]
    for c in cracks[: p["crack"]]:
        out.append(stroke(c, 2.4, pal["ink"]))
    c = j["head"]
    return group(out, f"translate({fmt(c[0])} {fmt(c[1])}) rotate({fmt(p['head_tilt'])})")


def draw_wings(j, phase):
    """Flight: two fans of teal moon-fire spread from the shoulders."""
    out = []
    base = along(j["sh"], j["fwd"], -18.0)
    for k, (spread, op) in enumerate(((200.0, 0.5), (235.0, 0.75))):
        flap = math.sin(phase + k * 0.6) * 14.0
        pts_ = [base]
        for i in range(6):
            a = spread + flap + i * 18.0 - 30.0
            length = 70.0 + 18.0 * math.sin(i * 1.3 + phase)
            pts_.append(along(base, a, length))
            pts_.append(along(base, a + 9.0, length * 0.72))
        out.append(poly(pts_, MAGIC, ow=0, opacity=op * 0.6))
        out.append(poly([base] + [along(base, spread + flap + i * 18.0 - 30.0, 44.0) for i in range(6)],
                        MAGIC_LIGHT, ow=0, opacity=op * 0.6))
    return out


def figure(p_in, pal):
    p = dict(DEFAULT, **p_in)
    j = posed(p)
    if p["pin"] and not p["xform"]:
        # A fist sunk into the floor reads as a drawing fault in the game: refuse the pose.
        for side in "nf":
            if j["fist_" + side][1] + FIST_R > GROUND + 4.0:
                raise SystemExit(f"boss_art: a pose puts the {side} fist {j['fist_' + side][1] + FIST_R - GROUND:.0f} px under the ground")
    out = list(p["back"])
    if p["wings"] is not None:
        out += draw_wings(j, p["wings"])
    out += draw_arm(j, "f", p, pal)
    out += draw_leg(j, "f", pal)
    out += draw_leg(j, "n", pal)
    out += draw_body(j, p, pal)
    out += draw_mane(j, p, pal)
    # A near arm raised over the head goes behind the mask, so the face stays readable.
    raised = abs(p["arm_n"][0]) > 110.0
    if raised:
        out += draw_arm(j, "n", p, pal)
    out += draw_head(j, p, pal)
    if p["held"] == "stone":
        out += stone_shape(along(j["fist_n"], 180.0, 22.0), 20.0, 15.0)
    if not raised:
        out += draw_arm(j, "n", p, pal)
    if p["held"] == "boomerang":
        out += boomerang_shape(along(j["fist_n"], 180, 6.0), 34.0, -30.0)
    out += list(p["front"])
    if p["xform"] or p["opacity"] is not None:
        out = group(out, p["xform"], p["opacity"])
    return out, j


# ---------------------------------------------------------------- shapes shared by frames and objects


def stone_shape(c, r, rot):
    rock = [(c[0] + r * math.sin(math.radians(a + rot)) * (1 + 0.12 * math.cos(a * 3)),
             c[1] - r * math.cos(math.radians(a + rot)) * (1 + 0.12 * math.cos(a * 3))) for a in range(0, 360, 45)]
    return [
        poly(rock, STONE, INK, OW),
        poly([along(c, rot + 200, r * 0.6), along(c, rot + 250, r * 0.75), along(c, rot + 300, r * 0.5),
              along(c, rot + 260, r * 0.2)], STONE_L, ow=0),
        poly(crescent(c, r * 0.5, rot + 40, rot + 140, r * 0.25, 8), MAGIC, ow=0, opacity=0.9),
    ]


def boomerang_shape(c, r, rot):
    """The moon-blade: a crescent of pale stone with a teal edge."""
    outer = crescent(c, r, rot - 80, rot + 160, r * 0.55, 20)
    return [
        poly(outer, PAL["horn"], INK, OW),
        poly(crescent(c, r - 3, rot - 60, rot + 140, r * 0.18, 16), MAGIC, ow=0, opacity=0.9),
    ]


def glow(c, r, color=MAGIC, strength=1.0):
    return [circle(c, r, color, opacity=0.12 * strength), circle(c, r * 0.74, color, opacity=0.18 * strength),
            circle(c, r * 0.5, color, opacity=0.25 * strength)]


def sparkles(points, color=MAGIC_LIGHT, opacity=None):
    return [sparkle((x, y), r, color, opacity, rot) for x, y, r, rot in points]


def speed_lines(ys, x0, x1, opacity=0.55, color="#dfe9ff"):
    return [stroke([(x0 + (k % 2) * 14, y), (x1 + (k % 2) * 14, y)], 3.4, color, opacity) for k, y in enumerate(ys)]


def dust(cx, spread, k, opacity=0.8):
    out = []
    for i in range(4):
        x = cx + (i - 1.5) * spread * (0.6 + 0.25 * k)
        r = 10.0 + 4 * ((i + k) % 3)
        out.append(poly(blob((x, GROUND - r * 0.6 - k * 3), r, 5, 0.2, i), "#c9c3d8", ow=0, opacity=opacity))
    return out


def shock_ring(c, rx, ry, opacity):
    return [ellipse(c, rx, ry, MAGIC, opacity=opacity * 0.35), ellipse(c, rx * 0.7, ry * 0.7, MAGIC_LIGHT,
                                                                       opacity=opacity * 0.5)]


def roar_rings(c, k):
    out = []
    for i in range(3):
        r = 26.0 + i * 18.0 + k * 8.0
        out.append(poly(crescent(c, r, 45.0, 135.0, 4.0, 10), WHITE, ow=0, opacity=0.7 - i * 0.18))
    return out


# ---------------------------------------------------------------- states

STAND = dict(leg_n=(18.0, -4.0), leg_f=(-16.0, -12.0))


def idle():
    frames = []
    for i in range(4):
        b = (1 - math.cos(i / 4 * 2 * math.pi)) / 2
        frames.append(dict(STAND, hip=(150.0, 232.0 + b * 2), lean=28.0 + b * 2, head_tilt=b * 3,
                           arm_n=(42.0 - b * 4, 18.0 - b * 6), arm_f=(30.0 + b * 3, 8.0 + b * 3)))
    return frames


WALK_LEGS = [(44.0, 8.0), (20.0, -6.0), (-16.0, -26.0), (-34.0, -70.0), (4.0, -52.0), (40.0, -6.0)]


def walk():
    frames = []
    for i in range(6):
        s = math.sin(i / 6 * 2 * math.pi)
        bob = [0.0, 2.0, 1.0, 0.0, 2.0, 1.0][i]
        frames.append(dict(hip=(150.0, 232.0), lean=30.0, head_tilt=2.0 * s,
                           leg_n=WALK_LEGS[i], leg_f=WALK_LEGS[(i + 3) % 6],
                           # Knuckle-walking: the arms reach forward, clear of the legs.
                           arm_n=(55.0 - 22.0 * s, 22.0 - 16.0 * s), arm_f=(55.0 + 22.0 * s, 22.0 + 16.0 * s),
                           xform=f"translate(0 {fmt(bob)})"))
    return frames


def rush():
    # The speed attack: head down, horns first, a low bounding charge.
    frames = []
    legs = [((62.0, 10.0), (-52.0, -80.0)), ((30.0, -20.0), (-20.0, -60.0)),
            ((-30.0, -70.0), (50.0, 0.0)), ((-10.0, -50.0), (20.0, -20.0))]
    for i, (ln, lf) in enumerate(legs):
        frames.append(dict(hip=(150.0, 236.0), lean=52.0, head_tilt=18.0, head_off=(6.0, 6.0),
                           leg_n=ln, leg_f=lf, arm_n=(-40.0 + 20 * (i % 2), -70.0), arm_f=(-60.0, -85.0),
                           eyes="hot", back=speed_lines([150.0, 180.0, 210.0, 240.0][: 3 + i % 2], 8.0, 70.0)))
    return frames


def showup():
    # Rears up, beats its chest and roars: the beast arrives.
    return [
        dict(STAND, hip=(150.0, 232.0), lean=34.0, head_tilt=12.0, eyes="shut", arm_n=(20.0, 5.0), arm_f=(5.0, -8.0)),
        dict(STAND, hip=(150.0, 226.0), lean=4.0, head_tilt=-8.0, eyes="hot", jaw=0.4,
             arm_n=(140.0, 170.0), arm_f=(-140.0, -170.0), fists=("open", "open")),
        dict(STAND, hip=(150.0, 224.0), lean=-6.0, head_tilt=-16.0, eyes="hot", jaw=1.0,
             arm_n=(150.0, 190.0), arm_f=(-150.0, -190.0), fists=("open", "open"),
             front=roar_rings((210.0, 70.0), 0)),
        dict(STAND, hip=(150.0, 224.0), lean=-6.0, head_tilt=-16.0, eyes="hot", jaw=1.0,
             arm_n=(150.0, 190.0), arm_f=(-150.0, -190.0), fists=("open", "open"),
             front=roar_rings((210.0, 70.0), 2)),
        dict(STAND, hip=(150.0, 230.0), lean=22.0, head_tilt=4.0, jaw=0.2, arm_n=(30.0, 14.0), arm_f=(10.0, -4.0)),
    ]


def melee():
    # A wide overhead clubbing swing; frame 2 lands the blow (AnimMeleeAttack).
    arc = [poly(crescent((190.0, 170.0), 84.0, 170.0, 60.0, 18.0), WHITE, ow=0, opacity=0.85),
           poly(crescent((190.0, 170.0), 90.0, 170.0, 60.0, 26.0), MAGIC, ow=0, opacity=0.35)]
    return [
        dict(STAND, hip=(148.0, 232.0), lean=8.0, head_tilt=-6.0, eyes="hot", arm_n=(-150.0, -175.0),
             arm_f=(-20.0, -40.0)),
        dict(STAND, hip=(150.0, 232.0), lean=14.0, head_tilt=-8.0, eyes="hot", jaw=0.4, arm_n=(175.0, 160.0),
             arm_f=(-30.0, -50.0)),
        dict(hip=(156.0, 232.0), lean=42.0, head_tilt=10.0, eyes="hot", jaw=0.6, leg_n=(40.0, 6.0),
             leg_f=(-30.0, -40.0), arm_n=(95.0, 60.0), arm_f=(-30.0, -60.0), back=arc,
             front=sparkles([(262.0, 226.0, 9.0, 0), (240.0, 250.0, 6.0, 30)], WHITE)),
        dict(hip=(154.0, 232.0), lean=38.0, head_tilt=6.0, leg_n=(34.0, 4.0), leg_f=(-26.0, -34.0),
             arm_n=(70.0, 40.0), arm_f=(-20.0, -40.0)),
    ]


def throw():
    # Tears a stone up and hurls it; frame 2 lets go (AnimThrowAttack).
    fling = [stroke([(190.0 - k * 18, 110.0 + k * 4), (226.0 - k * 18, 104.0 + k * 4)], 4.0, WHITE, 0.6 - k * 0.2)
             for k in range(3)]
    return [
        dict(STAND, hip=(150.0, 234.0), lean=50.0, head_tilt=14.0, arm_n=(10.0, -20.0), arm_f=(20.0, 0.0),
             fists=("open", "fist"), front=dust(210.0, 20.0, 0, 0.6)),
        dict(STAND, hip=(146.0, 230.0), lean=-8.0, head_tilt=-10.0, eyes="hot", arm_n=(-150.0, -130.0),
             arm_f=(30.0, 10.0), held="stone"),
        dict(hip=(156.0, 232.0), lean=30.0, head_tilt=4.0, eyes="hot", jaw=0.5, leg_n=(38.0, 6.0),
             leg_f=(-30.0, -40.0), arm_n=(130.0, 100.0), arm_f=(-30.0, -40.0), front=fling),
        dict(STAND, hip=(152.0, 232.0), lean=32.0, arm_n=(70.0, 30.0), arm_f=(0.0, -20.0)),
    ]


def flame_tongue(x, h, k, opacity=1.0):
    """One ground flame column, bottom on the ground line."""
    w = 16.0 + h * 0.08
    sway = (k % 2 - 0.5) * 6
    outer = [(x - w, GROUND), (x - w * 0.8, GROUND - h * 0.4), (x - w * 0.3 + sway, GROUND - h * 0.75),
             (x + sway, GROUND - h), (x + w * 0.4 + sway, GROUND - h * 0.7), (x + w * 0.85, GROUND - h * 0.35),
             (x + w, GROUND)]
    inner = [(x - w * 0.5, GROUND), (x - w * 0.3, GROUND - h * 0.35), (x + sway * 0.6, GROUND - h * 0.62),
             (x + w * 0.35, GROUND - h * 0.3), (x + w * 0.5, GROUND)]
    return [poly(outer, FLAME, INK, 2.5, opacity), poly(inner, FLAME_CORE, ow=0, opacity=opacity)]


def super_attack():
    # Wind-up with both fists over the head glowing with moon-fire, then the slam that sends
    # the ground flames up under the hero. Retriggered once per flame.
    overhead = glow((150.0, 40.0), 46.0, EMBER, 1.2)
    return [
        dict(STAND, hip=(150.0, 230.0), lean=6.0, head_tilt=-10.0, eyes="hot", arm_n=(160.0, 185.0),
             arm_f=(-165.0, -185.0), back=glow((150.0, 60.0), 30.0, EMBER)),
        dict(STAND, hip=(150.0, 226.0), lean=-4.0, head_tilt=-14.0, eyes="hot", jaw=0.6, arm_n=(170.0, 180.0),
             arm_f=(-172.0, -180.0), back=overhead,
             front=sparkles([(120.0, 30.0, 8.0, 0), (186.0, 24.0, 7.0, 20)], FLAME_CORE)),
        dict(hip=(152.0, 246.0), lean=56.0, head_tilt=14.0, eyes="hot", jaw=1.0, leg_n=(60.0, 0.0),
             leg_f=(-40.0, -60.0), arm_n=(70.0, 15.0), arm_f=(55.0, 5.0),
             front=shock_ring((230.0, GROUND - 2), 70.0, 12.0, 1.0) + flame_tongue(262.0, 60.0, 0)
             + flame_tongue(204.0, 42.0, 1) + dust(230.0, 30.0, 1)),
        dict(hip=(152.0, 246.0), lean=54.0, head_tilt=12.0, eyes="hot", jaw=0.7, leg_n=(60.0, 0.0),
             leg_f=(-40.0, -60.0), arm_n=(68.0, 12.0), arm_f=(52.0, 2.0),
             front=shock_ring((230.0, GROUND - 2), 96.0, 14.0, 0.6) + flame_tongue(284.0, 40.0, 1, 0.8)
             + dust(230.0, 34.0, 2, 0.6)),
        dict(STAND, hip=(150.0, 232.0), lean=34.0, head_tilt=6.0, arm_n=(40.0, 10.0), arm_f=(20.0, -5.0)),
    ]


def falling_summon():
    # "fallingAttack": a paw raised to the sky calls the moon-rocks down.
    return [
        dict(STAND, hip=(150.0, 230.0), lean=14.0, head_tilt=-20.0, eyes="hot", arm_n=(165.0, 178.0),
             arm_f=(20.0, -10.0), fists=("open", "fist"), back=glow((200.0, 40.0), 26.0)),
        dict(STAND, hip=(150.0, 228.0), lean=10.0, head_tilt=-24.0, eyes="hot", jaw=0.5, arm_n=(168.0, 182.0),
             arm_f=(20.0, -10.0), fists=("open", "fist"),
             back=glow((204.0, 34.0), 40.0, MAGIC, 1.3) + [ring((204.0, 34.0), 24.0, MAGIC_LIGHT, 3.0, 0.8)]),
        dict(STAND, hip=(150.0, 228.0), lean=10.0, head_tilt=-24.0, eyes="hot", jaw=0.5, arm_n=(166.0, 180.0),
             arm_f=(20.0, -10.0), fists=("open", "fist"),
             back=glow((204.0, 34.0), 44.0, MAGIC, 1.5) + [ring((204.0, 34.0), 32.0, MAGIC_LIGHT, 3.0, 0.6)]
             + sparkles([(170.0, 14.0, 6.0, 0), (240.0, 22.0, 5.0, 20)])),
    ]


def falling_drop():
    # "fallingAttackB": the paw drags down and the rocks fall.
    return [
        dict(STAND, hip=(152.0, 232.0), lean=36.0, head_tilt=0.0, eyes="hot", jaw=0.8, arm_n=(110.0, 70.0),
             arm_f=(20.0, -10.0), fists=("open", "fist"),
             front=[stroke([(232.0, 30.0 + k * 22), (232.0 + k * 6, 70.0 + k * 22)], 4.0, MAGIC_LIGHT, 0.7)
                    for k in range(3)]),
        dict(STAND, hip=(152.0, 234.0), lean=44.0, head_tilt=8.0, eyes="hot", jaw=0.4, arm_n=(60.0, 20.0),
             arm_f=(20.0, -10.0)),
        dict(STAND, hip=(150.0, 232.0), lean=32.0, arm_n=(30.0, 10.0), arm_f=(10.0, -5.0)),
    ]


AIR = dict(leg_n=(50.0, -10.0), leg_f=(20.0, -30.0), pin=False)


def fly():
    frames = []
    for i in range(4):
        ph = i / 4 * 2 * math.pi
        bob = math.sin(ph) * 4
        frames.append(dict(AIR, hip=(150.0, 220.0 + bob), lean=20.0, head_tilt=-4.0, wings=ph,
                           arm_n=(40.0 + bob, 30.0), arm_f=(20.0, 5.0),
                           front=sparkles([(120.0 - i * 6, 290.0 - i * 10, 5.0, i * 20),
                                           (196.0 + i * 4, 300.0 - i * 8, 4.0, i * 30)], MAGIC_LIGHT, 0.8)))
    return frames


def fly_prepare():
    # The dive's wind-up in the air: curls up, eyes blazing, while it cannot be hurt.
    frames = []
    for i in range(2):
        frames.append(dict(hip=(150.0, 214.0), lean=10.0, head_tilt=-12.0, eyes="hot", wings=i * 1.5,
                           leg_n=(90.0, 0.0), leg_f=(70.0, -20.0), pin=False,
                           arm_n=(150.0, 120.0), arm_f=(-150.0, -120.0), fists=("open", "open"),
                           back=glow((168.0, 150.0), 110.0 + i * 8, WHITE, 0.9),
                           front=[ring((168.0, 150.0), 96.0 - i * 14, MAGIC_LIGHT, 3.0, 0.7)]))
    return frames


def fly_dive():
    # Horns first, a streak of moon-fire behind it.
    frames = []
    for i in range(2):
        trail = [poly([(20.0, 40.0 + i * 10), (150.0, 130.0), (120.0, 180.0)], MAGIC, ow=0, opacity=0.4),
                 poly([(50.0, 70.0 + i * 6), (160.0, 150.0), (140.0, 170.0)], MAGIC_LIGHT, ow=0, opacity=0.6)]
        frames.append(dict(hip=(130.0, 180.0), lean=110.0, head_tilt=20.0, eyes="hot", jaw=0.5,
                           leg_n=(-60.0, -100.0), leg_f=(-80.0, -120.0), pin=False,
                           arm_n=(80.0, 100.0), arm_f=(60.0, 80.0), back=trail,
                           xform=f"translate(0 {fmt(i * 3)})"))
    return frames


def fly_throw():
    return [dict(f, **AIR, hip=(150.0, 220.0), wings=k * 1.6, front=() if k == 0 else tuple(f.get("front", ())))
            for k, f in enumerate(throw())]


def spread():
    # "SkillSpread" in the air: a ring of moon shards bursts out; frame 2 fires (AnimSpreadAttack).
    burst = lambda r, op: [sparkle(along((168.0, 150.0), a, r), 9.0, MAGIC_LIGHT, op, a) for a in range(0, 360, 45)]
    return [
        dict(AIR, hip=(150.0, 220.0), lean=10.0, head_tilt=-8.0, eyes="hot", wings=0.0, arm_n=(120.0, 150.0),
             arm_f=(-120.0, -150.0), fists=("open", "open"), back=glow((168.0, 150.0), 50.0)),
        dict(AIR, hip=(150.0, 220.0), lean=4.0, head_tilt=-10.0, eyes="hot", jaw=0.5, wings=1.0,
             arm_n=(150.0, 175.0), arm_f=(-150.0, -175.0), fists=("open", "open"),
             back=glow((168.0, 150.0), 80.0, MAGIC, 1.4)),
        dict(AIR, hip=(150.0, 220.0), lean=16.0, head_tilt=0.0, eyes="hot", jaw=1.0, wings=2.0,
             arm_n=(60.0, 70.0), arm_f=(-60.0, -70.0), fists=("open", "open"),
             back=[ring((168.0, 150.0), 90.0, MAGIC_LIGHT, 4.0, 0.8)], front=burst(110.0, 0.95)),
        dict(AIR, hip=(150.0, 220.0), lean=20.0, wings=3.0, arm_n=(40.0, 30.0), arm_f=(20.0, 5.0),
             front=burst(140.0, 0.5)),
    ]


def tornado_summon():
    # Spins on one foot and stamps: frame 3 raises the tornado (AnimTornatoAttack).
    def swirl(k, op):
        # Wind lines gathering round the spinning body, one more each frame.
        return [stroke([(90.0 + i * 8, 270.0 - i * 40), (230.0 - i * 8, 262.0 - i * 40)], 4.0, MAGIC_LIGHT,
                       op - i * 0.15) for i in range(k)]

    return [
        dict(STAND, hip=(150.0, 232.0), lean=20.0, head_tilt=4.0, eyes="hot", arm_n=(100.0, 80.0),
             arm_f=(-100.0, -80.0), front=swirl(1, 0.6)),
        dict(STAND, hip=(150.0, 232.0), lean=10.0, head_tilt=0.0, eyes="hot", arm_n=(-80.0, -100.0),
             arm_f=(80.0, 100.0), xform="translate(320 0) scale(-1 1)", front=swirl(2, 0.7)),
        dict(hip=(150.0, 228.0), lean=6.0, head_tilt=-6.0, eyes="hot", jaw=0.5, leg_n=(70.0, 10.0),
             leg_f=(-10.0, -12.0), arm_n=(150.0, 175.0), arm_f=(-150.0, -175.0), front=swirl(3, 0.8)),
        dict(hip=(150.0, 236.0), lean=40.0, head_tilt=10.0, eyes="hot", jaw=1.0, leg_n=(30.0, 0.0),
             leg_f=(-20.0, -20.0), arm_n=(60.0, 20.0), arm_f=(-40.0, -20.0),
             front=shock_ring((160.0, GROUND - 2), 110.0, 14.0, 1.0) + dust(160.0, 46.0, 1)),
        dict(STAND, hip=(150.0, 232.0), lean=30.0, arm_n=(30.0, 10.0), arm_f=(10.0, -5.0)),
    ]


def boomerang():
    # Pulls the moon-blade off its back and flings it; frame 2 lets go (AnimBoomerang). The
    # last frame holds while the blade is out.
    return [
        dict(STAND, hip=(150.0, 232.0), lean=20.0, head_tilt=-4.0, arm_n=(-130.0, -160.0), arm_f=(10.0, -10.0),
             held="boomerang"),
        dict(STAND, hip=(146.0, 232.0), lean=6.0, head_tilt=-8.0, eyes="hot", arm_n=(-160.0, -200.0),
             arm_f=(20.0, 0.0), held="boomerang"),
        dict(hip=(156.0, 232.0), lean=34.0, head_tilt=6.0, eyes="hot", jaw=0.5, leg_n=(40.0, 6.0),
             leg_f=(-30.0, -40.0), arm_n=(100.0, 90.0), arm_f=(-20.0, -30.0),
             front=boomerang_shape((276.0, 150.0), 30.0, 40.0)
             + [poly(crescent((240.0, 150.0), 50.0, 130.0, 40.0, 8.0), WHITE, ow=0, opacity=0.5)]),
        dict(hip=(156.0, 232.0), lean=32.0, head_tilt=2.0, eyes="glow", leg_n=(40.0, 6.0), leg_f=(-30.0, -40.0),
             arm_n=(95.0, 85.0), arm_f=(-10.0, -20.0), fists=("open", "fist")),
    ]


def smoke(cx, cy, k, n=6, color="#3a3160", opacity=0.85):
    out = []
    for i in range(n):
        a = i * 360.0 / n + k * 20
        r = 30.0 + k * 16
        c = along((cx, cy), a, r)
        out.append(poly(blob(c, 22.0 + k * 5 - i % 2 * 4, 5, 0.2, i), color, ow=0, opacity=opacity))
    return out


def disappear():
    # Sinks into a pool of shadow and moon-dust; the last frame is only the dust.
    base = dict(STAND, hip=(150.0, 232.0), lean=30.0, arm_n=(20.0, 5.0), arm_f=(5.0, -8.0), eyes="shut")
    return [
        dict(base, tint=0.3, tint_to=MAGIC, back=glow((160.0, 200.0), 90.0)),
        dict(base, tint=0.6, tint_to="#262040", xform="translate(0 60) scale(1 0.8)", front=smoke(160.0, 260.0, 0)),
        dict(base, tint=0.85, tint_to="#262040", opacity=0.6, xform="translate(32 190) scale(0.8 0.38)",
             front=smoke(160.0, 270.0, 1)),
        dict(base, only_fx=True, front=smoke(160.0, 270.0, 2, opacity=0.5)
             + sparkles([(120.0, 200.0, 6.0, 0), (200.0, 180.0, 5.0, 30), (160.0, 150.0, 4.0, 15)])),
    ]


def reappear():
    return list(reversed(disappear()))


def hit():
    flash = sparkles([(210.0, 90.0, 16.0, 0), (236.0, 130.0, 10.0, 30)], WHITE, 0.95)
    return [
        dict(STAND, hip=(144.0, 230.0), lean=8.0, head_tilt=-18.0, eyes="hurt", jaw=0.5, arm_n=(-20.0, -50.0),
             arm_f=(-40.0, -70.0), tint=0.6, tint_to=WHITE, ink_tint=0.0, front=flash),
        dict(STAND, hip=(146.0, 232.0), lean=16.0, head_tilt=-8.0, eyes="hurt", arm_n=(0.0, -30.0),
             arm_f=(-20.0, -40.0)),
    ]


def stunned():
    # Dazed after slamming down from the dive: stars circle the horns.
    frames = []
    for i in range(4):
        ph = i / 4 * 2 * math.pi
        stars = []
        for k in range(3):
            a = ph + k * 2 * math.pi / 3
            c = (196.0 + math.cos(a) * 52, 44.0 + math.sin(a) * 14)
            stars.append(poly(star(c, 13.0, 5.5, 5, i * 18), GOLD, INK, 2.4))
        frames.append(dict(hip=(150.0, 236.0), lean=40.0 + math.sin(ph) * 4, head_tilt=14.0 + math.sin(ph) * 8,
                           eyes="dizzy", jaw=0.3, leg_n=(30.0, 0.0), leg_f=(-30.0, -20.0),
                           arm_n=(5.0, -10.0), arm_f=(-10.0, -20.0), fists=("open", "open"),
                           front=stars, xform=f"rotate({fmt(math.sin(ph) * 3)} 160 304)"))
    return frames


def death():
    # Staggers, the mask cracks, it sinks to its knees and slumps: the explosions and the
    # white flash are laid over it by the fight.
    pivot = "160 304"
    return [
        dict(STAND, hip=(146.0, 230.0), lean=0.0, head_tilt=-22.0, eyes="hurt", jaw=1.0, arm_n=(-30.0, -60.0),
             arm_f=(-50.0, -80.0), crack=1, tint=0.5, tint_to=WHITE, ink_tint=0.0),
        dict(STAND, hip=(146.0, 232.0), lean=-10.0, head_tilt=-26.0, eyes="hurt", jaw=0.8, arm_n=(-60.0, -90.0),
             arm_f=(-70.0, -100.0), crack=2),
        dict(hip=(150.0, 262.0), lean=30.0, head_tilt=20.0, eyes="dead", crack=3, leg_n=(90.0, 0.0),
             leg_f=(80.0, -10.0), arm_n=(50.0, 80.0), arm_f=(30.0, 70.0), fists=("open", "open")),
        dict(hip=(150.0, 270.0), lean=70.0, head_tilt=30.0, eyes="dead", crack=3, leg_n=(95.0, -5.0),
             leg_f=(85.0, -15.0), arm_n=(60.0, 90.0), arm_f=(50.0, 80.0), fists=("open", "open"),
             xform=f"rotate(6 {pivot})", front=dust(200.0, 40.0, 1, 0.6)),
    ]


# ---------------------------------------------------------------- objects and effects


def obj_stone():
    # The homing stone, spinning; its teal rune marks it as the beast's.
    return [document(64, 64, stone_shape((32.0, 32.0), 24.0, k * 45.0) + [
        stroke([(4.0, 32.0 + k), (10.0, 32.0 + k)], 2.0, WHITE, 0.5)]) for k in range(4)]


def obj_flame():
    # The ground flame: a burst of embers first (frame 0), then two tall flickers that loop.
    out = []
    w, h = 96, 192

    def shift(body, dy):
        return group(body, f"translate(0 {fmt(dy)})")

    base = GROUND  # drawn against the beast's ground line, shifted onto this frame's bottom
    dy = h - base
    out.append(document(w, h, shift(
        [ellipse((48.0, base - 4), 40.0, 8.0, EMBER, opacity=0.6)] + flame_tongue(48.0, 40.0, 0, 0.7)
        + sparkles([(30.0, base - 40, 5.0, 0), (66.0, base - 30, 4.0, 30)], FLAME_CORE), dy)))
    for k, hh in enumerate((176.0, 160.0, 182.0)):
        body = [ellipse((48.0, base - 4), 42.0, 9.0, EMBER, opacity=0.7)]
        body += flame_tongue(48.0, hh, k) + flame_tongue(30.0, hh * 0.55, k + 1) + flame_tongue(66.0, hh * 0.6, k)
        body += sparkles([(24.0 + k * 10, base - hh * 0.8, 4.0, k * 30), (70.0 - k * 8, base - hh * 0.6, 3.0, 10)],
                         FLAME_CORE)
        out.append(document(w, h, shift(body, dy)))
    return out


def obj_tornado():
    # A column of moon-wind, wide at the top; four frames of its spin loop.
    out = []
    for k in range(4):
        body = []
        for i in range(7):
            y = 180.0 - i * 24.0
            rx = 12.0 + i * 6.0
            off = math.sin(k * math.pi / 2 + i * 0.9) * 8.0
            body.append(ellipse((64.0 + off, y), rx, 9.0 + i * 0.6, MAGIC, INK, 2.5, opacity=0.85))
            body.append(ellipse((64.0 + off, y - 1.5), rx * 0.72, 4.0, MAGIC_LIGHT, opacity=0.9))
        body.append(ellipse((64.0, 186.0), 30.0, 5.0, "#c9c3d8", opacity=0.6))
        body += sparkles([(30.0 + k * 14 % 60, 60.0 + k * 20, 4.0, k * 20), (96.0 - k * 10, 120.0 - k * 14, 3.5, 10)],
                         WHITE, 0.9)
        # Drawn on a 128 x 192 grid, shown at two tiles high: low enough to jump over.
        out.append(document(96, 128, group(body, "scale(0.75 0.6667)")))
    return out


def obj_boomerang():
    return [document(96, 96, boomerang_shape((48.0, 48.0), 38.0, k * 90.0) + [
        poly(crescent((48.0, 48.0), 44.0, k * 90.0 + 170.0, k * 90.0 + 250.0, 5.0, 10), WHITE, ow=0, opacity=0.4)])
        for k in range(4)]


def obj_bullet():
    # A moon shard of the spread shot.
    return [document(40, 40, glow((20.0, 20.0), 18.0, MAGIC, 1.2) + [
        poly(star((20.0, 20.0), 13.0, 5.0, 4, k * 45.0), MAGIC_LIGHT, INK, 2.0), circle((20.0, 20.0), 3.0, WHITE)])
        for k in range(2)]


def obj_falling_rock():
    # What the falling attack drops: a moon-rock with a teal trail above it.
    body = [poly([(18.0, 10.0), (30.0, 40.0), (42.0, 10.0)], MAGIC, ow=0, opacity=0.4)]
    body += stone_shape((30.0, 52.0), 18.0, 20.0)
    return [document(60, 80, body)]


def fx_dive_begin():
    # Gathers at the body centre while the dive is prepared.
    return [document(192, 192, glow((96.0, 96.0), 40.0 + k * 18, WHITE, 1.0)
                     + [ring((96.0, 96.0), 84.0 - k * 20, MAGIC_LIGHT, 3.5, 0.5 + k * 0.15)]
                     + sparkles([along((96.0, 96.0), a + k * 15, 70.0 - k * 16) + (6.0, a) for a in range(0, 360, 60)]))
            for k in range(4)]


def fx_dive_end():
    # The landing blast where the dive hits.
    out = []
    for k in range(5):
        r = 24.0 + k * 18.0
        op = 1.0 - k * 0.18
        body = [circle((96.0, 96.0), r, WHITE, opacity=0.5 * op), ring((96.0, 96.0), r + 8, MAGIC, 6.0, op),
                ring((96.0, 96.0), r * 0.6, MAGIC_LIGHT, 3.0, op)]
        body += [poly(blob(along((96.0, 96.0), a, r + 10), 7.0, 5, 0.2, a), STONE_L, INK, 2.0, op)
                 for a in range(20, 360, 72)]
        out.append(document(192, 192, body))
    return out


def fx_explosion():
    # One of the death blasts: a flash, a fireball of moon-fire, smoke, sparks.
    out = []
    for k in range(6):
        r = 20.0 + k * 14.0
        op = 1.0 if k < 3 else 1.0 - (k - 2) * 0.25
        body = []
        if k == 0:
            body.append(circle((96.0, 96.0), 60.0, WHITE, opacity=0.9))
        body.append(poly(blob((96.0, 96.0), r + 10, 7, 0.18, k), "#3a3160", ow=0, opacity=0.5 * op))
        body.append(poly(blob((96.0, 96.0), r, 8, 0.2, k * 0.7), FLAME, INK, 2.5, op))
        body.append(poly(blob((96.0, 96.0), r * 0.62, 6, 0.2, k), FLAME_CORE, ow=0, opacity=op))
        if k < 4:
            body.append(circle((96.0, 96.0), r * 0.3, WHITE, opacity=op))
        body += sparkles([along((96.0, 96.0), a, r + 20 + k * 6) + (6.0 - k * 0.6, a) for a in range(10, 360, 50)],
                         WHITE, op)
        out.append(document(192, 192, body))
    return out


def fx_white_flash():
    # A flat white square for the fight's final flash (stretched over the screen).
    return [document(16, 16, ['<rect x="0" y="0" width="16" height="16" fill="#ffffff"/>'])]


# ---------------------------------------------------------------- boss bar


BAR_W, BAR_H = 640, 56
FILL_W, FILL_H = 560, 28


def bar_frame():
    # The frame of the boss bar: stone with a horned crest at each end; the fill shows
    # through its slot at (64, 14). Only the ends carry detail, so the middle stretches.
    body = [
        f'<rect x="40" y="8" width="{BAR_W - 80}" height="40" rx="10" fill="{STONE_D}" stroke="{INK}" stroke-width="3"/>',
        f'<rect x="60" y="12" width="{FILL_W + 8}" height="{FILL_H + 4}" rx="6" fill="#1a1428"/>',
    ]
    for x, s in ((36.0, 1), (BAR_W - 36.0, -1)):
        body.append(poly([(x, 4.0), (x + s * 30, 28.0), (x, 52.0), (x - s * 30, 28.0)], STONE, INK, 3.0))
        body.append(poly(crescent((x, 28.0), 12.0, 225.0 if s > 0 else 135.0, 315.0 if s > 0 else 45.0, 5.0, 10),
                         MAGIC, ow=0))
    return [document(BAR_W, BAR_H, body)]


def bar_fill():
    # Danger red with a lighter top band; flat across so it shrinks cleanly.
    return [document(FILL_W, FILL_H, [
        f'<rect x="0" y="0" width="{FILL_W}" height="{FILL_H}" rx="5" fill="{RED}"/>',
        f'<rect x="0" y="3" width="{FILL_W}" height="7" fill="#ff8a8a" opacity="0.7"/>',
        f'<rect x="0" y="{FILL_H - 6}" width="{FILL_W}" height="6" fill="#a83232"/>',
    ])]


def bar_portrait():
    # The beast's mask on a round stone plate: the bossIcon of the bar.
    p = dict(DEFAULT, eyes="hot")
    j = dict(head=(80.0, 100.0))
    body = [circle((64.0, 64.0), 58.0, "#262040", INK, 3.0), ring((64.0, 64.0), 52.0, MAGIC, 3.0, 0.8)]
    body += group(draw_head(j, p, PAL), "translate(64 64) scale(0.6) translate(-64 -64)")
    return [document(128, 128, body)]


def bar_nameplate():
    # A blank plate under the bar for the boss's name (the text is drawn by the HUD).
    return [document(288, 48, [
        f'<rect x="3" y="3" width="282" height="42" rx="12" fill="#262040" stroke="{INK}" stroke-width="3"/>',
        f'<rect x="10" y="9" width="268" height="30" rx="8" fill="none" stroke="{MAGIC}" stroke-width="2" opacity="0.6"/>',
    ])]


# ---------------------------------------------------------------- index

STATES = [
    # name, builder, fps, loop, extra index fields
    ("idle", idle, 6, True, {}),
    ("walk", walk, 8, True, {}),
    ("rush", rush, 14, True, {}),
    ("showup", showup, 6, False, {}),
    ("melee", melee, 10, False, {"hitFrame": 2}),
    ("throw", throw, 10, False, {"releaseFrame": 2}),
    ("super_attack", super_attack, 8, False, {"hitFrame": 2}),
    ("falling_summon", falling_summon, 8, False, {}),
    ("falling_drop", falling_drop, 10, False, {}),
    ("fly", fly, 8, True, {}),
    ("fly_prepare", fly_prepare, 8, True, {}),
    ("fly_dive", fly_dive, 12, True, {}),
    ("fly_throw", fly_throw, 10, False, {"releaseFrame": 2}),
    ("spread", spread, 10, False, {"hitFrame": 2}),
    ("tornado", tornado_summon, 10, False, {"hitFrame": 3}),
    ("boomerang", boomerang, 10, False, {"releaseFrame": 2}),
    ("disappear", disappear, 8, False, {}),
    ("reappear", reappear, 8, False, {}),
    ("hit", hit, 10, False, {}),
    ("stunned", stunned, 8, True, {}),
    ("death", death, 6, False, {}),
]

# Objects, effects and the bar: name, builder, fps, loop, pivot.
PIECES = [
    ("stone", obj_stone, 12, True, (32, 32)),
    ("ground_flame", obj_flame, 10, True, (48, 192)),
    ("tornado_column", obj_tornado, 12, True, (48, 128)),
    ("boomerang_blade", obj_boomerang, 16, True, (48, 48)),
    ("spread_bullet", obj_bullet, 8, True, (20, 20)),
    ("falling_rock", obj_falling_rock, 0, False, (30, 52)),
    ("dive_begin", fx_dive_begin, 10, False, (96, 96)),
    ("dive_end", fx_dive_end, 14, False, (96, 96)),
    ("explosion", fx_explosion, 14, False, (96, 96)),
    ("white_flash", fx_white_flash, 0, False, (8, 8)),
    ("bar_frame", bar_frame, 0, False, (0, 0)),
    ("bar_fill", bar_fill, 0, False, (0, 0)),
    ("bar_portrait", bar_portrait, 0, False, (64, 64)),
    ("bar_nameplate", bar_nameplate, 0, False, (0, 0)),
]
PIECE_SIZES = {"stone": (64, 64), "ground_flame": (96, 192), "tornado_column": (96, 128), "boomerang_blade": (96, 96),
               "spread_bullet": (40, 40), "falling_rock": (60, 80), "dive_begin": (192, 192),
               "dive_end": (192, 192), "explosion": (192, 192), "white_flash": (16, 16),
               "bar_frame": (BAR_W, BAR_H), "bar_fill": (FILL_W, FILL_H), "bar_portrait": (128, 128),
               "bar_nameplate": (288, 48)}
# 9-slice insets of the bar pieces that stretch with the screen.
SLICES = {"bar_frame": [72, 16, 72, 16], "bar_nameplate": [16, 16, 16, 16]}


def render_frame(pose, pal):
    p = dict(pose)
    if p.pop("tint", None) is not None:
        pal = tinted(pal, p.pop("tint_to", WHITE), pose["tint"], p.pop("ink_tint", None))
    p.pop("tint_to", None)
    p.pop("ink_tint", None)
    if p.pop("only_fx", False):
        body = list(p.get("back", ())) + list(p.get("front", ()))
    else:
        body, _ = figure(p, pal)
    return document(SIZE, SIZE, body)


def main(root):
    out_dir = os.path.join(root, "data", "art", "bosses", "boss1")
    os.makedirs(out_dir, exist_ok=True)
    states = {}
    for state, build, fps, loop, extra in STATES:
        files = []
        for n, pose in enumerate(build()):
            rel = f"art/bosses/boss1/{state}_{n}.svg"
            with open(os.path.join(root, "data", rel), "w") as f:
                f.write(render_frame(pose, PAL))
            files.append(rel)
        states[state] = dict(frames=files, fps=fps, loop=loop, pivot=list(PIVOT), **extra)
    sprites = {}
    for name, build, fps, loop, pivot in PIECES:
        files = []
        for n, svg in enumerate(build()):
            rel = f"art/bosses/boss1/{name}_{n}.svg"
            with open(os.path.join(root, "data", rel), "w") as f:
                f.write(svg)
            files.append(rel)
        entry = dict(frames=files, fps=fps, loop=loop, pivot=list(pivot), size=list(PIECE_SIZES[name]))
        if name in SLICES:
            entry["slice"] = SLICES[name]
        sprites[name] = entry
    index = {
        "canvas": [SIZE, SIZE],
        "pivot": list(PIVOT),
        "facing": "right",
        "pixelsPerUnit": 64,
        "characters": {"boss1": {"states": states}},
        "sprites": sprites,
    }
    with open(os.path.join(root, "data", "art", "bosses", "bosses.sprites.json"), "w") as f:
        f.write(compact_json(index))


if __name__ == "__main__":
    # The optional argument is the folder whose data/ receives the files (default: this repo).
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
