#!/usr/bin/env python3
"""Generates the playable characters' sprite frames and their index.

    python3 tools/art/hero_art.py [root]

writes data/art/hero/<character>/<state>_<n>.svg and data/art/hero/hero.sprites.json under root
(default: this repository).
The three characters share one skeleton and one set of poses, so a pose fixed here is
fixed for all of them; they differ only in palette and head style.

Frame contract: 128x128 canvas, facing right, feet on y = 120, pivot (64, 120).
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
    add,
    along,
    angle_to,
    circle,
    crescent,
    dist,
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

SIZE = 128
PIVOT = (64, 120)
GROUND = 120.0

# Skeleton lengths in pixels. The proportions are deliberately chunky (a big head on a
# short body) so the silhouette reads at 1.25 tiles tall.
TORSO = 18.0
SHOULDER = 13.5
NECK_TO_HEAD = 18.5
HEAD_R = 16.0
UPPER_ARM, FOREARM = 9.0, 9.0
THIGH, SHIN = 10.0, 10.0
LEG_W, ARM_W, TORSO_W = 7.0, 6.2, 18.0
FOOT_LEN, FOOT_W = 5.0, 6.5
HAND_R = 3.4
FOOT_BOTTOM = FOOT_W / 2 + 2.5  # ankle-line to the underside of the outline

MAGIC = "#4fd6c8"
MAGIC_LIGHT = "#c9fff6"
WHITE = "#ffffff"

CHARACTERS = {
    # Teal scarf, head wrap with an eye slit.
    "hero1": dict(
        style="wrap",
        suit="#5b6fba", suit_d="#45538f",
        wrap="#efe3c4", wrap_d="#cbbd9b",
        boot="#3a3556", boot_d="#2c2843",
        scarf="#4fd6c8", scarf_d="#2c9f99",
        skin="#f7d8b4", skin_d="#e0b68d",
        eye=INK, hair="#45538f", mask="#2b2540",
        ink=INK,
    ),
    # Red-orange scarf, bare spiky hair and a dark domino mask.
    "hero2": dict(
        style="hair",
        suit="#7d6052", suit_d="#5e473d",
        wrap="#f0dcc0", wrap_d="#cdb597",
        boot="#3b2c33", boot_d="#2b2026",
        scarf="#ff6a3d", scarf_d="#c8462a",
        skin="#f5cfa6", skin_d="#dba97c",
        eye=WHITE, hair="#3d2233", mask="#2b2540",
        ink=INK,
    ),
    # Purple, with a small pointed hood shading the face; only the eyes glow.
    "hero3": dict(
        style="hood",
        suit="#8d67cf", suit_d="#6a4ba5",
        wrap="#e7dcf7", wrap_d="#c0b1db",
        boot="#3a2f5a", boot_d="#2a2244",
        scarf="#ff7eb6", scarf_d="#d1508e",
        skin="#f6d5b3", skin_d="#ddb08a",
        eye=MAGIC_LIGHT, hair="#6a4ba5", mask="#241d3d",
        ink=INK,
    ),
}


def tinted(pal, target, t, ink_t=None):
    """The palette pulled toward one colour: used for the hurt flash and the warp looks."""
    out = dict(pal)
    for k, v in pal.items():
        if isinstance(v, str) and v.startswith("#"):
            out[k] = mix(v, target, ink_t if (k == "ink" and ink_t is not None) else t)
    return out


# ---------------------------------------------------------------- skeleton

DEFAULT_POSE = dict(
    hip=(64.0, 94.0),
    lean=0.0,  # torso lean, degrees, + = forward
    head_tilt=0.0,
    head_off=(0.0, 0.0),
    arm_n=(12.0, 45.0), arm_f=(-8.0, 25.0),  # (upper, forearm) absolute angles, or IK
    leg_n=(6.0, 0.0), leg_f=(-6.0, -4.0),  # (thigh, shin) absolute angles, or IK
    foot_n=0.0, foot_f=0.0,  # foot rotation from the shin (toes pointing), or ("abs", angle)
    face="normal",
    scarf=dict(angle=-40.0, wave=0.0, amp=11.0, length=28.0),
    sword=None,  # dict(angle=, layer="front"|"back", length=)
    held=None,  # "dart" drawn in the near hand
    pin=True,  # move vertically so the lowest foot rests on the ground line
    back=(),  # svg drawn behind the figure
    front=(),  # svg drawn over the figure
    xform=None,  # transform of the whole figure
    opacity=None,
)


def ik(origin, target, l1, l2, bend):
    """Two-bone reach: absolute angles of both bones; bend=+1 puts the joint forward."""
    d = min(dist(origin, target), l1 + l2 - 0.01)
    d = max(d, abs(l1 - l2) + 0.01)
    base = angle_to(origin, target)
    cos_a = (l1 * l1 + d * d - l2 * l2) / (2 * l1 * d)
    a = math.degrees(math.acos(max(-1.0, min(1.0, cos_a))))
    upper = base + bend * a
    joint = along(origin, upper, l1)
    return upper, angle_to(joint, target)


def chain(origin, pose, l1, l2):
    if pose[0] == "ik":
        a1, a2 = ik(origin, pose[1], l1, l2, pose[2])
    else:
        a1, a2 = pose
    joint = along(origin, a1, l1)
    end = along(joint, a2, l2)
    return a1, a2, joint, end


def skeleton(p):
    hip = p["hip"]
    up = 180.0 - p["lean"]
    fwd = 90.0 - p["lean"]
    j = dict(up=up, fwd=fwd, hip=hip)
    j["neck"] = along(hip, up, TORSO)
    sh = along(hip, up, SHOULDER)
    j["sh_n"] = along(sh, fwd, 1.0)
    j["sh_f"] = along(sh, fwd, -2.0)
    j["hip_n"] = along(hip, fwd, 1.5)
    j["hip_f"] = along(hip, fwd, -1.5)
    head = add(along(j["neck"], up, NECK_TO_HEAD), p["head_off"])
    j["head"] = head
    for side in "nf":
        _, fore_a, elbow, hand = chain(j["sh_" + side], p["arm_" + side], UPPER_ARM, FOREARM)
        j["elbow_" + side], j["hand_" + side], j["fore_" + side] = elbow, hand, fore_a
        _, shin_a, knee, ankle = chain(j["hip_" + side], p["leg_" + side], THIGH, SHIN)
        j["knee_" + side], j["ankle_" + side] = knee, ankle
        foot = p["foot_" + side]
        foot_a = foot[1] if isinstance(foot, tuple) else shin_a + 90.0 + foot
        j["toe_" + side] = along(ankle, foot_a, FOOT_LEN)
    return j


def posed(p):
    """Joints of a pose; a pinned pose is lowered or raised onto the ground line."""
    j = skeleton(p)
    if p["pin"]:
        # Reach targets ("ik") are canvas points and stay put; only angle-posed limbs move
        # with the body, so pinned poses should pose their legs by angle.
        low = max(j["ankle_n"][1], j["toe_n"][1], j["ankle_f"][1], j["toe_f"][1])
        q = dict(p, hip=(p["hip"][0], p["hip"][1] + GROUND - (low + FOOT_BOTTOM)))
        j = skeleton(q)
    return j


# ---------------------------------------------------------------- parts


def draw_limb(a, b, c, width, main, wrap, ink, wrap_from=0.45):
    """Upper bone in the suit colour, the lower part wrapped in cloth."""
    out = limb([a, b, c], width, main, ink)
    w0 = (b[0] + (c[0] - b[0]) * wrap_from, b[1] + (c[1] - b[1]) * wrap_from)
    out.append(stroke([w0, c], width, wrap))
    return out


def draw_leg(j, side, pal):
    near = side == "n"
    suit = pal["suit"] if near else pal["suit_d"]
    wrap = pal["wrap"] if near else pal["wrap_d"]
    boot = pal["boot"] if near else pal["boot_d"]
    out = draw_limb(j["hip_" + side], j["knee_" + side], j["ankle_" + side], LEG_W, suit, wrap, pal["ink"])
    out += limb([j["ankle_" + side], j["toe_" + side]], FOOT_W, boot, pal["ink"])
    return out


def draw_arm(j, side, pal):
    near = side == "n"
    suit = pal["suit"] if near else pal["suit_d"]
    wrap = pal["wrap"] if near else pal["wrap_d"]
    out = draw_limb(j["sh_" + side], j["elbow_" + side], j["hand_" + side], ARM_W, suit, wrap, pal["ink"], 0.5)
    out.append(circle(j["hand_" + side], HAND_R, wrap, pal["ink"], 2.2))
    return out


def draw_torso(j, pal):
    hip, neck, fwd, up = j["hip"], j["neck"], j["fwd"], j["up"]
    out = limb([hip, neck], TORSO_W, pal["suit_d"], pal["ink"])
    # The lit front: a narrower capsule nudged forward leaves a shade band at the back.
    out.append(stroke([along(hip, fwd, 2.2), along(neck, fwd, 2.2)], TORSO_W - 4.4, pal["suit"]))
    belt = along(hip, up, 2.0)
    out.append(stroke([along(belt, fwd, -TORSO_W / 2), along(belt, fwd, TORSO_W / 2)], 3.6, pal["wrap"], cap="butt"))
    knot = along(belt, fwd, -6.5)
    out.append(circle(knot, 2.2, pal["wrap_d"], pal["ink"], 1.6))
    return out


def scarf_tail(origin, angle, wave, amp, length, w0, color, ink, steps=6):
    centre = [origin]
    a = angle
    seg = length / steps
    for i in range(1, steps + 1):
        a = angle + amp * math.sin(wave + i * 0.95) * (0.35 + i / steps)
        centre.append(along(centre[-1], a, seg))
    left, right = [], []
    for i, c in enumerate(centre[:-1]):
        nxt = centre[i + 1]
        d = angle_to(c, nxt)
        w = w0 * (1 - 0.55 * i / steps) / 2
        left.append(along(c, d + 90, w))
        right.append(along(c, d - 90, w))
    tip = centre[-1]
    # A forked end reads as cloth rather than a noodle.
    notch = along(tip, angle_to(centre[-2], tip) + 180, 2.5)
    shape = left + [along(tip, angle_to(centre[-2], tip) + 90, 1.8), notch,
                    along(tip, angle_to(centre[-2], tip) - 90, 1.8)] + right[::-1]
    return poly(shape, color, ink, 2.4)


def draw_scarf_tails(j, p, pal):
    s = dict(DEFAULT_POSE["scarf"], **p["scarf"])
    knot = along(along(j["neck"], j["fwd"], -7.0), j["up"], 0.5)
    return [
        scarf_tail(knot, s["angle"] + 16, s["wave"] + 1.7, s["amp"] * 1.2, s["length"] * 0.8, 6.5, pal["scarf_d"], pal["ink"]),
        scarf_tail(knot, s["angle"], s["wave"], s["amp"] * 1.2, s["length"] * 1.1, 8.0, pal["scarf"], pal["ink"]),
    ]


def draw_collar(j, pal):
    neck, fwd, up = j["neck"], j["fwd"], j["up"]
    c = along(neck, up, 0.5)
    out = limb([along(c, fwd, -6.5), along(c, fwd, 7.0)], 8.5, pal["scarf"], pal["ink"])
    out.append(stroke([along(along(c, fwd, -6), up, -2.0), along(along(c, fwd, 6.5), up, -2.0)], 2.4, pal["scarf_d"]))
    out.append(circle(along(c, fwd, -7.0), 3.6, pal["scarf_d"], pal["ink"], 2.0))
    return out


def band_shape(y0, y1, x_left, r):
    """A band across the front of the head: a straight back edge, the head's curve in front."""
    pts_ = [(x_left, y0)]
    steps = 8
    for i in range(steps + 1):
        y = y0 + (y1 - y0) * i / steps
        pts_.append((math.sqrt(max(0.0, r * r - y * y)), y))
    pts_.append((x_left, y1))
    return pts_


