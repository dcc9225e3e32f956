#!/usr/bin/env python3
"""Generates the small single-purpose enemies of world 2: their frames, one effect each
where they need it, their index and one animation controller per kind.

    python3 tools/art/simple_enemy_art.py [root]

writes under root (default: this repository)
    data/art/simple_enemies/<kind>/<state>_<n>.svg
    data/art/simple_enemies/simple_enemies.sprites.json
    data/animations/enemy_<kind>.controller.json

Drawn in the style of tools/art/enemy_art.py (the game's ink, a flat colour and one
shade per part, lit from the top left), each kind in a colour and a silhouette of its own:
    patroller  a squat brass lantern-bot with a stubby cannon
    bird       a night crow with a pale beak and round yellow eyes
    slime      a moss-green jelly with a leaf on top
    snail      a pink snail under a striped violet shell
    hopper     a long-eared moon hare in an orange scarf
    sniper     a hooded lookout lying behind a long rifle
    mole       a brown mole with a miner's lamp, and the stone it throws

Facing: the patroller, the bird, the slime and the snail face LEFT in their frames (they
start their patrol to the left at a positive x scale); the hopper, the sniper and the mole
face right. Ground kinds stand on the canvas's ground line (the pivot); the bird hangs
from its centre.
"""

import json
import math
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from enemy_art import controller_json  # noqa: E402
from hero_svg import INK, circle, compact_json, document, ellipse, group, limb, poly, sparkle, stroke  # noqa: E402

SIZE = 128
GROUND = 120.0
WHITE = "#ffffff"
GOLD = "#ffd23f"
DARK = "#2b2433"


def arc(c, rx, ry, a0, a1, steps=14):
    """Points on an ellipse from angle a0 to a1 (degrees, 0 right, 90 down)."""
    out = []
    for i in range(steps + 1):
        a = math.radians(a0 + (a1 - a0) * i / steps)
        out.append((c[0] + rx * math.cos(a), c[1] + ry * math.sin(a)))
    return out


def eye(c, r, face, iris=INK, white=WHITE):
    """A round eye: open, squeezed shut when hurt, crossed out when dead."""
    x, y = c
    if face == "hurt":
        return [stroke([(x - r, y - r * 0.6), (x + r * 0.6, y), (x - r, y + r * 0.6)], 1.8, INK)]
    if face == "dead":
        return [stroke([(x - r * 0.8, y - r * 0.8), (x + r * 0.8, y + r * 0.8)], 1.8, INK),
                stroke([(x - r * 0.8, y + r * 0.8), (x + r * 0.8, y - r * 0.8)], 1.8, INK)]
    return [circle(c, r, white, INK, 1.6), circle((x + r * 0.3, y), r * 0.5, iris),
            circle((x + r * 0.1, y - r * 0.35), r * 0.18, WHITE)]


def brow(c, w):
    """The angry cut every enemy wears over its eye."""
    x, y = c
    return poly([(x - w, y - 3.5), (x + w, y + 0.5), (x + w, y - 2.0), (x - w, y - 6.0)], INK, ow=0)


def shadow(w=26.0):
    return ellipse((64, GROUND + 1.5), w, 3.5, DARK, opacity=0.25)


# ---------------------------------------------------------------- patroller


