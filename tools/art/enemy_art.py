#!/usr/bin/env python3
"""Generates the enemies: their sprite frames, projectiles and effects, the index, and
one animation controller per kind.

    python3 tools/art/enemy_art.py [root]

writes under root (default: this repository)
    data/art/enemies/<kind>/<state>_<n>.svg      every state of every kind
    data/art/enemies/fx/<effect>_<n>.svg         projectiles, blasts, overlays, the health bar
    data/art/enemies/enemies.sprites.json        the index of both
    data/animations/enemy_<kind>.controller.json

The enemies are drawn like the hero (the same ink, outline weight and one-shade-per-colour
flat style, lit from the top left) but each kind owns a colour the hero and the meadow do
not use, and a shape that reads at a glance: horns and a cleaver, a tall hood and a bow, a
round belly with a red cap, a walking bomb, a masked robe and staff, a one-eyed imp, a
striped wasp and a red fish.

Frame contract: facing right; ground kinds stand on their canvas's ground line (the pivot),
flying and swimming kinds hang from their centre.
"""

import json
import math
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from hero_art import ik, tinted  # noqa: E402
from hero_svg import (  # noqa: E402
    INK,
    add,
    along,
    angle_to,
    blob,
    circle,
    compact_json,
    crescent,
    dist,
    document,
    ellipse,
    fmt,
    group,
    limb,
    poly,
    ring,
    sparkle,
    star,
    stroke,
)

WHITE = "#ffffff"
GOLD = "#ffd23f"
ORANGE = "#ffb347"
RED = "#e04848"
RED_D = "#a8323c"
STEEL, STEEL_D = "#c9d0de", "#8d93a8"
WOOD, WOOD_D = "#b07a4a", "#7e5233"
DIRT, DIRT_D = "#8a5a3c", "#6b4330"
SMOKE, SMOKE_D = "#8d93a8", "#5f6479"
ICE, ICE_D, ICE_SHINE = "#a8dcef", "#6aa6cc", "#eefbff"
VOLT, VOLT_LIGHT = "#ffe14a", "#fffbd6"
HEX = "#c36fd6"  # the summoner's magic, and its minions
HEX_LIGHT = "#f3cffb"

# ---------------------------------------------------------------- palettes

PALETTES = {
    # Moss-green brute in rusty plate and an iron helmet with horns.
    "sword": dict(skin="#8fbf5a", skin_d="#64903f", body="#b5653a", body_d="#86482a",
                  limb="#6f5a4a", limb_d="#54443a", boot="#3b3243", boot_d="#2b2433",
                  metal=STEEL, metal_d=STEEL_D, accent=GOLD, eye=GOLD, ink=INK),
    # Lanky ochre-hooded archer with a grey-blue face in the shadow of the hood.
    "archer": dict(skin="#9fb3c8", skin_d="#74889e", body="#d39a3c", body_d="#a0702a",
                   limb="#5c6a4a", limb_d="#454f38", boot="#3b3243", boot_d="#2b2433",
                   metal=STEEL, metal_d=STEEL_D, accent="#e04848", eye=GOLD, ink=INK),
    # Round imp in mustard overalls and a red knit cap, grenades in its satchel.
    "thrower": dict(skin="#e39a6b", skin_d="#bb7248", body="#e0b23c", body_d="#b08624",
                    limb="#6e4f3d", limb_d="#553c2f", boot="#3b3243", boot_d="#2b2433",
                    metal="#4a4f66", metal_d="#34384c", accent=RED, eye=INK, ink=INK),
    # Walking bomb: navy iron shell, brass cap and a lit fuse.
    "bomber": dict(skin="#46507a", skin_d="#2e3557", body="#46507a", body_d="#2e3557",
                   limb="#2b2433", limb_d="#1f1a27", boot="#2b2433", boot_d="#1f1a27",
                   metal="#d2a64a", metal_d="#a07a2c", accent=RED, eye=WHITE, ink=INK),
    # Crimson-robed summoner with a bone mask and a violet crystal staff.
    "summoner": dict(skin="#efe3c4", skin_d="#cbbd9b", body="#a33a5a", body_d="#74283f",
                     limb="#5a2337", limb_d="#441a2a", boot="#3b3243", boot_d="#2b2433",
                     metal=WOOD, metal_d=WOOD_D, accent=HEX, eye=HEX_LIGHT, ink=INK),
    # The summoner's little one-eyed violet imp.
    "minion": dict(skin=HEX, skin_d="#8e46a3", body=HEX, body_d="#8e46a3",
                   limb="#6a3380", limb_d="#52276a", boot="#52276a", boot_d="#3d1d50",
                   metal="#efe3c4", metal_d="#cbbd9b", accent=HEX_LIGHT, eye=WHITE, ink=INK),
    # Striped moon wasp: bright against the night sky.
    "flyer": dict(skin="#ffc93c", skin_d="#d9982a", body="#ffc93c", body_d="#d9982a",
                  limb="#2b2433", limb_d="#1f1a27", boot="#2b2433", boot_d="#1f1a27",
                  metal="#dff4ff", metal_d="#9ccbe6", accent="#b8323c", eye="#b8323c", ink=INK),
    # Coral piranha with a pale belly: warm against the blue water.
    "swimmer": dict(skin="#ff7a5c", skin_d="#cc5040", body="#ff7a5c", body_d="#cc5040",
                    limb="#ffd9b8", limb_d="#e8b38e", boot="#cc5040", boot_d="#a33a32",
                    metal=WHITE, metal_d="#d9d4cc", accent="#ffb347", eye=WHITE, ink=INK),
}

# ---------------------------------------------------------------- humanoid rig
# The same two-bone skeleton as the hero's (angles: 0 down the screen, +90 forward), with
# lengths per kind so each has its own build.

BUILDS = {
    "sword": dict(torso=19.0, shoulder=14.0, neck=15.5, head_r=14.5, upper=9.5, fore=9.5, thigh=9.5,
                  shin=9.0, leg_w=8.5, arm_w=7.6, torso_w=24.0, foot_len=5.5, foot_w=7.5, hand_r=4.0),
    "archer": dict(torso=20.0, shoulder=15.0, neck=14.5, head_r=12.5, upper=10.5, fore=10.0, thigh=12.5,
                   shin=12.0, leg_w=6.0, arm_w=5.6, torso_w=15.0, foot_len=5.0, foot_w=6.0, hand_r=3.2),
    "thrower": dict(torso=15.0, shoulder=11.0, neck=15.0, head_r=14.0, upper=8.5, fore=8.0, thigh=8.0,
                    shin=7.5, leg_w=7.5, arm_w=6.6, torso_w=27.0, foot_len=6.0, foot_w=7.5, hand_r=3.7),
    "summoner": dict(torso=21.0, shoulder=16.0, neck=14.5, head_r=13.0, upper=10.0, fore=10.0, thigh=11.0,
                     shin=11.0, leg_w=6.5, arm_w=6.6, torso_w=17.0, foot_len=5.0, foot_w=6.0, hand_r=3.4),
}

SIZE = 128
GROUND = 120.0

HUMAN_POSE = dict(
    hip=(64.0, 94.0), lean=0.0, head_tilt=0.0, head_off=(0.0, 0.0),
    arm_n=(12.0, 40.0), arm_f=(-8.0, 20.0), leg_n=(6.0, 0.0), leg_f=(-6.0, -4.0),
    foot_n=0.0, foot_f=0.0, face="normal", gear=None, pin=True,
    fx_back=(), fx_front=(),
)


def chain(origin, pose, l1, l2):
    if pose[0] == "ik":
        a1, a2 = ik(origin, pose[1], l1, l2, pose[2])
    else:
        a1, a2 = pose
    joint = along(origin, a1, l1)
    return a1, a2, joint, along(joint, a2, l2)


def skeleton(p, b):
    hip = p["hip"]
    up, fwd = 180.0 - p["lean"], 90.0 - p["lean"]
    j = dict(up=up, fwd=fwd, hip=hip)
    j["neck"] = along(hip, up, b["torso"])
    sh = along(hip, up, b["shoulder"])
    j["sh_n"], j["sh_f"] = along(sh, fwd, 1.0), along(sh, fwd, -2.0)
    j["hip_n"], j["hip_f"] = along(hip, fwd, 1.5), along(hip, fwd, -1.5)
    j["head"] = add(along(j["neck"], up, b["neck"]), p["head_off"])
    for side in "nf":
        _, fore_a, elbow, hand = chain(j["sh_" + side], p["arm_" + side], b["upper"], b["fore"])
        j["elbow_" + side], j["hand_" + side], j["fore_" + side] = elbow, hand, fore_a
        _, shin_a, knee, ankle = chain(j["hip_" + side], p["leg_" + side], b["thigh"], b["shin"])
        j["knee_" + side], j["ankle_" + side] = knee, ankle
        foot = p["foot_" + side]
        foot_a = foot[1] if isinstance(foot, tuple) else shin_a + 90.0 + foot
        j["toe_" + side] = along(ankle, foot_a, b["foot_len"])
    return j


def posed(p, b):
    """Joints of a pose; a pinned pose is moved so its lowest foot rests on the ground."""
    j = skeleton(p, b)
    if p["pin"]:
        low = max(j["ankle_n"][1], j["toe_n"][1], j["ankle_f"][1], j["toe_f"][1])
        j = skeleton(dict(p, hip=(p["hip"][0], p["hip"][1] + GROUND - (low + b["foot_w"] / 2 + 2.5))), b)
    return j


def eyes(face, centres, color, ink, r=2.4):
    out = []
    for k, (x, y) in enumerate(centres):
        s = 0.85 if k == 1 else 1.0
        if face in ("normal", "fierce", "chew"):
            out.append(ellipse((x, y), r * s, r * 1.15, color))
            # An angry brow cut across every enemy's eyes: they never look friendly.
            out.append(poly([(x - 3.4, y - 4.6), (x + 3.2, y - 1.6), (x + 3.4, y - 4.2), (x - 3.4, y - 6.0)],
                            ink, ow=0))
        elif face == "hurt":
            d = 1 if k == 0 else -1
            out.append(stroke([(x - 2 * d, y - 2.2), (x + 1.6 * d, y), (x - 2 * d, y + 2.2)], 1.7, color))
        elif face == "dead":
            out.append(stroke([(x - 2, y - 2), (x + 2, y + 2)], 1.7, color))
            out.append(stroke([(x - 2, y + 2), (x + 2, y - 2)], 1.7, color))
    return out


def head_sword(face, pal, r):
    ink = pal["ink"]
    out = [circle((0, 0), r, pal["skin_d"], ink), circle((1.6, 1.0), r - 2.6, pal["skin"])]
    # Jaw with two tusks: the brute's profile.
    out.append(poly([(2, 6), (14.5, 5.5), (13.5, 10.5), (4, 12)], pal["skin_d"], ink, 2.0))
    out.append(poly([(9.5, 6.4), (11.2, 1.8), (12.4, 6.2)], WHITE, ink, 1.4))
    open_ = face in ("chew", "hurt")
    if open_:
        out.append(poly([(6, 7.6), (13.5, 7.2), (12.5, 10.2), (6.5, 10.4)], "#4a2030", ow=0))
    # Iron helmet over the top half, horns sweeping up and back.
    helm = [(-r - 1.5, 1.0)] + [along((0, 0), 180 + a, r + 1.5) for a in range(-95, 96, 10)] + [(r + 1.5, -1.0)]
    out.append(poly([(-12, -4), (-20, -10), (-24, -20), (-21, -27), (-19, -18), (-13, -13), (-5, -12)], "#efe3c4", ink, 2.2))
    out.append(poly([(3, -13), (9, -19), (12, -27), (16, -31), (17, -22), (13, -12), (10, -8)], "#efe3c4", ink, 2.2))
    out.append(poly(helm, pal["metal_d"], ink, 2.4))
    out.append(poly([along((0, 0), 180 + a, r - 1.0) for a in range(-60, 81, 10)] + [(10, -3), (-6, -3)],
                    pal["metal"], ow=0))
    out.append(stroke([(-r, 1.0), (r + 1.5, -0.5)], 3.4, pal["metal_d"]))
    out += eyes(face, [(9.5, 2.6), (3.5, 2.6)], pal["eye"], ink)
    return out