def draw_eyes(face, centres, pal, style):
    out = []
    col = pal["eye"]
    for k, (x, y) in enumerate(centres):
        small = 0.88 if k == 1 else 1.0
        if face in ("normal", "fierce"):
            if style == "hair":
                out.append(ellipse((x, y), 2.5 * small, 2.9, WHITE))
                out.append(ellipse((x + 0.7, y + 0.2), 1.35 * small, 1.9, INK))
            else:
                out.append(ellipse((x, y), 2.2 * small, 3.0, col))
                if style != "hood":
                    out.append(circle((x + 0.6, y - 1.1), 0.9, WHITE))
            if face == "fierce":
                # A brow cut straight across the top of each eye: determined, not angry.
                lid = pal["mask"] if style != "wrap" else pal["skin"]
                out.append(poly([(x - 3.2, y - 4.2), (x + 3.2, y - 2.0), (x + 3.2, y - 4.8), (x - 3.2, y - 5.2)], lid, ow=0))
        elif face == "closed":
            out.append(stroke([(x - 2.2, y + 0.5), (x, y + 1.3), (x + 2.2, y + 0.5)], 1.6, col))
        elif face == "hurt":
            d = 1 if k == 0 else -1
            out.append(stroke([(x - 2 * d, y - 2.2), (x + 1.6 * d, y), (x - 2 * d, y + 2.2)], 1.6, col))
        elif face == "dead":
            out.append(stroke([(x - 2, y - 2), (x + 2, y + 2)], 1.6, col))
            out.append(stroke([(x - 2, y + 2), (x + 2, y - 2)], 1.6, col))
    return out