def draw_patroller(p):
    bob, step, recoil, face, flash = p.get("bob", 0.0), p.get("step", 0.0), p.get("recoil", 0.0), p.get(
        "face", "normal"), p.get("flash", False)
    tilt = p.get("tilt", 0.0)
    out = [shadow(24)]
    body = []
    # Two stubby legs.
    for dx, s in ((-9, step), (9, -step)):
        hip = (64 + dx, 100 + bob)
        body += limb([hip, (64 + dx + s * 4, 112), (64 + dx + s * 4 + 4, GROUND - 2)], 6.5, "#6e5a3e")
        body.append(ellipse((64 + dx + s * 4 + 5, GROUND - 2.5), 7, 3.5, DARK, INK, 1.6))
    # The lantern body: a brass box with a glowing window.
    c = (64, 80 + bob)
    body.append(poly([(c[0] - 22, c[1] - 20), (c[0] + 22, c[1] - 20), (c[0] + 20, c[1] + 22), (c[0] - 20, c[1] + 22)],
                     "#b8873a", INK, 2.6))
    body.append(poly([(c[0] - 18, c[1] - 16), (c[0] + 8, c[1] - 16), (c[0] + 6, c[1] + 18), (c[0] - 16, c[1] + 18)],
                     "#d9a84e", ow=0))
    body.append(poly([(c[0] - 10, c[1] - 8), (c[0] + 12, c[1] - 8), (c[0] + 11, c[1] + 10), (c[0] - 9, c[1] + 10)],
                     "#ffe9a8" if face != "dead" else "#6b5a52", INK, 2.0))
    # Roof with a ring on top.
    body.append(poly([(c[0] - 26, c[1] - 20), (c[0], c[1] - 36), (c[0] + 26, c[1] - 20)], "#7e5233", INK, 2.6))
    body.append(circle((c[0], c[1] - 40), 4.5, "#b8873a", INK, 2.0))
    # The eye in the window, and the cannon on the side it faces.
    body += eye((c[0] + 4, c[1] + 1), 5.5, face, iris="#a8323c")
    if face == "normal":
        body.append(brow((c[0] + 4, c[1] - 5), 6))
    gun = (c[0] + 20 - recoil, c[1] + 8)
    body.append(poly([(gun[0] - 4, gun[1] - 5), (gun[0] + 18, gun[1] - 4), (gun[0] + 18, gun[1] + 4),
                      (gun[0] - 4, gun[1] + 5)], "#4a4f66", INK, 2.2))
    body.append(circle((gun[0] + 18, gun[1]), 3.2, DARK, INK, 1.4))
    if flash:
        body.append(poly([(gun[0] + 20, gun[1] - 8), (gun[0] + 34, gun[1]), (gun[0] + 20, gun[1] + 8),
                          (gun[0] + 26, gun[1])], GOLD, ow=0))
        body.append(sparkle((gun[0] + 30, gun[1]), 6, WHITE))
    # A fall turns it about its middle, so the body stays on the canvas.
    out += group(body, f"rotate({tilt} 64 96)") if tilt else body
    return out


def patroller_states():
    walk = [dict(step=s, bob=b) for s, b in ((1, 0), (0.3, -1.5), (-1, 0), (-0.3, -1.5))]
    return [
        ("idle", [dict(bob=0), dict(bob=-1)], 4, True, {}),
        ("walk", walk, 10, True, {}),
        ("shoot", [dict(recoil=0), dict(recoil=5, flash=True), dict(recoil=2)], 10, False, {"releaseFrame": 1}),
        ("hit", [dict(face="hurt", tilt=-8), dict(face="hurt", tilt=-4)], 10, False, {}),
        ("die", [dict(face="hurt", tilt=-15), dict(face="dead", tilt=-45), dict(face="dead", tilt=-80),
                 dict(face="dead", tilt=-90, bob=6)], 8, False, {}),
    ]


# ---------------------------------------------------------------- bird


def draw_bird(p):
    wing, bob, face, tilt = p.get("wing", 0.0), p.get("bob", 0.0), p.get("face", "normal"), p.get("tilt", 0.0)
    c = (64, 64 + bob)
    body = []
    # Tail feathers behind.
    body.append(poly([(c[0] - 16, c[1] + 2), (c[0] - 36, c[1] - 6), (c[0] - 34, c[1] + 4), (c[0] - 38, c[1] + 10),
                      (c[0] - 16, c[1] + 10)], "#2e2f4a", INK, 2.2))
    # Far wing (darker), body, near wing on top.
    def wing_poly(lift, shade):
        root = (c[0] - 2, c[1] - 4)
        tip = (c[0] - 26, c[1] - 4 - lift)
        mid = (c[0] - 8, c[1] - 14 - lift * 0.6)
        return poly([root, mid, tip, (c[0] - 22, c[1] + 2 - lift * 0.3), (c[0] - 6, c[1] + 6)], shade, INK, 2.2)
    body.append(wing_poly(wing * 0.8 + 6, "#262740"))
    body.append(ellipse(c, 20, 15, "#3d3f63", INK, 2.6))
    body.append(ellipse((c[0] + 2, c[1] + 5), 12, 8, "#5a5d88", opacity=0.9))
    head = (c[0] + 16, c[1] - 10)
    body.append(circle(head, 12, "#3d3f63", INK, 2.6))
    # The beak, open in a caw while hurt.
    gape = 4 if face == "hurt" else 0
    body.append(poly([(head[0] + 9, head[1] - 3), (head[0] + 24, head[1] + 1), (head[0] + 9, head[1] + 3)],
                     "#f0d9a0", INK, 1.8))
    if gape:
        body.append(poly([(head[0] + 9, head[1] + 4), (head[0] + 20, head[1] + 7), (head[0] + 9, head[1] + 8)],
                         "#f0d9a0", INK, 1.8))
    body += eye((head[0] + 3, head[1] - 2), 4.8, face, iris=INK, white=GOLD)
    if face == "normal":
        body.append(brow((head[0] + 3, head[1] - 7), 5))
    body.append(wing_poly(wing, "#4a4c75"))
    # Feet tucked under.
    for dx in (-4, 4):
        body += limb([(c[0] + dx, c[1] + 13), (c[0] + dx + 2, c[1] + 20)], 2.0, "#f0d9a0", INK, 1.2)
    return group(body, f"rotate({tilt} 64 64)") if tilt else body