def head_archer(face, pal, r):
    ink = pal["ink"]
    # A tall hood that leans back to a point: the archer's tallest shape.
    out = [poly([(-6, -11), (-15, -30), (-11, -31), (5, -13)], pal["body_d"], ink, 2.4)]
    out.append(circle((0, 0), r + 1.5, pal["body_d"], ink))
    out.append(circle((1.5, -1.5), r - 1.0, pal["body"]))
    out.append(ellipse((5.5, 2.5), 8.2, 8.0, pal["skin_d"], ink, 1.8))
    out.append(ellipse((6.5, 3.2), 6.4, 6.2, pal["skin"]))
    out += eyes(face, [(9.0, 1.6), (3.8, 1.6)], pal["eye"], ink, 2.0)
    if face in ("chew", "hurt"):
        out.append(ellipse((8.5, 7.5), 2.2, 1.6, "#3a2030"))
    return out


def head_thrower(face, pal, r):
    ink = pal["ink"]
    out = [circle((0, 0), r, pal["skin_d"], ink), circle((1.8, 1.2), r - 2.6, pal["skin"])]
    # Big ear at the back and a wide grin with two teeth.
    out.append(ellipse((-10, 2), 4.5, 5.5, pal["skin_d"], ink, 2.0))
    if face in ("chew", "hurt"):
        out.append(ellipse((8.5, 7.0), 5.0, 3.6, "#4a2030", ink, 1.6))
    else:
        out.append(poly([(2.5, 5.5), (14.5, 4.0), (12.0, 9.5), (5.0, 9.5)], "#4a2030", ink, 1.6))
        out.append(poly([(7.0, 5.0), (8.8, 4.8), (8.5, 6.8), (7.2, 6.9)], WHITE, ow=0))
        out.append(poly([(10.0, 4.6), (11.8, 4.4), (11.5, 6.4), (10.2, 6.5)], WHITE, ow=0))
    out += eyes(face, [(9.5, -1.5), (3.5, -1.5)], pal["eye"], ink, 2.2)
    # Knit cap with a turned-up rim and a pompom.
    cap = [(-r - 0.5, -3.0)] + [along((0, 0), 180 + a, r + 0.8) for a in range(-88, 89, 8)] + [(r + 0.5, -4.5)]
    out.append(poly(cap, pal["accent"], ink, 2.4))
    out.append(stroke([(-r, -3.5), (r + 0.5, -5.0)], 4.5, RED_D))
    out.append(circle((-3.0, -r - 3.0), 4.2, WHITE, ink, 2.0))
    return out


def head_summoner(face, pal, r):
    ink = pal["ink"]
    # A hood drawn up into a forward-curling point, and a bone mask with slit eyes.
    out = [poly([(-8, -10), (-4, -25), (6, -31), (12, -28), (4, -24), (4, -12)], pal["body_d"], ink, 2.4)]
    out.append(circle((0, 0), r + 1.0, pal["body_d"], ink))
    out.append(circle((1.5, -1.5), r - 1.5, pal["body"]))
    out.append(ellipse((6.0, 2.0), 8.0, 9.5, pal["skin"], ink, 1.8))
    out.append(stroke([(2.0, 8.5), (6.0, 10.5), (10.5, 8.5)], 1.4, pal["skin_d"]))
    col = pal["eye"]
    for k, (x, y) in enumerate([(9.5, 0.5), (4.0, 0.5)]):
        if face == "dead":
            out.append(stroke([(x - 2, y - 2), (x + 2, y + 2)], 1.6, INK))
            out.append(stroke([(x - 2, y + 2), (x + 2, y - 2)], 1.6, INK))
        elif face == "hurt":
            out.append(stroke([(x - 2, y + 1), (x + 2, y - 1)], 1.6, INK))
        else:
            out.append(poly([(x - 2.6, y - 1.4), (x + 2.6, y - 0.2), (x + 2.2, y + 1.6), (x - 2.4, y + 0.8)],
                            "#2a1530", ow=0))
            out.append(ellipse((x, y + 0.3), 1.3, 1.0, col))
    return out


HEADS = dict(sword=head_sword, archer=head_archer, thrower=head_thrower, summoner=head_summoner)


def grenade(c, r, rot, pal, spark=True):
    ink = pal["ink"] if pal else INK
    out = [circle(c, r, "#3f5a3a", ink, 2.0), circle(add(c, (-r * 0.25, -r * 0.25)), r * 0.55, "#5f8a52")]
    cap = along(c, rot + 180, r)
    out.append(circle(cap, r * 0.38, STEEL_D, ink, 1.6))
    if spark:
        tip = along(cap, rot + 160, r * 0.7)
        out.append(stroke([cap, tip], 1.6, "#bdb5a3"))
        out.append(sparkle(tip, r * 0.7, GOLD))
        out.append(circle(tip, r * 0.2, WHITE))
    return out


def bow(hand, aim, draw, pal, arrow=True):
    """The bow held at `hand`, pointing at `aim` degrees; `draw` is the nock point (or None)."""
    ink = pal["ink"]
    # The grip is at the hand; the limbs sweep back to the tips.
    curve = []
    for k in range(9):
        t = k / 8
        curve.append(add(along(hand, aim - 90, 21.0 * (1 - 2 * t)), along((0, 0), aim, -9.0 * (1 - math.sin(math.pi * t)))))
    tips = [curve[0], curve[-1]]
    out = []
    nock = draw if draw else along(hand, aim, -9.0)
    out.append(stroke([tips[0], nock, tips[1]], 1.3, "#efe3c4"))
    # Dark wood, so the bow stands out against the archer's ochre cloak.
    out += limb(curve, 3.4, DIRT_D, ink, 1.8)
    out.append(stroke(curve[1:4], 1.2, WOOD))
    out.append(circle(hand, 2.2, pal["accent"]))
    if arrow and draw:
        tip = along(draw, aim, dist(draw, hand) + 12.0)
        out += limb([draw, tip], 1.8, "#efe3c4", ink, 1.4)
        out.append(poly([along(tip, aim, 5.0), along(tip, aim + 90, 2.6), along(tip, aim - 90, 2.6)], STEEL, ink, 1.4))
        out.append(poly([draw, along(along(draw, aim, 5), aim + 120, 4), along(draw, aim, 5)], pal["accent"], ink, 1.2))
    return out


def cleaver(hand, a, pal, length=30.0):
    ink = pal["ink"]
    out = limb([along(hand, a, -5.0), along(hand, a, 3.0)], 4.0, "#3a3050", ink, 2.0)
    base = along(hand, a, 4.5)
    tip = along(hand, a, length)
    # A heavy blade, wider toward its end, the edge on the leading side.
    blade = [along(base, a - 90, 2.4), along(tip, a - 90, 3.0), along(along(tip, a, 2.0), a + 90, 2.0),
             along(tip, a + 90, 6.5), along(base, a + 90, 3.6)]
    out.append(poly(blade, STEEL, ink, 2.0))
    out.append(poly([along(base, a - 90, 1.0), along(tip, a - 90, 1.6), along(tip, a, 0.5), along(base, a, 0.5)],
                    STEEL_D, ow=0))
    out += limb([along(base, a + 90, 5.0), along(base, a - 90, 5.0)], 2.6, "#7e5233", ink, 1.6)
    return out


def staff(hand, a, pal, glow_level=0.0):
    ink = pal["ink"]
    low, top = along(hand, a, -24.0), along(hand, a, 22.0)
    out = limb([low, top], 3.4, pal["metal"], ink, 2.0)
    gem = along(top, a, 5.0)
    if glow_level > 0:
        out += [circle(gem, 9 + 9 * glow_level, HEX, opacity=0.18 + 0.1 * glow_level),
                circle(gem, 6 + 5 * glow_level, HEX, opacity=0.3)]
    out.append(poly(star(gem, 6.5, 3.0, 2, a + 180), HEX, ink, 1.8))
    out.append(poly(star(add(gem, (-0.8, -1.2)), 3.0, 1.3, 2, a + 180), HEX_LIGHT, ow=0))
    out.append(stroke([along(top, a, -3), along(top, a, 1.5)], 5.0, pal["metal_d"]))
    return out