def draw_head(j, p, pal):
    style, face, ink = pal["style"], p["face"], pal["ink"]
    r = HEAD_R
    out = []
    if style == "wrap":
        # Tie of the head wrap: two short flaps at the back.
        out.append(poly([(-12, -6), (-23, -9), (-21, -3), (-13, -1)], pal["suit_d"], ink, 2.2))
        out.append(poly([(-12, -2), (-21, 2), (-17, 5), (-11, 2)], pal["suit_d"], ink, 2.2))
        out.append(circle((0, 0), r, pal["suit_d"], ink))
        out.append(circle((1.8, -1.7), r - 2.5, pal["suit"]))
        out.append(poly(band_shape(-5.2, 4.2, -3.5, r - 1.1), pal["skin"], ink, 1.6))
        out.append(stroke([(-2.2, 3.2), (14.4, 3.2)], 1.6, pal["skin_d"], cap="butt"))
        out += draw_eyes(face, [(10.2, -0.6), (3.8, -0.6)], pal, style)
    elif style == "hair":
        out.append(circle((0, 0), r, pal["skin_d"], ink))
        out.append(circle((1.8, -1.2), r - 2.3, pal["skin"]))
        hair = [(12, -9), (8, -14.5), (3, -19), (0, -15.5), (-6, -20), (-8, -15), (-15, -16.5),
                (-14, -10), (-21, -7), (-16, -3), (-20, 3), (-14.5, 5), (-15, 11), (-10, 9),
                (-6, 4), (-4, -3), (1, -7), (6, -7.5)]
        out.append(poly(hair, pal["hair"], ink, 2.4))
        out.append(stroke([(-12, -11), (-5, -14), (2, -13)], 2.0, mix(pal["hair"], WHITE, 0.18)))
        # Domino mask, tied at the back with two short tails.
        out.append(poly([(-9, -5), (-17.5, -8), (-16, -3.5)], pal["mask"], ink, 1.8))
        out.append(poly([(-9, -3), (-16.5, 0), (-13, 2.5)], pal["mask"], ink, 1.8))
        mask = [(-3, -5.5), (4, -6.3), (9.5, -6.6), (15.2, -5), (15.6, 1), (11, 2.6), (7, 1.2),
                (4, 2.6), (-1, 1.6), (-3, -2)]
        out.append(poly(mask, pal["mask"], ink, 1.8))
        out += draw_eyes(face, [(11.0, -1.8), (3.9, -1.8)], pal, style)
        mouth = [(9.5, 8.2), (12.5, 8.8)] if face != "hurt" else [(9, 8.8), (11, 7.8), (13, 8.8)]
        out.append(stroke(mouth, 1.5, ink))
    else:  # hood
        out.append(poly([(-5, -14), (-19, -21.5), (-15.5, -11), (-12, -6)], pal["suit_d"], ink, 2.4))
        out.append(circle((0, 0), r, pal["suit_d"], ink))
        out.append(circle((1.8, -1.7), r - 2.5, pal["suit"]))
        out.append(stroke([(-13, -8), (-5, -13.5), (3, -14.5)], 1.8, mix(pal["suit"], WHITE, 0.25)))
        out.append(ellipse((6.0, 2.0), 9.0, 8.6, pal["mask"], ink, 1.8, rotate=-8))
        out.append(stroke([(-1.5, 7.5), (3, 10.3), (9, 10.3), (13.4, 7)], 2.2, pal["suit_d"]))
        out += draw_eyes(face, [(10.2, 1.2), (3.8, 1.2)], pal, style)
    c = j["head"]
    tilt = p["head_tilt"]
    return group(out, f"translate({fmt(c[0])} {fmt(c[1])}) rotate({fmt(tilt)})")