def bird_states():
    fly = [dict(wing=w, bob=b) for w, b in ((18, 0), (4, 1.5), (-12, 3), (4, 1.5))]
    return [
        ("fly", fly, 12, True, {}),
        ("hit", [dict(wing=20, face="hurt", tilt=-14), dict(wing=8, face="hurt", tilt=-6)], 10, False, {}),
        ("die", [dict(wing=24, face="dead", tilt=30), dict(wing=-6, face="dead", tilt=80),
                 dict(wing=10, face="dead", tilt=140)], 10, True, {}),
    ]


# ---------------------------------------------------------------- slime


def draw_slime(p):
    squash, face, melt = p.get("squash", 0.0), p.get("face", "normal"), p.get("melt", 0.0)
    w = 26 + squash * 6 + melt * 14
    h = 24 - squash * 6 - melt * 18
    top = GROUND - 2 * h
    out = [shadow(w + 2)]
    shape = arc((64, GROUND - h), w, h, 180, 360, 16) + [(64 + w + 2, GROUND), (64 - w - 2, GROUND)]
    out.append(poly(shape, "#6fbf5a", INK, 2.6))
    out.append(poly(arc((60, GROUND - h), w - 7, h - 6, 190, 300, 10) + [(60, GROUND - h)], "#9edc7c", ow=0))
    out.append(ellipse((52, top + h * 0.45), 4, 2.5, WHITE, opacity=0.7))
    if melt < 0.8:
        # A leaf stuck on top, and the face near the front (left).
        out.append(poly([(64, top + 1), (58, top - 9), (66, top - 12), (70, top - 4)], "#3f8a3a", INK, 1.8))
        ey = GROUND - h - 2
        out += eye((50, ey), 5, face, iris=INK)
        out += eye((66, ey), 4.2, face, iris=INK)
        if face == "normal":
            out.append(brow((50, ey - 6), 5))
            out.append(stroke([(50, ey + 9), (58, ey + 11), (64, ey + 9)], 2.0, INK))
    return out


def slime_states():
    walk = [dict(squash=s) for s in (0, 0.6, 1, 0.4)]
    # Drawn facing right, mirrored to face left: the face sits on the front side.
    return [
        ("idle", [dict(squash=0), dict(squash=0.3)], 4, True, {}),
        ("walk", walk, 8, True, {}),
        ("hit", [dict(squash=1, face="hurt"), dict(squash=0.4, face="hurt")], 10, False, {}),
        ("die", [dict(squash=1, face="hurt"), dict(melt=0.4, face="dead"), dict(melt=0.8, face="dead"),
                 dict(melt=1.0, face="dead")], 8, False, {}),
    ]


# ---------------------------------------------------------------- snail


