#!/usr/bin/env python3
"""Generates world 2's two arena bosses, their effects and their index:

  - the iron rooster (BOSS_CHICKEN): a big cockerel in riveted plate, comb and tail of
    ember feathers, that walks its stretch, crouches, leaps off the screen, drops on the
    spot its warning marked and lies dazed;
  - the hog rider (BOSS_HOGRIDER): a tusked boar in a barded saddle with a small helmeted
    rider and a blunt lance, that charges wall to wall and reels from each crash.

    python3 tools/art/boss_art_world2.py [root]

writes data/art/bosses/world2/*.svg and data/art/bosses/world2/world2.sprites.json under
root (default: this repository).

Frame contract, as for the first boss: 320x320 canvas, facing right, feet on y = 304,
pivot (160, 304), 64 pixels a unit. The rooster stands some 3 units tall, the boar with
its rider 2.8. Drawn with the hero's vocabulary (hero_svg.py): the same ink, one shade per
colour, no gradients.
"""

import math
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from hero_svg import (  # noqa: E402
    INK,
    along,
    blob,
    circle,
    compact_json,
    document,
    ellipse,
    group,
    limb,
    mix,
    poly,
    ring,
    sparkle,
    star,
    stroke,
)
from hero_art import tinted  # noqa: E402  the hurt flash pulls the palette toward white

SIZE = 320
GROUND = 304.0
PIVOT = (160, 304)
OW = 3.0
WHITE = "#ffffff"

ROOSTER = dict(
    feather="#3c5a78", feather_d="#2a4058", feather_l="#5b7ea0",
    plate="#a9b4c2", plate_d="#7c8796", plate_l="#d6dde6", rivet="#5c6674",
    comb="#e0483c", comb_d="#a8302a",
    tail="#ff8a3d", tail_d="#d0602a", tail_l="#ffc46b",
    beak="#ffcf4a", beak_d="#d49a22",
    leg="#f0a53a", leg_d="#b87422",
    eye="#fff6d8", pupil=INK,
    ink=INK,
)
HOG = dict(
    hide="#7a4a34", hide_d="#5a3424", hide_l="#9c6648", bristle="#3e2418",
    snout="#d89a86", snout_d="#a86e5e", tusk="#f4ecd6", tusk_d="#c8bc9c",
    hoof="#2e2220",
    saddle="#b83a3a", saddle_d="#862828", trim="#ffd23f",
    armour="#9aa6b6", armour_d="#6c7888", armour_l="#cdd6e0",
    rider="#5e8c52", rider_d="#436a3a",
    lance="#c79a5a", lance_d="#8d6a38", lance_tip="#d6dde6",
    eye="#ffe08a", pupil=INK,
    ink=INK,
)
WARN = "#ff4a3d"
WARN_L = "#ffd23f"
DUST = "#c9b48e"
STAR_GOLD = "#ffd23f"
SHIELD = "#7fd6ff"


# ---------------------------------------------------------------- shared marks

def dazed_stars(c, k, n=3, r=34.0):
    """Little stars circling a head; k turns them."""
    out = []
    for i in range(n):
        a = 2 * math.pi * (i / n) + k * 0.9
        p = (c[0] + r * math.cos(a), c[1] + r * 0.35 * math.sin(a))
        out.append(poly(star(p, 9.0, 4.0, 5, rot=k * 30.0), STAR_GOLD, INK, 1.8))
    return out


def dust_puffs(cx, spread, k, opacity=0.8):
    out = []
    for i, dx in enumerate((-1.0, -0.45, 0.45, 1.0)):
        r = 10.0 + 8.0 * k + 3.0 * (i % 2)
        out.append(poly(blob((cx + dx * spread * (0.6 + 0.5 * k), GROUND - r * 0.7), r, 5, 0.14, i), DUST,
                        ow=0, opacity=opacity * (1.0 - 0.6 * k)))
    return out


def speed_lines(ys, x0, x1, opacity=0.6):
    return [stroke([(x0, y), (x1, y)], 3.0, "#fff2d6", opacity) for y in ys]