def draw_sword(j, p, pal):
    s = p["sword"]
    a = s["angle"]
    h = j["hand_n"]
    length = s.get("length", 27.0)
    ink = pal["ink"]
    out = limb([along(h, a, -6.0), along(h, a, 2.5)], 3.8, "#3a3050", ink, 2.0)
    base = along(h, a, 4.5)
    tip = along(h, a, length)
    edge_l = [along(base, a + 90, 2.3), along(along(h, a, length - 5), a + 90, 2.3)]
    edge_r = [along(along(h, a, length - 5), a - 90, 2.3), along(base, a - 90, 2.3)]
    out.append(poly(edge_l + [tip] + edge_r, "#e6edf8", ink, 2.0))
    out.append(poly([along(base, a - 90, 1.0), along(along(h, a, length - 5.5), a - 90, 1.0), tip,
                     along(along(h, a, length - 5.5), a - 90, 0.0)], "#a9b4c9", ow=0))
    out += limb([along(base, a + 90, 4.2), along(base, a - 90, 4.2)], 2.4, "#ffd23f", ink, 1.6)
    return out


def dart_shape(c, r, rot, fill, ink, ow=1.8):
    return [poly(star(c, r, r * 0.38, 4, rot), fill, ink, ow), circle(c, r * 0.22, ink)]


def figure(p_in, pal):
    p = dict(DEFAULT_POSE, **p_in)
    j = posed(p)
    out = list(p["back"])
    out += draw_scarf_tails(j, p, pal)
    out += draw_arm(j, "f", pal)
    out += draw_leg(j, "f", pal)
    if p["sword"] and p["sword"].get("layer") == "back":
        out += draw_sword(j, p, pal)
    out += draw_leg(j, "n", pal)
    out += draw_torso(j, pal)
    out += draw_collar(j, pal)
    out += draw_head(j, p, pal)
    if p["sword"] and p["sword"].get("layer", "front") == "front":
        out += draw_sword(j, p, pal)
    out += draw_arm(j, "n", pal)
    if p["held"] == "dart":
        # Pinched between the fingers, so it sits just past the fist.
        out += dart_shape(along(j["hand_n"], j["fore_n"], 4.0), 6.0, 20, "#c9d0de", pal["ink"])
    out += list(p["front"])
    if p["xform"] or p["opacity"] is not None:
        out = group(out, p["xform"], p["opacity"])
    return out, j


# ---------------------------------------------------------------- effect bits used in frames


def speed_lines(y_list, x0, x1, opacity=0.55, color="#dfe9ff"):
    out = []
    for k, y in enumerate(y_list):
        shift = (k % 2) * 8
        out.append(stroke([(x0 + shift, y), (x1 + shift, y)], 2.2, color, opacity))
    return out


def slash(c, radius, a0, a1, thick):
    return [
        poly(crescent(c, radius + 2.5, a0, a1, thick + 5), MAGIC, ow=0, opacity=0.45),
        poly(crescent(c, radius, a0, a1, thick), WHITE, ow=0, opacity=0.92),
    ]


def glow(c, r, color=MAGIC, strength=1.0):
    return [
        circle(c, r, color, opacity=0.12 * strength),
        circle(c, r * 0.78, color, opacity=0.16 * strength),
        circle(c, r * 0.55, color, opacity=0.2 * strength),
    ]


def sparkles(points, color=MAGIC_LIGHT, opacity=None):
    return [sparkle((x, y), r, color, opacity, rot) for x, y, r, rot in points]


# ---------------------------------------------------------------- states
# Each state is a list of pose dicts (one per frame) built from a few shared stances.

STANCE = dict(leg_n=(8.0, 2.0), leg_f=(-9.0, -6.0))


def idle():
    frames = []
    for i in range(4):
        ph = i / 4 * 2 * math.pi
        breathe = (1 - math.cos(ph)) / 2  # 0..1
        frames.append(dict(
            STANCE,
            hip=(63.0, 94.0 + breathe),
            lean=3.0 + breathe,
            head_tilt=breathe * 2,
            arm_n=(18.0 - breathe * 4, 70.0 - breathe * 6),
            arm_f=(-12.0 + breathe * 3, 28.0),
            scarf=dict(angle=-52.0, wave=ph, amp=9.0, length=23.0),
        ))
    return frames


RUN_LEGS = [(42.0, 18.0), (20.0, -4.0), (-18.0, -32.0), (-38.0, -105.0), (8.0, -78.0), (48.0, -18.0)]


def run():
    frames = []
    for i in range(6):
        ph = i / 6 * 2 * math.pi
        swing = math.sin(ph + 0.5)
        arm = -48.0 * swing
        farm = 48.0 * swing
        bob = [0.0, 1.5, 0.5, -1.0, 1.5, 0.5][i]
        frames.append(dict(
            hip=(62.0, 93.5),
            lean=14.0,
            head_tilt=4.0,
            leg_n=RUN_LEGS[i], leg_f=RUN_LEGS[(i + 3) % 6],
            arm_n=(arm, arm + 85.0), arm_f=(farm, farm + 85.0),
            foot_f=-10.0 if i in (0, 1, 2) else 0.0,
            scarf=dict(angle=-82.0, wave=ph * 2, amp=10.0, length=27.0),
            pin=False,
            head_off=(0.0, bob * 0.3),
            xform=f"translate(0 {fmt(bob)})",
        ))
    return frames


def jump_up():
    return [
        dict(hip=(64.0, 92.0), lean=10.0, head_tilt=-10.0, arm_n=(-55.0, -25.0), arm_f=(-75.0, -45.0),
             leg_n=(78.0, -8.0), leg_f=(-15.0, -30.0), foot_f=-40.0, foot_n=-10.0, pin=False,
             scarf=dict(angle=-35.0, wave=0.0, amp=9.0, length=28.0)),
        dict(hip=(64.0, 91.0), lean=8.0, head_tilt=-8.0, arm_n=(-45.0, -15.0), arm_f=(-65.0, -35.0),
             leg_n=(85.0, -15.0), leg_f=(-8.0, -38.0), foot_f=-40.0, foot_n=-10.0, pin=False,
             scarf=dict(angle=-28.0, wave=1.6, amp=9.0, length=28.0)),
    ]