def draw_snail(p):
    step, face, inside, shake = p.get("step", 0.0), p.get("face", "normal"), p.get("inside", 0.0), p.get("shake", 0.0)
    out = [shadow(28)]
    # The soft body: a foot along the ground and the head reaching forward (right).
    reach = 1 - inside
    if reach > 0:
        foot = [(34, GROUND), (34, GROUND - 8), (74 + 20 * reach + step * 2, GROUND - 10),
                (84 + 22 * reach + step * 2, GROUND - 5), (84 + 22 * reach, GROUND)]
        out.append(poly(foot, "#f2a7b8", INK, 2.4))
        head = (84 + 18 * reach + step * 2, GROUND - 18 * reach - 6)
        out += limb([(76 + 10 * reach, GROUND - 8), head], 12 * reach + 2, "#f2a7b8")
        for dx, lift in ((-2, 16), (4, 14)):
            tip = (head[0] + dx + 2, head[1] - lift * reach)
            out += limb([head, tip], 2.2, "#f2a7b8", INK, 1.2)
            out.append(circle(tip, 2.6, "#f2a7b8", INK, 1.2))
        if reach > 0.5:
            out += eye((head[0] + 3, head[1] - 1), 3.4, face)
            if face == "normal":
                out.append(brow((head[0] + 3, head[1] - 5), 4))
    else:
        out.append(poly([(34, GROUND), (36, GROUND - 6), (84, GROUND - 6), (86, GROUND)], "#d98a9c", INK, 2.0))
    # The striped shell, rocking while it shakes.
    sc = (58 + shake, GROUND - 28)
    shell = [circle(sc, 24, "#8e5ab8", INK, 2.8), circle((sc[0] - 3, sc[1] - 3), 19, "#b07ad6")]
    for r, col in ((14, "#8e5ab8"), (8.5, "#b07ad6"), (4, "#8e5ab8")):
        shell.append(circle((sc[0] + 2, sc[1] + 1), r, col, INK, 1.8))
    shell.append(ellipse((sc[0] - 10, sc[1] - 12), 5, 3, WHITE, opacity=0.6))
    rot = p.get("rock", 0.0)
    out += group(shell, f"rotate({rot} {sc[0]} {GROUND})") if rot else shell
    return out


def snail_states():
    walk = [dict(step=s) for s in (0, 1, 2, 1)]
    return [
        ("walk", walk, 6, True, {}),
        ("shell", [dict(inside=1), dict(inside=1, rock=-2)], 3, True, {}),
        ("shake", [dict(inside=1, rock=r, shake=r * 0.3) for r in (-6, 6, -6, 6)], 12, True, {}),
        ("die", [dict(inside=0.5, face="dead", rock=-20), dict(inside=1, rock=-60), dict(inside=1, rock=-120)], 8,
         False, {}),
    ]


# ---------------------------------------------------------------- hopper


def draw_hopper(p):
    crouch, air, face, tilt = p.get("crouch", 0.0), p.get("air", 0.0), p.get("face", "normal"), p.get("tilt", 0.0)
    lift = air * 10
    out = [shadow(20 - air * 6)]
    body = []
    hip = (58, GROUND - 20 + crouch * 6 - lift)
    # Hind leg: folded when crouching, stretched back in the air.
    foot = (hip[0] - 6 - air * 10, GROUND - 3 - lift * 0.6)
    body += limb([hip, (hip[0] + 10 - air * 6, hip[1] + 8), foot], 9, "#d7d9ea")
    body.append(ellipse((foot[0] + 5, foot[1] + 1), 11, 4, "#d7d9ea", INK, 2.0))
    # Round body and a cotton tail.
    c = (64, GROUND - 36 + crouch * 8 - lift)
    body.append(circle((c[0] - 19, c[1] + 6), 6, WHITE, INK, 2.0))
    body.append(ellipse(c, 20, 17, "#c4c7df", INK, 2.6))
    body.append(ellipse((c[0] - 4, c[1] - 4), 14, 11, "#d7d9ea", opacity=0.9))
    # Orange scarf.
    body.append(poly([(c[0] + 4, c[1] - 14), (c[0] + 20, c[1] - 10), (c[0] + 18, c[1] - 4), (c[0] + 2, c[1] - 8)],
                     "#ff8a3c", INK, 1.8))
    body.append(poly([(c[0] + 4, c[1] - 10), (c[0] - 8 - air * 8, c[1] - 2 + air * 4), (c[0] - 6 - air * 8, c[1] + 4),
                      (c[0] + 6, c[1] - 6)], "#e06a2a", INK, 1.8))
    head = (c[0] + 16, c[1] - 22)
    # Long ears, swept back in the air.
    for dx, col in ((-5, "#b5b8d2"), (2, "#c4c7df")):
        base = (head[0] + dx, head[1] - 8)
        tip = (base[0] - 8 - air * 12, base[1] - 24 + air * 8)
        body.append(poly([(base[0] - 4, base[1]), (tip[0] - 3, tip[1]), (tip[0] + 4, tip[1] + 2),
                          (base[0] + 5, base[1])], col, INK, 2.0))
        body.append(stroke([base, (tip[0] + 1, tip[1] + 4)], 2.5, "#f2a7b8"))
    body.append(circle(head, 12, "#c4c7df", INK, 2.6))
    body.append(circle((head[0] + 11, head[1] + 3), 2.4, "#f2a7b8", INK, 1.2))
    body += eye((head[0] + 4, head[1] - 2), 4.4, face, iris="#a8323c")
    if face == "normal":
        body.append(brow((head[0] + 4, head[1] - 7), 5))
    # Front paws.
    paw = (c[0] + 12 + air * 6, c[1] + 14 - air * 4)
    body += limb([(c[0] + 10, c[1] + 6), paw], 5.5, "#d7d9ea")
    out += group(body, f"rotate({tilt} 64 96)") if tilt else body
    return out