def draw_human(kind):
    b, head = BUILDS[kind], HEADS[kind]

    def draw(p_in, pal):
        p = dict(HUMAN_POSE, **p_in)
        j = posed(p, b)
        ink = pal["ink"]
        gear = p["gear"] or {}
        out = list(p["fx_back"])
        if kind == "summoner":
            # The robe's back panel trails behind the legs.
            hem = max(j["ankle_n"][1], j["ankle_f"][1]) + 1.0
            hx = j["hip"][0]
            out.append(poly([along(j["hip"], j["fwd"], -7), (hx - 17 - p["lean"] * 0.2, hem), (hx + 6, hem)],
                            pal["body_d"], ink, 2.4))
        out += limb([j["sh_f"], j["elbow_f"], j["hand_f"]], b["arm_w"], pal["body_d"] if kind != "sword" else pal["skin_d"], ink)
        out.append(circle(j["hand_f"], b["hand_r"], pal["skin_d"], ink, 2.2))
        for side in "fn":
            near = side == "n"
            leg = pal["limb"] if near else pal["limb_d"]
            out += limb([j["hip_" + side], j["knee_" + side], j["ankle_" + side]], b["leg_w"], leg, ink)
            out += limb([j["ankle_" + side], j["toe_" + side]], b["foot_w"], pal["boot"] if near else pal["boot_d"], ink)
        if kind == "summoner":
            hem = max(j["ankle_n"][1], j["ankle_f"][1]) - 1.0
            w = 13.0
            skirt = [along(j["hip"], j["fwd"], -b["torso_w"] / 2), along(j["hip"], j["fwd"], b["torso_w"] / 2),
                     (j["hip"][0] + w + 2, hem), (j["hip"][0] + w * 0.3, hem + 2.5), (j["hip"][0] - w, hem)]
            out.append(poly(skirt, pal["body"], ink, 2.4))
            out.append(stroke([(j["hip"][0] - w + 2, hem - 1.5), (j["hip"][0] + w, hem - 1.5)], 3.0, GOLD, cap="butt"))
        hip, neck, fwd, up = j["hip"], j["neck"], j["fwd"], j["up"]
        out += limb([hip, neck], b["torso_w"], pal["body_d"], ink)
        out.append(stroke([along(hip, fwd, 2.4), along(neck, fwd, 2.4)], b["torso_w"] - 5.0, pal["body"]))
        belt = along(hip, up, 2.5)
        if kind == "sword":
            # Plate across the chest with two rivets, a belt of rope.
            chest = along(hip, up, 12.0)
            out.append(poly([along(along(chest, fwd, -8), up, 5), along(along(chest, fwd, 10), up, 4),
                             along(along(chest, fwd, 10), up, -5), along(along(chest, fwd, -8), up, -6)],
                            pal["metal"], ink, 2.0))
            out += [circle(along(chest, fwd, 6.5), 1.3, pal["metal_d"]), circle(along(chest, fwd, -4.5), 1.3, pal["metal_d"])]
            out.append(stroke([along(belt, fwd, -11), along(belt, fwd, 11)], 4.0, "#5a3a2a", cap="butt"))
        elif kind == "archer":
            # Quiver on the back with three fletchings, a strap across the chest.
            q0 = along(along(neck, fwd, -8), up, -2)
            q1 = along(along(hip, fwd, -10), up, 4)
            out += limb([q0, q1], 6.5, WOOD_D, ink, 2.0)
            for k in range(3):
                f = along(along(q0, up, 4 + k % 2), fwd, -2 + 2 * k)
                out.append(poly([f, along(f, up, 5), along(along(f, up, 4), fwd, 2.5)], pal["accent"], ink, 1.2))
            out.append(stroke([along(neck, fwd, -6), along(hip, fwd, 6)], 2.4, WOOD_D))
            out.append(stroke([along(belt, fwd, -7.5), along(belt, fwd, 7.5)], 3.0, WOOD_D, cap="butt"))
        elif kind == "thrower":
            # Overall bib and a satchel of grenades on the hip.
            bib = along(hip, up, 9.0)
            out.append(poly([along(along(bib, fwd, -5), up, 5), along(along(bib, fwd, 9), up, 5),
                             along(along(bib, fwd, 10), up, -4), along(along(bib, fwd, -6), up, -4)],
                            pal["body_d"], ink, 1.8))
            out.append(circle(along(along(bib, fwd, 7), up, 3), 1.4, GOLD))
            bag = along(along(hip, fwd, -9), up, 1)
            out += grenade(along(bag, up, 6.5), 3.6, 180, pal, spark=False)
            out.append(poly([along(along(bag, fwd, -6), up, 5), along(along(bag, fwd, 7), up, 5),
                             along(along(bag, fwd, 6), up, -5), along(along(bag, fwd, -5), up, -5)], WOOD_D, ink, 2.0))
            out.append(stroke([along(along(bag, fwd, -4), up, 2), along(along(bag, fwd, 5), up, 2)], 1.6, WOOD))
        else:
            # Gold trim down the robe's front and a sash.
            out.append(stroke([along(along(neck, up, -3), fwd, 5.5), along(hip, fwd, 6.5)], 2.6, GOLD))
            out.append(stroke([along(belt, fwd, -8.5), along(belt, fwd, 8.5)], 3.4, pal["limb"], cap="butt"))
        out += group(head(p["face"], pal, b["head_r"]),
                     f"translate({fmt(j['head'][0])} {fmt(j['head'][1])}) rotate({fmt(p['head_tilt'])})")
        if "bow" in gear:
            # Held out in front of the body, so drawn over it.
            out += bow(j["hand_f"], gear["bow"], j["hand_n"] if gear.get("drawn") else None, pal, gear.get("arrow", True))
        if "cleaver" in gear:
            out += cleaver(j["hand_n"], gear["cleaver"], pal)
        if "staff" in gear:
            out += staff(j["hand_n"], gear["staff"], pal, gear.get("glow", 0.0))
        sleeve = pal["skin"] if kind == "sword" else pal["body"]
        out += limb([j["sh_n"], j["elbow_n"], j["hand_n"]], b["arm_w"], sleeve, ink)
        if kind == "sword":
            # A small iron pauldron over the shoulder.
            out.append(circle(along(j["sh_n"], angle_to(j["sh_n"], j["elbow_n"]), 1.5), b["arm_w"] / 2 + 1.5,
                              pal["metal"], ink, 2.0))
        out.append(circle(j["hand_n"], b["hand_r"], pal["skin"], ink, 2.2))
        if "grenade" in gear:
            out += grenade(along(j["hand_n"], j["fore_n"], 3.0), 5.0, gear["grenade"], pal)
        out += list(p["fx_front"])
        return out

    return draw


# Poses shared by every humanoid; the attack poses are each kind's own.

def h_idle(k, arm_n=(14.0, 40.0), arm_f=(-10.0, 20.0), gear=None, lean=4.0, n=4):
    frames = []
    for i in range(n):
        br = (1 - math.cos(i / n * 2 * math.pi)) / 2
        frames.append(dict(hip=(63.0, 94.0 + br), lean=lean + br * 1.5, head_tilt=br * 2.5,
                           leg_n=(9.0, 3.0), leg_f=(-9.0, -6.0),
                           arm_n=(arm_n[0] - br * 4, arm_n[1] - br * 5), arm_f=(arm_f[0] + br * 3, arm_f[1]),
                           gear=gear(br) if callable(gear) else gear))
    return frames


WALK_LEGS = [(30.0, 12.0), (14.0, -2.0), (-12.0, -22.0), (-26.0, -60.0), (2.0, -48.0), (28.0, -6.0)]


def h_walk(k, gear=None, swing_n=28.0, swing_f=28.0, lean=8.0, arm_n_base=(0.0, 30.0)):
    frames = []
    for i in range(6):
        ph = i / 6 * 2 * math.pi
        s = math.sin(ph + 0.5)
        bob = [0.0, 1.2, 0.4, -0.6, 1.2, 0.4][i]
        frames.append(dict(hip=(63.0, 94.0), lean=lean, head_tilt=2.0 + bob,
                           leg_n=WALK_LEGS[i], leg_f=WALK_LEGS[(i + 3) % 6], foot_f=-8.0 if i < 3 else 0.0,
                           arm_n=(arm_n_base[0] - swing_n * s, arm_n_base[1] - swing_n * s * 0.5 + 10),
                           arm_f=(swing_f * s, swing_f * s + 30), gear=gear(s) if callable(gear) else gear))
    return frames


def h_hit(gear=None):
    return [
        dict(hip=(60.0, 94.0), lean=-20.0, head_tilt=-16.0, arm_n=(140.0, 115.0), arm_f=(-130.0, -150.0),
             leg_n=(36.0, 16.0), leg_f=(-10.0, -18.0), face="hurt", gear=gear, tint=0.6, tint_to=WHITE, ink_tint=0.0),
        dict(hip=(61.0, 94.0), lean=-12.0, head_tilt=-9.0, arm_n=(110.0, 85.0), arm_f=(-100.0, -130.0),
             leg_n=(28.0, 10.0), leg_f=(-14.0, -22.0), face="hurt", gear=gear),
    ]


def h_eat(gear=None):
    return [
        dict(hip=(62.0, 96.0), lean=30.0, head_tilt=18.0, arm_n=(70.0, 120.0), arm_f=(50.0, 110.0),
             leg_n=(30.0, -5.0), leg_f=(-20.0, -45.0), face="chew", gear=gear),
        dict(hip=(62.0, 97.0), lean=34.0, head_tilt=10.0, arm_n=(60.0, 100.0), arm_f=(45.0, 95.0),
             leg_n=(30.0, -5.0), leg_f=(-20.0, -45.0), face="fierce", gear=gear),
    ]


def h_parachute(gear=None):
    # Hanging from the canopy's lines: both hands up at the harness, legs loose.
    return [
        dict(hip=(64.0, 92.0 + d), lean=-2.0, head_tilt=-4.0, arm_n=(160.0, 178.0), arm_f=(-160.0, -178.0),
             leg_n=(12.0 + d * 4, 8.0), leg_f=(-6.0, -16.0 - d * 4), foot_n=20.0, foot_f=10.0, pin=False, gear=gear)
        for d in (0.0, 1.0)
    ]


def h_shock(gear=None):
    return dict(hip=(64.0, 94.0), lean=0.0, head_tilt=-6.0, arm_n=(120.0, 150.0), arm_f=(-120.0, -150.0),
                leg_n=(24.0, 14.0), leg_f=(-22.0, -14.0), face="hurt", gear=gear)


def sword_melee():
    sh = (68.0, 80.0)
    return [
        dict(hip=(62.0, 95.0), lean=-8.0, head_tilt=-6.0, arm_n=(-110.0, -150.0), arm_f=(30.0, 70.0),
             leg_n=(22.0, 4.0), leg_f=(-22.0, -20.0), face="fierce", gear=dict(cleaver=-120.0)),
        dict(hip=(62.0, 94.0), lean=-12.0, head_tilt=-10.0, arm_n=(-150.0, -175.0), arm_f=(40.0, 80.0),
             leg_n=(24.0, 4.0), leg_f=(-24.0, -22.0), face="fierce", gear=dict(cleaver=-165.0)),
        dict(hip=(65.0, 95.0), lean=18.0, head_tilt=6.0, arm_n=(90.0, 80.0), arm_f=(-40.0, -10.0),
             leg_n=(40.0, 12.0), leg_f=(-32.0, -40.0), face="fierce", gear=dict(cleaver=88.0),
             fx_back=[poly(crescent(sh, 44.0, 195.0, 70.0, 13.0), RED, ow=0, opacity=0.35),
                      poly(crescent(sh, 42.0, 195.0, 70.0, 10.0), WHITE, ow=0, opacity=0.9)]),
        dict(hip=(65.0, 96.0), lean=22.0, head_tilt=8.0, arm_n=(50.0, 30.0), arm_f=(-40.0, -10.0),
             leg_n=(40.0, 12.0), leg_f=(-32.0, -40.0), face="fierce", gear=dict(cleaver=28.0),
             fx_back=[poly(crescent(sh, 40.0, 110.0, 35.0, 6.0), WHITE, ow=0, opacity=0.45)]),
        dict(hip=(63.0, 94.0), lean=8.0, head_tilt=2.0, arm_n=(30.0, 70.0), arm_f=(-12.0, 20.0),
             leg_n=(12.0, 3.0), leg_f=(-12.0, -8.0), gear=dict(cleaver=110.0)),
    ]


def archer_shoot():
    return [
        dict(hip=(62.0, 94.0), lean=2.0, arm_f=(85.0, 90.0), arm_n=(60.0, 80.0), leg_n=(22.0, 6.0),
             leg_f=(-20.0, -14.0), face="fierce", gear=dict(bow=90.0, drawn=False)),
        dict(hip=(62.0, 94.0), lean=-2.0, head_tilt=-2.0, arm_f=(90.0, 90.0), arm_n=(-80.0, 97.0),
             leg_n=(24.0, 6.0), leg_f=(-22.0, -16.0), face="fierce", gear=dict(bow=90.0, drawn=True)),
        dict(hip=(61.0, 94.0), lean=-6.0, head_tilt=-4.0, arm_f=(90.0, 90.0), arm_n=(-100.0, -150.0),
             leg_n=(24.0, 6.0), leg_f=(-22.0, -16.0), face="fierce", gear=dict(bow=90.0, drawn=False),
             fx_front=[stroke([(92.0 + 10 * k, 76.0), (104.0 + 10 * k, 76.0)], 2.0, WHITE, 0.6 - 0.2 * k) for k in range(2)]),
        dict(hip=(62.0, 94.0), lean=2.0, arm_f=(60.0, 70.0), arm_n=(30.0, 60.0), leg_n=(14.0, 4.0),
             leg_f=(-14.0, -8.0), gear=dict(bow=70.0, drawn=False)),
    ]


def thrower_throw():
    arc = [poly(crescent((60.0, 82.0), 34.0, 200.0, 110.0, 7.0), WHITE, ow=0, opacity=0.5)]
    return [
        dict(hip=(62.0, 95.0), lean=-10.0, head_tilt=-6.0, arm_n=(-120.0, -165.0), arm_f=(40.0, 80.0),
             leg_n=(22.0, 4.0), leg_f=(-22.0, -20.0), face="fierce", gear=dict(grenade=-160.0)),
        dict(hip=(62.0, 94.0), lean=-16.0, head_tilt=-10.0, arm_n=(-150.0, -180.0), arm_f=(50.0, 90.0),
             leg_n=(24.0, 4.0), leg_f=(-24.0, -24.0), face="fierce", gear=dict(grenade=170.0)),
        dict(hip=(65.0, 95.0), lean=16.0, head_tilt=6.0, arm_n=(100.0, 110.0), arm_f=(-40.0, -10.0),
             leg_n=(38.0, 12.0), leg_f=(-30.0, -40.0), face="fierce", fx_back=arc),
        dict(hip=(63.0, 94.0), lean=8.0, arm_n=(50.0, 80.0), arm_f=(-12.0, 20.0), leg_n=(14.0, 3.0),
             leg_f=(-12.0, -8.0)),
    ]