def impact_burst(c, r, k):
    pts_ = star(c, r * (1 + 0.3 * k), r * 0.45, 8, rot=k * 10)
    return [poly(pts_, WARN_L, INK, 2.0, opacity=1.0 - 0.5 * k), poly(star(c, r * 0.55, r * 0.25, 8, 22), WHITE, ow=0)]


# ---------------------------------------------------------------- the iron rooster

ROOSTER_POSE = dict(
    body=(150.0, 210.0),  # centre of the body
    squash=1.0,  # < 1 squashed down, > 1 stretched up
    lean=0.0,  # degrees, + = forward
    legs=((10.0, -8.0), (-10.0, 8.0)),  # (thigh, shin) swing of the near and far leg
    leg_len=1.0,  # 0.5 tucked .. 1 straight
    wing=0.0,  # 0 folded .. 1 flung up
    head=(0.0, 0.0),  # offset of the head
    eyes="open",  # open, angry, shut, dizzy, dead
    beak=0.0,  # 0 closed .. 1 crowing
    tint=None,
    back=(),
    front=(),
    alpha=None,
)


def rooster_leg(hip, swing, length, pal):
    thigh, shin = swing
    knee = along(hip, thigh, 40.0 * length)
    ankle = along(knee, shin, 42.0 * length)
    out = limb([hip, knee], 22.0, pal["feather_d"], pal["ink"], OW)
    out += limb([knee, ankle], 11.0, pal["leg"], pal["ink"], OW)
    for a in (60.0, 95.0, 130.0):
        toe = along(ankle, a, 20.0)
        out += limb([ankle, toe], 7.0, pal["leg"], pal["ink"], 2.2)
    out += limb([ankle, along(ankle, -70.0, 12.0)], 6.0, pal["leg_d"], pal["ink"], 2.0)  # spur
    return out


def rooster_head(c, p, pal):
    x, y = c
    out = []
    # The comb: three ember lobes over a steel brow.
    for i, (dx, r) in enumerate(((-14.0, 11.0), (0.0, 14.0), (15.0, 11.0))):
        out.append(circle((x + dx, y - 30.0 - (4.0 if i == 1 else 0.0)), r, pal["comb"], pal["ink"], OW))
    out.append(poly(blob((x, y), 30.0, 3, 0.05), pal["feather_l"], pal["ink"], OW))
    # Helmet: a riveted steel cap with a nose guard.
    out.append(poly([(x - 30, y - 6), (x - 24, y - 26), (x + 8, y - 32), (x + 30, y - 18), (x + 32, y - 2),
                     (x + 18, y - 6), (x + 14, y + 10), (x + 6, y - 6)], pal["plate"], pal["ink"], OW))
    for rx in (-18.0, 0.0, 18.0):
        out.append(circle((x + rx, y - 20.0 + abs(rx) * 0.2), 2.6, pal["rivet"]))
    # Beak: upper and lower halves, opening to crow.
    o = 10.0 * p["beak"]
    out.append(poly([(x + 26, y - 2), (x + 54, y + 4 - o * 0.3), (x + 26, y + 10)], pal["beak"], pal["ink"], OW))
    out.append(poly([(x + 26, y + 10), (x + 46, y + 12 + o), (x + 24, y + 18 + o * 0.5)], pal["beak_d"],
                    pal["ink"], OW))
    # Wattle.
    out.append(poly(blob((x + 22, y + 28), 9.0, 3, 0.12), pal["comb_d"], pal["ink"], OW))
    # Eye.
    e = (x + 14, y + 2)
    eyes = p["eyes"]
    if eyes in ("open", "angry"):
        out.append(circle(e, 8.0, pal["eye"], pal["ink"], 2.2))
        out.append(circle((e[0] + 2, e[1]), 3.6, pal["pupil"]))
        if eyes == "angry":
            out.append(stroke([(e[0] - 12, e[1] - 14), (e[0] + 10, e[1] - 6)], 5.0, pal["ink"]))
    elif eyes == "shut":
        out.append(stroke([(e[0] - 7, e[1]), (e[0] + 7, e[1] + 2)], 4.0, pal["ink"]))
    elif eyes == "dizzy":
        out.append(ring(e, 7.0, pal["ink"], 2.5))
        out.append(ring(e, 3.0, pal["ink"], 2.0))
    else:  # dead
        out.append(stroke([(e[0] - 6, e[1] - 6), (e[0] + 6, e[1] + 6)], 3.5, pal["ink"]))
        out.append(stroke([(e[0] - 6, e[1] + 6), (e[0] + 6, e[1] - 6)], 3.5, pal["ink"]))
    return out