def hopper_states():
    return [
        ("idle", [dict(), dict(crouch=0.2)], 4, True, {}),
        ("jump", [dict(crouch=0.6), dict(crouch=1), dict(air=0.6)], 12, False, {"launchFrame": 2}),
        ("air", [dict(air=1), dict(air=0.9)], 8, True, {}),
        ("die", [dict(face="hurt", tilt=-10), dict(face="dead", tilt=-50), dict(face="dead", tilt=-90, crouch=0.5)],
         8, False, {}),
    ]


# ---------------------------------------------------------------- sniper


def draw_sniper(p):
    aim, flash, face, rise = p.get("aim", 0.0), p.get("flash", False), p.get("face", "normal"), p.get("rise", 0.0)
    recoil = p.get("recoil", 0.0)
    out = [shadow(34)]
    # Lying flat behind a rifle; it lifts its head and shoulders to aim.
    y = GROUND - 10 - rise * 6
    out.append(poly([(24, GROUND), (26, GROUND - 14), (70, GROUND - 16 - rise * 4), (84, GROUND - 8), (86, GROUND)],
                    "#4b5a3c", INK, 2.6))
    out.append(poly([(30, GROUND - 4), (32, GROUND - 12), (66, GROUND - 13 - rise * 4), (70, GROUND - 4)], "#627650",
                    ow=0))
    # Boots at the back.
    out.append(ellipse((24, GROUND - 4), 7, 5, DARK, INK, 1.8))
    # The rifle along the ground, pointing right.
    gx = 74 - recoil
    out.append(poly([(gx - 16, y - 4), (gx + 40, y - 3), (gx + 40, y + 1), (gx - 16, y + 4)], "#3b3243", INK, 2.0))
    out.append(poly([(gx - 22, y - 2), (gx - 10, y - 4), (gx - 8, y + 6), (gx - 22, y + 6)], "#7e5233", INK, 2.0))
    out.append(poly([(gx + 2, y - 9), (gx + 14, y - 9), (gx + 14, y - 4), (gx + 2, y - 4)], "#4a4f66", INK, 1.6))
    out.append(circle((gx + 14, y - 6.5), 2.4, "#a8dcef" if aim else "#6aa6cc", INK, 1.2))
    if flash:
        out.append(poly([(gx + 42, y - 8), (gx + 54, y - 1), (gx + 42, y + 6), (gx + 47, y - 1)], GOLD, ow=0))
        out.append(sparkle((gx + 50, y - 1), 5, WHITE))
    # Hooded head over the scope.
    head = (70, GROUND - 26 - rise * 8)
    out.append(circle(head, 11, "#3f4a32", INK, 2.6))
    out.append(ellipse((head[0] + 4, head[1] + 1), 7, 6, "#c9a27a" if face != "dead" else "#a08870", INK, 1.6))
    if face == "dead":
        out += eye((head[0] + 6, head[1]), 3, "dead")
    else:
        out.append(circle((head[0] + 7, head[1]), 2.2, "#e04848" if aim else INK))
        out.append(brow((head[0] + 7, head[1] - 4), 4))
    out.append(poly([(head[0] - 12, head[1] - 2), (head[0] - 2, head[1] - 14), (head[0] + 10, head[1] - 10),
                     (head[0] - 4, head[1] - 6)], "#2e3826", INK, 1.8))
    return out