def jump_down():
    return [
        dict(hip=(64.0, 92.0), lean=-4.0, head_tilt=8.0, arm_n=(112.0, 140.0), arm_f=(-112.0, -140.0),
             leg_n=(30.0, 12.0), leg_f=(-20.0, -8.0), foot_n=-20.0, foot_f=-25.0, pin=False,
             scarf=dict(angle=-150.0, wave=0.0, amp=10.0, length=30.0)),
        dict(hip=(64.0, 92.0), lean=-4.0, head_tilt=10.0, arm_n=(120.0, 150.0), arm_f=(-120.0, -150.0),
             leg_n=(26.0, 6.0), leg_f=(-24.0, -12.0), foot_n=-20.0, foot_f=-25.0, pin=False,
             scarf=dict(angle=-158.0, wave=2.0, amp=11.0, length=30.0)),
    ]


def double_jump():
    frames = []
    centre = (64.0, 82.0)
    for i in range(4):
        rot = 90.0 * i
        # Fixed to the spinning body, so it always trails the head.
        trail = [poly(crescent(centre, 36.0, 300.0, 185.0, 8.0), MAGIC, ow=0, opacity=0.4)]
        frames.append(dict(
            hip=(64.0, 90.0), lean=25.0, head_tilt=12.0,
            leg_n=(95.0, -5.0), leg_f=(80.0, -15.0), foot_n=10.0, foot_f=10.0,
            arm_n=(70.0, 20.0), arm_f=(55.0, 10.0),
            face="fierce" if i == 0 else "closed",
            scarf=dict(angle=-120.0 - rot * 0.1, wave=i * 1.5, amp=10.0, length=24.0),
            pin=False,
            back=trail,
            xform=f"rotate({fmt(rot)} {fmt(centre[0])} {fmt(centre[1])})",
        ))
    return frames


WALL_X = 80.0  # contact line of the wall on the right: a 32 px wide body


def wall_slide():
    frames = []
    for i in range(2):
        jit = 0.8 * i
        hx = WALL_X - HAND_R - 1.0
        dust = sparkles([(WALL_X, 70 + 8 * i, 2.8, 0), (WALL_X, 108 - 6 * i, 2.4, 45)], WHITE, 0.85)
        dust += [stroke([(WALL_X + 0.5, 58 + k * 16 + i * 6), (WALL_X + 0.5, 64 + k * 16 + i * 6)], 1.8, WHITE, 0.5)
                 for k in range(3)]
        frames.append(dict(
            hip=(63.0, 93.0 + jit), lean=-12.0, head_tilt=-10.0, head_off=(-1.5, 0.0),
            arm_n=("ik", (hx, 76.0 + jit), -1),
            arm_f=("ik", (hx, 90.0 + jit), -1),
            leg_n=("ik", (WALL_X - 6.0, 104.0 + jit), 1), foot_n=("abs", 175.0),
            leg_f=(-2.0, -12.0), foot_f=-15.0,
            scarf=dict(angle=-165.0, wave=i * 2.2, amp=9.0, length=26.0),
            pin=False, front=dust,
        ))
    return frames


def dash():
    return [
        dict(hip=(60.0, 96.0), lean=35.0, head_tilt=6.0, arm_n=(-60.0, -20.0), arm_f=(-75.0, -40.0),
             leg_n=(60.0, -15.0), leg_f=(-30.0, -55.0), face="fierce",
             scarf=dict(angle=-95.0, wave=0.0, amp=6.0, length=26.0), pin=True),
        dict(hip=(58.0, 100.0), lean=58.0, head_tilt=14.0, arm_n=(-100.0, -95.0), arm_f=(-110.0, -105.0),
             leg_n=(75.0, -10.0), leg_f=(-50.0, -75.0), foot_f=-30.0, face="fierce",
             scarf=dict(angle=-92.0, wave=1.0, amp=4.0, length=30.0), pin=True,
             back=speed_lines([78.0, 90.0, 102.0], 8.0, 30.0)),
        dict(hip=(62.0, 96.0), lean=22.0, head_tilt=4.0, arm_n=(-40.0, 10.0), arm_f=(-55.0, -10.0),
             leg_n=(40.0, 10.0), leg_f=(-30.0, -45.0), face="fierce",
             scarf=dict(angle=-88.0, wave=2.0, amp=7.0, length=27.0), pin=True,
             back=speed_lines([84.0, 98.0], 14.0, 30.0, 0.35)),
    ]


LUNGE = dict(leg_n=(40.0, 12.0), leg_f=(-32.0, -40.0))


def melee1():
    sh = (66.0, 81.0)
    return [
        dict(hip=(62.0, 94.0), lean=-6.0, head_tilt=-4.0, arm_n=(-120.0, -170.0), arm_f=(30.0, 80.0),
             leg_n=(20.0, 5.0), leg_f=(-20.0, -20.0), face="fierce",
             sword=dict(angle=-112.0, layer="back"), scarf=dict(angle=-50.0, wave=0.0)),
        dict(LUNGE, hip=(64.0, 94.0), lean=16.0, head_tilt=6.0, arm_n=(95.0, 90.0), arm_f=(-40.0, -20.0),
             face="fierce", sword=dict(angle=95.0), scarf=dict(angle=-85.0, wave=1.0, amp=10.0),
             back=slash(sh, 44.0, 200.0, 72.0, 13.0)),
        dict(LUNGE, hip=(64.0, 94.0), lean=18.0, head_tilt=8.0, arm_n=(65.0, 45.0), arm_f=(-45.0, -25.0),
             face="fierce", sword=dict(angle=40.0), scarf=dict(angle=-80.0, wave=2.0, amp=10.0),
             back=[poly(crescent(sh, 42.0, 120.0, 45.0, 7.0), WHITE, ow=0, opacity=0.45)]),
        dict(STANCE, hip=(63.0, 94.0), lean=6.0, arm_n=(40.0, 110.0), arm_f=(-12.0, 25.0),
             sword=dict(angle=135.0), scarf=dict(angle=-60.0, wave=3.0)),
    ]