def rooster(pose_in, pal_in):
    p = dict(ROOSTER_POSE, **pose_in)
    pal = tinted(pal_in, WHITE, p["tint"]) if p["tint"] else pal_in
    bx, by = p["body"]
    sq = p["squash"]
    rx, ry = 62.0 / math.sqrt(sq), 56.0 * sq
    body = list(p["back"])
    # Tail fan, behind everything: five ember plumes.
    for i in range(5):
        a = -150.0 + i * 16.0 - p["lean"] * 0.3
        base = (bx - rx * 0.7, by - ry * 0.2)
        tip = along(base, a + 180.0, 92.0 - abs(i - 2) * 8.0)
        mid = along(base, a + 180.0, 50.0)
        side = along(mid, a + 270.0, 14.0)
        body.append(poly([base, side, tip, along(mid, a + 90.0, 10.0)],
                         pal["tail"] if i % 2 == 0 else pal["tail_d"], pal["ink"], OW))
    hip_y = by + ry * 0.55
    near_hip, far_hip = (bx + 8.0, hip_y), (bx - 14.0, hip_y)
    body += rooster_leg(far_hip, p["legs"][1], p["leg_len"], dict(pal, leg=pal["leg_d"]))
    # Far wing.
    w = p["wing"]
    body.append(poly([(bx - 20, by - 20), (bx - 70 - 30 * w, by - 30 - 70 * w), (bx - 40, by + 20)],
                     pal["feather_d"], pal["ink"], OW))
    # The body: feathers, then the breastplate.
    xf = f"rotate({p['lean']:.1f} {bx:.1f} {by + ry:.1f})"
    torso = [ellipse((bx, by), rx, ry, pal["feather"], pal["ink"], OW)]
    torso.append(poly([(bx + rx * 0.1, by - ry * 0.8), (bx + rx * 0.95, by - ry * 0.2), (bx + rx * 0.8, by + ry * 0.6),
                       (bx + rx * 0.15, by + ry * 0.85), (bx - rx * 0.1, by)], pal["plate"], pal["ink"], OW))
    torso.append(stroke([(bx + rx * 0.2, by - ry * 0.45), (bx + rx * 0.8, by + ry * 0.05)], 4.0, pal["plate_l"]))
    for t in (0.2, 0.5, 0.8):
        torso.append(circle((bx + rx * (0.2 + 0.6 * t), by - ry * 0.6 + ry * 1.2 * t), 3.0, pal["rivet"]))
    # Near wing, an armoured pauldron over it.
    torso.append(poly([(bx - 10, by - 24), (bx - 60 - 40 * w, by - 40 - 80 * w), (bx - 46 + 10 * w, by + 8),
                       (bx - 6, by + 22)], pal["feather_l"], pal["ink"], OW))
    torso.append(ellipse((bx - 8, by - 18), 26.0, 16.0, pal["plate_d"], pal["ink"], OW))
    neck = (bx + rx * 0.55, by - ry * 0.85)
    head = (neck[0] + 18 + p["head"][0], neck[1] - 24 + p["head"][1])
    torso += limb([neck, head], 34.0, pal["feather_l"], pal["ink"], OW)
    torso += rooster_head(head, p, pal)
    body += group(torso, xf)
    body += rooster_leg(near_hip, p["legs"][0], p["leg_len"], pal)
    body += list(p["front"])
    if p["alpha"] is not None:
        body = group(body, opacity=p["alpha"])
    return document(SIZE, SIZE, body)


def rooster_feet_y(leg_len):
    # Hip to toe in pixels when the legs are straight down: the body sits on that.
    return 82.0 * leg_len