def runes(cx, cy, level):
    out = [ellipse((cx, cy), 20.0 * level + 4, 5.0 * level + 1.5, HEX, opacity=0.25 * level)]
    out.append(ellipse((cx, cy), 20.0 * level + 4, 5.0 * level + 1.5, "none", HEX_LIGHT, 1.6, opacity=0.8 * level))
    for k in range(4):
        a = k * 90 + 30
        x = cx + (16 * level + 2) * math.cos(math.radians(a))
        y = cy + (4 * level + 1) * math.sin(math.radians(a))
        out.append(sparkle((x, y), 2.5 + 1.5 * level, HEX_LIGHT, 0.9))
    return out


def summoner_call():
    g = GROUND
    return [
        dict(hip=(62.0, 94.0), lean=-2.0, arm_n=(150.0, 170.0), arm_f=(60.0, 100.0), leg_n=(10.0, 2.0),
             leg_f=(-10.0, -6.0), face="fierce", gear=dict(staff=178.0, glow=0.3)),
        dict(hip=(62.0, 94.0), lean=-6.0, head_tilt=-6.0, arm_n=(165.0, 178.0), arm_f=(120.0, 150.0),
             leg_n=(10.0, 2.0), leg_f=(-10.0, -6.0), face="fierce", gear=dict(staff=180.0, glow=0.7),
             fx_back=runes(100.0, g - 2, 0.4)),
        dict(hip=(62.0, 94.0), lean=-8.0, head_tilt=-8.0, arm_n=(170.0, 182.0), arm_f=(130.0, 160.0),
             leg_n=(10.0, 2.0), leg_f=(-10.0, -6.0), face="fierce", gear=dict(staff=182.0, glow=1.0),
             fx_back=runes(100.0, g - 2, 0.8)),
        dict(hip=(64.0, 95.0), lean=14.0, head_tilt=4.0, arm_n=(100.0, 120.0), arm_f=(80.0, 100.0),
             leg_n=(30.0, 8.0), leg_f=(-24.0, -30.0), face="fierce", gear=dict(staff=120.0, glow=1.0),
             fx_back=runes(100.0, g - 2, 1.0),
             fx_front=[sparkle((100.0 + dx, g - 20 - dy), r, HEX_LIGHT) for dx, dy, r in
                       ((-10, 8, 5.0), (8, 16, 4.0), (2, 30, 6.0), (-4, 44, 3.5))]),
        dict(hip=(63.0, 94.0), lean=4.0, arm_n=(50.0, 120.0), arm_f=(-10.0, 20.0), leg_n=(10.0, 2.0),
             leg_f=(-10.0, -6.0), gear=dict(staff=150.0, glow=0.2)),
    ]


# ---------------------------------------------------------------- creatures


def draw_bomber(p_in, pal):
    p = dict(bob=0.0, sx=1.0, sy=1.0, feet=(0.0, 0.0), lift=(0.0, 0.0), spark=1.0, face="fierce",
             fuse=0.0, lean=0.0, fx_back=(), fx_front=())
    p.update(p_in)
    ink = pal["ink"]
    g = 90.0
    c = (48.0, 60.0 + p["bob"])
    r = 23.0
    out = list(p["fx_back"])
    for k, side in enumerate((-1, 1)):
        fx = 48.0 + side * 9.0 + p["feet"][k]
        out.append(ellipse((fx + 2.5, g - 4.0 - p["lift"][k]), 7.0, 4.2, pal["boot"] if side > 0 else pal["boot_d"], ink))
    body = [circle(c, r, pal["body_d"], ink), circle(add(c, (-2.5, -2.5)), r - 4.0, pal["body"]),
            ellipse(add(c, (-9.0, -11.0)), 5.0, 3.2, WHITE, opacity=0.45, rotate=-35)]
    # A riveted band round the middle, the brass cap and the fuse curling back.
    body.append(stroke([add(c, (-r + 2.5, 4)), add(c, (r - 2.5, 4))], 4.2, pal["body_d"]))
    for dx in (-12, -4, 4, 12):
        body.append(circle(add(c, (dx, 4)), 1.2, pal["metal"]))
    cap = add(c, (-3.0, -r + 1.0))
    body.append(poly([add(cap, (-6, 3)), add(cap, (-5, -4)), add(cap, (5, -4)), add(cap, (6, 3))], pal["metal"], ink, 2.2))
    body.append(stroke([add(cap, (-4, -1)), add(cap, (4, -1))], 1.6, pal["metal_d"]))
    fuse = [add(cap, (0, -4)), add(cap, (-3, -10)), add(cap, (-9 + p["fuse"], -13)), add(cap, (-14 + p["fuse"], -11))]
    body += limb(fuse, 2.6, "#bdb5a3", ink, 1.6)
    tip = fuse[-1]
    s = p["spark"]
    if s > 0:
        body += [circle(tip, 5.0 * s, ORANGE, opacity=0.4), poly(star(tip, 6.5 * s, 2.4 * s, 6, 15 * s), GOLD, ow=0),
                 circle(tip, 1.8 * s, WHITE)]
    face = p["face"]
    ex = [(c[0] + 13.0, c[1] - 4.0), (c[0] + 3.0, c[1] - 4.0)]
    for k, (x, y) in enumerate(ex):
        if face == "dead":
            body.append(stroke([(x - 2.5, y - 2.5), (x + 2.5, y + 2.5)], 1.8, WHITE))
            body.append(stroke([(x - 2.5, y + 2.5), (x + 2.5, y - 2.5)], 1.8, WHITE))
        elif face == "hurt":
            d = 1 if k == 0 else -1
            body.append(stroke([(x - 2.2 * d, y - 2.5), (x + 1.8 * d, y), (x - 2.2 * d, y + 2.5)], 1.8, WHITE))
        else:
            body.append(ellipse((x, y), 3.6, 4.0, pal["eye"], ink, 1.6))
            body.append(circle((x + 1.2, y + 0.5), 1.7, INK))
            body.append(poly([(x - 4.6, y - 5.0), (x + 4.0, y - 2.4), (x + 4.2, y - 5.2), (x - 4.4, y - 7.2)], INK, ow=0))
    if face == "chew":
        body.append(ellipse((c[0] + 9.0, c[1] + 11.0), 6.0, 4.0, "#2a1530", ink, 1.6))
    else:
        body.append(stroke([(c[0] + 3.0, c[1] + 11.0), (c[0] + 8.0, c[1] + 9.5), (c[0] + 14.0, c[1] + 11.0)], 1.8, ink))
    xf = (f"translate({fmt(c[0])} {fmt(g)}) rotate({fmt(p['lean'])}) scale({fmt(p['sx'])} {fmt(p['sy'])})"
          f" translate({fmt(-c[0])} {fmt(-g)})")
    out += group(body, xf)
    out += list(p["fx_front"])
    return out


def creature_eye(face, e, r, fill, ink, pupil=True):
    """The one big eye of the small creatures, under an angry brow; crossed out when dead."""
    if face == "dead":
        return [stroke([add(e, (-3, -3)), add(e, (3, 3))], 2.0, INK), stroke([add(e, (-3, 3)), add(e, (3, -3))], 2.0, INK)]
    if face == "hurt":
        return [stroke([add(e, (-3, -3)), add(e, (2, 0)), add(e, (-3, 3))], 2.0, INK)]
    out = [ellipse(e, r * 0.95, r, fill, ink, 1.7)]
    if pupil:
        out.append(circle(add(e, (r * 0.3, r * 0.1)), r * 0.45, INK))
    else:
        out.append(circle(add(e, (r * 0.3, -r * 0.3)), r * 0.28, WHITE))
    out.append(poly([add(e, (-r - 0.8, -r)), add(e, (r, -r * 0.5)), add(e, (r, -r - 1.3)), add(e, (-r - 0.8, -r - 3))], ink, ow=0))
    return out


def draw_minion(p_in, pal):
    p = dict(bob=0.0, sx=1.0, sy=1.0, lean=0.0, feet=(0.0, 0.0), lift=(0.0, 0.0), mouth=0.0, face="fierce",
             fx_back=(), fx_front=(), arm=0.0)
    p.update(p_in)
    ink = pal["ink"]
    g = 60.0
    out = list(p["fx_back"])
    for k, side in enumerate((-1, 1)):
        fx = 32.0 + side * 6.0 + p["feet"][k]
        out.append(ellipse((fx + 1.5, g - 3.0 - p["lift"][k]), 4.6, 3.0, pal["boot"] if side > 0 else pal["boot_d"], ink, 2.0))
    c = (32.0, 40.0 + p["bob"])
    body = []
    # Horns first so the head's outline closes over their roots.
    body.append(poly([add(c, (-9, -9)), add(c, (-15, -21)), add(c, (-4, -13))], pal["metal"], ink, 2.0))
    body.append(poly([add(c, (3, -13)), add(c, (9, -24)), add(c, (10, -10))], pal["metal"], ink, 2.0))
    body.append(circle(add(c, (-13, 6 + p["arm"])), 3.5, pal["body_d"], ink, 2.0))
    shape = blob(c, 15.0, 3, 0.05, 0.4)
    body.append(poly(shape, pal["body_d"], ink, 2.4))
    body.append(poly(blob(add(c, (-1.5, -2.0)), 11.5, 3, 0.05, 0.4), pal["body"], ow=0))
    body += creature_eye(p["face"], add(c, (5.0, -2.0)), 5.2, WHITE, ink)
    m = p["mouth"]
    mc = add(c, (6.5, 8.0))
    if m > 0:
        body.append(ellipse(mc, 5.5, 1.5 + 3.0 * m, "#3a1530", ink, 1.6))
        body.append(poly([add(mc, (-3.5, -1.2 - 2.6 * m)), add(mc, (-2, 0.5 - 1.5 * m)), add(mc, (-0.5, -1.2 - 2.6 * m))], WHITE, ow=0))
        body.append(poly([add(mc, (0.8, -1.2 - 2.6 * m)), add(mc, (2.3, 0.5 - 1.5 * m)), add(mc, (3.8, -1.2 - 2.6 * m))], WHITE, ow=0))
    else:
        body.append(stroke([add(mc, (-4, 0)), add(mc, (0, 1.2)), add(mc, (4, -0.5))], 1.6, ink))
    body.append(circle(add(c, (12, 7 - p["arm"])), 3.2, pal["body"], ink, 2.0))
    xf = (f"translate({fmt(c[0])} {fmt(g)}) rotate({fmt(p['lean'])}) scale({fmt(p['sx'])} {fmt(p['sy'])})"
          f" translate({fmt(-c[0])} {fmt(-g)})")
    out += group(body, xf)
    out += list(p["fx_front"])
    return out


def ellipse_band(c, rx, ry, rot, t0, t1, steps=8):
    """The part of an ellipse between x = t0*rx and x = t1*rx of its own axis: a stripe."""
    pts_ = []
    for k in range(steps + 1):
        x = rx * (t0 + (t1 - t0) * k / steps)
        pts_.append((x, -ry * math.sqrt(max(0.0, 1 - (x / rx) ** 2))))
    for k in range(steps, -1, -1):
        x = rx * (t0 + (t1 - t0) * k / steps)
        pts_.append((x, ry * math.sqrt(max(0.0, 1 - (x / rx) ** 2))))
    cr, sr = math.cos(math.radians(rot)), math.sin(math.radians(rot))
    return [(c[0] + x * cr - y * sr, c[1] + x * sr + y * cr) for x, y in pts_]