def sniper_states():
    return [
        ("idle", [dict(), dict(rise=0.1)], 2, True, {}),
        ("detectedPlayer", [dict(aim=1, rise=1), dict(aim=1, rise=0.9)], 4, True, {}),
        ("shoot", [dict(aim=1, rise=1, flash=True, recoil=4), dict(aim=1, rise=1, recoil=2)], 12, False, {}),
        ("die", [dict(face="dead", rise=0.5), dict(face="dead", rise=0.2), dict(face="dead")], 8, False, {}),
    ]


# ---------------------------------------------------------------- mole


def mound(out, w=30.0):
    out.append(poly(arc((64, GROUND), w, 12, 180, 360, 12), "#8a5a3c", INK, 2.4))
    out.append(poly(arc((60, GROUND - 1), w - 8, 8, 200, 320, 8) + [(60, GROUND - 1)], "#a8714c", ow=0))
    for x, y in ((44, GROUND - 2), (80, GROUND - 3), (70, GROUND - 9)):
        out.append(circle((x, y), 2.4, "#6b4330", INK, 1.2))


def draw_mole(p):
    up, arm, face, holding = p.get("up", 0.0), p.get("arm", 0.0), p.get("face", "normal"), p.get("stone", False)
    out = []
    if up > 0:
        c = (64, GROUND - 6 - 30 * up)
        body = [ellipse((c[0], c[1] + 10), 20, 24, "#7a5238", INK, 2.6),
                ellipse((c[0] + 6, c[1] + 14), 12, 16, "#a87c5c", opacity=0.9)]
        body.append(circle((c[0] + 16, c[1] - 2), 5, "#f2a7b8", INK, 1.8))  # the nose
        body += eye((c[0] + 5, c[1] - 8), 3.2, face)
        if face == "normal":
            body.append(brow((c[0] + 5, c[1] - 12), 4))
        # Helmet and lamp.
        body.append(poly(arc((c[0] - 1, c[1] - 12), 18, 12, 180, 360, 10), "#e0b23c", INK, 2.2))
        body.append(circle((c[0] + 4, c[1] - 22), 4, "#fff3b0", INK, 1.6))
        # The throwing arm: back when winding up, forward on the release.
        hand = (c[0] - 14 + arm * 34, c[1] + 2 - arm * 6 - (1 - abs(arm - 0.5) * 2) * 12)
        body += limb([(c[0] + 2, c[1] + 8), hand], 6, "#7a5238")
        body.append(circle(hand, 4.5, "#a87c5c", INK, 1.6))
        if holding:
            body.append(circle((hand[0], hand[1] - 5), 5.5, "#8d93a8", INK, 1.8))
        out += body
    mound(out, 30 + up * 2)
    return out


def mole_states():
    return [
        ("hidden", [dict(), dict()], 2, True, {}),
        ("showUp", [dict(up=0.3), dict(up=0.7), dict(up=1)], 10, False, {}),
        ("up", [dict(up=1), dict(up=0.95)], 4, True, {}),
        ("throw", [dict(up=1, arm=0, stone=True), dict(up=1, arm=0.5, stone=True), dict(up=1, arm=1)], 8, False,
         {"releaseFrame": 2}),
        ("hide", [dict(up=0.7), dict(up=0.3), dict()], 10, False, {}),
    ]


def fx_stone():
    return [poly([(4, 10), (8, 3), (16, 2), (20, 9), (15, 18), (6, 17)], "#8d93a8", INK, 2.0),
            poly([(7, 9), (9, 5), (15, 4), (13, 9)], "#c9d0de", ow=0)]


def fx_puff(n):
    r = 8 + n * 6
    op = 0.9 - n * 0.2
    return [circle((32 + dx * (1 + n * 0.5), 40 - n * 3 + dy), r * k, "#c9b8a0", INK, 1.6, opacity=op)
            for dx, dy, k in ((-10, 4, 0.8), (8, 2, 0.9), (0, -6, 1.0))]


# ---------------------------------------------------------------- kinds and controllers

KINDS = [
    # name, draw, states, faces left, flies
    ("patroller", draw_patroller, patroller_states, True, False),
    ("bird", draw_bird, bird_states, True, True),
    ("slime", draw_slime, slime_states, True, False),
    ("snail", draw_snail, snail_states, True, False),
    ("hopper", draw_hopper, hopper_states, False, False),
    ("sniper", draw_sniper, sniper_states, False, False),
    ("mole", draw_mole, mole_states, False, False),
]