def stand(body_y_offset=0.0, **kw):
    leg_len = kw.pop("leg_len", 1.0)
    ry = 56.0 * kw.get("squash", 1.0)
    by = GROUND - rooster_feet_y(leg_len) - ry * 0.55 + body_y_offset
    return dict(body=(150.0, by), leg_len=leg_len, **kw)


def r_idle():
    return [stand(body_y_offset=b, beak=0.0, head=(0.0, b)) for b in (0.0, 2.0, 3.0, 1.0)]


def r_walk():
    frames = []
    for i in range(6):
        ph = 2 * math.pi * i / 6
        s = math.sin(ph)
        frames.append(stand(body_y_offset=-abs(s) * 5, lean=6.0,
                            legs=((25.0 * s, 25.0 * s - 12.0), (-25.0 * s, -25.0 * s - 12.0)),
                            head=(4.0 * s, 0.0), wing=0.1 * abs(s)))
    return frames


def r_prepare():
    return [stand(squash=0.85, leg_len=0.75, legs=((40.0, -40.0), (30.0, -50.0)), lean=-4.0, eyes="angry", wing=0.3),
            stand(squash=0.75, leg_len=0.62, legs=((50.0, -50.0), (40.0, -60.0)), lean=-8.0, eyes="angry", wing=0.5,
                  front=dust_puffs(160.0, 50.0, 0.1, 0.5))]


def r_jump_up():
    return [stand(body_y_offset=-60.0, squash=1.2, legs=((-10.0, -20.0), (-20.0, -30.0)), wing=1.0, beak=0.8,
                  eyes="angry", back=speed_lines((240.0, 270.0, 296.0), 120.0, 200.0)),
            stand(body_y_offset=-90.0, squash=1.25, legs=((-15.0, -25.0), (-25.0, -35.0)), wing=0.8, beak=0.5,
                  eyes="angry", back=speed_lines((260.0, 290.0), 130.0, 190.0, 0.4))]


def r_drop():
    # Talons first, wings up: a dead weight falling.
    return [stand(body_y_offset=-40.0, squash=1.1, legs=((5.0, 5.0), (-5.0, -5.0)), wing=1.0, eyes="angry",
                  back=[stroke([(x, 20.0), (x, 100.0)], 4.0, "#fff2d6", 0.6) for x in (110.0, 150.0, 190.0)]),
            stand(body_y_offset=-30.0, squash=1.15, legs=((0.0, 0.0), (0.0, 0.0)), wing=0.9, eyes="angry",
                  back=[stroke([(x, 10.0), (x, 110.0)], 4.0, "#fff2d6", 0.7) for x in (100.0, 140.0, 180.0, 210.0)])]


def r_land():
    return [stand(squash=0.7, leg_len=0.6, legs=((55.0, -55.0), (45.0, -60.0)), wing=0.6, eyes="shut",
                  front=dust_puffs(160.0, 70.0, k, 0.9)) for k in (0.0, 0.4, 0.8)]


def r_stunned():
    # The circling stars are the boss's stunningFX, drawn over these frames.
    frames = []
    for i in range(4):
        k = i / 4.0 * 2 * math.pi
        frames.append(stand(squash=0.92, leg_len=0.85, legs=((20.0, -20.0), (15.0, -25.0)), lean=-10.0 + 4 * math.sin(k),
                            head=(0.0, 10.0), eyes="dizzy", beak=0.4))
    return frames


def r_hurt():
    return [stand(lean=-12.0, eyes="shut", beak=0.6, tint=0.6, wing=0.4),
            stand(lean=-6.0, eyes="shut", beak=0.3, tint=0.2, wing=0.2)]


def r_death():
    return [stand(lean=-14.0, eyes="dead", beak=1.0, wing=0.8),
            stand(squash=0.8, leg_len=0.7, lean=-30.0, eyes="dead", beak=1.0, wing=0.4),
            stand(squash=0.7, leg_len=0.5, lean=-60.0, eyes="dead", beak=0.6, alpha=0.7)]


# ---------------------------------------------------------------- the hog rider