def melee2():
    sh = (66.0, 80.0)
    return [
        dict(hip=(62.0, 98.0), lean=26.0, head_tilt=-8.0, arm_n=(-35.0, -20.0), arm_f=(20.0, 70.0),
             leg_n=(55.0, -10.0), leg_f=(-30.0, -60.0), face="fierce",
             sword=dict(angle=-70.0, layer="back"), scarf=dict(angle=-70.0, wave=0.0)),
        dict(hip=(65.0, 92.0), lean=-4.0, head_tilt=-12.0, arm_n=(160.0, 170.0), arm_f=(-30.0, -10.0),
             leg_n=(30.0, -20.0), leg_f=(-10.0, -8.0), face="fierce", foot_f=-20.0,
             sword=dict(angle=165.0), scarf=dict(angle=-20.0, wave=1.0, amp=10.0),
             back=slash(sh, 45.0, 40.0, 205.0, 14.0)),
        dict(hip=(65.0, 92.0), lean=-8.0, head_tilt=-10.0, arm_n=(130.0, 140.0), arm_f=(-30.0, -10.0),
             leg_n=(25.0, -10.0), leg_f=(-10.0, -8.0), face="fierce", foot_f=-20.0,
             sword=dict(angle=160.0), scarf=dict(angle=-30.0, wave=2.0, amp=10.0),
             back=[poly(crescent(sh, 43.0, 140.0, 215.0, 7.0), WHITE, ow=0, opacity=0.45)]),
        dict(STANCE, hip=(63.0, 94.0), lean=6.0, arm_n=(40.0, 110.0), arm_f=(-12.0, 25.0),
             sword=dict(angle=135.0), scarf=dict(angle=-55.0, wave=3.0)),
    ]


def throw():
    dart = []
    for k, x in enumerate((96.0, 86.0)):
        dart.append(stroke([(x - 12 + k * 4, 79.0), (x - 2, 79.0)], 2.0, WHITE, 0.5 - 0.2 * k))
    dart.append(poly(star((101.0, 79.0), 6.0, 2.3, 4, 30), "#c9d0de", INK, 1.8))
    dart.append(circle((101.0, 79.0), 1.3, INK))
    return [
        dict(STANCE, hip=(62.0, 94.0), lean=-8.0, head_tilt=-4.0, arm_n=(-95.0, -140.0), arm_f=(40.0, 75.0),
             face="fierce", held="dart", scarf=dict(angle=-45.0, wave=0.0)),
        dict(LUNGE, hip=(64.0, 94.0), lean=16.0, head_tilt=4.0, arm_n=(92.0, 92.0), arm_f=(-50.0, -30.0),
             face="fierce", front=dart, scarf=dict(angle=-85.0, wave=1.0, amp=10.0)),
        dict(LUNGE, hip=(64.0, 94.0), lean=12.0, arm_n=(60.0, 70.0), arm_f=(-35.0, -15.0),
             face="normal", scarf=dict(angle=-70.0, wave=2.0)),
    ]


def shield_disc(c, r, pulse):
    return [
        circle(c, r + 6 + pulse * 2, MAGIC, opacity=0.14),
        circle(c, r + 2.5 + pulse, MAGIC, opacity=0.22),
        circle(c, r, MAGIC, opacity=0.5),
        ring(c, r, MAGIC_LIGHT, 2.6, 0.95),
        ring(c, r * 0.62, MAGIC_LIGHT, 1.6, 0.6),
        poly(crescent(c, r - 3, -160.0, -105.0, 4.0, 8), WHITE, ow=0, opacity=0.85),
        sparkle(along(c, 140 + pulse * 60, r), 3.5 + pulse, WHITE, 0.95, 15 * pulse),
    ]


def shield():
    frames = []
    for i in range(2):
        frames.append(dict(
            hip=(60.0, 94.0), lean=8.0, head_tilt=2.0,
            arm_n=(75.0, 100.0), arm_f=(55.0, 95.0),
            leg_n=(28.0, 8.0), leg_f=(-22.0, -28.0), face="fierce",
            scarf=dict(angle=-60.0, wave=i * 2.0),
            front=shield_disc((91.0, 84.0), 19.0, i),
        ))
    return frames


def hurt():
    return [
        dict(hip=(60.0, 93.0), lean=-22.0, head_tilt=-18.0, head_off=(-1.0, 0.0), arm_n=(150.0, 120.0),
             arm_f=(-140.0, -160.0), leg_n=(40.0, 20.0), leg_f=(-10.0, -20.0), face="hurt",
             scarf=dict(angle=20.0, wave=0.0, amp=10.0), pin=True, tint=0.6, tint_to=WHITE, ink_tint=0.0,
             back=sparkles([(86.0, 58.0, 6.0, 0), (92.0, 74.0, 4.0, 45)], WHITE, 0.9)),
        dict(hip=(61.0, 95.0), lean=-14.0, head_tilt=-10.0, arm_n=(120.0, 90.0), arm_f=(-110.0, -140.0),
             leg_n=(30.0, 10.0), leg_f=(-15.0, -25.0), face="hurt",
             scarf=dict(angle=5.0, wave=1.5, amp=10.0), pin=True),
    ]