def draw_flyer(p_in, pal):
    p = dict(bob=0.0, wing=0.0, tilt=0.0, curl=0.0, face="fierce", mouth=0.0, fx_back=(), fx_front=(), dx=0.0)
    p.update(p_in)
    ink = pal["ink"]
    c = (66.0 + p["dx"], 62.0 + p["bob"])
    out = list(p["fx_back"])
    body = []
    wing_base = add(c, (-4.0, -8.0))

    def wing(angle, length, width, col, op):
        tip = along(wing_base, 180 + angle, length)
        mid = ((wing_base[0] + tip[0]) / 2, (wing_base[1] + tip[1]) / 2)
        return ellipse(mid, length / 2, width, col, ink, 2.0, opacity=op, rotate=90 - angle)

    # The far wing is a shade darker and set behind the body.
    body.append(wing(p["wing"] - 30.0, 36.0, 9.0, pal["metal_d"], 0.8))
    # Abdomen, striped, with the stinger; it curls under for the sting.
    ab_rot = 20.0 + p["curl"]
    ab_c = add(c, (-14.0 + p["curl"] * 0.05, 8.0 + p["curl"] * 0.12))
    tip = (ab_c[0] - 17.0 * math.cos(math.radians(ab_rot)), ab_c[1] - 17.0 * math.sin(math.radians(ab_rot)))
    sting = along(tip, angle_to(ab_c, tip), 9.0)
    body.append(poly([along(tip, angle_to(ab_c, tip) + 90, 3.5), sting, along(tip, angle_to(ab_c, tip) - 90, 3.5)],
                     "#2b2433", ink, 1.8))
    body.append(ellipse(ab_c, 17.0, 11.0, pal["body_d"], ink, rotate=ab_rot))
    body.append(poly(ellipse_band((ab_c[0] - 1.0, ab_c[1] - 1.5), 14.5, 8.5, ab_rot, -0.95, 0.95), pal["body"], ow=0))
    for t0, t1 in ((-0.62, -0.36), (-0.1, 0.16), (0.42, 0.66)):
        body.append(poly(ellipse_band(ab_c, 17.0, 11.0, ab_rot, t0, t1), "#2b2433", ow=0))
    # Thorax, legs and head.
    for k in range(3):
        hip = add(c, (-3 + 5 * k, 8))
        body += limb([hip, add(hip, (2 + k, 7)), add(hip, (k * 2 - 1, 13))], 1.8, "#2b2433", ink, 1.2)
    body.append(circle(c, 10.5, pal["body_d"], ink))
    body.append(circle(add(c, (-1.5, -1.5)), 8.0, "#3b3243"))
    h = add(c, (14.0, -2.0))
    body += limb([add(h, (2, -8)), add(h, (6, -18)), add(h, (12, -20))], 1.6, "#2b2433", ink, 1.2)
    body += limb([add(h, (-2, -8)), add(h, (-1, -19)), add(h, (4, -23))], 1.6, "#2b2433", ink, 1.2)
    body.append(circle(h, 9.5, pal["body_d"], ink))
    body.append(circle(add(h, (-1.0, -1.5)), 7.5, pal["body"]))
    body += creature_eye(p["face"], add(h, (4.0, -1.5)), 5.0, pal["eye"], ink, pupil=False)
    mouth = add(h, (8.0, 5.0))
    body += limb([mouth, add(mouth, (3.5 + p["mouth"] * 2, 2.5 + p["mouth"] * 2))], 1.8, "#2b2433", ink, 1.2)
    body += limb([mouth, add(mouth, (4.0 + p["mouth"] * 2, -0.5 - p["mouth"]))], 1.8, "#2b2433", ink, 1.2)
    body.append(wing(p["wing"], 42.0, 11.0, pal["metal"], 0.85))
    body.append(stroke([add(wing_base, (0, 0)), along(wing_base, 180 + p["wing"], 30.0)], 1.2, pal["metal_d"], 0.9))
    out += group(body, f"rotate({fmt(p['tilt'])} {fmt(c[0])} {fmt(c[1])})")
    out += list(p["fx_front"])
    return out


def draw_swimmer(p_in, pal):
    p = dict(bob=0.0, tail=0.0, fin=0.0, mouth=0.2, face="fierce", tilt=0.0, dx=0.0, fx_back=(), fx_front=())
    p.update(p_in)
    ink = pal["ink"]
    c = (62.0 + p["dx"], 48.0 + p["bob"])
    out = list(p["fx_back"])
    body = []
    # Tail fin, set behind, swinging about the tail root.
    root = add(c, (-26.0, 0.0))
    ta = 270.0 + p["tail"]
    t1, t2 = along(root, ta - 28, 22.0), along(root, ta + 28, 22.0)
    body.append(poly([root, t1, along(root, ta, 15.0), t2], pal["body_d"], ink, 2.4))
    # Dorsal and belly fins.
    body.append(poly([add(c, (-14, -17)), add(c, (-6, -30 + p["fin"])), add(c, (6, -19))], pal["body_d"], ink, 2.2))
    body.append(poly([add(c, (-12, 15)), add(c, (-18, 25 - p["fin"])), add(c, (-2, 17))], pal["body_d"], ink, 2.2))
    m = p["mouth"]
    # Body: a big head tapering to the tail; the jaw opens on a hinge behind the eye.
    top = [add(c, (x, y)) for x, y in ((-28, -3), (-18, -14), (-4, -20), (10, -19), (22, -13), (30, -4 - 4 * m))]
    jaw = [add(c, (x, y)) for x, y in ((30, 4 + 10 * m), (22, 14 + 3 * m), (8, 19), (-8, 17), (-20, 10), (-28, 3))]
    mouth_in = add(c, (14.0, 1.0))
    shape = top + [mouth_in] + jaw
    body.append(poly(shape, pal["body"], ink, 2.6))
    body.append(poly(ellipse_band(add(c, (2.0, 9.0)), 22.0, 7.0, 4.0, -0.85, 0.75), pal["limb"], ow=0))
    body.append(poly([add(c, (-20, -8)), add(c, (-4, -16)), add(c, (12, -15)), add(c, (-2, -10))], pal["skin_d"], ow=0))
    if m > 0.05:
        body.append(poly([top[-1], mouth_in, jaw[0]], "#4a1a24", ink, 1.8))
        for k in range(3):
            a = top[-1][0] - 4 * k - 2
            body.append(poly([(a, top[-1][1] + 1.5 + k * 0.8), (a - 1.6, top[-1][1] + 5.5 + k), (a - 3.2, top[-1][1] + 1.5 + k)],
                             WHITE, ow=0))
            b = jaw[0][0] - 4 * k - 2
            body.append(poly([(b, jaw[0][1] - 1.5 - k), (b - 1.6, jaw[0][1] - 5.5 - k), (b - 3.2, jaw[0][1] - 1.5 - k)],
                             WHITE, ow=0))
    else:
        for k in range(3):
            a = c[0] + 27 - 4 * k
            body.append(poly([(a, c[1] + 0.5), (a - 1.6, c[1] + 4.0), (a - 3.2, c[1] + 0.5)], WHITE, ow=0))
    # Side fin and the eye with its angry brow.
    body.append(poly([add(c, (0, 4)), add(c, (-12, 2 + p["fin"] * 0.5)), add(c, (-8, 11))], pal["body_d"], ink, 2.0))
    body += creature_eye(p["face"], add(c, (16.0, -8.0)), 5.0, WHITE, ink)
    out += group(body, f"rotate({fmt(p['tilt'])} {fmt(c[0])} {fmt(c[1])})")
    out += list(p["fx_front"])
    return out


# ---------------------------------------------------------------- overlays and derived states


def ice_block(box):
    x0, y0, x1, y1 = box
    x0, y0, x1, y1 = x0 - 5, y0 - 5, x1 + 5, y1 + 3
    w, h = x1 - x0, y1 - y0
    shape = [(x0 + 6, y0), (x0 + w * 0.55, y0 - 3), (x1 - 4, y0 + 4), (x1, y0 + h * 0.45), (x1 - 2, y1),
             (x0 + w * 0.4, y1 + 1), (x0 + 2, y1 - 2), (x0 - 2, y0 + h * 0.5)]
    return [
        poly(shape, ICE, ICE_D, 2.6, opacity=0.5),
        stroke([(x0 + w * 0.55, y0 - 3), (x0 + w * 0.48, y0 + h * 0.3), (x1, y0 + h * 0.45)], 1.6, ICE_SHINE, 0.7),
        stroke([(x0 + w * 0.48, y0 + h * 0.3), (x0 + w * 0.4, y1 + 1)], 1.4, ICE_SHINE, 0.5),
        stroke([(x0 + 7, y0 + 8), (x0 + 5, y0 + h * 0.35)], 3.0, ICE_SHINE, 0.85),
        sparkle((x1 - 6, y0 + 8), 5.0, ICE_SHINE),
    ]


def flame(base, w, h, phase):
    """One tongue of fire standing on `base`: red outside, orange, a gold heart."""
    x, y = base
    lean = 3.0 * math.sin(phase)
    out = []
    for k, (col, s) in enumerate(((RED, 1.0), (ORANGE, 0.68), (GOLD, 0.38))):
        ww, hh = w * s, h * s
        tip = (x + lean * s, y - hh)
        shape = [(x - ww, y), (x - ww * 0.85, y - hh * 0.45), ((x - ww * 0.3 + tip[0]) / 2, y - hh * 0.8), tip,
                 ((x + ww * 0.4 + tip[0]) / 2, y - hh * 0.75), (x + ww * 0.9, y - hh * 0.4), (x + ww, y)]
        shape += [(x + ww * 0.5, y + ww * 0.45), (x - ww * 0.5, y + ww * 0.45)]
        out.append(poly(shape, col, INK if k == 0 else None, 2.0 if k == 0 else 0))
    return out


def flames(box, frame):
    x0, y0, x1, y1 = box
    out = []
    n = 4
    for k in range(n):
        t = (k + 0.5) / n
        x = x0 + (x1 - x0) * t
        y = y0 + (y1 - y0) * (0.15 + 0.55 * ((k * 37 + frame * 19) % 10) / 10)
        h = 14.0 + 8.0 * ((k + frame) % 2)
        out += flame((x, y), 5.5, h, k + frame * 2.1)
    out.append(circle(((x0 + x1) / 2 + 6 * (frame - 0.5), y0 - 8 - 4 * frame), 6.0, SMOKE, opacity=0.35))
    return out


def bolt(a, b, n, jag, seed):
    pts_ = [a]
    for k in range(1, n):
        t = k / n
        off = jag * (1 if (k + seed) % 2 else -1) * (0.6 + 0.4 * ((k * 7 + seed * 3) % 5) / 5)
        d = angle_to(a, b)
        pts_.append(along(add(a, (math.sin(math.radians(d)) * dist(a, b) * t, math.cos(math.radians(d)) * dist(a, b) * t)),
                          d + 90, off))
    pts_.append(b)
    return [stroke(pts_, 4.2, VOLT, 0.9), stroke(pts_, 1.6, VOLT_LIGHT)]


def sparks(box, frame):
    x0, y0, x1, y1 = box
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    out = []
    arcs = [((x0 - 4, y0 + 10), (x0 + 8, y1 - 6)), ((x1 + 4, y0 + 4), (x1 - 6, y1 - 10)),
            ((cx - 10, y0 - 6), (cx + 12, y0 + 6))]
    if frame:
        arcs = [((x0 + 2, y0 - 2), (x0 - 4, cy + 8)), ((x1 - 2, y0 + 14), (x1 + 6, y1 - 2)),
                ((cx + 8, y0 - 8), (cx - 10, y0 + 4))]
    for k, (a, b) in enumerate(arcs):
        out += bolt(a, b, 5, 3.5, k + frame * 3)
    for k in range(3):
        a = 40 + k * 120 + frame * 50
        out.append(sparkle((cx + (x1 - x0) * 0.55 * math.sin(math.radians(a)), cy - (y1 - y0) * 0.5 * math.cos(math.radians(a))),
                           4.0 + frame, VOLT_LIGHT))
    return out