HOG_POSE = dict(
    x=150.0,  # the boar's body centre
    lift=0.0,  # body raised (gallop bounce)
    lean=0.0,
    legs=(0.0, 0.0, 0.0, 0.0),  # swing of the near-front, near-back, far-front, far-back legs
    squash=1.0,
    lance=0.0,  # 0 couched forward .. 1 raised
    rider_lean=0.0,
    eyes="open",  # open, angry, dizzy, dead
    narrow=1.0,  # < 1 seen turning (x squeezed)
    tint=None,
    back=(),
    front=(),
    alpha=None,
)


def hog_leg(top, swing, pal, far):
    foot = along(top, swing, 40.0)
    colour = pal["hide_d"] if far else pal["hide"]
    out = limb([top, foot], 16.0, colour, pal["ink"], OW)
    out.append(ellipse((foot[0] + 3, foot[1] + 2), 10.0, 6.0, pal["hoof"], pal["ink"], 2.0))
    return out


def hog(pose_in, pal_in):
    p = dict(HOG_POSE, **pose_in)
    pal = tinted(pal_in, WHITE, p["tint"]) if p["tint"] else pal_in
    x = p["x"]
    sq = p["squash"]
    by = GROUND - 44.0 - 40.0 * sq + p["lift"]
    rx, ry = 78.0 / math.sqrt(sq), 40.0 * sq
    body = list(p["back"])
    nf, nb, ff, fb = p["legs"]
    body += hog_leg((x + 40, by + ry * 0.6), ff, pal, True)
    body += hog_leg((x - 46, by + ry * 0.6), fb, pal, True)
    torso = []
    # Body, bristles along the spine, the barding.
    torso.append(ellipse((x, by), rx, ry, pal["hide"], pal["ink"], OW))
    for i in range(7):
        bx = x - rx * 0.7 + i * rx * 0.22
        torso.append(poly([(bx - 7, by - ry * 0.82), (bx, by - ry * 1.12), (bx + 7, by - ry * 0.82)],
                          pal["bristle"], pal["ink"], 2.0))
    torso.append(poly([(x - 34, by - ry * 0.9), (x + 30, by - ry * 0.9), (x + 40, by + ry * 0.5),
                       (x - 44, by + ry * 0.5)], pal["saddle"], pal["ink"], OW))
    torso.append(stroke([(x - 42, by + ry * 0.42), (x + 38, by + ry * 0.42)], 5.0, pal["trim"]))
    # Head: a big snouted wedge with tusks, an iron brow plate.
    hx, hy = x + rx * 0.85, by + 4
    torso.append(poly([(hx - 20, hy - 34), (hx + 30, hy - 22), (hx + 52, hy + 4), (hx + 46, hy + 24),
                       (hx + 6, hy + 30), (hx - 24, hy + 16)], pal["hide_l"], pal["ink"], OW))
    torso.append(poly([(hx - 12, hy - 34), (hx + 28, hy - 24), (hx + 24, hy - 8), (hx - 8, hy - 14)],
                      pal["armour"], pal["ink"], OW))
    torso.append(ellipse((hx + 52, hy + 10), 11.0, 15.0, pal["snout"], pal["ink"], OW))
    torso.append(circle((hx + 54, hy + 5), 2.5, pal["snout_d"]))
    torso.append(circle((hx + 54, hy + 15), 2.5, pal["snout_d"]))
    torso.append(poly([(hx + 34, hy + 22), (hx + 50, hy + 6), (hx + 42, hy + 26)], pal["tusk"], pal["ink"], 2.0))
    torso.append(poly([(hx - 18, hy - 30), (hx - 30, hy - 52), (hx - 2, hy - 34)], pal["hide_d"], pal["ink"], OW))
    e = (hx + 14, hy - 6)
    if p["eyes"] in ("open", "angry"):
        torso.append(circle(e, 6.0, pal["eye"], pal["ink"], 2.0))
        torso.append(circle((e[0] + 1.5, e[1]), 2.8, pal["pupil"]))
        if p["eyes"] == "angry":
            torso.append(stroke([(e[0] - 10, e[1] - 10), (e[0] + 8, e[1] - 4)], 4.0, pal["ink"]))
    elif p["eyes"] == "dizzy":
        torso.append(ring(e, 6.0, pal["ink"], 2.2))
        torso.append(ring(e, 2.5, pal["ink"], 1.8))
    else:
        torso.append(stroke([(e[0] - 5, e[1] - 5), (e[0] + 5, e[1] + 5)], 3.0, pal["ink"]))
        torso.append(stroke([(e[0] - 5, e[1] + 5), (e[0] + 5, e[1] - 5)], 3.0, pal["ink"]))
    # Tail curl.
    torso.append(stroke([(x - rx, by - 6), (x - rx - 14, by - 16), (x - rx - 8, by - 26)], 4.0, pal["hide_d"]))
    # Rider: a small helmeted knight in the saddle with a blunt lance.
    sx, sy = x - 4, by - ry * 0.9
    rl = p["rider_lean"]
    rider = [ellipse((sx, sy - 26), 18.0, 26.0, pal["rider"], pal["ink"], OW)]
    rider.append(poly([(sx - 16, sy - 34), (sx + 18, sy - 34), (sx + 14, sy - 10), (sx - 14, sy - 10)],
                      pal["armour"], pal["ink"], OW))
    hc = (sx + 4, sy - 64)
    rider.append(circle(hc, 17.0, pal["rider_d"], pal["ink"], OW))
    rider.append(poly([(hc[0] - 18, hc[1] + 2), (hc[0] - 14, hc[1] - 16), (hc[0] + 14, hc[1] - 18),
                       (hc[0] + 20, hc[1] + 2)], pal["armour_l"], pal["ink"], OW))
    rider.append(poly([(hc[0] - 2, hc[1] - 18), (hc[0] + 4, hc[1] - 34), (hc[0] + 8, hc[1] - 18)],
                      pal["saddle"], pal["ink"], 2.0))
    rider.append(stroke([(hc[0] + 4, hc[1] + 2), (hc[0] + 16, hc[1] + 2)], 3.5, pal["ink"]))
    a = 95.0 + 60.0 * p["lance"]
    grip = (sx + 14, sy - 28)
    butt = along(grip, a + 180.0, 40.0)
    tip = along(grip, a, 120.0)
    rider += limb([butt, tip], 8.0, pal["lance"], pal["ink"], 2.5)
    rider.append(poly([tip, along(along(tip, a + 180, 22), a + 90, 10), along(along(tip, a + 180, 22), a - 90, 10)],
                      pal["lance_tip"], pal["ink"], 2.2))
    rider.append(circle(grip, 7.0, pal["rider_d"], pal["ink"], 2.0))
    torso += group(rider, f"rotate({rl:.1f} {sx:.1f} {sy:.1f})")
    body += group(torso, f"rotate({p['lean']:.1f} {x:.1f} {GROUND:.1f})")
    body += hog_leg((x + 50, by + ry * 0.6), nf, pal, False)
    body += hog_leg((x - 36, by + ry * 0.6), nb, pal, False)
    body += list(p["front"])
    if p["narrow"] != 1.0:
        body = group(body, f"translate({PIVOT[0]} 0) scale({p['narrow']:.3f} 1) translate({-PIVOT[0]} 0)")
    if p["alpha"] is not None:
        body = group(body, opacity=p["alpha"])
    return document(SIZE, SIZE, body)