def dead():
    pivot = "64 120"
    return [
        dict(hip=(62.0, 94.0), lean=-24.0, head_tilt=-20.0, arm_n=(150.0, 125.0), arm_f=(-140.0, -165.0),
             leg_n=(35.0, 18.0), leg_f=(-10.0, -20.0), face="hurt", tint=0.6, tint_to=WHITE, ink_tint=0.0,
             scarf=dict(angle=25.0, wave=0.0, amp=10.0)),
        dict(hip=(64.0, 94.0), lean=-10.0, head_tilt=-25.0, arm_n=(160.0, 150.0), arm_f=(-150.0, -170.0),
             leg_n=(45.0, 30.0), leg_f=(10.0, 0.0), face="dead",
             scarf=dict(angle=40.0, wave=1.0, amp=10.0), pin=False,
             xform=f"translate(6 -8) rotate(-40 {pivot})"),
        dict(hip=(64.0, 94.0), lean=0.0, head_tilt=-15.0, arm_n=(50.0, 80.0), arm_f=(-170.0, -180.0),
             leg_n=(25.0, 20.0), leg_f=(10.0, 5.0), face="dead",
             scarf=dict(angle=25.0, wave=2.0, amp=8.0), pin=False, head_off=(9.0, 1.0),
             xform=f"translate(38 -17) rotate(-84 {pivot})"),
        dict(hip=(64.0, 94.0), lean=0.0, head_tilt=-8.0, arm_n=(28.0, 45.0), arm_f=(-175.0, -180.0),
             leg_n=(8.0, 5.0), leg_f=(2.0, 0.0), face="dead",
             scarf=dict(angle=8.0, wave=2.5, amp=5.0), pin=False, head_off=(9.5, 1.0),
             xform=f"translate(40 -13) rotate(-90 {pivot})"),
    ]


def sit_down():
    feet = lambda dx: ("ik", (64.0 + dx, GROUND - FOOT_BOTTOM), 1)
    return [
        dict(hip=(61.0, 107.0), lean=28.0, head_tilt=14.0, head_off=(-2.0, 1.0), arm_n=(55.0, 95.0),
             arm_f=(-125.0, -95.0), leg_n=feet(8.0), leg_f=feet(-9.0), foot_n=("abs", 90.0),
             foot_f=("abs", 90.0), face="closed", scarf=dict(angle=-150.0, wave=0.0, amp=8.0), pin=False),
        dict(hip=(62.0, 102.0), lean=16.0, head_tilt=6.0, arm_n=(40.0, 85.0), arm_f=(-70.0, -40.0),
             leg_n=feet(7.0), leg_f=feet(-8.0), foot_n=("abs", 90.0), foot_f=("abs", 90.0),
             face="normal", scarf=dict(angle=-70.0, wave=1.5, amp=8.0), pin=False),
    ]


def spin_ring(cy, rx, ry, front, strength):
    """Half of a flat ring: the back half goes behind the hero, the front half over."""
    c = (64.0, cy)
    a0, a1 = (0.0, 180.0) if front else (180.0, 360.0)
    pts_ = []
    for k in range(25):
        a = math.radians(a0 + (a1 - a0) * k / 24)
        pts_.append((c[0] + rx * math.cos(a), c[1] + ry * math.sin(a)))
    return [stroke(pts_, 7.0, MAGIC, 0.45 * strength), stroke(pts_, 2.8, MAGIC_LIGHT, 0.9 * strength)]


def skill_a():
    mirror = "translate(128 0) scale(-1 1)"
    f0_glow = glow((64.0, 86.0), 40.0, MAGIC, 0.8) + sparkles([(38.0, 70.0, 4.0, 0), (92.0, 62.0, 3.0, 20),
                                                              (88.0, 108.0, 3.5, 40)])
    return [
        dict(hip=(62.0, 100.0), lean=24.0, head_tilt=-8.0, arm_n=(-40.0, -10.0), arm_f=(20.0, 60.0),
             leg_n=(60.0, -5.0), leg_f=(-35.0, -60.0), face="fierce", back=f0_glow,
             sword=dict(angle=-75.0, layer="back"), scarf=dict(angle=-100.0, wave=0.0)),
        dict(hip=(64.0, 95.0), lean=4.0, head_tilt=0.0, arm_n=(92.0, 92.0), arm_f=(-92.0, -92.0),
             leg_n=(25.0, 5.0), leg_f=(-20.0, -12.0), face="fierce", foot_f=-15.0,
             sword=dict(angle=92.0), scarf=dict(angle=-95.0, wave=1.0, amp=6.0, length=28.0),
             back=glow((64.0, 88.0), 46.0) + spin_ring(90.0, 52.0, 13.0, False, 0.8),
             front=spin_ring(90.0, 52.0, 13.0, True, 0.8)),
        dict(hip=(64.0, 95.0), lean=4.0, head_tilt=0.0, arm_n=(92.0, 92.0), arm_f=(-92.0, -92.0),
             leg_n=(25.0, 5.0), leg_f=(-20.0, -12.0), face="fierce", foot_f=-15.0,
             sword=dict(angle=92.0), scarf=dict(angle=-95.0, wave=2.0, amp=6.0, length=28.0),
             mirror=mirror,
             back=glow((64.0, 88.0), 54.0, MAGIC, 1.3) + spin_ring(90.0, 56.0, 14.0, False, 1.0),
             front=spin_ring(90.0, 56.0, 14.0, True, 1.0)
             + sparkles([(14.0, 84.0, 5.0, 0), (112.0, 96.0, 5.0, 30)], WHITE)),
        dict(STANCE, hip=(63.0, 94.0), lean=8.0, arm_n=(40.0, 110.0), arm_f=(-40.0, 5.0),
             sword=dict(angle=130.0), face="normal", scarf=dict(angle=-60.0, wave=3.0),
             back=glow((64.0, 88.0), 36.0, MAGIC, 0.5),
             front=sparkles([(30.0, 60.0, 4.0, 0), (98.0, 54.0, 3.5, 20), (104.0, 100.0, 3.0, 45),
                             (24.0, 102.0, 3.0, 10)], MAGIC_LIGHT, 0.9)),
    ]


def beam(width, opacity):
    x0 = 64.0 - width / 2
    return [
        f'<rect x="{fmt(x0 - 6)}" y="0" width="{fmt(width + 12)}" height="{fmt(GROUND)}" fill="{MAGIC}"'
        f' opacity="{fmt(opacity * 0.35)}"/>',
        f'<rect x="{fmt(x0)}" y="0" width="{fmt(width)}" height="{fmt(GROUND)}" fill="{MAGIC_LIGHT}"'
        f' opacity="{fmt(opacity * 0.8)}"/>',
        ellipse((64.0, GROUND), width / 2 + 14, 5.0, MAGIC_LIGHT, opacity=opacity * 0.8),
    ]