def dirt_mound(px, g, w, t):
    """Earth thrown up by something burrowing out; t = 0 (deep) .. 1 (out)."""
    out = []
    h = 12.0 * (1 - t) + 3.0
    shape = [(px - w, g + 2)] + [(px + w * math.cos(math.radians(a)), g + 2 - h * math.sin(math.radians(a)))
                                 for a in range(170, 9, -20)] + [(px + w, g + 2)]
    out.append(poly(shape, DIRT, INK, 2.4))
    out.append(poly([(px - w * 0.6, g - h * 0.5), (px - w * 0.1, g - h * 0.85), (px + w * 0.3, g - h * 0.6)], DIRT_D, ow=0))
    for k in range(3):
        a = -50 + 50 * k
        d = 10 + 16 * t + 4 * k
        out.append(poly(blob(along((px, g - h), 180 + a, d), 2.6, 4, 0.2, k), DIRT_D, INK, 1.6))
    return out


class Kind:
    def __init__(self, name, size, pivot, box, draw, poses, attacks, move, flies=False, fall_back=-2.0,
                 fall_lift=3.0):
        self.name, self.size, self.pivot, self.box = name, size, pivot, box
        self.fall_back, self.fall_lift = fall_back, fall_lift
        self.draw, self.poses, self.attacks, self.move, self.flies = draw, poses, attacks, move, flies
        self.pal = PALETTES[name]

    def render(self, pose):
        p = dict(pose)
        pal = self.pal
        if "tint" in p:
            pal = tinted(pal, p.pop("tint_to"), p.pop("tint"), p.pop("ink_tint", None))
        back, front = p.pop("back", []), p.pop("front", [])
        xform, op = p.pop("xform", None), p.pop("opacity", None)
        body = self.draw(p, pal)
        if xform or op is not None:
            body = group(body, xform, op)
        return document(self.size[0], self.size[1], list(back) + body + list(front))

    # States every kind has, made from its own poses.

    def die(self):
        hurt = self.poses["hit"][1]
        x0, y0, x1, _ = self.box
        if self.flies:
            cx, cy = (x0 + x1) / 2, (y0 + self.box[3]) / 2
            steps = ((25, 4, 1.0), (80, 14, 0.85), (140, 26, 0.55), (180, 34, 0.2))
            return [dict(hurt, face="dead" if i else "hurt", tint=0.6 if i == 0 else 0.0, tint_to=WHITE, ink_tint=0.0,
                         xform=f"translate(0 {fmt(dy)}) rotate({a} {fmt(cx)} {fmt(cy)})", opacity=o)
                    for i, (a, dy, o) in enumerate(steps)]
        px, g = self.pivot
        # Falls backwards over its heel; hoods, quivers and robes reach further back than
        # the body box, so the humanoids pivot behind it to land on their backs, not in the ground.
        corner = (x0 - self.fall_back, g)
        height = g - y0
        shift = px - (corner[0] - height / 2)
        frames = []
        for i, a in enumerate((0.0, -30.0, -65.0, -82.0)):
            t = -a / 90.0
            # Heads and helmets are rounder than the box: lift the body so they rest on the ground.
            lift = self.fall_lift * t * t
            f = dict(hurt, face="dead" if i >= 2 else "hurt",
                     xform=f"translate({fmt(shift * t)} {fmt(-lift)}) rotate({fmt(a)} {fmt(corner[0])} {fmt(corner[1])})")
            if i == 0:
                f.update(tint=0.6, tint_to=WHITE, ink_tint=0.0)
            frames.append(f)
        return frames

    def die_fallout(self):
        x0, y0, x1, y1 = self.box
        c = ((x0 + x1) / 2, (y0 + y1) / 2)
        return [dict(self.poses["hit"][1], face="dead", xform=f"rotate({90 * i} {fmt(c[0])} {fmt(c[1])})")
                for i in range(4)]

    def spawn(self):
        base = self.poses["idle"][0]
        if self.flies:
            x0, y0, x1, y1 = self.box
            c = ((x0 + x1) / 2, (y0 + y1) / 2)
            out = []
            for i, s in enumerate((0.3, 0.55, 0.8, 1.0)):
                ring_ = [ring(c, 14 + 10 * i, HEX_LIGHT, 3.0 - 0.6 * i, 0.8 - 0.18 * i)]
                out.append(dict(base, xform=f"translate({fmt(c[0] * (1 - s))} {fmt(c[1] * (1 - s))}) scale({s})",
                                opacity=0.4 + 0.6 * s, back=ring_))
            return out
        px, g = self.pivot
        w = (self.box[2] - self.box[0]) / 2 + 6
        return [dict(base, xform=f"translate(0 {fmt(g * (1 - s))}) scale(1 {s})", front=dirt_mound(px, g, w, s))
                for s in (0.2, 0.5, 0.8, 1.0)]

    def frozen(self):
        return [dict(self.poses["idle"][0], tint=0.45, tint_to=ICE, ink_tint=0.25, front=ice_block(self.box))]

    def burning(self):
        return [dict(self.poses["hit"][1], tint=0.3, tint_to="#3a2323", front=flames(self.box, i),
                     xform=f"translate({fmt(1.0 - 2.0 * i)} 0)") for i in range(2)]

    def shocked(self):
        shock = self.poses["shock"]
        return [dict(shock, tint=0.65 if i == 0 else 0.4, tint_to=VOLT_LIGHT if i == 0 else "#2a2540",
                     ink_tint=0.2 if i == 0 else 0.0, front=sparks(self.box, i),
                     xform=f"translate({fmt(1.5 - 3.0 * i)} {fmt(-1.0 + 2.0 * i)})") for i in range(2)]

    def states(self):
        """(name, poses, fps, loop, markers) for every state of the kind's art."""
        out = [("idle", self.poses["idle"], 6, True, {}),
               (self.move, self.poses["move"], 10 if not self.flies else 12, True, {})]
        for a in self.attacks:
            if a["art"] not in [s[0] for s in out]:
                out.append((a["art"], a["poses"], a["fps"], a.get("loop", False), a["markers"]))
        out += [
            ("hit", self.poses["hit"], 10, False, {}),
            ("die", self.die(), 8, False, {}),
            ("die_fallout", self.die_fallout(), 12, True, {}),
            ("spawn", self.spawn(), 4, False, {}),
            ("parachute", self.poses["parachute"], 4, True, {}),
            ("eating", self.poses["eat"], 6, True, {}),
            ("frozen", self.frozen(), 1, False, {}),
            ("burning", self.burning(), 10, True, {}),
            ("shocked", self.shocked(), 14, True, {}),
        ]
        return out


def human_kind(name, attack_states, gear, idle_kw=None, walk_kw=None, move="walk"):
    poses = dict(
        idle=h_idle(name, gear=gear, **(idle_kw or {})),
        move=h_walk(name, gear=gear, **(walk_kw or {})),
        hit=h_hit(gear), eat=h_eat(gear), parachute=h_parachute(gear), shock=h_shock(gear),
    )
    return Kind(name, (SIZE, SIZE), (64, 120), (44.0, 44.0, 86.0, 120.0), draw_human(name), poses, attack_states, move,
                fall_back=10.0, fall_lift=8.0)


def melee_attack(poses, fps, hit):
    return dict(art="melee", state="melee", poses=poses, fps=fps, markers={"hitFrame": hit}, trigger="melee",
                events=[{"frame": "hitFrame", "function": "AnimMeleeAttackStart"},
                        {"time": "end", "function": "AnimMeleeAttackEnd"}])


def bomber_poses():
    walk = []
    for i in range(6):
        s = math.sin(i / 6 * 2 * math.pi)
        walk.append(dict(bob=-abs(s) * 3.0, feet=(-6 * s, 6 * s), lift=(max(0.0, s) * 4, max(0.0, -s) * 4),
                         lean=4.0 + 3.0 * s, spark=0.8 + 0.3 * (i % 2), fuse=0.0))
    idle = [dict(bob=(1 - math.cos(i / 4 * 2 * math.pi)) * 0.8, sy=1.0 - 0.02 * (i % 2), sx=1.0 + 0.02 * (i % 2),
                 spark=0.7 + 0.3 * (i % 2)) for i in range(4)]
    blink = [dict(bob=-1.0, sx=1.06, sy=0.95, spark=1.5, tint=0.65, tint_to="#ff4a3a", ink_tint=0.0,
                  back=[circle((48.0, 58.0), 34.0, RED, opacity=0.22)]),
             dict(bob=0.0, sx=0.98, sy=1.03, spark=1.1)]
    return dict(
        idle=idle, move=walk,
        hit=[dict(face="hurt", lean=-12.0, sx=1.08, sy=0.92, spark=0.5, tint=0.6, tint_to=WHITE, ink_tint=0.0),
             dict(face="hurt", lean=-8.0, spark=0.6)],
        eat=[dict(face="chew", sy=0.94, sx=1.05, spark=0.7), dict(face="fierce", sy=1.03, spark=0.9)],
        parachute=[dict(lean=-4.0 + 8.0 * i, spark=0.8, lift=(3.0, 3.0)) for i in range(2)],
        shock=dict(face="hurt", sx=1.04, sy=1.04, spark=0.0),
    ), blink


def minion_poses():
    walk = []
    for i in range(4):
        s = math.sin(i / 4 * 2 * math.pi)
        walk.append(dict(bob=-abs(s) * 2.5, sx=1.0 + 0.04 * abs(s), sy=1.0 - 0.05 * abs(s), feet=(-4 * s, 4 * s),
                         lift=(max(0.0, s) * 3, max(0.0, -s) * 3), lean=6.0, arm=2 * s))
    idle = [dict(bob=(1 - math.cos(i / 4 * 2 * math.pi)) * 0.8, sy=1.0 + 0.03 * math.sin(i / 4 * 2 * math.pi)) for i in range(4)]
    attack = [dict(lean=-10.0, sx=0.94, sy=1.06, mouth=0.3), dict(lean=-14.0, sx=0.9, sy=1.1, mouth=0.6),
              dict(lean=18.0, sx=1.12, sy=0.92, mouth=1.0, feet=(6, 8),
                   fx_front=[sparkle((56.0, 36.0), 6.0, WHITE), sparkle((58.0, 50.0), 3.5, WHITE, rot=30)]),
              dict(lean=10.0, mouth=0.2), dict(lean=0.0)]
    return dict(
        idle=idle, move=walk, attack=attack,
        hit=[dict(face="hurt", lean=-16.0, sx=1.1, sy=0.9, tint=0.6, tint_to=WHITE, ink_tint=0.0), dict(face="hurt", lean=-10.0)],
        eat=[dict(mouth=1.0, sy=0.93, sx=1.06, lean=10.0), dict(mouth=0.2, sy=1.04, lean=6.0)],
        parachute=[dict(lean=-5.0 + 10 * i, lift=(3.0, 3.0), arm=-4.0) for i in range(2)],
        shock=dict(face="hurt", sx=1.06, sy=1.06, arm=-4.0),
    )