def h_idle():
    return [dict(lift=b, legs=(4.0, -4.0, 2.0, -2.0)) for b in (0.0, 1.5, 2.5, 1.0)]


def h_walk():
    frames = []
    for i in range(4):
        s = math.sin(2 * math.pi * i / 4)
        frames.append(dict(lift=-abs(s) * 3, legs=(18 * s, -18 * s, -18 * s, 18 * s)))
    return frames


def h_charge():
    frames = []
    for i in range(4):
        s = math.sin(2 * math.pi * i / 4)
        c = math.cos(2 * math.pi * i / 4)
        frames.append(dict(lift=-6 - 6 * abs(s), lean=6.0, legs=(50 * s, -50 * c, -50 * c, 50 * s), lance=0.0,
                           rider_lean=10.0, eyes="angry",
                           back=speed_lines((170.0 + 10 * i % 20, 210.0, 250.0), 10.0, 70.0)))
    return frames


def h_hit_wall():
    return [dict(squash=0.8, lean=-4.0, legs=(-30.0, 20.0, -30.0, 20.0), eyes="dizzy", rider_lean=-20.0, lance=0.6,
                 front=impact_burst((250.0, 200.0), 30.0 + 8 * k, k)) for k in (0.0, 0.5, 1.0)]


def h_stunned():
    frames = []
    for i in range(4):
        k = i / 4.0 * 2 * math.pi
        frames.append(dict(squash=0.92, lean=-3.0 + 2 * math.sin(k), legs=(-6.0, 6.0, -4.0, 4.0), eyes="dizzy",
                           rider_lean=-15.0 + 6 * math.sin(k), lance=0.8))
    return frames