def trig(name):
    return {"param": name}


def is_(name, value=True):
    return {"param": name, "value": value}


def controllers():
    """The controller of each kind: its parameters, states and transitions."""
    moving = lambda a, b: [{"to": b, "conditions": [{"param": "speed", "op": ">", "value": 0.1}]}]
    stopping = lambda b: [{"to": b, "conditions": [{"param": "speed", "op": "<", "value": 0.1}]}]
    back = lambda to: [{"to": to, "exitTime": 1}]
    c = {}
    c["patroller"] = dict(
        parameters=[{"name": "speed", "type": "float"}, {"name": "shoot", "type": "trigger"},
                    {"name": "die", "type": "trigger"}],
        defaultState="idle",
        anyState=[{"to": "die", "conditions": [trig("die")]}, {"to": "shoot", "conditions": [trig("shoot")]}],
        states=[
            {"name": "idle", "clip": {"state": "idle"}, "transitions": moving("idle", "walk")},
            {"name": "walk", "clip": {"state": "walk"}, "transitions": stopping("idle")},
            {"name": "shoot", "clip": {"state": "shoot", "events": [{"frame": "releaseFrame", "function": "AnimShoot"}]},
             "transitions": back("idle")},
            {"name": "die", "clip": {"state": "die"}},
        ])
    c["bird"] = dict(
        parameters=[{"name": "speed", "type": "float"}, {"name": "hit", "type": "trigger"},
                    {"name": "die", "type": "trigger"}],
        defaultState="fly",
        anyState=[{"to": "die", "conditions": [trig("die")]},
                  {"to": "hit", "conditions": [trig("hit")], "canTransitionToSelf": True}],
        states=[
            {"name": "fly", "clip": {"state": "fly"}},
            {"name": "hit", "clip": {"state": "hit"}, "transitions": back("fly")},
            {"name": "die", "clip": {"state": "die"}},
        ])
    c["slime"] = dict(
        parameters=[{"name": "speed", "type": "float"}, {"name": "hit", "type": "trigger"},
                    {"name": "die", "type": "trigger"}],
        defaultState="idle",
        anyState=[{"to": "die", "conditions": [trig("die")]},
                  {"to": "hit", "conditions": [trig("hit")], "canTransitionToSelf": True}],
        states=[
            {"name": "idle", "clip": {"state": "idle"}, "transitions": moving("idle", "walk")},
            {"name": "walk", "clip": {"state": "walk"}, "transitions": stopping("idle")},
            {"name": "hit", "clip": {"state": "hit"}, "transitions": back("idle")},
            {"name": "die", "clip": {"state": "die"}},
        ])
    c["snail"] = dict(
        parameters=[{"name": "speed", "type": "float"}, {"name": "hit", "type": "bool"},
                    {"name": "shake", "type": "trigger"}, {"name": "die", "type": "trigger"}],
        defaultState="walk",
        anyState=[{"to": "die", "conditions": [trig("die")]}],
        states=[
            {"name": "walk", "clip": {"state": "walk"}, "transitions": [{"to": "shell", "conditions": [is_("hit")]}]},
            {"name": "shell", "clip": {"state": "shell"},
             "transitions": [{"to": "shake", "conditions": [trig("shake")]},
                             {"to": "walk", "conditions": [is_("hit", False)]}]},
            {"name": "shake", "clip": {"state": "shake"},
             "transitions": [{"to": "walk", "conditions": [is_("hit", False)]}]},
            {"name": "die", "clip": {"state": "die"}},
        ])
    c["hopper"] = dict(
        parameters=[{"name": "jump", "type": "trigger"}, {"name": "isGrounded", "type": "bool"},
                    {"name": "die", "type": "trigger"}],
        defaultState="idle",
        anyState=[{"to": "die", "conditions": [trig("die")]}],
        states=[
            {"name": "idle", "clip": {"state": "idle"}, "transitions": [{"to": "jump", "conditions": [trig("jump")]}]},
            {"name": "jump", "clip": {"state": "jump", "events": [{"frame": "launchFrame", "function": "AnimJump"}]},
             "transitions": back("air")},
            {"name": "air", "clip": {"state": "air"},
             "transitions": [{"to": "idle", "conditions": [is_("isGrounded")]}]},
            {"name": "die", "clip": {"state": "die"}},
        ])
    c["sniper"] = dict(
        parameters=[{"name": "detectedPlayer", "type": "bool"}, {"name": "shoot", "type": "trigger"},
                    {"name": "die", "type": "trigger"}],
        defaultState="idle",
        anyState=[{"to": "die", "conditions": [trig("die")]}],
        states=[
            {"name": "idle", "clip": {"state": "idle"},
             "transitions": [{"to": "detectedPlayer", "conditions": [is_("detectedPlayer")]}]},
            {"name": "detectedPlayer", "clip": {"state": "detectedPlayer"},
             "transitions": [{"to": "shoot", "conditions": [trig("shoot")]},
                             {"to": "idle", "conditions": [is_("detectedPlayer", False)]}]},
            {"name": "shoot", "clip": {"state": "shoot"}, "transitions": back("detectedPlayer")},
            {"name": "die", "clip": {"state": "die"}},
        ])
    c["mole"] = dict(
        parameters=[{"name": "showUp", "type": "bool"}, {"name": "throw", "type": "trigger"}],
        defaultState="hidden",
        anyState=[],
        states=[
            {"name": "hidden", "clip": {"state": "hidden"},
             "transitions": [{"to": "showUp", "conditions": [is_("showUp")]}]},
            {"name": "showUp", "clip": {"state": "showUp"}, "transitions": back("up")},
            {"name": "up", "clip": {"state": "up"},
             "transitions": [{"to": "throw", "conditions": [trig("throw")]},
                             {"to": "hide", "conditions": [is_("showUp", False)]}]},
            {"name": "throw", "clip": {"state": "throw", "events": [{"frame": "releaseFrame", "function": "AnimThrow"}]},
             "transitions": back("up")},
            {"name": "hide", "clip": {"state": "hide"}, "transitions": back("hidden")},
        ])
    return c