def flyer_poses():
    wings = [10.0, 60.0, 110.0, 60.0]
    fly = [dict(wing=w, bob=[0.0, 1.5, 3.0, 1.5][i]) for i, w in enumerate(wings)]
    idle = [dict(wing=w, bob=[0.0, 1.0, 2.0, 1.0][i]) for i, w in enumerate([20.0, 55.0, 90.0, 55.0])]
    attack = [dict(wing=20.0, tilt=-12.0, curl=-10.0, mouth=0.5), dict(wing=100.0, tilt=-18.0, curl=-25.0, mouth=1.0),
              dict(wing=10.0, tilt=30.0, curl=60.0, dx=6.0, mouth=1.0,
                   fx_front=[sparkle((60.0, 98.0), 6.0, WHITE), stroke([(30.0, 74.0), (48.0, 86.0)], 2.0, WHITE, 0.6)]),
              dict(wing=70.0, tilt=12.0, curl=30.0, dx=3.0), dict(wing=40.0, tilt=0.0, curl=0.0)]
    return dict(
        idle=idle, move=fly, attack=attack,
        hit=[dict(wing=60.0, tilt=-20.0, face="hurt", tint=0.6, tint_to=WHITE, ink_tint=0.0),
             dict(wing=50.0, tilt=-14.0, face="hurt")],
        eat=[dict(wing=30.0, tilt=14.0, mouth=1.0), dict(wing=-20.0, tilt=10.0, mouth=0.0)],
        parachute=[dict(wing=60.0, tilt=-6.0 + 12 * i) for i in range(2)],
        shock=dict(wing=70.0, tilt=0.0, face="hurt", curl=-10.0),
    )


def swimmer_poses():
    swim = [dict(tail=[22.0, 8.0, -22.0, -8.0][i], fin=[0.0, 2.0, 4.0, 2.0][i], bob=[0.0, 1.0, 0.0, -1.0][i])
            for i in range(4)]
    idle = [dict(tail=[10.0, 4.0, -10.0, -4.0][i], fin=[0.0, 1.0, 2.0, 1.0][i], bob=[0.0, 0.5, 1.0, 0.5][i], mouth=0.15)
            for i in range(4)]
    attack = [dict(tail=20.0, mouth=0.5, dx=-4.0), dict(tail=-10.0, mouth=1.0, dx=-6.0, tilt=-6.0),
              dict(tail=25.0, mouth=0.0, dx=10.0, tilt=4.0,
                   fx_front=[sparkle((104.0, 46.0), 7.0, WHITE), stroke([(14.0, 40.0), (30.0, 42.0)], 2.0, WHITE, 0.6)]),
              dict(tail=-15.0, mouth=0.3, dx=4.0), dict(tail=5.0, mouth=0.2)]
    return dict(
        idle=idle, move=swim, attack=attack,
        hit=[dict(tail=30.0, mouth=0.6, tilt=-14.0, face="hurt", tint=0.6, tint_to=WHITE, ink_tint=0.0),
             dict(tail=20.0, mouth=0.4, tilt=-10.0, face="hurt")],
        eat=[dict(mouth=1.0, tilt=8.0), dict(mouth=0.0, tilt=4.0)],
        parachute=[dict(tail=15.0 - 30.0 * i, mouth=0.6, tilt=-20.0 + 8.0 * i) for i in range(2)],
        shock=dict(tail=0.0, mouth=0.8, face="hurt", tilt=-4.0),
    )


def build_kinds():
    kinds = []
    kinds.append(human_kind("sword", [melee_attack(sword_melee(), 12, 2)], dict(cleaver=120.0),
                            idle_kw=dict(arm_n=(20.0, 60.0))))
    kinds.append(human_kind("archer", [dict(art="shoot", state="shoot", poses=archer_shoot(), fps=10, markers={"releaseFrame": 2},
                                            trigger="shoot", events=[{"frame": "releaseFrame", "function": "AnimShoot"}])],
                            dict(bow=100.0, drawn=False), idle_kw=dict(arm_f=(35.0, 75.0))))
    kinds.append(human_kind("thrower", [dict(art="throw", state="throw", poses=thrower_throw(), fps=10, markers={"releaseFrame": 2},
                                             trigger="throw", events=[{"frame": "releaseFrame", "function": "AnimThrow"}])],
                            None, walk_kw=dict(lean=6.0)))
    bpose, blink = bomber_poses()
    kinds.append(Kind("bomber", (96, 96), (48, 90), (24.0, 22.0, 72.0, 90.0), draw_bomber, bpose,
                      [dict(art="blinking", state="blinking", poses=blink, fps=8, loop=True, markers={}, trigger="bomberBlinking",
                            events=[], any_state=True)], "walk"))
    kinds.append(human_kind("summoner", [dict(art="call_minion", state="call_minion", poses=summoner_call(), fps=8, markers={"summonFrame": 3},
                                              trigger="callMinion",
                                              events=[{"frame": "summonFrame", "function": "AnimCallMinion"}])],
                            dict(staff=170.0), idle_kw=dict(arm_n=(30.0, 90.0)), walk_kw=dict(swing_n=10.0)))
    mp = minion_poses()
    kinds.append(Kind("minion", (64, 64), (32, 60), (16.0, 16.0, 48.0, 60.0), draw_minion, mp,
                      [melee_attack(mp["attack"], 12, 2)], "walk"))
    fp = flyer_poses()
    fly_attack = melee_attack(fp["attack"], 12, 2)
    fly_attack["art"] = "attack"
    fly_attack["markers"] = {"hitFrame": 2, "releaseFrame": 2}
    kinds.append(Kind("flyer", (SIZE, SIZE), (64, 64), (34.0, 36.0, 98.0, 84.0), draw_flyer, fp,
                      [fly_attack, dict(art="attack", poses=fp["attack"], fps=12, markers={}, trigger="shoot", state="shoot",
                                        events=[{"frame": "releaseFrame", "function": "AnimShoot"}])],
                      "fly", flies=True))
    sp = swimmer_poses()
    kinds.append(Kind("swimmer", (SIZE, 96), (64, 48), (30.0, 22.0, 96.0, 72.0), draw_swimmer, sp,
                      [dict(melee_attack(sp["attack"], 12, 2), art="bite")], "swim", flies=True))
    return kinds


# ---------------------------------------------------------------- projectiles and effects (fx/)


def fx_arrow():
    ink = INK
    body = limb([(6.0, 6.0), (38.0, 6.0)], 2.2, "#efe3c4", ink, 1.4)
    body.append(poly([(46.0, 6.0), (37.0, 2.0), (38.5, 6.0), (37.0, 10.0)], STEEL, ink, 1.6))
    body.append(poly([(3.0, 2.0), (11.0, 6.0), (3.0, 10.0), (7.0, 6.0)], RED, ink, 1.4))
    return [body]


def fx_bullet():
    c = (12.0, 12.0)
    return [[circle(c, 10.0 + i, RED, opacity=0.25), circle(c, 7.0, RED, "#5a1a24", 2.0),
             circle((10.5, 10.5), 3.2 + 0.6 * i, "#ffb3a8"), sparkle((17.0, 6.0), 2.5 + i, WHITE, 0.9)] for i in range(2)]


def fx_grenade():
    return [grenade((12.0, 13.0), 7.0, 45.0 * i + 180, None) for i in range(4)]


def fx_mine(light):
    out = [ellipse((16.0, 21.0), 13.0, 6.0, "#3b3243", INK, 2.4),
           poly([(6.0, 20.0), (9.0, 12.0), (23.0, 12.0), (26.0, 20.0)], "#4a4f66", INK, 2.2),
           stroke([(10.0, 15.0), (22.0, 15.0)], 1.6, "#34384c")]
    if light:
        out += [circle((16.0, 10.0), 8.0, RED, opacity=0.3), circle((16.0, 10.0), 3.6, RED, INK, 1.8),
                circle((15.0, 9.0), 1.4, WHITE)]
    else:
        out += [circle((16.0, 10.0), 3.6, RED_D, INK, 1.8)]
    return out


def fx_blast():
    c = (64.0, 70.0)
    soot = lambda cs, op=None: [circle(q, r + 1.2, INK, opacity=op) for q, r in cs] + \
        [circle(q, r - 1.2, SMOKE_D, opacity=op) for q, r in cs] + \
        [circle((q[0] - r * 0.2, q[1] - r * 0.2), r * 0.66, SMOKE, opacity=op) for q, r in cs]
    fire = lambda r, ph: [poly(blob(c, r, 7, 0.16, ph), RED, INK, 2.6), poly(blob(c, r * 0.72, 6, 0.12, ph + 1), ORANGE, ow=0),
                          poly(blob((c[0] - 2, c[1] - 3), r * 0.42, 5, 0.1, ph), GOLD, ow=0)]
    shock = lambda r, w, op: [ellipse_ring_(c, r, r * 0.9, WHITE, w, op)]
    return [
        [circle(c, 18.0, GOLD, opacity=0.5), poly(star(c, 30.0, 8.0, 6, 0), WHITE, ow=0), circle(c, 10.0, WHITE)],
        fire(28.0, 0.0) + shock(34.0, 4.0, 0.8),
        fire(38.0, 0.4) + shock(48.0, 3.0, 0.55) + [circle((60.0, 64.0), 8.0, WHITE, opacity=0.85)],
        soot(ring_of(c, 28.0, 0.0, 5, 12.0)) + fire(24.0, 0.9) + shock(58.0, 2.0, 0.35),
        soot(ring_of((64.0, 60.0), 32.0, 0.4, 5, 13.0) + [((64.0, 58.0), 12.0)])
        + [poly(blob((64.0, 74.0), 6.0, 6, 0.1), ORANGE, INK, 2.0)],
        soot(ring_of((64.0, 48.0), 34.0, 0.8, 4, 10.0), 0.5),
    ]


def ring_of(c, r, phase, n, size):
    """Puffs of smoke in a ring round c, flattened a little: a blast's cloud."""
    return [((c[0] + r * math.sin(phase + 2 * math.pi * k / n), c[1] - r * 0.8 * math.cos(phase + 2 * math.pi * k / n)),
             size * (1 - 0.15 * (k % 2))) for k in range(n)]


def ellipse_ring_(c, rx, ry, color, width, opacity):
    return (f'<ellipse cx="{fmt(c[0])}" cy="{fmt(c[1])}" rx="{fmt(rx)}" ry="{fmt(ry)}" fill="none" stroke="{color}"'
            f' stroke-width="{fmt(width)}" opacity="{fmt(opacity)}"/>')


def fx_summon_puff():
    c = (48.0, 60.0)
    frames = []
    for i in range(5):
        t = i / 4
        op = 1.0 - 0.75 * t
        cs = [((c[0] + 20 * t * math.sin(a), c[1] - 8 - 18 * t * math.cos(a)), 9.0 - 3 * t) for a in (-2.0, -1.0, 0.0, 1.0, 2.0)]
        out = [ellipse((48.0, 84.0), 22.0 + 14 * t, 6.0 + 2 * t, HEX, opacity=0.35 * op),
               ellipse_ring_((48.0, 84.0), 22.0 + 14 * t, 6.0 + 2 * t, HEX_LIGHT, 2.0, 0.9 * op)]
        if i < 4:
            out += [circle(q, r + 1.0, "#6a3380", opacity=op) for q, r in cs]
            out += [circle((q[0] - 1.5, q[1] - 1.5), r * 0.7, HEX_LIGHT if i == 0 else HEX, opacity=op) for q, r in cs]
        if i == 0:
            out += [poly(star((48.0, 56.0), 18.0, 5.0, 4, 0), WHITE, ow=0), circle((48.0, 56.0), 6.0, WHITE)]
        out += [sparkle((48.0 + 34 * t * math.sin(a), 56.0 - 34 * t * math.cos(a) - 6), 4.0 - 2.0 * t, HEX_LIGHT, op)
                for a in (0.6, 2.2, 3.8, 5.4)]
        frames.append(out)
    return frames