def h_turn():
    return [dict(narrow=n, legs=(10.0, -10.0, -10.0, 10.0), lance=0.4) for n in (0.7, 0.35, 0.7)]


def h_hurt():
    return [dict(lean=-6.0, eyes="dizzy", tint=0.6, rider_lean=-12.0, lance=0.5),
            dict(lean=-3.0, tint=0.2, rider_lean=-6.0, lance=0.3)]


def h_death():
    return [dict(lean=-8.0, eyes="dead", rider_lean=-30.0, lance=1.0),
            dict(squash=0.8, lean=-14.0, eyes="dead", rider_lean=-60.0, lance=1.0, legs=(30.0, -30.0, 30.0, -30.0)),
            dict(squash=0.65, lean=-20.0, eyes="dead", rider_lean=-80.0, lance=1.0, legs=(60.0, -60.0, 60.0, -60.0),
                 alpha=0.7)]


# ---------------------------------------------------------------- effects

def fx_warning():
    # The drop mark: a red ring with a downward chevron, blinking between two strengths.
    out = []
    for k in (1.0, 0.55):
        c = (64.0, 64.0)
        body = [circle(c, 52.0, WARN, INK, 4.0, opacity=0.35 * k), ring(c, 46.0, WARN, 8.0, k),
                poly([(40.0, 44.0), (64.0, 76.0), (88.0, 44.0), (76.0, 44.0), (64.0, 60.0), (52.0, 44.0)], WARN_L,
                     INK, 3.0, opacity=k),
                poly([(58.0, 84.0), (70.0, 84.0), (64.0, 96.0)], WARN_L, INK, 2.5, opacity=k)]
        out.append(document(128, 128, body))
    return out


def fx_shield():
    # A pale dome of wind around the crouching rooster: hits glance off.
    out = []
    for k in (0.0, 1.0):
        c = (128.0, 128.0)
        body = [circle(c, 118.0 - 4 * k, SHIELD, opacity=0.18), ring(c, 118.0 - 4 * k, SHIELD, 5.0, 0.7),
                ring(c, 96.0 + 6 * k, WHITE, 2.0, 0.4)]
        body += [sparkle(along(c, a + 40 * k, 108.0), 10.0, WHITE, 0.8) for a in (30.0, 150.0, 270.0)]
        out.append(document(256, 256, body))
    return out


def fx_dazed():
    return [document(96, 48, dazed_stars((48.0, 24.0), k, r=34.0)) for k in (0.0, 1.2, 2.4)]


def fx_ground_hit():
    out = []
    for k in (0.0, 0.33, 0.66, 1.0):
        body = [poly(blob((48.0 + dx * (30 + 40 * k), 88.0 - 8 * k), 14.0 + 10 * k, 5, 0.15, dx), DUST, ow=0,
                     opacity=0.9 * (1 - 0.7 * k)) for dx in (-1.0, -0.4, 0.4, 1.0)]
        body.append(ring((48.0 + 48.0, 92.0), 30.0 + 60 * k, DUST, 4.0, 1 - k))
        out.append(document(192, 96, [f'<g transform="translate(-48 0)">'] + body + ["</g>"]))
    return out