def main(root):
    data = os.path.join(root, "data")
    art = os.path.join(data, "art", "simple_enemies")
    index = {"pixelsPerUnit": 64, "characters": {}, "effects": {}}
    ctrl = controllers()
    os.makedirs(os.path.join(data, "animations"), exist_ok=True)
    for name, draw, states, faces_left, flies in KINDS:
        os.makedirs(os.path.join(art, name), exist_ok=True)
        pivot = [64, 64] if flies else [64, int(GROUND)]
        entry = {}
        for state, poses, fps, loop, markers in states():
            files = []
            for n, pose in enumerate(poses):
                body = draw(pose)
                if faces_left:
                    body = group(body, f"translate({SIZE} 0) scale(-1 1)")
                rel = f"art/simple_enemies/{name}/{state}_{n}.svg"
                with open(os.path.join(data, rel), "w") as f:
                    f.write(document(SIZE, SIZE, body))
                files.append(rel)
            entry[state] = dict(frames=files, fps=fps, loop=loop, size=[SIZE, SIZE], pivot=pivot, **markers)
        index["characters"][name] = {"facing": "left" if faces_left else "right", "states": entry}
        sprite_set = {"sprites": "art/simple_enemies/simple_enemies.sprites.json", "character": name}
        with open(os.path.join(data, "animations", f"enemy_{name}.controller.json"), "w") as f:
            f.write(controller_json(dict(ctrl[name], spriteSet=sprite_set)))
    os.makedirs(os.path.join(art, "fx"), exist_ok=True)
    effects = [("stone", [fx_stone()], (24, 24), 0, False), ("puff", [fx_puff(n) for n in range(3)], (64, 64), 10, False)]
    for name, frames, (w, h), fps, loop in effects:
        files = []
        for n, body in enumerate(frames):
            rel = f"art/simple_enemies/fx/{name}_{n}.svg"
            with open(os.path.join(data, rel), "w") as f:
                f.write(document(w, h, body))
            files.append(rel)
        index["effects"][name] = dict(frames=files, fps=fps, loop=loop, size=[w, h], pivot=[w // 2, h // 2])
    with open(os.path.join(art, "simple_enemies.sprites.json"), "w") as f:
        f.write(compact_json(index))


if __name__ == "__main__":
    # The optional argument is the folder whose data/ receives the files (default: this repo).
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