def fx_chunks(kind):
    """Pieces of a kind flying apart, drawn over the blast when it blows up."""
    pal = PALETTES[kind]
    frames = []
    c = (48.0, 56.0)
    for i in range(4):
        t = 0.25 + i * 0.3
        out = []
        for k, a in enumerate((30, 100, 165, 230, 300)):
            d = 8 + 32 * t
            q = along(c, a, d)
            q = (q[0], q[1] + 26 * t * t)
            col = (pal["body"], pal["skin"], pal["body_d"], pal["metal"], pal["limb"])[k]
            r = 9.0 - (k % 2) * 2.0
            chunk = [along(q, a + 40 * i + 72 * m + 20 * (m % 2), r * (1 - 0.35 * (m % 2))) for m in range(5)]
            out.append(poly(chunk, col, INK, 2.0, opacity=1.0 if i < 3 else 0.6))
        frames.append(out)
    return frames


def fx_shatter():
    c = (48.0, 56.0)
    frames = []
    for i in range(4):
        t = 0.2 + i * 0.3
        out = [circle(c, 24.0 * (1 - t * 0.8), ICE_SHINE, opacity=0.4 * (1 - t))]
        for k, a in enumerate(range(0, 360, 45)):
            q = along(c, a + 10 * k, 8 + 36 * t)
            q = (q[0], q[1] + 24 * t * t)
            s = 6.0 - (k % 3)
            shard = [along(q, a, s), along(q, a + 120, s * 0.6), along(q, a + 230, s * 0.7)]
            out.append(poly(shard, ICE, ICE_D, 1.8, opacity=1.0 if i < 3 else 0.55))
        if i < 2:
            out.append(sparkle(c, 10.0 - 4 * i, WHITE))
        frames.append(out)
    return frames


def fx_overlay_ice():
    return [ice_block((28.0, 28.0, 68.0, 88.0))]


def fx_overlay_flame():
    return [flames((24.0, 40.0, 72.0, 90.0), i) for i in range(2)]


def fx_overlay_sparks():
    return [sparks((26.0, 30.0, 70.0, 86.0), i) for i in range(2)]


def fx_warning():
    out = []
    for i in range(2):
        s = 1.0 + 0.12 * i
        c = (16.0, 18.0)
        shape = [(c[0], c[1] - 13 * s), (c[0] + 12 * s, c[1] + 9 * s), (c[0] - 12 * s, c[1] + 9 * s)]
        out.append([poly(shape, GOLD, INK, 2.4), stroke([(16.0, 10.0), (16.0, 20.0)], 3.4, INK),
                    circle((16.0, 24.5), 1.9, INK)])
    return out


def fx_health_back():
    return [[f'<rect x="1" y="1" width="62" height="10" rx="4" fill="{INK}"/>',
             f'<rect x="3" y="3" width="58" height="6" rx="2.5" fill="#3b3243"/>']]


def fx_health_fill():
    return [[f'<rect x="0" y="0" width="58" height="6" rx="2.5" fill="{RED}"/>',
             f'<rect x="1" y="1" width="56" height="2" rx="1" fill="#ff8a7a"/>']]


FX = [
    # name, builder, (w, h), pivot, fps, loop
    ("arrow", fx_arrow, (48, 12), (24, 6), 0, False),
    ("bullet", fx_bullet, (24, 24), None, 12, True),
    ("grenade", fx_grenade, (24, 24), (12, 13), 10, True),
    ("mine_on", lambda: [fx_mine(True)], (32, 28), (16, 27), 0, False),
    ("mine_off", lambda: [fx_mine(False)], (32, 28), (16, 27), 0, False),
    ("mine", lambda: [fx_mine(False), fx_mine(True)], (32, 28), (16, 27), 4, True),
    ("blast", fx_blast, (128, 128), (64, 70), 14, False),
    ("summon_puff", fx_summon_puff, (96, 96), (48, 84), 12, False),
    ("shatter", fx_shatter, (96, 96), None, 12, False),
    ("ice_overlay", fx_overlay_ice, (96, 96), (48, 88), 0, False),
    ("flame_overlay", fx_overlay_flame, (96, 96), (48, 88), 10, True),
    ("shock_overlay", fx_overlay_sparks, (96, 96), (48, 88), 14, True),
    ("warning", fx_warning, (32, 32), (16, 30), 4, True),
    ("health_back", fx_health_back, (64, 12), None, 0, False),
    ("health_fill", fx_health_fill, (58, 6), (0, 3), 0, False),
]

# ---------------------------------------------------------------- controllers

PARAMETERS = [
    {"name": "speed", "type": "float"},
    {"name": "isRunning", "type": "bool"},
    {"name": "parachute", "type": "bool"},
    {"name": "eating", "type": "bool"},
    {"name": "active_shield", "type": "bool"},
    {"name": "shoot", "type": "trigger"},
    {"name": "melee", "type": "trigger"},
    {"name": "throw", "type": "trigger"},
    {"name": "callMinion", "type": "trigger"},
    {"name": "hit", "type": "trigger"},
    {"name": "die", "type": "trigger"},
    {"name": "spawn", "type": "trigger"},
    {"name": "rushIntoPlayer", "type": "trigger"},
    {"name": "bomberBlinking", "type": "trigger"},
]

# How long the effect looks last when played by name, in passes of their clips: the
# default freeze holds 4 s, a burn 1 s, a shock 2 s.
EFFECT_PASSES = {"frozen": 4, "burning": 5, "shocked": 14}


def controller(kind):
    attacks = [a for a in kind.attacks if not a.get("any_state")]
    armed = [a for a in kind.attacks if a.get("any_state")]
    to_attack = [{"to": a["state"], "conditions": [{"param": a["trigger"]}]} for a in attacks]
    modes = [{"to": "eating", "conditions": [{"param": "eating"}]},
             {"to": "parachute", "conditions": [{"param": "parachute"}]}]
    idle_out = to_attack + modes + [
        {"to": "run", "conditions": [{"param": "isRunning"}]},
        {"to": "walk", "conditions": [{"param": "speed", "op": ">", "value": 0.1}]}]
    walk_out = to_attack + modes + [
        {"to": "run", "conditions": [{"param": "isRunning"}]},
        {"to": "idle", "conditions": [{"param": "speed", "op": "<", "value": 0.1}]}]
    run_out = to_attack + modes + [
        {"to": "walk", "conditions": [{"param": "isRunning", "value": False}]},
        {"to": "idle", "conditions": [{"param": "speed", "op": "<", "value": 0.1}]}]
    back = [{"to": "idle", "exitTime": 1}]
    states = [
        {"name": "idle", "clip": {"state": "idle"}, "transitions": idle_out},
        {"name": "walk", "clip": {"state": kind.move}, "transitions": walk_out},
        {"name": "run", "clip": {"state": kind.move}, "speed": 1.6, "transitions": run_out},
        {"name": "rush", "clip": {"state": kind.move}, "speed": 2.2},
    ]
    for a, t in zip(attacks, to_attack):
        clip = {"state": a["art"]}
        if a["events"]:
            clip["events"] = a["events"]
        # A second trigger during the clip (the next shot of a burst) starts it again.
        states.append({"name": t["to"], "clip": clip,
                       "transitions": [{"to": t["to"], "conditions": [{"param": a["trigger"]}]}] + back})
    for a in armed:
        states.append({"name": a["state"], "clip": {"state": a["art"]}})
    states += [
        {"name": "hit", "clip": {"state": "hit"}, "transitions": back},
        {"name": "die", "clip": {"state": "die"}},
        {"name": "die_fallout", "clip": {"state": "die_fallout"}},
        {"name": "spawn", "clip": {"state": "spawn"}, "transitions": back},
        {"name": "parachute", "clip": {"state": "parachute"},
         "transitions": [{"to": "idle", "conditions": [{"param": "parachute", "value": False}]}]},
        {"name": "eating", "clip": {"state": "eating"},
         "transitions": [{"to": "idle", "conditions": [{"param": "eating", "value": False}]}]},
    ]
    for name, passes in EFFECT_PASSES.items():
        states.append({"name": name, "clip": {"state": name}, "transitions": [{"to": "idle", "exitTime": passes}]})
    any_state = [{"to": "die", "conditions": [{"param": "die"}]}]
    any_state += [{"to": a["state"], "conditions": [{"param": a["trigger"]}]} for a in armed]
    any_state += [
        {"to": "hit", "conditions": [{"param": "hit"}], "canTransitionToSelf": True},
        {"to": "spawn", "conditions": [{"param": "spawn"}]},
        {"to": "rush", "conditions": [{"param": "rushIntoPlayer"}]},
    ]
    return {
        "spriteSet": {"sprites": "art/enemies/enemies.sprites.json", "character": kind.name},
        "parameters": PARAMETERS,
        "defaultState": "idle",
        "anyState": any_state,
        "states": states,
    }


def controller_json(c):
    """The controller laid out like the hero's: one line per parameter, transition and clip."""
    one = lambda v: json.dumps(v, separators=(", ", ": "))
    rows = lambda items, pad: (",\n").join(pad + one(v) for v in items)
    out = ["{", f'  "spriteSet": {one(c["spriteSet"])},', '  "parameters": [', rows(c["parameters"], "    "), "  ],",
           f'  "defaultState": {one(c["defaultState"])},', '  "anyState": [', rows(c["anyState"], "    "), "  ],",
           '  "states": [']
    blocks = []
    for st in c["states"]:
        lines = ["    {", f'      "name": {one(st["name"])},', f'      "clip": {one(st["clip"])}']
        if "speed" in st:
            lines[-1] += ","
            lines.append(f'      "speed": {one(st["speed"])}')
        if st.get("transitions"):
            lines[-1] += ","
            lines += ['      "transitions": [', rows(st["transitions"], "        "), "      ]"]
        blocks.append("\n".join(lines + ["    }"]))
    out.append(",\n".join(blocks))
    out += ["  ]", "}"]
    return "\n".join(out) + "\n"


# ---------------------------------------------------------------- output


def main(root):
    data = os.path.join(root, "data")
    art = os.path.join(data, "art", "enemies")
    index = {"pixelsPerUnit": 64, "facing": "right", "characters": {}, "effects": {}}
    for kind in build_kinds():
        os.makedirs(os.path.join(art, kind.name), exist_ok=True)
        states = {}
        for state, poses, fps, loop, markers in kind.states():
            files = []
            for n, pose in enumerate(poses):
                rel = f"art/enemies/{kind.name}/{state}_{n}.svg"
                with open(os.path.join(data, rel), "w") as f:
                    f.write(kind.render(pose))
                files.append(rel)
            states[state] = dict(frames=files, fps=fps, loop=loop, size=list(kind.size), pivot=list(kind.pivot), **markers)
        index["characters"][kind.name] = {"states": states}
        os.makedirs(os.path.join(data, "animations"), exist_ok=True)
        with open(os.path.join(data, "animations", f"enemy_{kind.name}.controller.json"), "w") as f:
            f.write(controller_json(controller(kind)))
    os.makedirs(os.path.join(art, "fx"), exist_ok=True)
    for name, build, (w, h), pivot, fps, loop in FX:
        files = []
        for n, body in enumerate(build()):
            rel = f"art/enemies/fx/{name}_{n}.svg"
            with open(os.path.join(data, rel), "w") as f:
                f.write(document(w, h, body))
            files.append(rel)
        index["effects"][name] = dict(frames=files, fps=fps, loop=loop, size=[w, h],
                                      pivot=list(pivot or (w // 2, h // 2)))
    for kind in ("sword", "archer", "thrower", "bomber", "summoner", "minion", "flyer", "swimmer"):
        files = []
        for n, body in enumerate(fx_chunks(kind)):
            rel = f"art/enemies/fx/chunks_{kind}_{n}.svg"
            with open(os.path.join(data, rel), "w") as f:
                f.write(document(96, 96, body))
            files.append(rel)
        index["effects"]["chunks_" + kind] = dict(frames=files, fps=12, loop=False, size=[96, 96], pivot=[48, 56])
    with open(os.path.join(art, "enemies.sprites.json"), "w") as f:
        f.write(compact_json(index))


if __name__ == "__main__":
    # The optional argument is the folder whose data/ receives the files (default: this repo).
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