def fx_wall_hit():
    return [document(128, 128, impact_burst((64.0, 64.0), 34.0 + 12 * k, k)) for k in (0.0, 0.5, 1.0)]


def bar_portrait(draw, pose, pal):
    # The boss's head on a round plate, for a bar that wants an icon.
    svg = draw(pose, pal)
    inner = svg.split("\n", 1)[1].rsplit("</svg>", 1)[0]
    body = [circle((64.0, 64.0), 58.0, "#262040", INK, 3.0)]
    body += [f'<g transform="translate(-96 -40) scale(0.9)">', inner, "</g>"]
    return document(128, 128, body)


# ---------------------------------------------------------------- index

CHARACTERS = [
    ("chicken", rooster, ROOSTER, [
        ("idle", r_idle, 6, True, {}),
        ("walk", r_walk, 10, True, {}),
        ("prepare", r_prepare, 6, False, {}),
        ("jump_up", r_jump_up, 8, True, {}),
        ("drop", r_drop, 10, True, {}),
        ("land", r_land, 10, False, {}),
        ("stunned", r_stunned, 8, True, {}),
        ("hurt", r_hurt, 10, False, {}),
        ("death", r_death, 6, False, {}),
    ]),
    ("hogrider", hog, HOG, [
        ("idle", h_idle, 6, True, {}),
        ("walk", h_walk, 8, True, {}),
        ("charge", h_charge, 14, True, {}),
        ("hit_wall", h_hit_wall, 10, False, {}),
        ("stunned", h_stunned, 8, True, {}),
        ("turn", h_turn, 12, False, {}),
        ("hurt", h_hurt, 10, False, {}),
        ("death", h_death, 6, False, {}),
    ]),
]

PIECES = [
    # name, builder, fps, loop, pivot, size
    ("warning", fx_warning, 6, True, (64, 64), (128, 128)),
    ("shield", fx_shield, 4, True, (128, 128), (256, 256)),
    ("dazed", fx_dazed, 8, True, (48, 24), (96, 48)),
    ("ground_hit", fx_ground_hit, 12, False, (96, 92), (192, 96)),
    ("wall_hit", fx_wall_hit, 12, False, (64, 64), (128, 128)),
    ("chicken_portrait", lambda: [bar_portrait(rooster, stand(eyes="angry"), ROOSTER)], 0, False, (64, 64),
     (128, 128)),
    ("hogrider_portrait", lambda: [bar_portrait(hog, dict(eyes="angry"), HOG)], 0, False, (64, 64), (128, 128)),
]


def render(draw, pose, pal):
    return draw(pose, pal)


def main(root):
    folder = os.path.join(root, "data", "art", "bosses", "world2")
    os.makedirs(folder, exist_ok=True)
    characters = {}
    for name, draw, pal, states in CHARACTERS:
        entry = {}
        for state, build, fps, loop, extra in states:
            files = []
            for n, pose in enumerate(build()):
                rel = f"art/bosses/world2/{name}_{state}_{n}.svg"
                with open(os.path.join(root, "data", rel), "w") as f:
                    f.write(render(draw, pose, pal))
                files.append(rel)
            entry[state] = dict(frames=files, fps=fps, loop=loop, pivot=list(PIVOT), **extra)
        characters[name] = {"states": entry}
    sprites = {}
    for name, build, fps, loop, pivot, size in PIECES:
        files = []
        for n, svg in enumerate(build()):
            rel = f"art/bosses/world2/{name}_{n}.svg"
            with open(os.path.join(root, "data", rel), "w") as f:
                f.write(svg)
            files.append(rel)
        sprites[name] = dict(frames=files, fps=fps, loop=loop, pivot=list(pivot), size=list(size))
    index = {
        "canvas": [SIZE, SIZE],
        "pivot": list(PIVOT),
        "facing": "right",
        "pixelsPerUnit": 64,
        "characters": characters,
        "sprites": sprites,
    }
    with open(os.path.join(folder, "world2.sprites.json"), "w") as f:
        f.write(compact_json(index))


if __name__ == "__main__":
    # The optional argument is the folder whose data/ receives the files (default: this repo).
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