def respawn():
    base = dict(STANCE, hip=(63.0, 94.0), lean=3.0, arm_n=(18.0, 68.0), arm_f=(-12.0, 28.0),
                scarf=dict(angle=-140.0, wave=0.0, amp=8.0))
    return [
        dict(base, only_fx=True, back=beam(10.0, 1.0) + glow((64.0, 80.0), 30.0, WHITE, 1.5)
             + sparkles([(64.0, 80.0, 14.0, 0), (50.0, 50.0, 4.0, 20), (80.0, 100.0, 4.0, 30)], WHITE)),
        dict(base, tint=1.0, tint_to=WHITE, ink_tint=0.55, back=beam(30.0, 0.8),
             front=sparkles([(40.0, 60.0, 5.0, 0), (90.0, 70.0, 4.0, 30)], WHITE)),
        dict(base, tint=0.5, tint_to=WHITE, ink_tint=0.25, back=beam(16.0, 0.45),
             scarf=dict(angle=-90.0, wave=1.0, amp=8.0),
             front=sparkles([(36.0, 50.0, 4.0, 0), (94.0, 60.0, 4.5, 30), (30.0, 100.0, 3.0, 10),
                             (98.0, 104.0, 3.5, 40)], MAGIC_LIGHT)),
        dict(base, scarf=dict(angle=-50.0, wave=2.0, amp=8.0),
             front=sparkles([(32.0, 44.0, 3.0, 0), (100.0, 52.0, 3.5, 30)], MAGIC_LIGHT, 0.7)),
    ]


def teleport():
    base = dict(STANCE, hip=(63.0, 94.0), lean=3.0, arm_n=(18.0, 68.0), arm_f=(-12.0, 28.0),
                face="closed", scarf=dict(angle=-30.0, wave=0.0, amp=8.0))
    rising = lambda k: [(52.0 + (i * 37) % 26, 112.0 - ((i * 23 + k * 17) % 70), 2.5 + (i % 3), i * 20)
                        for i in range(7 + k * 3)]
    return [
        dict(base, tint=0.25, tint_to=MAGIC, back=glow((64.0, 84.0), 34.0),
             front=sparkles(rising(0)[:5])),
        dict(base, tint=0.6, tint_to=MAGIC_LIGHT, ink_tint=0.4, xform="translate(16 0) scale(0.75 1)",
             back=glow((64.0, 80.0), 38.0, MAGIC, 1.2), front=sparkles(rising(1))),
        dict(base, tint=1.0, tint_to=MAGIC_LIGHT, ink_tint=0.8, xform="translate(41.6 0) scale(0.35 1)",
             opacity=0.75, back=beam(8.0, 0.6), front=sparkles(rising(2))),
        dict(base, only_fx=True, back=beam(3.0, 0.5),
             front=sparkles([(54.0 + (i * 29) % 22, 80.0 - (i * 19) % 60, 2.0 + (i % 3), i * 15)
                             for i in range(10)], MAGIC_LIGHT, 0.85)),
    ]


# ---------------------------------------------------------------- index

STATES = [
    # name, builder, fps, loop, extra index fields
    ("idle", idle, 6, True, {}),
    ("run", run, 12, True, {}),
    ("jump_up", jump_up, 8, True, {}),
    ("jump_down", jump_down, 8, True, {}),
    ("double_jump", double_jump, 16, False, {}),
    ("wall_slide", wall_slide, 8, True, {}),
    ("dash", dash, 14, False, {}),
    ("melee1", melee1, 14, False, {"hitFrame": 1}),
    ("melee2", melee2, 14, False, {"hitFrame": 1}),
    ("throw", throw, 12, False, {"releaseFrame": 1}),
    ("shield", shield, 8, True, {}),
    ("hurt", hurt, 10, False, {}),
    ("dead", dead, 8, False, {}),
    ("sit_down", sit_down, 10, False, {}),
    ("skill_a", skill_a, 12, False, {"hitFrame": 2}),
    ("respawn", respawn, 10, False, {}),
    ("teleport", teleport, 10, False, {}),
]


def render_frame(pose, pal):
    p = dict(pose)
    if p.pop("tint", None) is not None:
        pal = tinted(pal, p.pop("tint_to", WHITE), pose["tint"], p.pop("ink_tint", None))
    p.pop("tint_to", None)
    p.pop("ink_tint", None)
    mirror = p.pop("mirror", None)
    if p.pop("only_fx", False):
        body = list(p.get("back", ())) + list(p.get("front", ()))
    else:
        body, _ = figure(p, pal)
    if mirror:
        body = group(body, mirror)
    return document(SIZE, SIZE, body)


def main(root):
    out_dir = os.path.join(root, "data", "art", "hero")
    index = {
        "canvas": [SIZE, SIZE],
        "pivot": list(PIVOT),
        "facing": "right",
        "characters": {},
    }
    for name, pal in CHARACTERS.items():
        os.makedirs(os.path.join(out_dir, name), exist_ok=True)
        states = {}
        for state, build, fps, loop, extra in STATES:
            files = []
            for n, pose in enumerate(build()):
                rel = f"art/hero/{name}/{state}_{n}.svg"
                with open(os.path.join(root, "data", rel), "w") as f:
                    f.write(render_frame(pose, pal))
                files.append(rel)
            states[state] = dict(frames=files, fps=fps, loop=loop, pivot=list(PIVOT), **extra)
        index["characters"][name] = {"states": states}
    with open(os.path.join(out_dir, "hero.sprites.json"), "w") as f:
        f.write(compact_json(index))


if __name__ == "__main__":
    # The optional argument is the folder whose data/ receives the files (default: this repo).
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
